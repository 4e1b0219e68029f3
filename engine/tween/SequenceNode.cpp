/*
 * Plays a list of tweens, intervals and callbacks on one timeline. Items are collected while
 * CanChange allows it, Capture then fixes their start times and spans, and Apply drives the
 * children from the sequence's own time. ApplyEnd finishes whatever is left, and OnRestart rewinds
 * the children for another pass. Children are shared with their handles but point back to this
 * node as parent until OnRelease.
 */
#include "engine/tween/SequenceNode.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {

// An AppendCallback item: a zero-length tween whose end is the call.
class CallbackNode final : public TweenNode
{
public:
    CallbackNode(TweenManager& manager, std::function<void()> callback)
        : TweenNode(manager, 0.0f), m_callback(MakeCallback(std::move(callback)))
    {}

protected:
    // Nothing to interpolate: the call belongs to ApplyEnd alone, so it is not repeated by
    // updates.
    void Apply(float loopTime) override {}
    void ApplyEnd() override { Invoke(m_callback); }
    void OnRelease() override { m_callback = nullptr; }

private:
    Callback m_callback;
};

} // namespace

SequenceNode::SequenceNode(TweenManager& manager) : TweenNode(manager, 0.0f) {}

SequenceNode::~SequenceNode() = default;

bool SequenceNode::CanChange() const
{
    // Walks up through the enclosing sequences, because an outer one that has started has already
    // laid out this sequence's span; growing it now would overlap the items after it.
    for (const TweenNode* node = this; node != nullptr; node = node->parent())
    {
        if (node->HasBeenUpdated() || node->IsDone())
            return false;
    }
    return true;
}

bool SequenceNode::Add(const std::shared_ptr<TweenNode>& tween, bool join)
{
    const char* refusal = nullptr;
    // The first reason that applies is reported, and the null test must stay ahead of the tests
    // that dereference the tween.
    if (!CanChange())
        refusal = "it has started playing or is finished";
    else if (tween == nullptr)
        refusal = "the tween is empty";
    else if (tween->IsDone())
        refusal = "the tween is finished or killed";
    else if (tween->parent() != nullptr)
        refusal = "the tween is already in a sequence";
    else if (tween->HasBeenUpdated())
        refusal = "the tween has started playing on its own";
    // Parent links must never form a ring. An outermost sequence has no parent, so the tests above
    // would let it be added to a sequence nested in itself; walking the ancestors catches that.
    for (const TweenNode* node = this; refusal == nullptr && node != nullptr; node = node->parent())
    {
        if (node == tween.get())
            refusal = "a sequence cannot contain itself";
    }
    if (refusal != nullptr)
    {
        Log::Warning(std::string("Sequence: cannot add a tween: ") + refusal);
        return false;
    }
    tween->SetParent(this);
    Item item;
    item.tween = tween;
    item.join = join;
    m_items.push_back(std::move(item));
    return true;
}

bool SequenceNode::AddInterval(float seconds)
{
    if (!CanChange())
    {
        Log::Warning("Sequence: cannot add an interval: it has started playing or is finished");
        return false;
    }
    Item item;
    item.interval = std::max(seconds, 0.0f);
    m_items.push_back(std::move(item));
    return true;
}

bool SequenceNode::AddCallback(std::function<void()> callback)
{
    // Tested here as well as in Add, so the warning speaks of a callback and no node is created
    // for a refused one.
    if (!CanChange())
    {
        Log::Warning("Sequence: cannot add a callback: it has started playing or is finished");
        return false;
    }
    return Add(std::make_shared<CallbackNode>(*manager(), std::move(callback)), false);
}

float SequenceNode::Layout(bool store)
{
    float end = 0.0f;
    float lastStart = 0.0f;
    for (Item& item : m_items)
    {
        // Appending 2 s, joining 3 s, then appending 1 s gives starts 0, 0 and 3 and a total of 4.
        // A join leaves lastStart alone, so several joins in a row share one start.
        const float start = item.join ? lastStart : end;
        if (!item.join)
            lastStart = start;
        const float span = item.tween != nullptr ? item.tween->Span() : item.interval;
        end = std::max(end, start + span);
        if (store)
        {
            item.start = start;
            item.span = span;
        }
    }
    return end;
}

float SequenceNode::Duration()
{
    // Until Capture the children may still change, so the length is worked out afresh without
    // storing anything; afterwards the stored value keeps it fixed.
    return m_laidOut ? m_duration : Layout(false);
}

void SequenceNode::Capture()
{
    m_duration = Layout(true);
    m_laidOut = true;
}

void SequenceNode::Apply(float loopTime)
{
    // Indexes, not iterators: callbacks run inside the loop.
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        Item& item = m_items[i];
        // Starts never decrease along the list, since a join repeats the last start and an append
        // begins at the running end, so no later item can be due either.
        if (loopTime < item.start)
            break;
        TweenNode* tween = item.tween.get();
        if (tween == nullptr || tween->IsDone())
            continue;
        const float local = loopTime - item.start;
        // Past its slot: finish exactly rather than trust the sum of the steps.
        if (local >= item.span)
        {
            tween->Finish();
        }
        else
        {
            // Children take a time difference, not a position: for an item starting at 2, a loop
            // time of 4 with 0.5 already played advances it by 1.5.
            tween->Advance(local - item.time);
            item.time = local;
        }
        // A callback run by the child may have ended this sequence, in which case the remaining
        // items must not play.
        if (IsDone())
            return;
    }
}

void SequenceNode::ApplyEnd()
{
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        // Goes in list order and includes items the timeline has not reached, so ending early
        // still completes their tweens and runs their callbacks.
        if (TweenNode* tween = m_items[i].tween.get(); tween != nullptr && !tween->IsDone())
            tween->Finish();
        if (IsDone())
            return;
    }
}

void SequenceNode::OnRestart()
{
    for (Item& item : m_items)
    {
        if (item.tween != nullptr)
            item.tween->Rewind();
        // Must go back to 0 along with the child, or the first difference in Apply would be
        // negative. The stored starts and spans are kept.
        item.time = 0.0f;
    }
}

int SequenceNode::KillBoundTo(const Object* target, bool complete)
{
    // A match on the sequence itself takes precedence and the children are then not counted
    // separately.
    if (const int killed = TweenNode::KillBoundTo(target, complete); killed > 0)
        return killed;
    int killed = 0;
    // IsActive is tested before each item, so the walk stops once the sequence is no longer
    // active. Killed children keep their slot, and Apply skips them.
    for (size_t i = 0; i < m_items.size() && IsActive(); ++i)
    {
        if (TweenNode* tween = m_items[i].tween.get())
            killed += tween->KillBoundTo(target, complete);
    }
    return killed;
}

void SequenceNode::OnRelease()
{
    for (Item& item : m_items)
    {
        if (item.tween != nullptr)
        {
            item.tween->Release();
            // A handle may keep the child alive after this node is gone, so the back pointer must
            // not be left behind.
            item.tween->SetParent(nullptr);
        }
    }
    m_items.clear();
}

} // namespace engine
