#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"

namespace engine {

// The ears of the scene, usually on the main camera. Mixing is 2D (no
// distance attenuation or panning), so the component marks a scene as
// listening; the statics apply to every source of the process.
class AudioListener : public Behaviour
{
public:
    // Master gain, 0 to 1.
    static float volume() { return s_volume; }
    static void SetVolume(float volume);
    // Paused sources hold their place; sources that ignore the listener
    // pause go on.
    static bool pause() { return s_pause; }
    static void SetPause(bool pause) { s_pause = pause; }

    static void Reflect(TypeBuilder<AudioListener>& type);

private:
    static inline float s_volume = 1.0f;
    static inline bool s_pause = false;
};

} // namespace engine
