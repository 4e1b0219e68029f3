#pragma once

#include <string>

// Marks a text field that names a state of an animation controller; the text
// given names the controller asset or the field that holds it. Read by the
// scene editor only.
class AnimatorStateAttribute
{
public:
    AnimatorStateAttribute() = default;
    explicit AnimatorStateAttribute(std::string animatorAsset)
        : animatorAssetOrField(std::move(animatorAsset))
    {}

    std::string animatorAssetOrField;
};
