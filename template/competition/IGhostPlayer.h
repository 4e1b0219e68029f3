#pragma once

#include "template/competition/GhostManager.h"

#include <vector>

namespace VQGameplay {

// The game's ghost controller: moves the ghost object, reacts to recorded events, and steers the
// playback speed when rubber-banding is on.
class IGhostPlayer
{
public:
    virtual ~IGhostPlayer() = default;
    // metadata: the entries of the last frame passed in this step, empty when none was.
    virtual void SetRecordData(const engine::Vector3& position, const engine::Quaternion& rotation,
                               const std::vector<GhostManager::Metadata>& metadata) = 0;
    virtual void TriggerEvent(int recordedEvent, const std::vector<GhostManager::Metadata>& metadata) = 0;
    virtual void Finish() = 0;
    // While false the playback clock stands still.
    virtual bool IsMoving() = 0;
    // The playback speed factor with rubber-banding on: 2 plays at double speed, 0 freezes.
    virtual float RubberBandingValue() = 0;
};

} // namespace VQGameplay
