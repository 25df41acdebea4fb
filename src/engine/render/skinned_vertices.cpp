// The vertices of a skinned mesh, posed on the GPU for shaders that read them raw.

#include <GLES3/gl31.h>

#include "base/global.h"
#include "engine/platform/clock.h"
#include "engine/render/compute_shader.h"
#include "engine/render/gl/program.h"
#include "engine/render/quality_settings.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace engine {
namespace {

// Must equal local_size_x in the kernel, for the number of groups dispatched is worked out from
// it.
constexpr int kGroupSize = 64;
// 3 + 3 + 4 floats make the 40 bytes of a vertex. The kernel writes with the same stride, as id *
// 10.
constexpr int kPosedFloats = 10;  // Position, normal and tangent.

// Blend shapes, then bones, as vertex.glsl does it; out in the space that the palette leads to.
constexpr std::string_view kKernel = R"(
layout(local_size_x = 64) in;

struct InputVertex {
    vec4 position;
    vec4 normal;
    vec4 tangent;
    vec4 weights;  // The heaviest first.
    uvec4 bones;
};
layout(std430, binding = 1) readonly buffer _SkinSource { InputVertex sources[]; };
layout(std430, binding = 2) readonly buffer _SkinPalette { mat3x4 palette[]; };
layout(std430, binding = 3) writeonly buffer _SkinOutput { float posed[]; };
layout(binding = 0) uniform highp sampler2D _MorphDeltas;
uniform vec2 _SkinMorphs[48];
uniform int _SkinMorphCount;
uniform int _SkinVertexCount;
uniform int _SkinWeights;

void Skin() {
    int id = int(gl_GlobalInvocationID.x);
    if (id >= _SkinVertexCount) return;
    InputVertex vertex = sources[id];
    vec3 position = vertex.position.xyz;
    vec3 normal = vertex.normal.xyz;
    for (int index = 0; index < _SkinMorphCount; ++index) {
        int texel = 2 * (int(_SkinMorphs[index].x) * _SkinVertexCount + id);
        ivec2 at = ivec2(texel & 2047, texel >> 11);
        position += texelFetch(_MorphDeltas, at, 0).xyz * _SkinMorphs[index].y;
        normal += texelFetch(_MorphDeltas, at + ivec2(1, 0), 0).xyz * _SkinMorphs[index].y;
    }

    mat3x4 rows = palette[vertex.bones.x] * vertex.weights.x;
    float total = vertex.weights.x;
    for (int slot = 1; slot < _SkinWeights && vertex.weights[slot] > 0.0; ++slot) {
        rows += palette[vertex.bones[slot]] * vertex.weights[slot];
        total += vertex.weights[slot];
    }
    rows = rows * (1.0 / total);

    vec3 p = vec4(position, 1.0) * rows;
    vec3 n = normalize(vec4(normal, 0.0) * rows);
    vec3 t = normalize(vec4(vertex.tangent.xyz, 0.0) * rows);
    int at = id * 10;
    posed[at] = p.x; posed[at + 1] = p.y; posed[at + 2] = p.z;
    posed[at + 3] = n.x; posed[at + 4] = n.y; posed[at + 5] = n.z;
    posed[at + 6] = t.x; posed[at + 7] = t.y; posed[at + 8] = t.z;
    posed[at + 9] = vertex.tangent.w;
}
)";

// Mirrors InputVertex in the kernel, member by member. Each member fills 16 bytes, so the std430
// layout adds no padding and the array can be copied as plain bytes.
struct SkinSource {
    Vector4 position;
    Vector4 normal;
    Vector4 tangent;
    Vector4 weights;
    std::array<std::uint32_t, 4> bones;
};

/// One kernel for every renderer, made when first needed and gone with the GL objects of the run.
struct SkinningKernel {
    Ref<ComputeShader> shader = New<ComputeShader>(kKernel);
};

