#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class RectTransform;
} // namespace engine

namespace VQGameplay {

class RankingCell;

// A full ranking table built once when it starts: one copy of the cell template per ranked player,
// in ranking order, stacked top-down under the layout by the template's height. It does not update.
class RankingWidget : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<RankingWidget>& type);

    void Start() override;

    void SetCellModel(RankingCell* cell);
    void SetLayout(engine::RectTransform* layout);
    const std::vector<engine::Ref<RankingCell>>& cells() const { return m_cells; }

private:
    engine::Ref<RankingCell> m_cellModel;
    engine::Ref<engine::RectTransform> m_layout;
    std::vector<engine::Ref<RankingCell>> m_cells;
};

} // namespace VQGameplay
