/*
 * Gives the C++ side one shared PropertyId per shader property, so that callers name a constant
 * and do not repeat the string. The string is what has to match the shader; the constant's own
 * name is free. Being `inline`, each is a single object however many sources include it.
 */
#pragma once

#include "engine/render/property_id.h"

/// The properties of the shaders in content/shaders/avatar that the code sets.
namespace diorama::AvatarShaderConstants {

inline constexpr float DefaultHeadCurveFactor = 2.4f;
inline constexpr float DefaultBodyCurveFactor = 1;

inline const engine::PropertyId AddColorOff = "_AddColorOff";
inline const engine::PropertyId AddColor = "_AddColor";
inline const engine::PropertyId BaseColor = "_BaseColor";
inline const engine::PropertyId Hue = "_Hue";
inline const engine::PropertyId Saturation = "_Saturation";
inline const engine::PropertyId Value = "_Value";
inline const engine::PropertyId BaseMap = "_BaseMap";
inline const engine::PropertyId BumpMap = "_BumpMap";
inline const engine::PropertyId CurveFactor = "_CurveFactor";
inline const engine::PropertyId CurveTex = "_CurveTex";
inline const engine::PropertyId HairRampOn = "_HairRampOn";
inline const engine::PropertyId HairRampColor = "_HairRampColor";
inline const engine::PropertyId HairNormalOn = "_HairNormalOn";
inline const engine::PropertyId HairOrmelStyleOn = "_HairOrmelStyleOn";
inline const engine::PropertyId ReceiveShadows = "_ReceiveShadows";
inline const engine::PropertyId SssOff = "_SssOff";
// AvatarBody::SetSkinClipToShader sets this to 1 along with the five thresholds below, which take,
// in order, feet, legs, body, arms and hands. A change of that order has to be made there too.
inline const engine::PropertyId Skin_Clip = "_Skin_Clip";
inline const engine::PropertyId ClipThreshold01 = "_ClipThreshold01";
inline const engine::PropertyId ClipThreshold02 = "_ClipThreshold02";
inline const engine::PropertyId ClipThreshold03 = "_ClipThreshold03";
inline const engine::PropertyId ClipThreshold04 = "_ClipThreshold04";
inline const engine::PropertyId ClipThreshold05 = "_ClipThreshold05";
inline const engine::PropertyId Stencil = "_Stencil";
inline const engine::PropertyId StencilOp = "_StencilOp";

}  // namespace diorama::AvatarShaderConstants
