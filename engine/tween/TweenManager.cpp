#include "engine/tween/TweenManager.h"

#include "engine/tween/TweenNode.h"

namespace engine {

namespace {

// False for tweens the manager lets go: finished or killed ones are released, nested ones belong to their
// sequence.
bool Keep(const std::shared_ptr<TweenNode>& tween)
{
    if (tween->parent() != nullptr)
        return false;
    if (tween->IsDone())
    {
        tween->Release();
        return false;
    }
    return true;
}

} // namespace

TweenManager::TweenManager() = default;

TweenManager::~TweenManager()
{
    for (const std::shared_ptr<TweenNode>& tween : m_tweens)
    {
        if (tween->parent() == nullptr)
            tween->Release();
    }
    for (const std::shared_ptr<TweenNode>& tween : m_incoming)
    {
        if (tween->parent() == nullptr)
            tween->Release();
    }
}

void TweenManager::Add(std::shared_ptr<TweenNode> tween)
{
    (m_updating ? m_incoming : m_tweens).push_back(std::move(tween));
}

void TweenManager::Update(float scaledDeltaTime, float unscaledDeltaTime)
{
    m_updating = true;
    // Callbacks may add tweens (they wait in m_incoming) but never remove any from the list.
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i)
    {
        TweenNode* tween = m_tweens[i].get();
        if (tween->parent() == nullptr)
            tween->Advance(tween->unscaled() ? unscaledDeltaTime : scaledDeltaTime);
    }
    m_updating = false;
    Compact();
}

void TweenManager::Compact()
{
    size_t kept = 0;
    for (size_t i = 0; i < m_tweens.size(); ++i)
    {
        if (!Keep(m_tweens[i]))
            continue;
        if (kept != i)
            m_tweens[kept] = std::move(m_tweens[i]);
        ++kept;
    }
    m_tweens.resize(kept);
    for (std::shared_ptr<TweenNode>& tween : m_incoming)
    {
        if (Keep(tween))
            m_tweens.push_back(std::move(tween));
    }
    m_incoming.clear();
}

void TweenManager::KillAll()
{
    // Marks only: a callback further up the stack may be running inside one of these tweens. They are let
    // go at the end of the next update.
    for (size_t i = 0; i < m_tweens.size(); ++i)
        m_tweens[i]->Kill(false);
    for (size_t i = 0; i < m_incoming.size(); ++i)
        m_incoming[i]->Kill(false);
}

int TweenManager::Kill(const Object* target, bool complete)
{
    int killed = 0;
    // Indexes: with complete, callbacks run and may add tweens.
    for (size_t i = 0; i < m_tweens.size(); ++i)
    {
        if (TweenNode* tween = m_tweens[i].get(); tween->parent() == nullptr)
            killed += tween->KillBoundTo(target, complete);
    }
    for (size_t i = 0; i < m_incoming.size(); ++i)
    {
        if (TweenNode* tween = m_incoming[i].get(); tween->parent() == nullptr)
            killed += tween->KillBoundTo(target, complete);
    }
    return killed;
}

size_t TweenManager::activeCount() const
{
    size_t active = 0;
    for (const std::shared_ptr<TweenNode>& tween : m_tweens)
    {
        if (tween->parent() == nullptr && tween->IsActive())
            ++active;
    }
    for (const std::shared_ptr<TweenNode>& tween : m_incoming)
    {
        if (tween->parent() == nullptr && tween->IsActive())
            ++active;
    }
    return active;
}

} // namespace engine
