#pragma once

#include "engine/core/Object.h"

#include <type_traits>

namespace engine {

// A weak handle to an engine object. Reads as null once its target is
// destroyed (generation-checked), so "a missing reference does nothing"
// falls out of a plain null test. Never keep a raw pointer across frames.
template <typename T> class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>> Ref(const Ref<U>& other)
    {
        Reset(other.Get());
    }

    void Reset(T* target = nullptr)
    {
        m_target = target;
        if (target != nullptr)
        {
            m_handle = static_cast<const Object*>(target)->handle();
        }
        else
        {
            m_handle = {};
        }
    }

    T* Get() const { return (m_target != nullptr && ObjectTable::IsAlive(m_handle)) ? m_target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    // A template, so that a plain pointer matches exactly: with a parameter of const T*, a T* would
    // need a qualification conversion and tie with the built-in pointer comparison through
    // operator T*().
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, const T*>>>
    bool operator==(U* other) const
    {
        return Get() == other;
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // The raw pointer as last set, even when dead: for identity only.
    T* Unchecked() const { return m_target; }

private:
    T* m_target = nullptr;
    ObjectHandle m_handle;
};

template <typename T> Ref<T> MakeRef(T* target)
{
    return Ref<T>(target);
}

} // namespace engine
