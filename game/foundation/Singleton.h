#pragma once
// A plain single object made on first use with T's default constructor; it lives for the whole run.
#include <atomic>
#include <mutex>

namespace game {

template <class T>
class Singleton {
  public:
    /// The one T, created under the lock on first use; a failing constructor passes its error on.
    static T& instance() {
        if (T* t = m_instance.load(std::memory_order_seq_cst)) return *t;
        std::lock_guard lock(_syncobj);
        if (!m_instance.load(std::memory_order_seq_cst)) m_instance.store(new T(), std::memory_order_seq_cst);
        return *m_instance.load(std::memory_order_seq_cst);
    }

  private:
    static inline std::mutex _syncobj;
    static inline std::atomic<T*> m_instance{nullptr};  // never freed: there is no reset and no destroy
};

}  // namespace game
