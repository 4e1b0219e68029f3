/*
 * Answers each query by fetching a touch through TouchAt and testing its phase, so blocking, a
 * missing world and the index range are settled in one place.
 */
#include "toolkit/controls/VQInput.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "toolkit/controls/IInputBlocker.h"

namespace VQGameplay {

namespace {

// The touch at that index, or null when there is none or presses are
// withheld.
const engine::Touch* TouchAt(int fingerIndex, const IInputBlocker* blocker)
{
    // A block hides releases as well, so code that waits only for GetMouseButtonUp can miss the
    // end of a press.
    if (blocker != nullptr && blocker->IsInputBlocked())
        return nullptr;
    engine::World* world = engine::World::TryCurrent();
    if (world == nullptr)
        return nullptr;
    const std::vector<engine::Touch>& touches = world->input().touches();
    if (fingerIndex < 0 || fingerIndex >= static_cast<int>(touches.size()))
        return nullptr;
    // Points into the input's own list, so it is good only until that list changes; the queries
    // use it at once.
    return &touches[static_cast<size_t>(fingerIndex)];
}

bool IsReleased(engine::TouchPhase phase)
{
    return phase == engine::TouchPhase::ENDED || phase == engine::TouchPhase::CANCELED;
}

} // namespace

bool VQInput::GetMouseButtonDown(int fingerIndex)
{
    const engine::Touch* touch = TouchAt(fingerIndex, s_blocker);
    return touch != nullptr && touch->phase == engine::TouchPhase::BEGAN;
}

bool VQInput::GetMouseButton(int fingerIndex)
{
    const engine::Touch* touch = TouchAt(fingerIndex, s_blocker);
    // BEGAN counts as held, so in its first frame a touch answers true here and in
    // GetMouseButtonDown.
    return touch != nullptr && !IsReleased(touch->phase);
}

bool VQInput::GetMouseButtonUp(int fingerIndex)
{
    const engine::Touch* touch = TouchAt(fingerIndex, s_blocker);
    return touch != nullptr && IsReleased(touch->phase);
}

} // namespace VQGameplay
