#pragma once

#include "engine/math/Rng.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Object;
class TweenNode;

// Runs the tweens of one World, in its tween phase (after Update and routines, before animators). Tweens
// update in creation order, so of two tweens on one property the newer writes last and wins. A tween made
// before the tween phase moves by that frame's delta; one made inside a tween callback starts with the
// next frame's update. Finished and killed tweens are let go at the end of the phase (never earlier:
// a callback may be running inside one).
class TweenManager
{
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Scaled tweens move by scaledDeltaTime, unscaled ones by unscaledDeltaTime (seconds).
    void Update(float scaledDeltaTime, float unscaledDeltaTime);
    // Stops every tween where it is, without OnComplete.
    void KillAll();
    // Kills every tween bound to target (see Tween::SetTarget), inside sequences too; returns how many.
    int Kill(const Object* target, bool complete = false);
    // Tweens and sequences still waiting or playing; tweens inside a sequence count as their sequence.
    size_t activeCount() const;

    // The random source of shakes. Starts from Rng::DEFAULT_SEED, so runs are reproducible unseeded too.
    void Seed(std::uint64_t seed) { m_rng.Seed(seed); }
    Rng& rng() { return m_rng; }

    // Takes a new tween into the update list (the factories call this).
    void Add(std::shared_ptr<TweenNode> tween);

private:
    // Lets go of finished, killed and nested tweens, then takes in the tweens made during the update.
    void Compact();

    std::vector<std::shared_ptr<TweenNode>> m_tweens;
    std::vector<std::shared_ptr<TweenNode>> m_incoming;
    Rng m_rng;
    bool m_updating = false;
};

} // namespace engine
