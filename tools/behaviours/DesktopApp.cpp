/*
 * Registers a component that destroys itself in Start and leaves its object alive.
 */
#include "tools/behaviours/DesktopApp.h"

#include "engine/content/TypeRegistry.h"

void DesktopApp::Reflect(engine::TypeBuilder<DesktopApp>& type)
{
    type.Base<engine::Behaviour>();
}

void DesktopApp::Start()
{
    engine::Object::Destroy(this);
}

ENGINE_REGISTER_COMPONENT(DesktopApp);
