#pragma once

#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <deque>

namespace VQGameplay {

// Recycles copies of one template instead of creating and destroying them.
// T is a component type; its scene object is what the pool activates,
// deactivates and re-parents. Idle elements wait inactive under the default
// parent, oldest first; elements handed out are not tracked.
template <typename T> class Pool
{
public:
    // Creates initialSize idle copies (none for 0 or less), each named like
    // the template.
    Pool(bool dynamicSize, T* original, int initialSize, engine::Transform* defaultParent)
        : m_template(original), m_dynamicSize(dynamicSize), m_defaultParent(defaultParent)
    {
        for (int i = 0; i < initialSize; ++i)
        {
            T* element = Create(false);
            if (element == nullptr)
                break;
            element->gameObject()->SetActive(false);
            m_elements.emplace_back(element);
        }
    }

    T* GetElement() { return GetElement(m_defaultParent.Get(), true); }

    // The oldest idle element, or a new copy when the pool may grow; null
    // when it is empty and may not. The element goes under newParent (the
    // default parent for null) and is activated.
    T* GetElement(engine::Transform* newParent, bool worldPositionStays)
    {
        if (newParent == nullptr)
            newParent = m_defaultParent.Get();
        T* element = nullptr;
        while (element == nullptr && !m_elements.empty())
        {
            // Elements destroyed elsewhere are dropped.
            element = m_elements.front().Get();
            m_elements.pop_front();
        }
        if (element == nullptr)
        {
            if (!m_dynamicSize)
                return nullptr;
            element = Create(worldPositionStays);
            if (element == nullptr)
                return nullptr;
        }
        element->transform()->SetParent(newParent, worldPositionStays);
        element->gameObject()->SetActive(true);
        return element;
    }

    // Back under the default parent (world pose kept), queued and
    // deactivated. An element already queued is ignored.
    void ReturnElement(T* element)
    {
        if (element == nullptr || IsQueued(element))
            return;
        element->transform()->SetParent(m_defaultParent.Get(), true);
        m_elements.emplace_back(element);
        element->gameObject()->SetActive(false);
    }

    // Destroys every idle element with its scene object; elements handed
    // out stay.
    void Clear()
    {
        for (const engine::Ref<T>& idle : m_elements)
        {
            if (T* element = idle.Get())
                engine::Object::Destroy(element->gameObject());
        }
        m_elements.clear();
    }

    int idleCount() const { return static_cast<int>(m_elements.size()); }

private:
    T* Create(bool worldPositionStays)
    {
        T* original = m_template.Get();
        if (original == nullptr)
            return nullptr;
        T* element = engine::Instantiate(original, m_defaultParent.Get(), worldPositionStays);
        if (element != nullptr)
            element->gameObject()->SetName(original->gameObject()->name());
        return element;
    }

    bool IsQueued(const T* element) const
    {
        return std::any_of(m_elements.begin(), m_elements.end(),
                           [element](const engine::Ref<T>& idle) { return idle.Get() == element; });
    }

    std::deque<engine::Ref<T>> m_elements;
    engine::Ref<T> m_template;
    bool m_dynamicSize = false;
    engine::Ref<engine::Transform> m_defaultParent;
};

} // namespace VQGameplay
