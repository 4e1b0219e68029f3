/*
 * Keeps the list of ranked players and sorts it lazily. Registrations and point changes set one
 * flag, and LateUpdate turns any number of them in a frame into a single sort and a single event.
 * Between sorts, lookups see the old order.
 */
#include "template/competition/RankingManager.h"

#include "engine/content/TypeRegistry.h"
#include "template/competition/RankedPlayer.h"

#include <algorithm>

namespace VQGameplay {

namespace {

unsigned char Fold(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

} // namespace

void RankingManager::Reflect(engine::TypeBuilder<RankingManager>& type)
{
    type.template Base<engine::Behaviour>();
}

void RankingManager::LateUpdate()
{
    if (!m_scoreChanged)
    {
        return;
    }
    // Dead references must go before the sort, because the comparison dereferences both sides.
    std::erase_if(m_ranking, [](const engine::Ref<RankedPlayer>& player) { return player.Get() == nullptr; });
    std::sort(m_ranking.begin(), m_ranking.end(),
              [](const engine::Ref<RankedPlayer>& x, const engine::Ref<RankedPlayer>& y) {
                  return Compare(*x.Get(), *y.Get()) < 0;
              });
    // Cleared before the event, so a listener that changes points sets the flag again and gets
    // another sort in a later LateUpdate.
    m_scoreChanged = false;
    SendRankingChangedEvent();
}

void RankingManager::RegisterElement(RankedPlayer* player)
{
    if (player == nullptr || IndexOf(player) >= 0)
    {
        return;
    }
    m_ranking.emplace_back(player);
    m_scoreChanged = true;
}

void RankingManager::DeregisterElement(RankedPlayer* player)
{
    std::erase_if(m_ranking,
                  [player](const engine::Ref<RankedPlayer>& listed) { return listed.Unchecked() == player; });
}

void RankingManager::ScoreChanged()
{
    if (Exist())
    {
        Instance()->m_scoreChanged = true;
    }
}

std::vector<RankedPlayer*> RankingManager::SortedPlayers() const
{
    std::vector<RankedPlayer*> players;
    for (const engine::Ref<RankedPlayer>& player : m_ranking)
    {
        if (RankedPlayer* live = player.Get())
        {
            players.push_back(live);
        }
    }
    return players;
}

int RankingManager::IndexOf(const RankedPlayer* player) const
{
    int index = 0;
    for (const engine::Ref<RankedPlayer>& listed : m_ranking)
    {
        RankedPlayer* live = listed.Get();
        if (live == nullptr)
        {
            continue;
        }
        if (live == player)
        {
            return index;
        }
        // Counts live entries only, which keeps the result equal to the player's index in
        // SortedPlayers.
        ++index;
    }
    return -1;
}

int RankingManager::Compare(const RankedPlayer& x, const RankedPlayer& y)
{
    if (x.Points() != y.Points())
    {
        return x.Points() > y.Points() ? -1 : 1;
    }
    if (&x == &y)
    {
        return 0;
    }
    if (x.IsPlayer() != y.IsPlayer())
    {
        return x.IsPlayer() ? -1 : 1;
    }
    // The swapped arguments reverse the name order: for x "Zoe" and y "Adam" this compares Adam
    // with Zoe, gives -1, and Zoe ranks first.
    return CompareNames(y.Name(), x.Name());
}

int RankingManager::CompareNames(const std::string& a, const std::string& b)
{
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i)
    {
        const unsigned char fa = Fold(static_cast<unsigned char>(a[i]));
        const unsigned char fb = Fold(static_cast<unsigned char>(b[i]));
        if (fa != fb)
        {
            return fa < fb ? -1 : 1;
        }
    }
    if (a.size() != b.size())
    {
        return a.size() < b.size() ? -1 : 1;
    }
    // Reached when the names differ at most in letter case. "Bob" against "bob" gives -1 because B
    // has the smaller byte value, so 0 is left for identical names.
    const int bytes = a.compare(b);
    return bytes < 0 ? -1 : (bytes > 0 ? 1 : 0);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::RankingManager);
