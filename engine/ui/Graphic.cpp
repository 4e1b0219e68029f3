#include "engine/ui/Graphic.h"

namespace engine {

Graphic::Graphic() = default;

Graphic::~Graphic() = default;

} // namespace engine
