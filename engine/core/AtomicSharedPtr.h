/*
 * Gives one name to an atomically replaced shared pointer: the standard type where the library has
 * it, else a class guarded by a mutex.
 */
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

namespace engine {

#if defined(__cpp_lib_atomic_shared_ptr)

template <typename T> using AtomicSharedPtr = std::atomic<std::shared_ptr<T>>;

#else

// A shared pointer read and replaced atomically, for standard libraries without
// std::atomic<std::shared_ptr>: the same operations, behind a lock.
template <typename T> class AtomicSharedPtr
{
public:
    AtomicSharedPtr() = default;
    AtomicSharedPtr(const AtomicSharedPtr&) = delete;
    AtomicSharedPtr& operator=(const AtomicSharedPtr&) = delete;

    std::shared_ptr<T> load() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_ptr;
    }
    void store(std::shared_ptr<T> desired)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The old pointer ends up in the parameter, which outlives the lock, so a last release of
        // T happens outside the mutex.
        m_ptr.swap(desired);
    }
    bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Equal addresses are not enough: both pointers must also share ownership, as with the
        // standard type.
        const bool same = m_ptr == expected && !m_ptr.owner_before(expected) && !expected.owner_before(m_ptr);
        if (!same)
        {
            // Hands back the current value so a caller can retry in a loop.
            expected = m_ptr;
            return false;
        }
        m_ptr.swap(desired);
        return true;
    }

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<T> m_ptr;
};

#endif

} // namespace engine
