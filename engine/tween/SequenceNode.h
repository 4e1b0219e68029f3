#pragma once

#include "engine/tween/TweenNode.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// The timeline behind a Sequence handle. Items are kept in the order they were added; their start times
// follow from that order (Append after all before, Join with the last appended) and are fixed when the
// sequence starts, so a start time never decreases along the list. Internal to the tween module.
class SequenceNode final : public TweenNode
{
public:
    explicit SequenceNode(TweenManager& manager);
    ~SequenceNode() override;

    // Each returns false, with a warning naming the reason, when the item cannot be added.
    bool Add(const std::shared_ptr<TweenNode>& tween, bool join);
    bool AddInterval(float seconds);
    bool AddCallback(std::function<void()> callback);

    float Duration() override;
    int KillBoundTo(const Object* target, bool complete) override;

protected:
    void Capture() override;
    void Apply(float loopTime) override;
    void ApplyEnd() override;
    void OnRestart() override;
    void OnRelease() override;

private:
    struct Item
    {
        std::shared_ptr<TweenNode> tween; // null for an interval
        float interval = 0.0f;
        bool join = false;
        float start = 0.0f;
        float span = 0.0f;
        float time = 0.0f; // how far the tween has been driven in this loop
    };

    // Neither this sequence nor one that holds it has started playing.
    bool CanChange() const;
    // Places the items and returns the length of the timeline; store keeps the places in the items.
    float Layout(bool store);

    std::vector<Item> m_items;
    bool m_laidOut = false;
};

} // namespace engine
