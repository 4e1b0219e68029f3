/*
 * Loads the upgrade button prefab from the content folder and checks that its texts show the
 * registered upgrade and that its animator has the states the button names. Bank and upgrade are
 * set up first and the button is activated last, so it starts with everything it displays in
 * place.
 */
#include "EconomyWorld.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/ui/Text.h"
#include "template/common/AnimatorHelper.h"
#include "template/economy/LocalBank.h"
#include "template/economy/UpgradeButton.h"
#include "template/economy/UpgradeManager.h"

using namespace economy_test;

namespace {

using UpgradeButtonContent = EconomyWorld;

TEST_F(UpgradeButtonContent, TheTemplateShowsItsUpgradeAndHasEveryState)
{
    engine::ContentDatabase::Mount(*world, GRONDAL_SOURCE_DIR "/content");
    // 500 covers the price of 250, so this upgrade, never bought, can be afforded and the hint
    // arrow is expected below.
    engine::GameObject::Create("Bank")->AddComponent<VQGameplay::LocalBank>()->AddMoney(500);
    auto data = std::make_shared<VQGameplay::UpgradeData>();
    data->SetName("Throw power");
    VQGameplay::UpgradeCost cost;
    cost.initialValue = 250;
    data->SetUpgradeCostObject(cost);
    VQGameplay::UpgradeManager::Instance()->Register("Power", data);

    engine::GameObject* model = engine::Resources::LoadPrefab("Prefabs/UpgradeButton");
    ASSERT_NE(model, nullptr);
    // The model is switched off before it is cloned, so the clone is inactive too and gets its
    // upgrade type before it starts.
    model->SetActive(false);
    engine::GameObject* go = engine::Instantiate(model);
    go->GetComponent<VQGameplay::UpgradeButton>()->SetUpgradeType("Power");
    go->SetActive(true);
    Step();
    auto text = [&](const char* path) {
        return go->transform()->Find(path)->gameObject()->GetComponent<engine::Text>()->text();
    };
    EXPECT_EQ(text("Name"), "Throw power");
    // Nothing has been bought, so the manager's level 0 is shown as 1.
    EXPECT_EQ(text("Level"), "Level 1");
    EXPECT_EQ(text("CostPlate/Cost"), "$250");
    EXPECT_TRUE(go->transform()->Find("HintArrow")->gameObject()->activeSelf());
    auto* helper = go->GetComponent<VQGameplay::AnimatorHelper>();
    for (const char* state : {VQGameplay::UpgradeButton::ANIM_UPGRADEBUTTON_DEFAULT,
                              VQGameplay::UpgradeButton::ANIM_UPGRADEBUTTON_DISABLED,
                              VQGameplay::UpgradeButton::ANIM_UPGRADEBUTTON_MAXED,
                              VQGameplay::UpgradeButton::ANIM_UPGRADEBUTTON_SHAKE,
                              VQGameplay::UpgradeButton::ANIM_UPGRADEBUTTON_PRESSED})
    {
        EXPECT_TRUE(helper->HasState(state)) << state;
    }
}

} // namespace
