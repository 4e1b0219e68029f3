/*
 * Describes the painter's fields to the type builder and registers the component; no code here
 * spawns anything or reads the settings. Each field is given as a name and a member pointer. A new
 * setting therefore needs a line in Reflect besides its member in the header, or the builder is
 * not told of it.
 */
#include "toolkit/models/TemplatePainter.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"

void TemplatePainter::Reflect(engine::TypeBuilder<TemplatePainter>& type)
{
    type.Base<engine::Behaviour>();
    // Templates and weights are two separate lists, and nothing here makes their lengths agree.
    type.Field("templatesToSpawn", &TemplatePainter::templatesToSpawn);
    type.Field("randomWeights", &TemplatePainter::randomWeights);
    type.Field("spawnParent", &TemplatePainter::spawnParent);
    // Both layer masks start as ~0, every bit set, so by default they leave out no layer.
    type.Field("mask", &TemplatePainter::mask);
    type.Field("layersToCheckContact", &TemplatePainter::layersToCheckContact);
    type.Field("snapYToSurface", &TemplatePainter::snapYToSurface);
    type.Field("spawnTime", &TemplatePainter::spawnTime);
    type.Field("maxSpawnAttempts", &TemplatePainter::maxSpawnAttempts);
    type.Field("allowOverlap", &TemplatePainter::allowOverlap);
    type.Field("rotateAlignToSurface", &TemplatePainter::rotateAlignToSurface);
    type.Field("noContact", &TemplatePainter::noContact);
    type.Field("spawnOffset", &TemplatePainter::spawnOffset);
    type.Field("handleColour", &TemplatePainter::handleColour);
    // The enums have a fixed 32-bit type and explicit numbers; keep those numbers when adding
    // entries, since a stored number would otherwise come to mean another entry.
    type.Field("handleType", &TemplatePainter::handleType);
    type.Field("spawnOrigin", &TemplatePainter::spawnOrigin);
    type.Field("rotationDirection", &TemplatePainter::rotationDirection);
    type.Field("spawnOnEdge", &TemplatePainter::spawnOnEdge);
    type.Field("physicsOptions", &TemplatePainter::physicsOptions);
    type.Field("contactOptions", &TemplatePainter::contactOptions);
    type.Field("editorOptions", &TemplatePainter::editorOptions);
    type.Field("spawnOptions", &TemplatePainter::spawnOptions);
    type.Field("rotationOptions", &TemplatePainter::rotationOptions);
    type.Field("info", &TemplatePainter::info);
    type.Field("maxIterations", &TemplatePainter::maxIterations);
    type.Field("size", &TemplatePainter::size);
    type.Field("sizeIncrease", &TemplatePainter::sizeIncrease);
    type.Field("density", &TemplatePainter::density);
    // One general switch, then a switch and an angle range for each axis.
    type.Field("randomRotEnabled", &TemplatePainter::randomRotEnabled);
    type.Field("randomRotEnabledX", &TemplatePainter::randomRotEnabledX);
    type.Field("randomRotEnabledY", &TemplatePainter::randomRotEnabledY);
    type.Field("randomRotEnabledZ", &TemplatePainter::randomRotEnabledZ);
    type.Field("randomRotationX", &TemplatePainter::randomRotationX);
    type.Field("randomRotationY", &TemplatePainter::randomRotationY);
    type.Field("randomRotationZ", &TemplatePainter::randomRotationZ);
    // A result of painting rather than a setting, but registered in the same way.
    type.Field("spawnedChildren", &TemplatePainter::spawnedChildren);
}

ENGINE_REGISTER_COMPONENT(TemplatePainter);
