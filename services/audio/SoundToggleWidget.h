#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace VQAudio {

// The sound toggle of a settings screen: shows m_on while music is on, else m_off. A press turns
// music and effects both to the opposite of the music setting.
class SoundToggleWidget : public engine::Behaviour
{
public:
    void Start() override;
    void OnMusicTooglePressed();
    // The two objects from code (content sets m_on and m_off).
    void SetObjects(engine::GameObject* on, engine::GameObject* off);

    static void Reflect(engine::TypeBuilder<SoundToggleWidget>& type);

private:
    void Show(bool on);

    engine::Ref<engine::GameObject> m_on;
    engine::Ref<engine::GameObject> m_off;
};

} // namespace VQAudio