// These must match the names of the blocks and uniforms in the kernel's source.
const PropertyId kSource = "_SkinSource";
const PropertyId kPalette = "_SkinPalette";
const PropertyId kOutput = "_SkinOutput";
const PropertyId kMorphs = "_SkinMorphs";
const PropertyId kMorphCount = "_SkinMorphCount";
const PropertyId kVertexCount = "_SkinVertexCount";
const PropertyId kSkinWeights = "_SkinWeights";

}  // namespace

/// What posing on the GPU keeps while some handle holds the output.
struct SkinnedMeshRenderer::GpuSkinning {
    // Weak, so that only the handles given out keep the vertices alive. When it no longer locks,
    // PoseOnGpu drops all of this state.
    Weak<GpuMemory> output;
    Ref<GraphicsBuffer> source;
    // Held beside its buffer so that later poses can replace the bytes in place.
    Ref<GpuMemory> paletteMemory;
    Ref<GraphicsBuffer> palette;
    std::uint64_t sourceRevision = 0;
    // The last frame posed, or -1 when the output has yet to be filled.
    int posedFrame = -1;
    std::vector<MatrixRows> rows;
    PropertyBlock properties;
};

// Both are defined here because the unique_ptr to GpuSkinning needs the complete type, which only
// this place has.
SkinnedMeshRenderer::SkinnedMeshRenderer() = default;
SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

Matrix4 SkinnedMeshRenderer::PosedToWorld() const {
    const Ref<Node> root = rootBone.Lock();
    if (!root) return Matrix4(1);
    // Turns first and then moves. The root's scale is left out, so it stays in the posed vertices.
    return glm::translate(Matrix4(1), root->Position()) * glm::mat4_cast(root->Rotation());
}

Ref<GraphicsBuffer> SkinnedMeshRenderer::GetVertexBuffer() {
    if (!Has(vertexBufferTarget, GraphicsBuffer::Target::Raw) || !mesh || !HasGlContext() ||
        !GraphicsCaps::Query().computeShaders || mesh->VertexCount() == 0) {
        return nullptr;
    }
    if (!gpuSkinning_) gpuSkinning_ = std::make_unique<GpuSkinning>();
    Ref<GpuMemory> output = gpuSkinning_->output.Lock();
    if (!output) {
        // Until the first pose, a reader finds zeros rather than undefined memory.
        const std::vector<std::byte> zeros(mesh->VertexCount() * kPosedFloats * sizeof(float));
        output = New<GpuMemory>(zeros, mesh->VertexCount(), int(kPosedFloats * sizeof(float)));
        gpuSkinning_->output = output;
        // A new output holds no pose yet, even if an earlier one was posed in this same frame.
        gpuSkinning_->posedFrame = -1;
    }
    // Each call wraps the same memory in a new handle, so all holders see the same vertices.
    return New<GraphicsBuffer>(std::move(output));
}

