/*
 * Switches its own object off in Awake; nothing here switches it on again.
 */
#include "tools/behaviours/HiddenOnPlay.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"

void HiddenOnPlay::Reflect(engine::TypeBuilder<HiddenOnPlay>& type)
{
    type.Base<engine::Behaviour>();
}

void HiddenOnPlay::Awake()
{
    gameObject()->SetActive(false);
}

ENGINE_REGISTER_COMPONENT(HiddenOnPlay);
