/*
 * Lays instanced shells over a skinned mesh by handing its GPU buffers to the fur shader. Wake
 * settles support and the renderer, and OnEnable then subscribes to the pipeline and registers
 * with the balancer. At the start of a frame a visible renderer has its buffers and matrices put
 * into one property block; each camera then asks the balancer for a count and draws with that
 * block. Render relies on the buffers fetched before it and does nothing while one that it needs
 * is absent. The flag onEnableInit_ asks for a new vertex buffer, and disabling gives all four
 * handles back.
 */
#include "look/fur/skinned_shell_based_fur.h"

#include "base/log.h"
#include "engine/render/procedural_draws.h"
#include "engine/render/render_pipeline.h"
#include "look/fur/fur_layer_balancer.h"
#include "look/fur/shader_properties.h"
#include "look/fur/static_shell_based_fur.h"

namespace diorama {
namespace {

using engine::VertexAttribute;
using engine::VertexAttributeFormat;
using Props = ShaderProperties;

}  // namespace

REGISTER_TYPE(SkinnedShellBasedFur);

int FormatSize(VertexAttributeFormat format) {
    switch (format) {
        case VertexAttributeFormat::Float32:
        case VertexAttributeFormat::UInt32:
        case VertexAttributeFormat::SInt32: return 32;
        case VertexAttributeFormat::Float16:
        case VertexAttributeFormat::UNorm16:
        case VertexAttributeFormat::SNorm16:
        case VertexAttributeFormat::UInt16:
        case VertexAttributeFormat::SInt16: return 16;
        case VertexAttributeFormat::UNorm8:
        case VertexAttributeFormat::SNorm8:
        case VertexAttributeFormat::UInt8:
        case VertexAttributeFormat::SInt8: return 8;
    }
    return 0;
}

bool ShellFurSupported() {
    const engine::GraphicsCaps caps = engine::GraphicsCaps::Query();
    return caps.instancing && caps.computeShaders && caps.maxComputeBufferInputsVertex >= 1;
}

void SkinnedShellBasedFur::Wake() {
    // Support must be settled here, since Start, OnEnable and OnDisable all branch on the stored
    // flag.
    isSupport_ = ShellFurSupported();
    renderer_ = GetComponent<engine::SkinnedMeshRenderer>();
    onEnableInit_ = true;
    isAwake_ = true;
    if (const auto renderer = renderer_.Lock()) {
        // Once out of every camera's sight, the posed vertices are fetched again when next seen.
        visibility_ = renderer->visibilityChanged.Connect([this](bool visible) {
            if (!visible) onEnableInit_ = true;
        });
    }
}

void SkinnedShellBasedFur::Start() {
    if (!isSupport_) return;
    if (const auto renderer = renderer_.Lock()) {
        using Target = engine::GraphicsBuffer::Target;
        // Adds the raw flag to whatever targets are set already; without it the shader could not
        // read the vertex data as raw bytes.
        renderer->vertexBufferTarget = renderer->vertexBufferTarget | Target::Raw;
        if (renderer->mesh) {
            renderer->mesh->vertexBufferTarget = renderer->mesh->vertexBufferTarget | Target::Raw;
        }
    }
    if (m_Material) {
        // Must be read before the first Render, which may overwrite _FurLength through
        // ScaledLayerCount; a later read would take the scaled length for the original.
        furInitLength_ = m_Material->GetFloat(Props::FUR_LENGTH);
        m_Material->SetFloat(Props::INIT_LENGTH, furInitLength_);
    }
}

void SkinnedShellBasedFur::OnEnable() {
    if (!isSupport_) return;
    auto& pipeline = engine::RenderPipeline::Get();
    beginFrame_ = pipeline.beginFrameRendering.Connect({this, &SkinnedShellBasedFur::BeginFrame});
    beginCamera_ = pipeline.beginCameraRendering.Connect({this, &SkinnedShellBasedFur::Render});
    FurLayerBalancer::RegisterSkinned(*this);
    onEnableInit_ = true;
}

void SkinnedShellBasedFur::OnDisable() {
    if (isSupport_) {
        FurLayerBalancer::UnregisterSkinned(*this);
        beginFrame_ = {};
        beginCamera_ = {};
    }
    // Stands outside the test because UpdateBufferLogic can fetch buffers without asking for
    // support.
    ReleaseBuffers();
}

void SkinnedShellBasedFur::OnDestroy() {
    ReleaseBuffers();
}

// Clears the block first, as it refers to the buffers about to be disposed. Null handles are
// skipped, so a second call from OnDestroy does no harm, and a null handle is also what makes
// UpdateBuffer fetch and bind again.
void SkinnedShellBasedFur::ReleaseBuffers() {
    materialPropertyBlock_.Clear();
    for (Ref<engine::GraphicsBuffer>* handle :
         {&indexBuffer_, &texcoordBuffer_, &colorBuffer_, &rendererVertexBuffer_}) {
        if (*handle) (*handle)->Dispose();
        *handle = nullptr;
    }
}

// Render draws nothing until UpdateBuffer has fetched another, as it tests this handle.
void SkinnedShellBasedFur::ReleaseVertexBuffer() {
    if (rendererVertexBuffer_) rendererVertexBuffer_->Dispose();
    rendererVertexBuffer_ = nullptr;
}

void SkinnedShellBasedFur::UpdateBufferLogic() {
    renderer_ = GetComponent<engine::SkinnedMeshRenderer>();
    if (!renderer_) {
        Log::Error("no skinned mesh renderer found!");
        return;
    }
    onEnableInit_ = true;
    UpdateBuffer();
}

float SkinnedShellBasedFur::GetRelativeHeight(const engine::Camera& camera) const {
    const auto renderer = renderer_.Lock();
    return renderer ? FurLayerBalancer::GetRelativeHeight(camera, *renderer) : 0;
}

void SkinnedShellBasedFur::BeginFrame(std::span<const Ref<engine::Camera>>) {
    const auto renderer = renderer_.Lock();
    if (!renderer || !renderer->IsVisible()) return;
    UpdateBuffer();
    UpdateMatrices();
}

// The mesh's own buffers are fetched once and kept until ReleaseBuffers, so a renderer given
// another mesh needs a disable and an enable to pick it up. The vertex buffer alone is replaced on
// request.
void SkinnedShellBasedFur::UpdateBuffer() {
    const auto renderer = renderer_.Lock();
    if (!renderer || !isAwake_) return;
    engine::PropertyBlock& block = materialPropertyBlock_;

    if (!rendererVertexBuffer_) {
        rendererVertexBuffer_ = renderer->GetVertexBuffer();
        block.SetBuffer(Props::VERTEX_BUFFER_NAME, rendererVertexBuffer_);
    } else if (onEnableInit_) {
        // The old handle is let go before it is replaced, and the block must get the new one at
        // once, or the next draw would still name the disposed buffer.
        rendererVertexBuffer_->Dispose();
        rendererVertexBuffer_ = renderer->GetVertexBuffer();
        block.SetBuffer(Props::VERTEX_BUFFER_NAME, rendererVertexBuffer_);
        onEnableInit_ = false;
    }
    block.SetInteger(Props::VERTEX_BUFFER_STRIDE,
                     rendererVertexBuffer_ ? rendererVertexBuffer_->Stride() : 0);

    const Ref<engine::Mesh>& mesh = renderer->mesh;
    if (!mesh) return;
    if (!indexBuffer_) indexBuffer_ = mesh->GetIndexBuffer();
    // Colours are optional: Render does not test for them, but it does test for texture
    // coordinates.
    if (mesh->HasVertexAttribute(VertexAttribute::Color)) {
        BindStream(VertexAttribute::Color, colorBuffer_, Props::COLOR_BUFFER_NAME,
                   Props::COLOR_BUFFER_STRIDE, Props::COLOR_BUFFER_OFFSET,
                   Props::COLOR_BUFFER_FORMATSIZE);
    }
    if (mesh->HasVertexAttribute(VertexAttribute::TexCoord0)) {
        BindStream(VertexAttribute::TexCoord0, texcoordBuffer_, Props::TEXCOORD_BUFFER_NAME,
                   Props::TEXCOORD_BUFFER_STRIDE, Props::TEXCOORD_BUFFER_OFFSET,
                   Props::TEXCOORD_BUFFER_FORMATSIZE);
    }
}

void SkinnedShellBasedFur::BindStream(VertexAttribute attribute,
                                      Ref<engine::GraphicsBuffer>& handle,
                                      engine::PropertyId buffer, engine::PropertyId stride,
                                      engine::PropertyId offset, engine::PropertyId formatSize) {
    // An attribute is bound once; while its handle is null, each update tries again. The caller
    // has checked the renderer and its mesh, so neither is tested below.
    if (handle) return;
    const auto renderer = renderer_.Lock();
    engine::Mesh& mesh = *renderer->mesh;
    engine::PropertyBlock& block = materialPropertyBlock_;
    if (const int stream = mesh.GetVertexAttributeStream(attribute); stream >= 0) {
        handle = mesh.GetVertexBuffer(stream);
        block.SetBuffer(buffer, handle);
    }
    if (handle) {
        block.SetInteger(formatSize, FormatSize(mesh.GetVertexAttributeFormat(attribute)));
        block.SetInteger(offset, mesh.GetVertexAttributeOffset(attribute));
        block.SetInteger(stride, handle->Stride());
    } else {
        block.SetInteger(formatSize, 0);
        block.SetInteger(offset, 0);
        block.SetInteger(stride, 0);
    }
}

void SkinnedShellBasedFur::UpdateMatrices() {
    const auto renderer = renderer_.Lock();
    // The posed vertices are in the root bone's space, at unit scale; without one, the world's.
    const Matrix4 toWorld = renderer->PosedToWorld();
    materialPropertyBlock_.SetMatrix(Props::MATRIX_OBJECT_TO_WORLD, toWorld);
    materialPropertyBlock_.SetMatrix(Props::MATRIX_WORLD_TO_OBJECT, glm::inverse(toWorld));
}

void SkinnedShellBasedFur::Render(engine::Camera& camera) {
    const auto renderer = renderer_.Lock();
    if (!m_Material || !renderer || !indexBuffer_ || !rendererVertexBuffer_ || !texcoordBuffer_) {
        return;
    }
    const int balanced =
        FurLayerBalancer::GetBalancedLayerCount(camera, m_Material.get(), *renderer);
    // Even when nothing is drawn below, this call may change the material, as it writes _FurLength
    // at a scale of 1 or less.
    const int layers =
        ScaledLayerCount(balanced, GetNode()->LossyScale().x, *m_Material, furInitLength_);
    if (layers < 1) return;
    // Must equal the instance count of the draw, and is set for each camera because the balancer
    // answers for each one apart.
    materialPropertyBlock_.SetFloat(Props::LAYER_COUNT, float(layers));
    // The count is that of the whole index buffer, so one draw covers what the static fur draws
    // submesh by submesh.
    engine::Graphics::DrawProceduralIndexed(
        m_Material, renderer->WorldBounds(), engine::MeshTopology::Triangles, indexBuffer_,
        indexBuffer_->Count(), layers, camera, &materialPropertyBlock_,
        {.shadowCasting = engine::ShadowCastingMode::Off,
         .receiveShadows = renderer->receiveShadows,
         .layer = GetNode()->Layer(),
         .owner = Ref<Object>(this)});
}

}  // namespace diorama
