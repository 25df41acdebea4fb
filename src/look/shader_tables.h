#pragma once

#include <vector>

#include "engine/render/shader_variant_collection.h"

// The tables of the custom shaders: the ids of the properties that they share, and the asset that
// lists which of their variants a build carries. The avatar keeps its own table of ids.

namespace diorama {

struct ShaderConstants {
    static const engine::PropertyId AddColorOff;
    static const engine::PropertyId AddColor;
    static const engine::PropertyId Hue;
    static const engine::PropertyId Saturation;
    static const engine::PropertyId Value;
    static const engine::PropertyId BaseMap;
    static const engine::PropertyId HairRampOn;
    static const engine::PropertyId HairRampColor;
    static const engine::PropertyId HairNormalOn;
};

/// One collection of variants, and the version of the build that it was made for.
struct ShaderBuildInfo {
    Ref<engine::ShaderVariantCollection> svc;
    int version = 0;
    FIELDS(svc, version)
};

struct ShaderBuildPaths {
    std::vector<ShaderBuildInfo> shaderPaths;
    FIELDS(shaderPaths)
};

/// The variant collections of a build. The runtime reads none of it.
class ShaderConfigure final : public Object {
public:
    ShaderBuildPaths shaderShow;
    FIELDS(shaderShow)
};

/// Marks the module of the custom shaders; it holds nothing.
class DummyShaders final {};

/// Marks the module of the shaders' shared library; it holds nothing.
class DummyShaderLibrary final {};

}  // namespace diorama
