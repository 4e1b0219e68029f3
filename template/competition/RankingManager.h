#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "services/MonoSingleton.h"

#include <string>
#include <vector>

namespace VQGameplay {

class RankedPlayer;

// The in-match leaderboard: every registered RankedPlayer in ranking order. After points changed,
// the list is re-sorted once, after the frame's updates, and RankingChanged is raised. Nothing is
// persisted.
class RankingManager : public MonoSingleton<RankingManager>
{
public:
    static inline engine::Delegate<> RankingChanged;
    static void SendRankingChangedEvent() { RankingChanged.Invoke(); }

    static void Reflect(engine::TypeBuilder<RankingManager>& type);

    void LateUpdate() override;

    // Appends it unless present, and marks the ranking changed.
    void RegisterElement(RankedPlayer* player);
    // Removes it without marking a change.
    void DeregisterElement(RankedPlayer* player);
    // Marks the ranking of the live manager changed (nothing without one).
    static void ScoreChanged();
    // Unlists everyone; the players stay alive.
    void Clear() { m_ranking.clear(); }
    // The live players, in order as of the last sort (later registrations at the end).
    std::vector<RankedPlayer*> SortedPlayers() const;
    // The index of a player, or -1.
    int IndexOf(const RankedPlayer* player) const;

    // Ranking order, a strict weak ordering: more points first; on equal points the local player
    // first (when exactly one of the two is local), then names in reverse order (a name sorting
    // later comes first). Names compare case-folded (ASCII letters), then by bytes. Negative when
    // x ranks before y, positive when after, 0 when neither.
    static int Compare(const RankedPlayer& x, const RankedPlayer& y);
    // The name rule of Compare: negative when a sorts before b.
    static int CompareNames(const std::string& a, const std::string& b);

    bool scoreChanged() const { return m_scoreChanged; }

protected:
    void Init() override {}

private:
    std::vector<engine::Ref<RankedPlayer>> m_ranking;
    bool m_scoreChanged = false;
};

} // namespace VQGameplay
