/*
 * Turns hub events into hand tweens and animator states. A selected prop goes through a chain
 * where each step starts the next from its completion callback: reach tween, pick animation, Grab
 * with its return tween, hold animation, ReadyToThrow. Callbacks left from an older press stop by
 * themselves, because they compare their prop with m_throwableObject through IsCurrent. That field
 * keeps pointing at a prop after its throw, so it is compared with m_releasedObject to see whether
 * the prop has left. OnThrowObject has to run before ThrowObject, as it stores the destination
 * used at the release.
 */
#include "game/giant/Giant.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/tween/Tweens.h"
#include "game/ConfigParams.h"
#include "game/GameplayEvents.h"
#include "game/giant/Blocker.h"
#include "game/props/ThrowableObject.h"
#include "template/common/AnimatorHelper.h"

namespace Grondal::Gameplay {

namespace {

// Rotations in the tuning asset start as all zeros; tweening to that
// degenerate quaternion would collapse the hand, so it reads as no turn.
engine::Quaternion Usable(const engine::Quaternion& rotation)
{
    // Only an exact (0, 0, 0, 0) is replaced; a set rotation such as (0, 0, 0, 1) passes through
    // unchanged.
    if (rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f && rotation.w == 0.0f)
        return engine::Quaternion::identity();
    return rotation;
}

} // namespace

Giant::Giant() = default;
Giant::~Giant() = default;

void Giant::Awake()
{
    // May be null: the hand tweens are then skipped, and animations that do not wait for a tween
    // play with a cross-fade of 0.
    m_configParams = ConfigParams::Instance();
}

void Giant::OnEnable()
{
    m_subs.Add(GameplayEvents::ObjectSelected, this, &Giant::ObjectSelected);
    m_subs.Add(GameplayEvents::ThrowObject, this, &Giant::OnThrowObject);
    m_subs.Add(GameplayEvents::BlockRocket, this, &Giant::OnBlockRocket);
    m_subs.Add(GameplayEvents::RocketFired, this, &Giant::OnRocketFired);
    m_subs.Add(GameplayEvents::RocketBlocked, this, &Giant::RocketBlocked);
    m_subs.Add(GameplayEvents::CameraMove, this, &Giant::OnMove);
    m_subs.Add(GameplayEvents::CameraIdle, this, &Giant::OnIdle);
    m_subs.Add(GameplayEvents::RestartedGame, this, &Giant::OnRestartedGame);
}

void Giant::OnDisable()
{
    // Pairs with OnEnable, so a disabled giant gets no hub events and enabling it again does not
    // subscribe twice.
    m_subs.Clear();
}

void Giant::ObjectSelected(ThrowableObject* throwableObject)
{
    // A prop pressed before this one that the hand never reached goes back
    // to rest, so it can be pressed again; one already in the hand stays.
    ThrowableObject* previous = m_throwableObject.Get();
    if (previous != nullptr && previous != throwableObject && previous != m_releasedObject.Get() &&
        !IsInHand(previous))
        previous->Deselect();
    // Set before the checks below, so the earlier prop's pending callbacks turn stale even when no
    // new reach can start.
    m_throwableObject = throwableObject;
    engine::Transform* hand = m_rightHand.Get();
    if (throwableObject == nullptr || hand == nullptr || !m_configParams)
        return;
    const GiantData& data = m_configParams->GiantData;
    // The callbacks hold a reference instead of the raw pointer, so IsCurrent can test it before
    // the prop is used.
    const engine::Ref<ThrowableObject> target(throwableObject);
    // The reach aims at where the prop is now; it does not follow it.
    m_grabSequence = engine::Tweens::NewSequence();
    m_grabSequence
        .Join(engine::Tweens::Move(hand, throwableObject->transform()->position(), data.MoveHandDuration)
                  .SetEase(engine::Ease::IN_BACK))
        .Join(engine::Tweens::LocalRotate(hand, Usable(data.BarrelGrabRotation), data.MoveHandDuration)
                  .SetEase(engine::Ease::LINEAR));
    m_grabSequence.OnComplete([this, target] {
        if (!IsCurrent(target))
            return;
        // Checked again inside, because another prop may be pressed while the pick animation
        // plays.
        PlayRight(ANIM_ANIM_PLAYERPICK, [this, target] {
            if (IsCurrent(target))
                Grab(target.Get());
        });
    });
}

// Second half of the chain. The prop must not be null; the caller makes sure of that by testing
// IsCurrent first.
void Giant::Grab(ThrowableObject* throwableObject)
{
    engine::Transform* parent = throwableObject->throwableObjectType() == ThrowableObjectType::BARREL
                                    ? m_barrelParent.Get()
                                    : m_crateParent.Get();
    // From here IsInHand is true for the prop, so pressing another one no longer deselects it.
    throwableObject->transform()->SetParent(parent, true);

    engine::Transform* hand = m_rightHand.Get();
    if (hand == nullptr || !m_configParams)
        return;
    const GiantData& data = m_configParams->GiantData;
    const engine::Ref<ThrowableObject> target(throwableObject);
    // Uses the same field as the reach, so the Kill in OnRestartedGame stops whichever of the two
    // is running.
    m_grabSequence = engine::Tweens::NewSequence();
    m_grabSequence
        .Join(engine::Tweens::LocalMove(hand, data.RightHandDefaultPosition, data.MoveHandBackDuration)
                  .SetEase(engine::Ease::LINEAR))
        .Join(engine::Tweens::LocalRotate(hand, engine::Quaternion::identity(), data.MoveHandBackDuration)
                  .SetEase(engine::Ease::LINEAR));
    m_grabSequence.OnComplete([this, target] {
        if (!IsCurrent(target))
            return;
        PlayRight(ANIM_ANIM_PLAYEROBJECTINHAND, [this, target] {
            if (IsCurrent(target))
                GameplayEvents::SendReadyToThrow();
        });
    });
}

// Launches nothing yet: the prop leaves only when the animation's release event calls ThrowObject.
// The idle state follows once the throw animation has finished.
void Giant::OnThrowObject(engine::Transform* destination)
{
    m_throwDestination = destination;
    PlayRight(ANIM_ANIM_PLAYERTHROW, [this] { PlayRight(ANIM_ANIM_PLAYERIDLE3); });
}

void Giant::ThrowObject()
{
    ThrowableObject* throwableObject = m_throwableObject.Get();
    if (throwableObject == nullptr)
        return;
    // Now both fields name the same prop, which marks it as thrown. After throwing A and pressing
    // B, m_throwableObject is B and m_releasedObject is A, so B counts as not thrown and a blocked
    // rocket bursts it.
    m_releasedObject = throwableObject;
    throwableObject->Move(m_throwDestination.Get());
}

void Giant::OnMove()
{
    // Repeated CameraMove events must not restart the animation; OnIdle clears the flag, so the
    // next move plays it again.
    if (m_isPlayingMoveIdle)
        return;
    m_isPlayingMoveIdle = true;
    PlayLeft(ANIM_ANIM_PLAYER_MOVEAROUND);
}

void Giant::OnIdle()
{
    m_isPlayingMoveIdle = false;
    PlayLeft(ANIM_ANIM_PLAYERIDLE3);
}

void Giant::OnRocketFired(Blocker* blocker)
{
    m_blocker = blocker;
}

void Giant::OnBlockRocket()
{
    engine::Transform* hand = m_rightHand.Get();
    if (hand == nullptr || !m_configParams)
        return;
    const GiantData& data = m_configParams->GiantData;
    // The current prop is left as it is, so a prop in the hand is still there for RocketBlocked to
    // burst.
    m_blockSequence = engine::Tweens::NewSequence();
    m_blockSequence
        .Join(engine::Tweens::LocalMove(hand, data.BlockerPosition, data.BlockMoveDuration)
                  .SetEase(engine::Ease::IN_BACK))
        .Join(engine::Tweens::LocalRotate(hand, Usable(data.BlockerRotation), data.BlockMoveDuration)
                  .SetEase(engine::Ease::LINEAR));
    // A block must beat the rocket whatever the time scale.
    m_blockSequence.SetUpdate(true);
}

void Giant::RocketBlocked()
{
    ThrowableObject* throwableObject = m_throwableObject.Get();
    // This also covers a prop the hand is still reaching for, not just one already attached.
    if (throwableObject != nullptr && throwableObject != m_releasedObject.Get())
        throwableObject->Explode();
    // Without a config the delay is 0 seconds. The wait leaves the hand in its blocking pose for a
    // moment before it returns.
    StartRoutine(ResetHandAfter(m_configParams ? m_configParams->GiantData.ResetHandDelay : 0.0f));
}

void Giant::OnRestartedGame()
{
    ThrowableObject* held = m_throwableObject.Get();
    // A prop already thrown is not the hand's to remove, and the hand is then left as it is.
    if (held == nullptr || held == m_releasedObject.Get())
        return;
    // Clearing the current prop also drops any reach or grab still under way.
    m_throwableObject = nullptr;
    // Stopped before ResetHand below, or two tweens would pull the same hand to different places.
    m_grabSequence.Kill();
    engine::Object::Destroy(held->gameObject());
    ResetHand();
}

engine::Routine Giant::ResetHandAfter(float seconds)
{
    co_await engine::Wait::Seconds(seconds);
    ResetHand();
}

void Giant::ResetHand()
{
    // Played before the checks, so the idle state returns even when the hand cannot be moved.
    PlayRight(ANIM_ANIM_PLAYERIDLE3);
    engine::Transform* hand = m_rightHand.Get();
    if (hand == nullptr || !m_configParams)
        return;
    const GiantData& data = m_configParams->GiantData;
    m_moveSequence = engine::Tweens::NewSequence();
    // Same rest pose as the return in Grab, but timed by MoveHandDuration instead of
    // MoveHandBackDuration.
    m_moveSequence
        .Join(engine::Tweens::LocalMove(hand, data.RightHandDefaultPosition, data.MoveHandDuration)
                  .SetEase(engine::Ease::LINEAR))
        .Join(engine::Tweens::LocalRotate(hand, engine::Quaternion::identity(), data.MoveHandDuration)
                  .SetEase(engine::Ease::LINEAR));
    m_moveSequence.SetUpdate(true);
}

bool Giant::PlayRight(const char* state, std::function<void()> onFinished)
{
    VQGameplay::AnimatorHelper* helper = m_rightHandAnimatorHelper.Get();
    const float crossFade = m_configParams ? m_configParams->GiantData.AnimCrossFadeDuration : 0.0f;
    // Without a helper the callback is dropped, not called, so a chain waiting for it ends there:
    // with no right-hand helper, ReadyToThrow is not raised. The result tells whether the state
    // was played, but callers here ignore it.
    return helper != nullptr && helper->Play(state, std::move(onFinished), 0.0f, false, crossFade, 0);
}

bool Giant::PlayLeft(const char* state, std::function<void()> onFinished)
{
    VQGameplay::AnimatorHelper* helper = m_leftHandAnimatorHelper.Get();
    const float crossFade = m_configParams ? m_configParams->GiantData.AnimCrossFadeDuration : 0.0f;
    return helper != nullptr && helper->Play(state, std::move(onFinished), 0.0f, false, crossFade, 0);
}

bool Giant::IsInHand(const ThrowableObject* throwableObject) const
{
    const engine::Transform* parent = throwableObject->transform()->parent();
    // The null test matters: a prop at the scene root has no parent, and an unset barrel or crate
    // parent is null too, so the two would otherwise match.
    return parent != nullptr && (parent == m_barrelParent.Get() || parent == m_crateParent.Get());
}

bool Giant::IsCurrent(const engine::Ref<ThrowableObject>& throwableObject) const
{
    // The first test is needed because OnRestartedGame clears the current prop: a null reference
    // would otherwise equal a null m_throwableObject and let the chain go on.
    return throwableObject && throwableObject.Get() == m_throwableObject.Get();
}

engine::Transform* Giant::rightHand() const
{
    return m_rightHand.Get();
}

engine::Transform* Giant::leftHand() const
{
    return m_leftHand.Get();
}

engine::Transform* Giant::barrelParent() const
{
    return m_barrelParent.Get();
}

engine::Transform* Giant::crateParent() const
{
    return m_crateParent.Get();
}

ThrowableObject* Giant::throwableObject() const
{
    // Still returns the last prop after its throw, so a non-null result does not mean that the
    // hand holds something.
    return m_throwableObject.Get();
}

engine::Transform* Giant::throwDestination() const
{
    return m_throwDestination.Get();
}

Blocker* Giant::blocker() const
{
    return m_blocker.Get();
}

void Giant::SetHands(engine::Transform* rightHand, engine::Transform* leftHand)
{
    m_rightHand = rightHand;
    m_leftHand = leftHand;
}

void Giant::SetAnimatorHelpers(VQGameplay::AnimatorHelper* rightHand, VQGameplay::AnimatorHelper* leftHand)
{
    m_rightHandAnimatorHelper = rightHand;
    m_leftHandAnimatorHelper = leftHand;
}

// IsInHand compares against these, so changing them while a prop is attached makes it count as not
// in the hand.
void Giant::SetParents(engine::Transform* barrelParent, engine::Transform* crateParent)
{
    m_barrelParent = barrelParent;
    m_crateParent = crateParent;
}

void Giant::Reflect(engine::TypeBuilder<Giant>& type)
{
    // Only what content sets is listed; the current prop, the destination and the blocker are
    // runtime state, filled by events.
    type.Base<engine::Behaviour>();
    type.Field("LookAtOffset", &Giant::LookAtOffset);
    type.Field("m_rightHand", &Giant::m_rightHand);
    type.Field("m_leftHand", &Giant::m_leftHand);
    type.Field("m_rightHandAnimatorHelper", &Giant::m_rightHandAnimatorHelper);
    type.Field("m_leftHandAnimatorHelper", &Giant::m_leftHandAnimatorHelper);
    type.Field("m_barrelParent", &Giant::m_barrelParent);
    type.Field("m_crateParent", &Giant::m_crateParent);
}

} // namespace Grondal::Gameplay

ENGINE_REGISTER_COMPONENT(Grondal::Gameplay::Giant);
