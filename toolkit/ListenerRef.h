#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace VQGameplay {

// One listener held weakly when it is an engine object: a destroyed listener
// reads as none, like an unregistered one.
template <typename I> class ListenerRef
{
public:
    void Set(I* listener)
    {
        m_listener = listener;
        auto* object = dynamic_cast<engine::Object*>(listener);
        m_object = object;
        m_isObject = object != nullptr;
    }
    I* Get() const { return m_isObject && !m_object ? nullptr : m_listener; }

private:
    I* m_listener = nullptr;
    engine::Ref<engine::Object> m_object;
    bool m_isObject = false;
};

} // namespace VQGameplay
