/*
 * Keeps one static list of debug lines, each stamped with its frame and an expiry time. Adding and
 * reading both prune first, so no separate update call is needed.
 */
#include "engine/render/gl/DebugDraw.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

namespace {

int64_t CurrentFrame()
{
    return World::TryCurrent() != nullptr ? Time::frameCount() : 0;
}

float CurrentTime()
{
    return World::TryCurrent() != nullptr ? Time::unscaledTime() : 0.0f;
}

} // namespace

void DebugDraw::DrawLine(const Vector3& from, const Vector3& to, const Color& color, float seconds)
{
    Prune();
    s_lines.push_back(Line{from, to, color, CurrentFrame(), CurrentTime() + std::max(seconds, 0.0f)});
}

void DebugDraw::DrawRay(const Vector3& start, const Vector3& direction, const Color& color, float seconds)
{
    DrawLine(start, start + direction, color, seconds);
}

const std::vector<DebugDraw::Line>& DebugDraw::Live()
{
    Prune();
    return s_lines;
}

void DebugDraw::Clear()
{
    s_lines.clear();
}

void DebugDraw::Prune()
{
    // A line lives through the frame it was added in, and on until it expires.
    const int64_t frame = CurrentFrame();
    const float now = CurrentTime();
    // Both tests must hold. With 0 seconds the expiry equals the time of adding, so only the frame
    // test keeps the line for its first frame; 0.5 seconds added at 2.0 expires at 2.5.
    std::erase_if(s_lines, [&](const Line& line) { return line.frame != frame && now >= line.expiresAt; });
}

} // namespace engine
