/*
 * Holds GPU buffers that keep a copy of their bytes in main memory, from which they are filled
 * again after a lost context, and reports what the context can do, optionally lowered to an
 * emulated device.
 */
#include "engine/render/graphics_buffer.h"

#include <GLES3/gl31.h>

#include "base/global.h"

namespace engine {

GpuMemory::GpuMemory(std::span<const std::byte> bytes, int count, int stride)
    : count_(count), stride_(stride) {
    if (!HasGlContext()) throw InvalidOperationError("GPU memory needs a GL context");
    Replace(bytes);
}

void GpuMemory::Replace(std::span<const std::byte> bytes) {
    bytes_.assign(bytes.begin(), bytes.end());
    Store();
}

// A new count discards the contents and leaves zeros; an equal one keeps them.
void GpuMemory::Resize(int count) {
    if (count == count_) return;
    count_ = count;
    bytes_.assign(std::size_t(std::max(count, 0)) * std::size_t(stride_), std::byte{});
    Store();
}

unsigned GpuMemory::GlName() {
    // Name() alone would make a buffer without storage, so a missing one is stored first.
    if (!buffer_.Exists()) Store();
    return buffer_.Name();
}

void GpuMemory::Store() {
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, buffer_.Name());
    // At least a word, so that a shader that indexes it has something to read.
    const std::size_t size = std::max<std::size_t>(bytes_.size(), 4);
    glBufferData(GL_SHADER_STORAGE_BUFFER, GLsizeiptr(size), nullptr, GL_DYNAMIC_DRAW);
    if (!bytes_.empty())
        glBufferSubData(GL_SHADER_STORAGE_BUFFER, 0, GLsizeiptr(bytes_.size()), bytes_.data());
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);
}

namespace {

struct EmulatedDevice {
    std::optional<GraphicsCaps> caps;
};

}  // namespace

void GraphicsCaps::Emulate(std::optional<GraphicsCaps> device) {
    Global<EmulatedDevice>::Get().caps = device;
}

GraphicsCaps GraphicsCaps::Query() {
    if (!HasGlContext()) return {};
    GraphicsCaps caps = Context();
    // Emulation can only take away: with 16 vertex inputs in the context and 8 in the device the
    // result is 8, and the other way round as well.
    if (const auto& device = Global<EmulatedDevice>::Get().caps) {
        caps.instancing &= device->instancing;
        caps.computeShaders &= device->computeShaders;
        caps.maxComputeBufferInputsVertex =
            std::min(caps.maxComputeBufferInputsVertex, device->maxComputeBufferInputsVertex);
    }
    return caps;
}

GraphicsCaps GraphicsCaps::Context() {
    GLint major = 0, minor = 0, vertexBlocks = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_MAX_VERTEX_SHADER_STORAGE_BLOCKS, &vertexBlocks);
    // Version 3.0 fails this, while 3.1 and 4.0 pass; the minor number counts only for major
    // version 3.
    const bool es31 = major > 3 || (major == 3 && minor >= 1);
    return {.instancing = major >= 3,
            .computeShaders = es31,
            .maxComputeBufferInputsVertex = vertexBlocks};
}

}  // namespace engine
