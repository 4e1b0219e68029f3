#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscriptions.h"

#include <vector>

namespace VQGameplay {

class RankingCell;

// A fixed number of top rows kept up to date at every ranking change, and an optional extra row
// for the local player when no top row shows them. The extra row is hidden while a top row shows
// the local player, and also when no local player is ranked at all.
class RealTimeRankingWidget : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<RealTimeRankingWidget>& type);

    void OnEnable() override;
    void OnDisable() override;

    void SetElements(std::vector<RankingCell*> cells, RankingCell* extra = nullptr);
    void Refresh();

private:
    void OnRankingChanged() { Refresh(); }

    std::vector<engine::Ref<RankingCell>> m_elements;
    engine::Ref<RankingCell> m_extraElement;
    engine::Subscriptions m_subs;
};

} // namespace VQGameplay
