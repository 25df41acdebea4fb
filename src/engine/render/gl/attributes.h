#pragma once

namespace engine {

/// The locations of the vertex inputs, as vertex.glsl declares them.
enum class Attribute { Position, Normal, Tangent, Uv, Uv2, Color, Bones, Weights };

}  // namespace engine
