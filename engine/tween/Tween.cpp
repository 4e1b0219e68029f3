/*
 * Forwards each call on a tween handle to the shared node that holds the state. Setters go through
 * LiveNode and return the handle even when nothing was set, so chains keep working on an inert
 * tween; queries and Kill need only a node.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenNode.h"

namespace engine {

TweenNode* Tween::LiveNode() const
{
    // The handle shares ownership, so a finished node still exists here and must be ruled out by
    // IsDone, not by null alone.
    return m_node != nullptr && !m_node->IsDone() ? m_node.get() : nullptr;
}

Tween& Tween::SetEase(Ease ease)
{
    if (TweenNode* node = LiveNode())
        node->SetEase(ease);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled)
{
    if (TweenNode* node = LiveNode())
        node->SetUnscaled(unscaled);
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    if (TweenNode* node = LiveNode())
        node->SetDelay(seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    if (TweenNode* node = LiveNode())
        node->SetLoops(loops, type);
    return *this;
}

Tween& Tween::SetTarget(Object* target)
{
    if (TweenNode* node = LiveNode())
        node->SetTarget(target);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback)
{
    if (TweenNode* node = LiveNode())
        node->SetOnUpdate(std::move(callback));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    // Without a live node the callback is destroyed unrun on return.
    if (TweenNode* node = LiveNode())
        node->SetOnComplete(std::move(callback));
    return *this;
}

bool Tween::IsActive() const
{
    return m_node != nullptr && m_node->IsActive();
}

bool Tween::IsComplete() const
{
    return m_node != nullptr && m_node->IsComplete();
}

float Tween::Duration() const
{
    // Still asks a finished node; only an empty handle gives 0.
    return m_node != nullptr ? m_node->Duration() : 0.0f;
}

void Tween::Kill(bool complete)
{
    if (m_node != nullptr)
        m_node->Kill(complete);
}

} // namespace engine
