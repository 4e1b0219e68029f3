#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscriptions.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"

#include <functional>
#include <memory>
#include <string>

class ConfigParams;

namespace engine {
class Routine;
class Transform;
} // namespace engine

namespace VQGameplay {
class AnimatorHelper;
}

namespace Grondal::Gameplay {

class Blocker;
class ThrowableObject;

// The giant's two hands. The right hand reaches for the pressed prop, picks
// it, brings it back into the hold pose and raises ReadyToThrow after its
// hold animation; on ThrowObject it plays the throw, whose release event
// (AnimationEventTrigger) launches the prop. It also takes the blocking pose
// and returns to rest after a blocked rocket. The left hand only plays its
// moving or idle animation while the view turns or rests.
class Giant : public engine::Behaviour
{
public:
    // Animator state names; the hands' controllers use exactly these.
    static constexpr const char* ANIM_ANIM_PLAYERIDLE3 = "Anim_PlayerIdle3";
    static constexpr const char* ANIM_ANIM_PLAYERPICK = "Anim_PlayerPick";
    static constexpr const char* ANIM_ANIM_PLAYEROBJECTINHAND = "Anim_PlayerObjectInHand";
    static constexpr const char* ANIM_ANIM_PLAYERTHROW = "Anim_PlayerThrow";
    static constexpr const char* ANIM_ANIM_PLAYER_MOVEAROUND = "Anim_Player_MoveAround";
    static constexpr const char* ANIM_ANIM_PLAYERIDLE__HANDMOVE = "Anim_PlayerIdle_ Handmove";

    Giant();
    ~Giant() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Hub handlers.
    void ObjectSelected(ThrowableObject* throwableObject);
    void OnThrowObject(engine::Transform* destination);
    void OnBlockRocket();
    void OnRocketFired(Blocker* blocker);
    void RocketBlocked();
    // A prop still in the hand belongs to the stage that is going: it goes too, and the hand comes back to
    // rest, so the start screen never shows the last stage's prop.
    void OnRestartedGame();
    void OnMove();
    void OnIdle();

    // The release moment of the throw animation: launches the held prop
    // towards the throw destination.
    void ThrowObject();

    // Public; kept for content, no behaviour reads it.
    engine::Vector3 LookAtOffset;

    engine::Transform* rightHand() const;
    engine::Transform* leftHand() const;
    engine::Transform* barrelParent() const;
    engine::Transform* crateParent() const;
    ThrowableObject* throwableObject() const;
    engine::Transform* throwDestination() const;
    Blocker* blocker() const;
    bool isPlayingMoveIdle() const { return m_isPlayingMoveIdle; }

    // For giants built in code (content sets these through their fields).
    void SetHands(engine::Transform* rightHand, engine::Transform* leftHand);
    void SetAnimatorHelpers(VQGameplay::AnimatorHelper* rightHand, VQGameplay::AnimatorHelper* leftHand);
    void SetParents(engine::Transform* barrelParent, engine::Transform* crateParent);

    static void Reflect(engine::TypeBuilder<Giant>& type);

private:
    void Grab(ThrowableObject* throwableObject);
    void ResetHand();
    engine::Routine ResetHandAfter(float seconds);
    bool PlayRight(const char* state, std::function<void()> onFinished = {});
    bool PlayLeft(const char* state, std::function<void()> onFinished = {});
    // Whether a step of the grab chain started for `throwableObject` may go
    // on: pressing another prop makes the earlier chain stale.
    bool IsCurrent(const engine::Ref<ThrowableObject>& throwableObject) const;
    // Attached to one of the hand parents.
    bool IsInHand(const ThrowableObject* throwableObject) const;

    engine::Ref<engine::Transform> m_rightHand;
    engine::Ref<engine::Transform> m_leftHand;
    engine::Ref<VQGameplay::AnimatorHelper> m_rightHandAnimatorHelper;
    engine::Ref<VQGameplay::AnimatorHelper> m_leftHandAnimatorHelper;
    engine::Ref<engine::Transform> m_barrelParent;
    engine::Ref<engine::Transform> m_crateParent;

    std::shared_ptr<ConfigParams> m_configParams;
    engine::Sequence m_grabSequence;
    engine::Sequence m_blockSequence;
    engine::Sequence m_moveSequence;
    engine::Ref<ThrowableObject> m_throwableObject;
    // The prop the last throw released: a blocked rocket must not burst a
    // prop that already left the hand.
    engine::Ref<ThrowableObject> m_releasedObject;
    engine::Ref<engine::Transform> m_throwDestination;
    engine::Ref<Blocker> m_blocker;
    bool m_isPlayingMoveIdle = false;
    engine::Subscriptions m_subs;
};

} // namespace Grondal::Gameplay
