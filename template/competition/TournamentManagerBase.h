#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "services/facade/Tarvo.h"
#include "template/competition/BucketTournaments.h"
#include "template/competition/RandomAINameManager.h"
#include "template/competition/TournamentCompetitorBase.h"
#include "template/levels/SceneReference.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace VQGameplay {

// Numbered tournaments, each a number of rounds against a field of generated AI competitors.
// Every piece of state lives in the store under BucketTournaments' keys (register that bucket);
// nothing but editor references is kept between calls. A game derives from it with its own
// competitor record T (derived from TournamentCompetitorBase) and overrides SetupCompetitors to
// call SetupCompetitorsAs<T>.
//
// The newest live instance is Instance(); a root instance is kept across scene loads.
class TournamentManagerBase : public engine::Behaviour
{
public:
    // The scenario key the results scene loads under.
    static constexpr const char* TOURNAMENT_AREA_KEY = "TOURNAMENT_AREA_KEY";

    static TournamentManagerBase* Instance() { return s_instance.Get(); }

    static void Reflect(engine::TypeBuilder<TournamentManagerBase>& type);

    void Awake() override;
    void OnDestroy() override;

    // A new field of competitorCount competitors (a name, then a badge each), stored in place of
    // the old one. The store is not saved.
    virtual void SetupCompetitors(int competitorCount);

    // Records a round's outcome; true when it completed the tournament. A failed round draws a new
    // field of the same size, changes no progress and never saves. A won round advances the round,
    // or on the final round makes this tournament beaten and moves to the next (the round counter
    // is not reset). saveData saves the store after a won round.
    template <class T>
    bool CheckTournamentComplete(bool playerFailed, bool saveData = false, bool generateNewTournament = true);

    // Saves the store when active on the final round, or when forced.
    void PopulateNewTournamentData(bool forceOverwrite = false);

    template <class T> std::vector<T> GetCompetitorData() const
    {
        return Tarvo::GetList<T>(BucketTournaments::CURRENT_TOURNAMENT_COMPETITORS);
    }
    // Removes the first stored competitor with the same name and badge id, and stores the list.
    template <class T> void RemoveCompetitor(const T& competitor);
    // The field of SetupCompetitors, as records of type T.
    template <class T> void SetupCompetitorsAs(int competitorCount);

    // More than one competitor stored.
    bool HasActiveTournament() const;
    bool IsFinalRound() const { return GetCurrentRound() == GetFinalRound(); }
    int GetCurrentRound() const;
    int GetFinalRound() const;
    int GetEliminationAmount() const;

    // At or above the badge percentage, a uniform index into the badges; otherwise, and always
    // when there are no badges, -1.
    int GetRandomTournamentBadgeID() const;
    // Badge sprites; none for an index outside the list (-1 and corrupt values included).
    std::optional<std::string> GetPlayersCurrentBadge() const;
    std::optional<std::string> GetTournamentBadgeSprite(int index) const;
    std::optional<std::string> GetCurrentTournamentSprite() const;
    std::optional<std::string> GetCurrentTournamentClientID() const { return std::nullopt; }

    void SetResultsArea(engine::Component* component) { m_resultsAreaComponent.Reset(component); }
    template <class T> T* GetResultsArea() const { return dynamic_cast<T*>(m_resultsAreaComponent.Get()); }

    // Loads the results scene as scenario TOURNAMENT_AREA_KEY; callback once it is in.
    void LoadTournamentArea(std::function<void()> callback = {});
    void UnloadTournamentArea(std::function<void()> callback = {});

    bool IsActive() const { return m_isActive; }
    void CacheSettings() {}
    void GameSettingsReceived() {}

    float competitorBadgePercentage() const { return m_competitorBadgePercentage; }
    void SetCompetitorBadgePercentage(float value) { m_competitorBadgePercentage = value; }
    const std::vector<std::string>& tournamentBadges() const { return m_tournamentBadges; }
    void SetTournamentBadges(std::vector<std::string> badges) { m_tournamentBadges = std::move(badges); }
    void SetResultsAreaScene(std::string scene) { m_resultsAreaScene.m_name = std::move(scene); }

protected:
    bool m_isActive = false;

private:
    SceneReference m_resultsAreaScene;
    float m_competitorBadgePercentage = 0.5f;
    std::vector<std::string> m_tournamentBadges; // sprite names, one per tournament index
    engine::Ref<engine::Component> m_resultsAreaComponent;

    static inline engine::Ref<TournamentManagerBase> s_instance;
};

template <class T> void TournamentManagerBase::SetupCompetitorsAs(int competitorCount)
{
    std::vector<T> competitors;
    for (int i = 0; i < competitorCount; ++i)
    {
        T competitor{};
        competitor.m_competitorName = RandomAINameManager::GetRandomName();
        competitor.m_tournamentBadgeID = GetRandomTournamentBadgeID();
        competitors.push_back(std::move(competitor));
    }
    Tarvo::SetList(BucketTournaments::CURRENT_TOURNAMENT_COMPETITORS, competitors);
}

template <class T>
bool TournamentManagerBase::CheckTournamentComplete(bool playerFailed, bool saveData,
                                                    bool generateNewTournament)
{
    if (playerFailed)
    {
        SetupCompetitors(static_cast<int>(GetCompetitorData<T>().size()));
        return false;
    }
    bool completed = false;
    const int current = Tarvo::GetInt(BucketTournaments::CURRENT_TOURNAMENT_INDEX, 0);
    if (IsFinalRound())
    {
        if (Tarvo::GetInt(BucketTournaments::HIGHEST_BEATEN_TOURNAMENT_INDEX, -1) < current)
        {
            Tarvo::SetInt(BucketTournaments::HIGHEST_BEATEN_TOURNAMENT_INDEX, current);
        }
        Tarvo::SetInt(BucketTournaments::CURRENT_TOURNAMENT_INDEX, current + 1);
        if (generateNewTournament)
        {
            PopulateNewTournamentData(false);
        }
        completed = true;
    }
    else
    {
        Tarvo::SetInt(BucketTournaments::CURRENT_TOURNAMENT_CURRENT_ROUND, GetCurrentRound() + 1);
    }
    if (saveData)
    {
        Tarvo::Save();
    }
    return completed;
}

template <class T> void TournamentManagerBase::RemoveCompetitor(const T& competitor)
{
    std::vector<T> competitors = GetCompetitorData<T>();
    for (auto it = competitors.begin(); it != competitors.end(); ++it)
    {
        if (it->m_competitorName == competitor.m_competitorName &&
            it->m_tournamentBadgeID == competitor.m_tournamentBadgeID)
        {
            competitors.erase(it);
            break;
        }
    }
    Tarvo::SetList(BucketTournaments::CURRENT_TOURNAMENT_COMPETITORS, competitors);
}

} // namespace VQGameplay
