/*
 * Hits a soldier that carries a fracture and follows the result: hidden pieces wake, fly apart and
 * are removed, while slow motion is signalled to start and later to stop. Most cases build the
 * soldier, let one frame pass, call OnHit and then count frames from that hit. The windows come
 * from the fixture's tuning: 0.1 s to the start signal, 0.5 s more to the stop signal and 1 s to
 * the removal. A bystander is present in every case, so the hit soldier is never the last one.
 */
#include "EnemyTestSupport.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/GrondalGameController.h"
#include "game/enemies/MeshFracture.h"

namespace enemytest {
namespace {

using Grondal::Gameplay::Enemy;
using Grondal::Gameplay::MeshFracture;

class MeshFractureTest : public EnemyWorldTest
{
protected:
    // A soldier with three hidden pieces around a centre at its chest.
    void BuildFracturingSoldier()
    {
        m_soldier = MakeSoldier("Soldier");
        MakeSoldier("Bystander", {10.0f, 0.0f, 0.0f}); // keeps the stage from restarting
        engine::GameObject* root = engine::GameObject::Create("Fracture", m_soldier->transform());
        m_center = engine::GameObject::Create("Center", root->transform())->transform();
        m_center->SetLocalPosition({0.0f, 1.0f, 0.0f});
        // Clear of the soldier's own collider and of each other.
        const engine::Vector3 offsets[] = {{0.7f, 1.2f, 0.0f}, {-0.7f, 1.2f, 0.0f}, {0.0f, 1.0f, 0.7f}};
        // Seen from the centre at (0, 1, 0) the side pieces are at (±0.7, 0.2, 0), about 0.73 m
        // away, and the third is 0.7 m away. That is well inside the explosion radius of 4.
        std::vector<engine::Ref<engine::Rigidbody>> pieces;
        for (const engine::Vector3& offset : offsets)
        {
            engine::GameObject* piece = engine::GameObject::Create("Piece", root->transform());
            piece->transform()->SetLocalPosition(offset);
            piece->transform()->SetLocalScale({0.2f, 0.2f, 0.2f});
            // Switched off before the collider and body are added, so neither takes part in the
            // physics ahead of the burst.
            piece->SetActive(false);
            piece->AddComponent<engine::BoxCollider>();
            auto* body = piece->AddComponent<engine::Rigidbody>();
            body->SetMass(0.2f);
            pieces.emplace_back(body);
        }
        m_fracture = root->AddComponent<MeshFracture>();
        m_fracture->SetCenterPoint(m_center);
        m_fracture->SetFracturedPieces(pieces);
        m_soldier->SetMeshFracture(m_fracture);
        // Every link is set before this first frame. Nothing above makes the bodies kinematic, yet
        // the first test expects them to be so once it has run.
        m_world.Step(FRAME);
    }

