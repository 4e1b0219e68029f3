/*
 * Swaps the model by destroying the first child and instantiating the new template in its place.
 * The child order is the only record of which object is the model, so code that reorders the
 * children changes what ModelInstance returns.
 */
#include "toolkit/models/ModelSwapper.h"

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"

namespace VQGameplay {

ModelSwapper::ModelSwapper() = default;
ModelSwapper::~ModelSwapper() = default;

void ModelSwapper::Reflect(engine::TypeBuilder<ModelSwapper>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_template", &ModelSwapper::m_template);
    type.Field("ModelUpdatedEvent", &ModelSwapper::m_modelUpdatedEvent);
}

engine::GameObject* ModelSwapper::ModelInstance() const
{
    return transform()->childCount() > 0 ? transform()->GetChild(0)->gameObject() : nullptr;
}

engine::GameObject* ModelSwapper::ShootingModelInstance() const
{
    return transform()->childCount() > 2 ? transform()->GetChild(2)->gameObject() : nullptr;
}

bool ModelSwapper::UpdateModel(engine::GameObject* modelTemplate, bool force)
{
    // Compares templates, not what is on show; RefreshModel needs force to rebuild from the same
    // one.
    if (!force && modelTemplate == m_template.Get())
        return false;
    m_template = modelTemplate;
    if (engine::GameObject* current = ModelInstance())
        engine::Object::DestroyImmediate(current);
    if (modelTemplate == nullptr)
        return false;
    engine::GameObject* model = engine::Instantiate(modelTemplate, transform());
    model->transform()->SetLocalPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());
    // The next swap destroys child 0, so the copy has to sit there. It also moves the other
    // children back to the indices they had before the old model went, on which
    // ShootingModelInstance relies.
    model->transform()->SetAsFirstSibling();
    // Raised last, so listeners already find the new copy through ModelInstance; the registered
    // calls run before the code delegate.
    engine::PersistentCall::InvokeAll(m_modelUpdatedEvent);
    modelUpdated.Invoke(this);
    return true;
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::ModelSwapper);
