#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/PersistentCall.h"

#include <vector>

namespace engine {
class GameObject;
} // namespace engine

namespace VQGameplay {

// Shows a copy of an object template as the first child of its object, and
// swaps it for a copy of another template on request.
class ModelSwapper : public engine::Behaviour
{
public:
    ModelSwapper();
    ~ModelSwapper() override;

    static void Reflect(engine::TypeBuilder<ModelSwapper>& type);

    // The first child, or null.
    engine::GameObject* ModelInstance() const;
    // The third child, or null.
    engine::GameObject* ShootingModelInstance() const;

    // Replaces the model (the first child) with a copy of the template at the
    // object's origin. False, and nothing changes, for the current template
    // without force; false after removing the model for a null template.
    // True when a new model shows, after raising the update events.
    bool UpdateModel(engine::GameObject* modelTemplate, bool force);
    bool RefreshModel() { return UpdateModel(m_template.Get(), true); }

    engine::GameObject* currentTemplate() const { return m_template.Get(); }
    std::vector<engine::PersistentCall>& ModelUpdatedEvent() { return m_modelUpdatedEvent; }
    // The same notification for code.
    engine::Delegate<ModelSwapper*> modelUpdated;

private:
    engine::Ref<engine::GameObject> m_template;
    std::vector<engine::PersistentCall> m_modelUpdatedEvent;
};

} // namespace VQGameplay