    // Null until BuildFracturingSoldier runs. These are plain pointers that own nothing.
    Enemy* m_soldier = nullptr;
    engine::Transform* m_center = nullptr;
    MeshFracture* m_fracture = nullptr;
};

TEST_F(MeshFractureTest, PiecesWaitKinematicAndHiddenThenBurstAwayFromTheCentre)
{
    BuildFracturingSoldier();
    // A copy of the references, taken before the hit, so that the same pieces are compared before
    // and after it.
    std::vector<engine::Ref<engine::Rigidbody>> pieces = m_fracture->fracturedPieces();
    std::vector<float> startDistance;
    for (const auto& piece : pieces)
    {
        EXPECT_TRUE(piece->isKinematic());
        EXPECT_FALSE(piece->gameObject()->activeInHierarchy());
        startDistance.push_back((piece->transform()->position() - m_center->position()).magnitude());
    }

    m_soldier->OnHit();
    ASSERT_TRUE(m_fracture->fractured());
    for (const auto& piece : pieces)
    {
        EXPECT_FALSE(piece->isKinematic());
        EXPECT_TRUE(piece->gameObject()->activeInHierarchy());
    }
    // Three frames are 0.05 s, so gaining more than 1 cm takes an average outward speed above 0.2
    // m/s.
    m_world.StepFrames(3, FRAME);
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        const engine::Vector3 away = pieces[i]->transform()->position() - m_center->position();
        EXPECT_GT(away.magnitude(), startDistance[i] + 0.01f) << i;
        EXPECT_GT(pieces[i]->velocity().y, 0.0f) << i; // the upward modifier lifts them
    }
}

TEST_F(MeshFractureTest, PiecesAreRemovedAfterTheDestroyDelayTheSoldierStays)
{
    BuildFracturingSoldier();
    // The test keeps its own references because it must still ask about the pieces once they are
    // gone; a reference to a removed object gives null.
    std::vector<engine::Ref<engine::Rigidbody>> pieces = m_fracture->fracturedPieces();
    m_soldier->OnHit();
    // 54 frames here and 12 more below check at 0.9 s and 1.1 s, a tenth of a second on either
    // side of the delay.
    Play(0.9f); // DestroyDelay is 1 s
    for (const auto& piece : pieces)
        EXPECT_NE(piece.Get(), nullptr);
    Play(0.2f);
    for (const auto& piece : pieces)
        EXPECT_EQ(piece.Get(), nullptr);
    EXPECT_NE(engine::Ref<Enemy>(m_soldier).Get(), nullptr);
}

TEST_F(MeshFractureTest, AFractureRaisesExplosionSlowMotionBetweenItsDelays)
{
    BuildFracturingSoldier();
    m_soldier->OnHit();
    m_world.StepFrames(5, FRAME); // 0.083 s of the 0.1 s start delay
    EXPECT_TRUE(m_hub.slowMoStarts.empty());
    // Eight frames after the hit, 0.133 s, is two frames past the start delay.
    m_world.StepFrames(3, FRAME);
    ASSERT_EQ(m_hub.slowMoStarts, std::vector<float>{0.25f});
    // Nobody slows time here: 0.5 s of scaled time is 0.5 s.
    Play(0.45f);
    // Now 35 frames, 0.583 s, after the hit. The stop delay counts from the start signal and not
    // from the hit, so the stop is due near 0.6 s; six more frames pass it.
    EXPECT_EQ(m_hub.slowMoStops, 0);
    Play(0.1f);
    EXPECT_EQ(m_hub.slowMoStops, 1);
}

TEST_F(MeshFractureTest, TheStopDelayStretchesWhileTheGameControllerSlowsTime)
{
    // Set before the controller exists, so the controller cannot have read another value first.
    m_config->SlowMoData.SmoothStep = 0.0f;
    engine::GameObject::Create("Controller")->AddComponent<Grondal::Gameplay::GrondalGameController>();
    BuildFracturingSoldier();
    m_soldier->OnHit();
    // Play turns seconds into 1/60 s frames without looking at the time scale, so the durations in
    // this test are real time; this one is 12 frames.
    Play(0.2f);
    ASSERT_EQ(m_hub.slowMoStarts.size(), 1u);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.25f);
    // 0.5 s of scaled time at 0.25 takes 2 s of real time.
    Play(1.5f);
    // 1.7 s after the hit. Slowing began near 0.1 s, so the stop is due at about 2.1 s; at normal
    // speed it would have come at about 0.6 s.
    EXPECT_EQ(m_hub.slowMoStops, 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.25f);
    Play(0.6f);
    EXPECT_EQ(m_hub.slowMoStops, 1);
    Play(0.1f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(MeshFractureTest, ASoldierWithoutFractureRaisesNoSlowMotion)
{
    Enemy* soldier = MakeSoldier("Soldier");
    MakeSoldier("Bystander");
    m_world.Step(FRAME);
    soldier->OnHit();
    // Longer than the start and stop delays together, 0.6 s, so a signal raised by the hit would
    // have shown up.
    Play(1.0f);
    EXPECT_TRUE(m_hub.slowMoStarts.empty());
    EXPECT_EQ(m_hub.slowMoStops, 0);
}

TEST_F(MeshFractureTest, ASecondHitNeitherPushesThePiecesNorSlowsTimeAgain)
{
    BuildFracturingSoldier();
    m_soldier->OnHit();
    m_world.StepFrames(2, FRAME);
    // Taken by value two frames after the hit, with the first impulse already in it. One frame of
    // gravity changes it by about 9.81 / 60 = 0.16 m/s, which leaves room below the limit of 0.5.
    const engine::Vector3 velocity = m_fracture->fracturedPieces()[0]->velocity();
    m_soldier->OnHit();
    m_world.Step(FRAME);
    // Only gravity acted in that frame; a second impulse would add metres per second.
    EXPECT_LT((m_fracture->fracturedPieces()[0]->velocity() - velocity).magnitude(), 0.5f);
    // Long enough for a second pair of signals, started two frames after the first, to be counted
    // as well.
    Play(1.0f);
    EXPECT_EQ(m_hub.slowMoStarts.size(), 1u);
    EXPECT_EQ(m_hub.slowMoStops, 1);
}

TEST_F(MeshFractureTest, WithoutACentreTheExplosionCentresOnTheFractureObject)
{
    BuildFracturingSoldier();
    // The fracture object stands at the soldier's feet, so the side pieces are now about 1.39 m
    // from the explosion's centre, still inside its radius of 4.
    m_fracture->SetCenterPoint(nullptr);
    m_soldier->OnHit();
    m_world.StepFrames(3, FRAME);
    // Three frames of free fall give only about 0.49 m/s, so passing 0.5 needs the push of the
    // explosion.
    for (const auto& piece : m_fracture->fracturedPieces())
        EXPECT_GT(piece->velocity().magnitude(), 0.5f);
}

} // namespace
} // namespace enemytest
