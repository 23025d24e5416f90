// The plain single object: made once on first use, also when several threads ask at the same moment.
#include "game/foundation/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

struct Slow {
    static inline std::atomic<int> made{0};
    Slow() {
        ++made;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // widens the window for a race
    }
};

TEST(Singleton, ThreadsRacingForTheFirstUseGetOneObject) {
    constexpr int kThreads = 8;
    std::latch start(kThreads);
    std::vector<Slow*> seen(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            seen[static_cast<size_t>(i)] = &game::Singleton<Slow>::instance();
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(Slow::made, 1);
    for (Slow* s : seen) EXPECT_EQ(s, seen[0]);
    EXPECT_EQ(&game::Singleton<Slow>::instance(), seen[0]);
}

struct FailsFirst {
    static inline int attempts = 0;
    FailsFirst() {
        if (++attempts == 1) throw std::runtime_error("not ready");
    }
};

TEST(Singleton, AFailingConstructorPassesItsErrorOnAndTheNextUseMakesTheObject) {
    EXPECT_THROW(game::Singleton<FailsFirst>::instance(), std::runtime_error);
    FailsFirst& made = game::Singleton<FailsFirst>::instance();  // would hang if the lock were kept
    EXPECT_EQ(&game::Singleton<FailsFirst>::instance(), &made);
    EXPECT_EQ(FailsFirst::attempts, 2);
}

}  // namespace
