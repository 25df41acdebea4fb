/*
 * Copies a buffer's content back to the CPU for comparison; needs a current GL context.
 */
#pragma once

#include <GLES3/gl31.h>

#include <cstring>
#include <vector>

#include "engine/render/graphics_buffer.h"

namespace engine {

/// What a buffer holds, as values of T.
template <class T>
std::vector<T> ReadBack(const GraphicsBuffer& buffer) {
    const std::size_t bytes = std::size_t(buffer.Count()) * buffer.Stride();
    std::vector<T> values(bytes / sizeof(T));
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, buffer.GlName());
    const void* mapped =
        glMapBufferRange(GL_SHADER_STORAGE_BUFFER, 0, GLsizeiptr(bytes), GL_MAP_READ_BIT);
    // If mapping fails, the values stay zero.
    if (mapped) std::memcpy(values.data(), mapped, bytes);
    glUnmapBuffer(GL_SHADER_STORAGE_BUFFER);
    // Leaves no buffer bound to this target, whatever was bound before.
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);
    return values;
}

}  // namespace engine
