/*
 * Builds pop-up templates in code, so a test picks its own state names and lengths instead of
 * relying on content files. PopUpModel hands its state list to States for the controller, and the
 * finished object goes to PopUpBase::ShowPopup as the template.
 */
#pragma once

#include "../economy/EconomyWorld.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/ScriptableObject.h"
#include "engine/ui/RectTransform.h"
#include "services/UIAnimator.h"
#include "template/scenes/PopUpBase.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace popup_test {

// A controller of still states, each `length` seconds long.
inline std::shared_ptr<engine::AnimatorController>
States(std::initializer_list<std::pair<const char*, float>> states)
{
    std::vector<engine::AnimationClip> clips;
    for (const auto& [name, length] : states)
    {
        // Only the name and length are set, so a state takes up time without moving anything.
        engine::AnimationClip clip;
        clip.name = name;
        clip.length = length;
        clips.push_back(clip);
    }
    auto controller = engine::ScriptableObject::CreateInstance<engine::AnimatorController>();
    controller->SetStates(clips);
    return controller;
}

// A pop-up template built in code: T at the root, and an animator with the given states.
template <class T>
engine::GameObject* PopUpModel(const std::string& name,
                               std::initializer_list<std::pair<const char*, float>> states = {})
{
    engine::GameObject* model = engine::GameObject::Create(name);
    // Deactivated before components are added, so the template is put together as an inactive
    // object.
    model->SetActive(false);
    model->AddComponent<engine::RectTransform>();
    // An empty list leaves out both the Animator and the UIAnimator, giving a pop-up with no intro
    // or outro states.
    if (states.size() != 0)
    {
        model->AddComponent<engine::Animator>()->SetController(States(states));
        model->AddComponent<VQCore::UIAnimator>();
    }
    // Added last, when the transform and any animator are already on the object.
    model->AddComponent<T>();
    return model;
}

} // namespace popup_test
