/*
 * Builds the leaderboard rows once, in Start, by cloning a model cell under the layout for each
 * live player in the manager's current order. The model and layout must be set before Start runs;
 * if either is absent, no rows are made.
 */
#include "template/competition/RankingWidget.h"

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "template/competition/RankedPlayer.h"
#include "template/competition/RankingCell.h"
#include "template/competition/RankingManager.h"

namespace VQGameplay {

void RankingWidget::Reflect(engine::TypeBuilder<RankingWidget>& type)
{
    type.template Base<engine::Behaviour>();
    type.Field("m_cellModel", &RankingWidget::m_cellModel);
    type.Field("m_layout", &RankingWidget::m_layout);
}

void RankingWidget::Start()
{
    RankingCell* model = m_cellModel.Get();
    engine::RectTransform* layout = m_layout.Get();
    if (model == nullptr || layout == nullptr)
    {
        return;
    }
    const std::vector<RankedPlayer*> players = RankingManager::Instance()->SortedPlayers();
    for (size_t i = 0; i < players.size(); ++i)
    {
        RankingCell* cell = engine::Instantiate(model, layout->transform());
        if (cell == nullptr)
        {
            continue;
        }
        // Lets the model itself stay inactive as a hidden template while its copies show.
        cell->gameObject()->SetActive(true);
        if (auto* rect = cell->gameObject()->GetComponent<engine::RectTransform>())
        {
            // Stacks rows downwards by their own height: at height 80, row 0 sits at 0 and row 2
            // at -160. The offset uses i, so a failed clone leaves its slot empty and later rows
            // still match their rank.
            rect->SetAnchoredPosition({0.0f, -rect->sizeDelta().y * static_cast<float>(i)});
        }
        cell->Init(*players[i], static_cast<int>(i));
        m_cells.emplace_back(cell);
    }
}

void RankingWidget::SetCellModel(RankingCell* cell)
{
    m_cellModel.Reset(cell);
}

void RankingWidget::SetLayout(engine::RectTransform* layout)
{
    m_layout.Reset(layout);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::RankingWidget);
