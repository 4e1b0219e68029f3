/*
 * Defines the data asset base's constructor and destructor out of line.
 */
#include "engine/content/ScriptableObject.h"

namespace engine {

ScriptableObject::ScriptableObject() = default;
ScriptableObject::~ScriptableObject() = default;

} // namespace engine
