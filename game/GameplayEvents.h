#pragma once

#include "engine/core/Delegate.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
class Spline;
class Transform;
} // namespace engine

namespace Grondal::Gameplay {
class Blocker;
class RocketEnemy;
class ThrowableObject;
} // namespace Grondal::Gameplay

class IProgressRewardable;

// The process-wide hub through which the combat components talk. A Send...
// call runs every callback subscribed to that slot at that moment, in
// subscription order, before it returns; callbacks that (un)subscribe during
// a raise change the next raise only, and a callback that throws stops the
// rest of that raise and reaches the sender.
//
// Events can only be raised here (subscribe with Subscribe/Unsubscribe);
// open slots are public lists that subscribers Add to and Remove from.
// Components subscribe when enabled and unsubscribe when disabled.
class GameplayEvents
{
public:
    using BasicDelegate = engine::Delegate<>;
    using IntDelegate = engine::Delegate<int32_t>;
    using StringDelegate = engine::Delegate<std::string>;
    using BoolDelegate = engine::Delegate<bool>;
    using FloatDelegate = engine::Delegate<float>;
    using LongDelegate = engine::Delegate<int64_t>;

    using BasicEvent = engine::Event<GameplayEvents>;
    using ProgressRewardableEvent = engine::Event<GameplayEvents, IProgressRewardable*>;

    // 1-2: the aiming input stops or starts steering.
    static inline BasicEvent CameraIdle;
    static inline BasicEvent CameraMove;
    // 3: the player pressed a prop.
    static inline engine::Delegate<Grondal::Gameplay::ThrowableObject*> ObjectSelected;
    // 4: the giant holds the prop and its hold animation has finished.
    static inline BasicEvent ReadyToThrow;
    // 5: the crosshair (the throw destination) was placed while armed.
    static inline engine::Delegate<engine::Transform*> ThrowObject;
    // 6: a thrown prop made its first contact; the tag of what it struck.
    static inline engine::Delegate<Grondal::Gameplay::ThrowableObject*, std::string> ThrowObjectHitTarget;
    static inline BasicDelegate RocketHitGiant;
    static inline BasicDelegate StartRPGSequence;
    static inline BasicDelegate PrepareRPG;
    static inline engine::Delegate<engine::Spline*, engine::GameObject*> FireRocket;
    static inline engine::Delegate<Grondal::Gameplay::Blocker*> RocketFired;
    static inline BasicDelegate BlockRocket;
    static inline BasicDelegate RocketBlocked;
    // 14-15: slow motion towards a target time scale, and back to normal.
    static inline FloatDelegate SlowMoStart;
    static inline BasicDelegate SlowMoStop;
    static inline BasicDelegate Explode;
    // 17: the world point the aiming ray hit.
    static inline engine::Delegate<engine::Vector3> TargetObtained;
    static inline engine::Delegate<Grondal::Gameplay::RocketEnemy*> RocketEnemyDead;
    // 19-25: game flow.
    static inline BasicEvent LevelComplete;
    static inline BasicEvent StageComplete;
    static inline BasicEvent GameOver;
    static inline BasicEvent RestartedGame;
    static inline BasicEvent GameStarted;
    static inline BasicEvent LevelGeneratedEvent;
    static inline ProgressRewardableEvent NewProgressRewardable;

    static void SendCameraIdle();
    static void SendCameraMove();
    static void SendObjectSelected(Grondal::Gameplay::ThrowableObject* throwableObject);
    static void SendReadyToThrow();
    static void SendThrowObject(engine::Transform* obj);
    static void SendThrowObjectHitTarget(Grondal::Gameplay::ThrowableObject* throwableObject,
                                         const std::string& objectType);
    static void SendRocketHitGiant();
    static void SendStartRPGSequence();
    static void SendPrepareRPG();
    static void SendFireRocket(engine::Spline* spline, engine::GameObject* rocketPath);
    static void SendRocketFired(Grondal::Gameplay::Blocker* blocker);
    static void SendBlockRocket();
    static void SendRocketBlocked();
    static void SendSlowMoStart(float timeScale);
    static void SendSlowMoStop();
    static void SendExplode();
    static void SendTargetObtained(const engine::Vector3& target);
    static void SendRocketEnemyDead(Grondal::Gameplay::RocketEnemy* enemy);
    static void SendLevelCompleteEvent();
    static void SendStageCompleteEvent();
    static void SendGameOverEvent();
    static void SendRestartGameEvent();
    static void SendGameStartedEvent();
    static void SendLevelGeneratedEvent();
    static void SendNewProgressRewardable(IProgressRewardable* progressRewardable);
};
