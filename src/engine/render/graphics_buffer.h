#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "base/ref.h"
#include "engine/render/gl/gl_object.h"

namespace engine {

/// Memory on the GPU that shaders read as raw words. Handles share it; it goes with the last.
class GpuMemory final : public Object {
public:
    /// Throws StateError without a GL context.
    GpuMemory(std::span<const std::byte> bytes, int count, int stride);

    /// New storage of the same size, or of another, so that no draw waits for the last one.
    void Replace(std::span<const std::byte> bytes);
    void Resize(int count);

    int Count() const { return count_; }
    int Stride() const { return stride_; }
    /// Fills it again from what it was last given if its context has been lost.
    unsigned GlName();

private:
    void Store();

    GlObject buffer_{GlObject::Kind::Buffer};
    int count_;
    int stride_;
    /// What it was last given, for a context that is lost with the memory: the raw copies of
    /// meshes and the skinning's inputs, which are small.
    std::vector<std::byte> bytes_;
};

/// A handle to GPU memory: a mesh's indices or one of its vertex streams, or the vertices of a
/// skinned mesh as posed this frame. A shader reads it as a storage block named for the property
/// that holds it. `Dispose` lets the memory go; the handle then reads as empty.
class GraphicsBuffer final : public Object {
public:
    /// What a buffer may be used as. Meshes and renderers make theirs raw on request.
    enum class Target : unsigned { Vertex = 1, Index = 2, Structured = 16, Raw = 32 };

    explicit GraphicsBuffer(Ref<GpuMemory> memory) : memory_(std::move(memory)) {}

    bool IsValid() const { return bool(memory_); }
    /// Elements, and bytes an element; both 0 once disposed.
    int Count() const { return memory_ ? memory_->Count() : 0; }
    int Stride() const { return memory_ ? memory_->Stride() : 0; }

    /// 0 once disposed.
    unsigned GlName() const { return memory_ ? memory_->GlName() : 0; }

    void Dispose() { memory_ = nullptr; }

    /// Whether two handles share their memory.
    bool SameMemory(const GraphicsBuffer& other) const { return memory_ == other.memory_; }

private:
    Ref<GpuMemory> memory_;
};

constexpr GraphicsBuffer::Target operator|(GraphicsBuffer::Target a, GraphicsBuffer::Target b) {
    return GraphicsBuffer::Target(unsigned(a) | unsigned(b));
}
constexpr bool Has(GraphicsBuffer::Target set, GraphicsBuffer::Target one) {
    return (unsigned(set) & unsigned(one)) != 0;
}

/// What the device can do of what drawing from buffers needs.
struct GraphicsCaps {
    bool instancing = false;
    bool computeShaders = false;
    int maxComputeBufferInputsVertex = 0;  ///< Storage blocks that a vertex stage may read.

    /// What the GL context can do, held to the device that is emulated, if any. All false
    /// without a context.
    static GraphicsCaps Query();

    /// Has Query report no more than `device` can do, as a lesser device would, until it is
    /// called again with nothing. For trying the fallbacks on a machine that needs none.
    static void Emulate(std::optional<GraphicsCaps> device);

private:
    static GraphicsCaps Context();
};

}  // namespace engine