// Relies on Collect having just filled deformation_.morphs. The palette is built anew here, since
// its matrices lead to the space of PosedToWorld and not to the world.
unsigned SkinnedMeshRenderer::PoseOnGpu() {
    if (!gpuSkinning_) return 0;
    GpuSkinning& gpu = *gpuSkinning_;
    const Ref<GpuMemory> output = gpu.output.Lock();
    if (!output || !mesh || !HasGlContext()) {
        // Nobody reads the posed vertices any more: what posed them goes too.
        gpuSkinning_.reset();
        return 0;
    }
    const MeshData& data = mesh->Data();
    // Comes before the early return, so the output fits the mesh's present vertex count even when
    // this frame is already posed.
    output->Resize(mesh->VertexCount());
    // The exchange stores the current frame and yields the one before. A second camera in the same
    // frame finds them equal and gets the buffer without another dispatch.
    if (std::exchange(gpu.posedFrame, Time::FrameCount()) == Time::FrameCount()) {
        return output->GlName();
    }

    if (!gpu.source || std::exchange(gpu.sourceRevision, mesh->Revision()) != mesh->Revision()) {
        std::vector<SkinSource> sources(data.positions.size());
        for (std::size_t at = 0; at < sources.size(); ++at) {
            SkinSource& vertex = sources[at];
            vertex.position = {data.positions[at], 1};
            if (!data.normals.empty()) vertex.normal = {data.normals[at], 0};
            vertex.tangent = data.tangents.empty() ? Vector4(1, 0, 0, 1) : data.tangents[at];
            // An unskinned vertex gives its whole weight to bone 0, the index its slots start
            // with, and the palette then holds just one matrix.
            vertex.weights = {1, 0, 0, 0};
            if (IsSkinned()) {
                vertex.weights = data.boneWeights[at].weights;
                for (int slot = 0; slot < 4; ++slot) {
                    vertex.bones[slot] = data.boneWeights[at].bones[slot];
                }
            }
        }
        gpu.source = New<GraphicsBuffer>(New<GpuMemory>(
            std::as_bytes(std::span(sources)), int(sources.size()), int(sizeof(SkinSource))));
    }

    // Undoes the placement that Collect gives the draw item, so that the two together bring a
    // vertex back to its place in the world.
    const Matrix4 toPosed = glm::inverse(PosedToWorld());
    gpu.rows.resize(IsSkinned() ? data.bindPoses.size() : 1);
    for (std::size_t bone = 0; bone < gpu.rows.size(); ++bone) {
        const Matrix4 skin = IsSkinned() ? SkinMatrix(bone) : OwnNode().LocalToWorld();
        // Transposed because the kernel multiplies the vector from the left by a mat3x4, whose
        // three columns are the first three rows of the matrix. The fourth row is not needed for
        // an affine transform.
        gpu.rows[bone] = MatrixRows(glm::transpose(toPosed * skin));
    }
    const auto rowBytes = std::as_bytes(std::span(gpu.rows));
    if (!gpu.palette) {
        gpu.paletteMemory = New<GpuMemory>(rowBytes, int(gpu.rows.size()), int(sizeof(MatrixRows)));
        gpu.palette = New<GraphicsBuffer>(gpu.paletteMemory);
    } else {
        gpu.paletteMemory->Replace(rowBytes);
    }

    // The shapes that the vertex stage would use: the heaviest, as many as the kernel takes.
    const std::vector<Vector2>& morphs = deformation_.morphs;
    static_assert(Deformation::kMaxMorphs == 48, "as many as _SkinMorphs holds");

    PropertyBlock& properties = gpu.properties;
    properties.SetBuffer(kSource, gpu.source);
    properties.SetBuffer(kPalette, gpu.palette);
    properties.SetBuffer(kOutput, New<GraphicsBuffer>(output));
    // Each morph is a pair of shape index and weight, passed as two floats in a row: 3 morphs give
    // 6 floats. An empty list has no first element to point at, hence the empty span.
    properties.SetFloatArray(kMorphs, morphs.empty() ? std::span<const float>()
                                                     : std::span(&morphs[0].x, 2 * morphs.size()));
    properties.SetInteger(kMorphCount, int(morphs.size()));
    properties.SetInteger(kVertexCount, mesh->VertexCount());
    // The kernel always applies the first weight and has four slots, hence 1 to 4. It divides by
    // the sum of the weights it used, so a lower setting does not shrink the mesh.
    properties.SetInteger(kSkinWeights, Clamp(QualitySettings::Get().Current().skinWeights, 1, 4));
    // With no morphs the kernel's loop fetches no deltas, so the texture can stay unbound.
    if (!morphs.empty()) mesh->BindBlendShapes(Program::kBlendShapeUnit);
    Global<SkinningKernel>::Get().shader->Run(
        {.kernel = "Skin",
         .groups = {(mesh->VertexCount() + kGroupSize - 1) / kGroupSize, 1, 1},
         .properties = properties});
    // The properties outlive this call. Left in them, the buffer would keep the output alive after
    // the last handle is gone, and the state would never be dropped.
    properties.SetBuffer(kOutput, nullptr);
    return output->GlName();
}

}  // namespace engine
