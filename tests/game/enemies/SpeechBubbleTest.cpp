/*
 * Watches what a bubble does by itself once created: its scale swings between 1 and the help
 * scale, and it turns toward a target, else the main camera, else not at all. The tests only place
 * objects and step the world, then compare the transform with values worked out from the tuning or
 * the positions. The tuning is written in SetUp, before a bubble exists.
 */
#include "EnemyTestSupport.h"

#include "engine/render/Camera.h"
#include "game/enemies/SpeechBubble.h"

namespace enemytest {
namespace {

using Grondal::Gameplay::SpeechBubble;

class SpeechBubbleTest : public EnemyWorldTest
{
protected:
    void SetUp() override
    {
        EnemyWorldTest::SetUp();
        m_config->EnemyData.HelpTextScale = {1.5f, 1.5f, 1.5f};
        m_config->EnemyData.HelpTextScaleDuration = 0.5f;
    }

    // The bubble's forward axis, pointing from it to `target`.
    static void ExpectFacing(const engine::Transform* bubble, const engine::Vector3& target)
    {
        // Both vectors have length 1, so comparing components compares directions. The target must
        // not sit at the bubble's own position, where no direction exists.
        const engine::Vector3 expected = (target - bubble->position()).normalized();
        const engine::Vector3 forward = bubble->forward();
        EXPECT_NEAR(forward.x, expected.x, 1e-4f);
        EXPECT_NEAR(forward.y, expected.y, 1e-4f);
        EXPECT_NEAR(forward.z, expected.z, 1e-4f);
    }
};

TEST_F(SpeechBubbleTest, PulsesToTheHelpScaleAndBackWithoutEnd)
{
    engine::GameObject* go = engine::GameObject::Create("Bubble");
    go->AddComponent<SpeechBubble>();
    engine::Transform* bubble = go->transform();
    struct Sample
    {
        float at; // seconds since creation
        float scale;
    };
    // 0.5 s up to 1.5, 0.5 s back to 1, and again.
    const Sample samples[] = {{0.5f, 1.5f}, {1.0f, 1.0f}, {1.5f, 1.5f}, {2.0f, 1.0f}, {4.5f, 1.5f}};
    // Play takes a duration and not a point in time, so each sample plays only the difference to
    // the one before; the samples must be in rising order.
    float now = 0.0f;
    for (const Sample& s : samples)
    {
        SCOPED_TRACE(s.at);
        Play(s.at - now);
        now = s.at;
        // At an even pace 0.5 of scale over 30 frames is about 0.017 a frame, so the tolerance
        // forgives roughly one frame of lag.
        EXPECT_NEAR(bubble->localScale().x, s.scale, 0.02f);
        EXPECT_NEAR(bubble->localScale().y, s.scale, 0.02f);
    }
    // Now at 4.75 s, halfway down from the peak at 4.5 s. A scale that jumped between its ends
    // would fail here, while the wide bounds leave the easing open.
    Play(0.25f);
    EXPECT_GT(bubble->localScale().x, 1.05f);
    EXPECT_LT(bubble->localScale().x, 1.45f);
}

TEST_F(SpeechBubbleTest, FacesItsTargetEveryFrame)
{
    engine::GameObject* target = engine::GameObject::Create("Eyes");
    target->transform()->SetPosition({0.0f, 5.0f, -10.0f});
    engine::GameObject* go = engine::GameObject::Create("Bubble");
    go->transform()->SetPosition({3.0f, 2.0f, 4.0f});
    go->AddComponent<SpeechBubble>()->SetLookAtTransform(target->transform());
    m_world.Step(FRAME);
    ExpectFacing(go->transform(), target->transform()->position());

    // Moved after the bubble has already turned once, so a bubble that aimed only at its start
    // would fail.
    target->transform()->SetPosition({-8.0f, 1.0f, 2.0f});
    m_world.Step(FRAME);
    ExpectFacing(go->transform(), target->transform()->position());
}

TEST_F(SpeechBubbleTest, WithoutATargetItFacesTheMainCamera)
{
    engine::GameObject* eye = engine::GameObject::Create("Camera");
    // The tag marks this camera as the main one; the bubble itself is given no target.
    eye->SetTag("MainCamera");
    eye->transform()->SetPosition({0.0f, 3.0f, -10.0f});
    eye->AddComponent<engine::Camera>();
    engine::GameObject* go = engine::GameObject::Create("Bubble");
    go->transform()->SetPosition({2.0f, 2.5f, 3.0f});
    go->AddComponent<SpeechBubble>();
    m_world.Step(FRAME);
    ExpectFacing(go->transform(), eye->transform()->position());
}

TEST_F(SpeechBubbleTest, NoTargetAndNoCameraLeavesTheRotationAlone)
{
    engine::GameObject* go = engine::GameObject::Create("Bubble");
    // A turn of 30 degrees differs from the default rotation, so a reset would be noticed as well
    // as a turn.
    go->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 30.0f, 0.0f));
    go->AddComponent<SpeechBubble>();
    m_world.Step(FRAME);
    EXPECT_NEAR(go->transform()->eulerAngles().y, 30.0f, 1e-3f);
}

} // namespace
} // namespace enemytest
