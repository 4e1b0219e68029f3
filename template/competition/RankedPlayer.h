#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"

#include <cstdint>
#include <string>

namespace VQGameplay {

// A participant of the in-match ranking (the local player or an AI opponent). Registers with the
// RankingManager when it comes alive and leaves it when destroyed. Point changes mark the ranking
// for the once-per-frame re-sort.
class RankedPlayer : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<RankedPlayer>& type);

    void Awake() override;
    void OnDestroy() override;

    // Name and flag, points back to 0; does not mark a change.
    void Init(const std::string& name, bool isPlayer);
    void ChangeName(const std::string& name) { m_name = name; }
    const std::string& GetName() const { return m_name; }
    void AddPoints(int points);
    void SetPoints(int points);
    // Points back to 0 without marking a change.
    void Reset() { m_points = 0; }
    // Index in the ranking as of the last sort (0 leads); -1 when not registered.
    int GetPosition() const;

    const std::string& Name() const { return m_name; }
    int32_t Points() const { return m_points; }
    bool IsPlayer() const { return m_isPlayer; }

private:
    int32_t m_points = 0;
    std::string m_name;
    bool m_isPlayer = false;
};

} // namespace VQGameplay
