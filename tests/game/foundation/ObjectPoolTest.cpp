// The pool of ready objects: batches of `count` from the factory, last in first out, and a batch of at
// least one so that pop always has something to return.
#include "game/foundation/ObjectPool.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Numbers the objects it makes: 1, 2, 3, ...
struct Factory {
    int made = 0;
    // The function refers to this Factory, so the Factory must stay in place and outlive the pool,
    // which calls it again whenever it runs empty.
    std::function<int()> Fn() {
        return [this] { return ++made; };
    }
};

TEST(ObjectPool, MakesABatchAtConstructionAndAnotherWhenEmptyAndHandsOutTheNewestFirst) {
    Factory factory;
    game::ObjectPool<int> pool(4, factory.Fn());
    EXPECT_EQ(factory.made, 4);
    std::vector<int> popped;
    for (int i = 0; i < 4; ++i) popped.push_back(pool.pop());
    EXPECT_EQ(popped, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(factory.made, 4);
    // The second batch is 5, 6, 7, 8. Popping 8 leaves 5, 6, 7, which is why 7 follows once the
    // two pushed objects are gone.
    EXPECT_EQ(pool.pop(), 8) << "the fifth pop makes a new batch of 4 and returns its newest";
    EXPECT_EQ(factory.made, 8);
    pool.push(100);
    pool.push(200);
    EXPECT_EQ(pool.pop(), 200);
    EXPECT_EQ(pool.pop(), 100);
    EXPECT_EQ(pool.pop(), 7);
    EXPECT_EQ(factory.made, 8);
}

TEST(ObjectPool, PushTakesAnythingBackWithoutALimitOrADuplicateCheck) {
    Factory factory;
    game::ObjectPool<int> pool(1, factory.Fn());
    // Object 1 from the constructor's batch is already inside, so three pushes make four entries,
    // and 1 stays at the bottom until the three nines are popped.
    for (int i = 0; i < 3; ++i) pool.push(9);
    EXPECT_EQ(pool.objects.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pool.pop(), 9);
    EXPECT_EQ(pool.pop(), 1);
    EXPECT_EQ(factory.made, 1);
}

struct CountCase {
    std::int16_t count;
    // The batch size the pool must settle on: count itself, or 1 when count is zero or negative.
    std::int16_t batch;
};

class ObjectPoolCountTest : public testing::TestWithParam<CountCase> {};

TEST_P(ObjectPoolCountTest, ACountBelowOneMakesBatchesOfOne) {
    Factory factory;
    game::ObjectPool<int> pool(GetParam().count, factory.Fn());
    EXPECT_EQ(pool.count, GetParam().batch);
    EXPECT_EQ(factory.made, GetParam().batch);
    for (int i = 0; i < GetParam().batch; ++i) pool.pop();
    // For count 3 the loop uses up 1, 2, 3; the next batch is 4, 5, 6 and its newest is 6, which
    // is 3 * 2.
    EXPECT_EQ(pool.pop(), GetParam().batch * 2) << "an empty pool still has something to return";
    EXPECT_EQ(factory.made, GetParam().batch * 2);
}

INSTANTIATE_TEST_SUITE_P(Counts, ObjectPoolCountTest,
                         testing::Values(CountCase{1, 1}, CountCase{0, 1}, CountCase{-3, 1},
                                         CountCase{3, 3}));

}  // namespace
