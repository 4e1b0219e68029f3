#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace VQCore {
class UIAnimator;
}

// The first-time hint of a capture scene: it animates out while the
// operator's finger is down and in again when it lifts, and goes away at the
// level-complete event.
class CPIFTUE : public engine::Behaviour
{
public:
    static constexpr const char* ANIM_CPI_FTUE_IN = "CPI_FTUE_In";
    static constexpr const char* ANIM_CPI_FTUE_OUT = "CPI_FTUE_Out";

    static void Reflect(engine::TypeBuilder<CPIFTUE>& type);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Play(const char* state);
    void OnLevelComplete();

    engine::Ref<VQCore::UIAnimator> m_uiAnimator;
};
