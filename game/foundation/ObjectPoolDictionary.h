#pragma once
// A keyed table of live objects that can drop the entries whose object is gone.
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

template <class T, class K>
class ObjectPoolDictionary {
  public:
    /// Number of entries.
    int Count() const { return static_cast<int>(dictObject.size()); }
    /// The objects of all entries.
    std::vector<K> Values() const {
        std::vector<K> out;
        out.reserve(dictObject.size());
        for (auto& [key, obj] : dictObject) out.push_back(obj);
        return out;
    }
    /// Inserts, or replaces the object of an existing key.
    void Add(const T& _key, K _object) { dictObject[_key] = std::move(_object); }
    /// Removes the key's entry; nothing when the key is absent.
    void Remove(const T& _key) { dictObject.erase(_key); }
    /// The key's object, or none (a default K) when the key is absent.
    K Find(const T& _key) const {
        auto it = dictObject.find(_key);
        return it == dictObject.end() ? K{} : it->second;
    }
    /// Whether the key has an entry.
    bool Contains(const T& _key) const { return dictObject.contains(_key); }
    /// Whether some entry holds this object (a linear search).
    bool ContainsObject(const K& _object) const {
        for (auto& [key, obj] : dictObject)
            if (obj == _object) return true;
        return false;
    }
    /// Removes every entry whose object reads as none; the keys are collected first, then removed.
    void RefineNull() {
        std::vector<T> gone;
        for (auto& [key, obj] : dictObject)
            if (!obj) gone.push_back(key);
        for (auto& key : gone) dictObject.erase(key);
    }

    std::unordered_map<T, K> dictObject;
};

}  // namespace game
