/*
 * Makes the palette base known to the type registry as an asset.
 */
#include "toolkit/models/SimplePaletteAsset.h"

#include "engine/content/TypeRegistry.h"

namespace VQGameplay {

void SimplePaletteAsset::Reflect(engine::TypeBuilder<SimplePaletteAsset>&) {}

} // namespace VQGameplay

ENGINE_REGISTER_ASSET(VQGameplay::SimplePaletteAsset);
