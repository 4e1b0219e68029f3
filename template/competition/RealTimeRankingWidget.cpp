/*
 * Binds ranking rows to players by position: row i shows the player at index i of the manager's
 * sorted list. Each refresh fetches that list again and rebinds the rows, so nothing about the
 * ranking is kept between calls. Enabling, a ranking change and a new set of rows all lead to
 * Refresh.
 */
#include "template/competition/RealTimeRankingWidget.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "template/competition/RankedPlayer.h"
#include "template/competition/RankingCell.h"
#include "template/competition/RankingManager.h"

namespace VQGameplay {

void RealTimeRankingWidget::Reflect(engine::TypeBuilder<RealTimeRankingWidget>& type)
{
    type.template Base<engine::Behaviour>();
    type.Field("m_elements", &RealTimeRankingWidget::m_elements);
    type.Field("m_extraElement", &RealTimeRankingWidget::m_extraElement);
}

void RealTimeRankingWidget::OnEnable()
{
    m_subs.Add(RankingManager::RankingChanged, this, &RealTimeRankingWidget::OnRankingChanged);
    // Changes announced while the widget was disabled were not heard, so the rows are brought up
    // to date here.
    Refresh();
}

void RealTimeRankingWidget::OnDisable()
{
    m_subs.Clear();
}

void RealTimeRankingWidget::SetElements(std::vector<RankingCell*> cells, RankingCell* extra)
{
    m_elements.clear();
    for (RankingCell* cell : cells)
    {
        m_elements.emplace_back(cell);
    }
    m_extraElement.Reset(extra);
    // An inactive widget can wait, as OnEnable refreshes it.
    if (isActiveAndEnabled())
    {
        Refresh();
    }
}

void RealTimeRankingWidget::Refresh()
{
    // Without a manager the list is empty, which hides the rows and the extra row.
    const std::vector<RankedPlayer*> players =
        RankingManager::Exist() ? RankingManager::Instance()->SortedPlayers() : std::vector<RankedPlayer*>{};
    bool localShown = false;
    for (size_t i = 0; i < m_elements.size(); ++i)
    {
        RankingCell* cell = m_elements[i].Get();
        if (cell == nullptr)
        {
            continue;
        }
        const bool shown = i < players.size();
        cell->gameObject()->SetActive(shown);
        if (shown)
        {
            cell->Init(*players[i], static_cast<int>(i));
            localShown = localShown || players[i]->IsPlayer();
        }
    }
    RankingCell* extra = m_extraElement.Get();
    if (extra == nullptr)
    {
        return;
    }
    int localIndex = -1;
    // The search starts below the top rows. With 3 rows and the local player at index 7, the extra
    // row is initialised with the zero-based index 7.
    for (size_t i = m_elements.size(); i < players.size(); ++i)
    {
        if (players[i]->IsPlayer())
        {
            localIndex = static_cast<int>(i);
        }
    }
    const bool showExtra = !localShown && localIndex >= 0;
    extra->gameObject()->SetActive(showExtra);
    if (showExtra)
    {
        extra->Init(*players[static_cast<size_t>(localIndex)], localIndex);
    }
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::RealTimeRankingWidget);
