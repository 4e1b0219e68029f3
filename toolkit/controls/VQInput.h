#pragma once

namespace VQGameplay {

class IInputBlocker;

// Per-finger press queries for gameplay. A finger index counts the current
// touches (the mouse is one of them) in the order they went down. Each answer
// is false for an index out of range, without a current World, and while the
// installed blocker reports presses blocked. Queries allocate nothing.
class VQInput
{
public:
    VQInput() = delete;

    // Went down this frame.
    static bool GetMouseButtonDown(int fingerIndex);
    // Is down: not yet released (the frame it goes up in reads false).
    static bool GetMouseButton(int fingerIndex);
    // Went up (or was cancelled) this frame.
    static bool GetMouseButtonUp(int fingerIndex);

    // The blocker outlives its installation: its owner installs null before
    // it goes away. Null (the default) blocks nothing.
    static void SetInputBlocker(const IInputBlocker* blocker) { s_blocker = blocker; }
    static const IInputBlocker* inputBlocker() { return s_blocker; }

private:
    static inline const IInputBlocker* s_blocker = nullptr;
};

} // namespace VQGameplay
