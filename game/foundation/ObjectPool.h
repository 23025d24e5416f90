#pragma once
// A stack of ready objects made in batches of `count` by a factory.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace game {

template <class T>
class ObjectPool {
  public:
    /// Stores the batch size (at least 1, so pop always has something to return) and fills one batch.
    ObjectPool(std::int16_t count, std::function<T()> fn)
        : count(count < 1 ? 1 : count), create_fn(std::move(fn)) {
        objects.reserve(static_cast<size_t>(this->count));
        allocate();
    }

    /// Makes one batch of `count` objects.
    void allocate() {
        for (int i = 0; i < count; ++i) objects.push_back(create_fn());
    }
    /// The most recently pushed object; a new batch is made first when none is ready.
    T pop() {
        if (objects.empty()) allocate();
        T obj = std::move(objects.back());
        objects.pop_back();
        return obj;
    }
    /// Gives an object back; no check for duplicates and no upper bound.
    void push(T obj) { objects.push_back(std::move(obj)); }

    std::int16_t count;
    std::function<T()> create_fn;
    std::vector<T> objects;  // last in, first out
};

}  // namespace game
