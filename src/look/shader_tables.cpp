/*
 * Defines the property ids that ShaderConstants shares and registers ShaderConfigure; each string
 * has to match the shader's property name to the letter, or values set through the id will not
 * reach it.
 */
#include "look/shader_tables.h"

namespace diorama {

using engine::PropertyId;

const PropertyId ShaderConstants::AddColorOff = "_AddColorOff";
const PropertyId ShaderConstants::AddColor = "_AddColor";
const PropertyId ShaderConstants::Hue = "_Hue";
const PropertyId ShaderConstants::Saturation = "_Saturation";
const PropertyId ShaderConstants::Value = "_Value";
const PropertyId ShaderConstants::BaseMap = "_BaseMap";
const PropertyId ShaderConstants::HairRampOn = "_HairRampOn";
const PropertyId ShaderConstants::HairRampColor = "_HairRampColor";
const PropertyId ShaderConstants::HairNormalOn = "_HairNormalOn";

REGISTER_TYPE(ShaderConfigure);

}  // namespace diorama
