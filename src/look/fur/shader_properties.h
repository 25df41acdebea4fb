/*
 * Resolves the shader names once, as shared constants, so that the C++ side and the shader meet in
 * one list. The buffer entries go into a property block, while the two lengths are set on the
 * material itself.
 */
#pragma once

#include "engine/render/property_id.h"

namespace diorama {

/// The shader properties through which the shell fur components talk to the fur shader.
struct ShaderProperties {
    static inline const engine::PropertyId VERTEX_BUFFER_NAME = "_VertexBuffer";
    static inline const engine::PropertyId VERTEX_BUFFER_STRIDE = "_VertexBufferStride";
    // Holds the bits of one component, not of the whole value: two Float16 coordinates give 16. 0
    // is stored when no stream was found.
    static inline const engine::PropertyId TEXCOORD_BUFFER_FORMATSIZE = "_TexcoordFormatSize";
    static inline const engine::PropertyId TEXCOORD_BUFFER_NAME = "_TexcoordBuffer";
    static inline const engine::PropertyId TEXCOORD_BUFFER_OFFSET = "_TexcoordBufferOffset";
    static inline const engine::PropertyId TEXCOORD_BUFFER_STRIDE = "_TexcoordBufferStride";
    static inline const engine::PropertyId COLOR_BUFFER_FORMATSIZE = "_ColorFormatSize";
    static inline const engine::PropertyId COLOR_BUFFER_NAME = "_ColorBuffer";
    static inline const engine::PropertyId COLOR_BUFFER_OFFSET = "_ColorBufferOffset";
    static inline const engine::PropertyId COLOR_BUFFER_STRIDE = "_ColorBufferStride";
    static inline const engine::PropertyId MATRIX_OBJECT_TO_WORLD = "_ObjectToWorld";
    static inline const engine::PropertyId MATRIX_WORLD_TO_OBJECT = "_WorldToObject";
    static inline const engine::PropertyId LAYER_COUNT = "_LayerCount";
    static inline const engine::PropertyId FUR_LENGTH = "_FurLength";
    // Keeps the length read at start-up, because FUR_LENGTH is overwritten at scales of 1 or less.
    static inline const engine::PropertyId INIT_LENGTH = "_InitLength";
};

}  // namespace diorama
