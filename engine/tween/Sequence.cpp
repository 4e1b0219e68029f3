/*
 * Forwards the builder calls to the SequenceNode behind the handle and returns the same handle for
 * chaining. A handle without a node ignores them, and an add the node refuses still returns
 * normally.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceNode.h"

namespace engine {

SequenceNode* Sequence::node() const
{
    // Unchecked: relies on the private constructor being given a SequenceNode.
    return static_cast<SequenceNode*>(m_node.get());
}

Sequence& Sequence::Append(const Tween& tween)
{
    if (m_node != nullptr)
        node()->Add(tween.m_node, false);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween)
{
    if (m_node != nullptr)
        node()->Add(tween.m_node, true);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    if (m_node != nullptr)
        node()->AddInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    if (m_node != nullptr)
        node()->AddCallback(std::move(callback));
    return *this;
}

} // namespace engine
