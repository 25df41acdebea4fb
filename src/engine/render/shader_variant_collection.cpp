/*
 * Registers the collection type, whose class is defined wholly in its header.
 */
#include "engine/render/shader_variant_collection.h"

namespace engine {

REGISTER_TYPE(ShaderVariantCollection);

}  // namespace engine
