/*
 * Throws the fixture's crate with a code-built throw upgrade at level 1 and checks that the
 * multiplier reaches the physics velocity.
 */
#include "../giant/HandsFixture.h"
#include "engine/physics/Rigidbody.h"
#include "game/economy/GameUpgrades.h"
#include "game/props/ThrowableObject.h"
#include "template/economy/UpgradeManager.h"

#include <gtest/gtest.h>

using namespace hands_test;

namespace {

using ThrowPower = HandsFixture;

TEST_F(ThrowPower, TheUpgradeMultipliesTheThrowForce)
{
    auto data = std::make_shared<VQGameplay::UpgradeData>();
    VQGameplay::UpgradeValue value;
    // Starting at 1.0 and adding 0.5 per level, one upgrade gives 1.5.
    value.initialValue = 1.0f;
    value.increaseValue = 0.5f;
    data->SetUpgradeValueObject(value);
    VQGameplay::UpgradeManager* manager = VQGameplay::UpgradeManager::Instance();
    manager->Register(GameUpgrades::THROW_POWER, data);
    manager->Upgrade(GameUpgrades::THROW_POWER); // level 1: x1.5

    // The crate is lifted first and the target placed straight ahead on +Z, so the z component
    // alone measures the throw.
    m_crate->transform()->SetPosition(m_crate->transform()->position() + engine::Vector3(0.0f, 2.0f, 0.0f));
    engine::GameObject* destination = engine::GameObject::Create("Destination");
    destination->transform()->SetPosition(m_crate->transform()->position() +
                                          engine::Vector3(0.0f, 0.0f, 40.0f));
    m_crate->OnPointerDown({});
    m_crate->Move(destination->transform());
    // Just one step, since the expected speed is the force applied over a single 0.02 s. The
    // tolerance of 1.5 clearly excludes the 60 m/s of a throw without the upgrade.
    m_world.Step(FRAME);
    // The tuned 3000 N gives 60 m/s in one 0.02 s step on 1 kg; times 1.5 is 90 m/s.
    EXPECT_NEAR(m_crate->GetComponent<engine::Rigidbody>()->velocity().z, 90.0f, 1.5f);
}

} // namespace
