#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"

namespace VQGameplay {

// Destroys its own object m_killTime seconds (scaled) after it comes alive,
// or, with m_onCreate false, after its first active frame. A time of 0
// destroys the object at the end of that frame.
class KillMePlease : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<KillMePlease>& type);

    void SetOnCreate(bool value) { m_onCreate = value; }
    void SetKillTime(float seconds) { m_killTime = seconds; }

    void Awake() override;
    void Start() override;

private:
    bool m_onCreate = true;
    float m_killTime = 0.0f;
};

} // namespace VQGameplay
