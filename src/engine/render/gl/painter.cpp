#include "engine/render/gl/painter.h"

#include <GLES3/gl31.h>

#include "base/global.h"
#include "engine/render/gl/attributes.h"
#include "engine/render/gl/program.h"

namespace engine {
namespace {

// Bones and instance placements share this limit, since both are uploaded as the palette.
constexpr std::size_t kPaletteSize = MeshData::kMaxBones;

// The GL objects are made at first use, and again after a lost context; the counts carry on across
// it.
struct SharedObjects {
    GlObject palette{GlObject::Kind::Buffer};
    GlObject noVertices{GlObject::Kind::VertexArray};
    GlObject noShapes{GlObject::Kind::Texture};
    std::int64_t drawCount = 0;
    std::int64_t triangleCount = 0;
};

using Sources = std::span<const PropertyBlock* const>;

void Switch(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

// The arithmetic holds only while the enum lists Never to Always in GL's own order, which is
// consecutive from GL_NEVER. Values outside that range, Disabled among them, become GL_ALWAYS.
GLenum ToGl(CompareFunction function) {
    const bool ordered = function >= CompareFunction::Never && function <= CompareFunction::Always;
    return ordered ? GL_NEVER + (int(function) - int(CompareFunction::Never)) : GL_ALWAYS;
}

GLenum ToGl(StencilOp operation) {
    constexpr GLenum kOperations[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                      GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    // The cast to an unsigned type makes a negative value huge, so that it also falls back to
    // GL_KEEP.
    return std::size_t(operation) < std::size(kOperations) ? kOperations[int(operation)] : GL_KEEP;
}

void ApplyBlend(BlendMode mode) {
    Switch(GL_BLEND, mode != BlendMode::Off);
    switch (mode) {
        case BlendMode::Off: return;
        case BlendMode::Premultiplied: return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        case BlendMode::Multiply:
            // The colour becomes source times destination, so 0.5 over 0.8 gives 0.4, and the
            // target's alpha stays as it was.
            return glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
        default:
            // Alpha has factors of its own so that coverage builds up: 0.5 over 0.5 gives 0.5 +
            // 0.5 * 0.5 = 0.75. With the colour's source factor it would stay at 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA,
                                mode == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA,
                                GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void ApplyStencil(const RenderState::Stencil& stencil, Sources sources) {
    const GLenum compare = ToGl(Resolve(stencil.compare, sources));
    const GLenum pass = ToGl(Resolve(stencil.pass, sources));
    // Always passing and keeping the value has no effect on the stencil, so the test is switched
    // off and the other values are not even resolved.
    const bool used = compare != GL_ALWAYS || pass != GL_KEEP;
    Switch(GL_STENCIL_TEST, used);
    if (!used) return;
    glStencilFunc(compare, Resolve(stencil.reference, sources), Resolve(stencil.readMask, sources));
    glStencilOp(GL_KEEP, GL_KEEP, pass);
    glStencilMask(Resolve(stencil.writeMask, sources));
}

/// The blending that a surface type imposes, if any.
std::optional<BlendMode> BlendOf(SurfaceType surface) {
    if (surface == SurfaceType::Transparent) return BlendMode::Alpha;
    if (surface == SurfaceType::Additive) return BlendMode::Additive;
    if (surface == SurfaceType::Multiply) return BlendMode::Multiply;
    return std::nullopt;
}

// Sets every piece of state that a pass can choose, whether or not it differs from the default,
// because the pass drawn before may have left anything behind.
void ApplyState(const RenderState& state, const Painter::Style& style, Sources sources) {
    const auto imposed = style.ownState ? std::nullopt : BlendOf(style.material.surface);
    ApplyBlend(imposed.value_or(Resolve(state.blend, sources)));

    const CullMode cull = Resolve(state.cull, sources);
    // Only back-face culling is lifted for a two-sided draw; a pass that culls front faces still
    // does so.
    const bool bothSides = (style.twoSided || style.material.doubleSided) && cull == CullMode::Back;
    Switch(GL_CULL_FACE, cull != CullMode::Off && !bothSides);
    glCullFace(cull == CullMode::Front ? GL_FRONT : GL_BACK);

    const CompareFunction depthTest = Resolve(state.depthTest, sources);
    Switch(GL_DEPTH_TEST, depthTest != CompareFunction::Disabled);
    glDepthFunc(ToGl(depthTest));
    // A surface type that imposes blending also turns depth writes off, whatever the pass says, so
    // that what lies behind can still be drawn afterwards.
    glDepthMask(!imposed && Resolve(state.depthWrite, sources));

    const bool color = Resolve(state.colorWrite, sources);
    glColorMask(color, color, color, color);
    ApplyStencil(state.stencil, sources);
}

// Gives the keyword at position n of the shader's list bit n, so the first and third alone make 1
// + 4 = 5. A keyword with a texture is on when that texture is set, and in sRGB if the keyword
// asks for it; one without follows the material's or the global switch.
std::uint32_t KeywordBits(const Painter::Style& style, const PropertyBlock* properties) {
    std::uint32_t bits = 0, bit = 1;
    for (const auto& [name, texture, srgb] : style.shader.Keywords()) {
        Ref<Texture> set;
        if (texture) {
            // The draw's own texture hides the material's, the same precedence that Prepare gives
            // to property values.
            set = properties ? properties->GetTexture(texture) : nullptr;
            if (!set) set = style.material.GetTexture(texture);
        }
        const bool on = texture ? set && (!srgb || set->srgb)
                                : style.material.IsKeywordEnabled(name) ||
                                      ShaderGlobals::Get().IsKeywordEnabled(name);
        if (on) bits |= bit;
        // Moves on for a keyword that is off too, or the later ones would take the wrong bits.
        bit <<= 1;
    }
    return bits;
}

// Takes at most kPaletteSize matrices, as more would not fit the storage. Binding to the indexed
// point also binds the general target, which the two calls after it work on.
void UploadPalette(std::span<const MatrixRows> matrices) {
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, Global<SharedObjects>::Get().palette.Name());
    // New storage each time, so that no draw waits for the one before it.
    glBufferData(GL_UNIFORM_BUFFER, kPaletteSize * sizeof(MatrixRows), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, matrices.size_bytes(), matrices.data());
}

/// Binds, where the blend shapes go, what stands for them when no shape is weighted. The vertex
/// stage fetches nothing from it, but a driver may generate its code for the kind of texture bound
/// there, so it is always of the kind that holds blend shapes (`Mesh::BindBlendShapes`).
void BindNoShapes() {
    GlObject& texture = Global<SharedObjects>::Get().noShapes;
    // Must be asked before Name(), which makes the texture and so would hide that it still has to
    // be filled.
    const bool made = texture.Exists();
    glActiveTexture(GL_TEXTURE0 + Program::kBlendShapeUnit);
    glBindTexture(GL_TEXTURE_2D, texture.Name());
    if (made) return;
    constexpr float kNone[3] = {};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB32F, 1, 1, 0, GL_RGB, GL_FLOAT, kNone);
    // The default minifying filter wants mipmaps, and GL ES does not filter 32-bit float textures
    // by itself; with either, the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void DrawElements(const SubMesh& range, std::size_t copies) {
    // GL takes the start as a byte offset into the bound index buffer: a range from index 6 begins
    // at byte 24.
    glDrawElementsInstanced(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(range.firstIndex * sizeof(GLuint)),
                            copies);
    SharedObjects& shared = Global<SharedObjects>::Get();
    ++shared.drawCount;
    // 36 indices drawn in 10 copies add 12 * 10 = 120.
    shared.triangleCount += std::int64_t(range.indexCount / 3) * std::int64_t(copies);
}

}  // namespace

// These constants belong to the context and not to a vertex array, so setting them once serves
// every mesh drawn by this painter. GL uses them wherever an attribute's array is not enabled.
Painter::Painter(const PropertyBlock* view) : view_(view) {
    // What a shader reads of the lists that a mesh lacks. A deformed mesh without bones is the
    // first bone's, all its weight on it.
    glVertexAttrib4f(GLuint(Attribute::Normal), 0, 1, 0, 0);
    glVertexAttrib4f(GLuint(Attribute::Tangent), 1, 0, 0, 1);
    glVertexAttrib4f(GLuint(Attribute::Color), 1, 1, 1, 1);
    glVertexAttrib4f(GLuint(Attribute::Bones), 0, 0, 0, 0);
    glVertexAttrib4f(GLuint(Attribute::Weights), 1, 0, 0, 0);
}

Painter::~Painter() {
    // Index buffer bindings are recorded in the bound vertex array, so leaving a mesh's bound
    // would let later code change it by accident.
    glBindVertexArray(0);
}

std::int64_t Painter::DrawCount() {
    return Global<SharedObjects>::Get().drawCount;
}

std::int64_t Painter::TriangleCount() {
    return Global<SharedObjects>::Get().triangleCount;
}

// Program and state are kept from the last call as long as the setup is equal. Mirroring and the
// light mask are not part of the setup, because SetPerDraw sends them for each draw.
Program* Painter::Prepare(const Style& style, const PropertyBlock* properties,
                          std::uint32_t features) {
    const Material& material = style.material;
    const Setup setup{&material, &style.shader, properties, style.pass, features, style.twoSided};
    // The new setup is stored even if no program is found for it, so a repeat returns the same
    // null without another search.
    if (std::exchange(prepared_, setup) == setup) return program_;

    // The order is the precedence: the draw's own values win over the material's, then come the
    // defaults of the material's shader and of the one drawn with, then the camera's and last the
    // global ones.
    const std::array<const PropertyBlock*, 6> sources{properties,
                                                      &material.properties,
                                                      &material.shader->Properties(),
                                                      &style.shader.Properties(),
                                                      view_,
                                                      &ShaderGlobals::Get()};
    const ShaderPass& pass = style.shader.Passes()[style.pass];
    // The bits added from here on follow from the material and the sources, so the stored setup
    // can do with the features as the caller gave them.
    if (material.surface == SurfaceType::Cutout) features |= ShaderFeature::kAlphaTest;
    if (BlendOf(material.surface) || Resolve(pass.blend, sources) != BlendMode::Off) {
        features |= ShaderFeature::kAlphaBlend;
    }
    // Lets the shader tell variants apart by the textures they would sample. It is handed over
    // only for drivers that generate code per texture shape; elsewhere one program serves them
    // all.
    const auto shapes = [&sources](const Program& program) {
        return program.TextureShapes(sources);
    };
    program_ = style.shader.Variant(
        style.pass, features, KeywordBits(style, properties),
        Program::GeneratesCodePerTextureShape() ? Shader::TextureShapes(shapes) : nullptr);
    if (!program_) return nullptr;
    program_->Use(sources);
    ApplyState(pass, style, sources);
    return program_;
}

void Painter::SetPerDraw(const Program& program, const DrawItem& item, const Style& style) {
    const Program::DrawUniforms& at = program.PerDraw();
    // Front faces are clockwise. A mirrored placement reverses the winding on screen, so the front
    // has to be switched or the wrong side would be culled.
    glFrontFace(style.mirrored ? GL_CCW : GL_CW);
    glUniformMatrix4fv(at.objectToWorld, 1, GL_FALSE, &item.objectToWorld[0].x);
    glUniform1i(at.lightMask, style.lights);
    // What follows is for skinning and morphing in the vertex stage, which a posed item does
    // without.
    if (!item.deformation || item.posed) return;

    // A deformation with no bones has the item's placement for its one bone, and one with no
    // shapes weighted a count of none: the variant that skins and morphs draws both as they are.
    const auto& [bones, morphs] = *item.deformation;
    if (bones.empty()) {
        // glm stores columns, so the transpose puts the placement's rows where MatrixRows expects
        // them.
        const MatrixRows placement(glm::transpose(item.objectToWorld));
        UploadPalette({&placement, 1});
    } else {
        UploadPalette(bones);
    }
    if (morphs.empty()) {
        BindNoShapes();
        // The count of zero must be sent, because the program still holds the count of the last
        // mesh it drew.
        return glUniform2i(at.morphSizes, 0, item.mesh->VertexCount());
    }
    item.mesh->BindBlendShapes(Program::kBlendShapeUnit);
    glUniform2fv(at.morphs, morphs.size(), &morphs[0].x);
    glUniform2i(at.morphSizes, morphs.size(), item.mesh->VertexCount());
}

void Painter::DrawProcedural(const DrawItem& item, const Style& style) {
    // Keeps the draw inside the buffer: asking for 360 indices of a buffer that has 300 draws 300.
    const int count = std::min(item.indexCount, item.procedural->Count());
    if (count <= 0 || item.copies <= 0 || !item.procedural->GlName()) return;
    const Program* program = Prepare(style, item.properties, style.features);
    if (!program) return;
    SetPerDraw(*program, item, style);
    SharedObjects& shared = Global<SharedObjects>::Get();
    glBindVertexArray(shared.noVertices.Name());
    // Has to follow the vertex array, which records this binding. It is undone after the draw so
    // that the shared vertex array does not keep hold of the item's buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, item.procedural->GlName());
    DrawElements({0, std::uint32_t(count)}, std::size_t(item.copies));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// Leaves without drawing when the submesh is gone or empty or there is no program. Given
// `instances`, it ignores the item's count of copies.
void Painter::Draw(const DrawItem& item, const Style& style,
                   std::span<const MatrixRows> instances) {
    if (item.procedural) return DrawProcedural(item, style);
    if (item.subMesh >= item.mesh->SubMeshCount()) return;  // A pass has changed the mesh.
    const SubMesh range = item.mesh->GetSubMesh(item.subMesh);
    if (range.indexCount == 0) return;

    std::uint32_t features = style.features;
    if (!instances.empty()) features |= ShaderFeature::kInstanced;
    // Every deformed mesh is drawn by the one variant that both skins and morphs, whatever it has
    // of bones and of weighted shapes this frame: a driver generates code for each program that
    // it meets, and a first start would otherwise meet three for each shader of an avatar.
    const bool deformed = !item.posed && item.deformation && instances.empty();
    if (deformed) features |= ShaderFeature::kSkinned | ShaderFeature::kMorphed;
    const Program* program = Prepare(style, item.properties, features);
    if (!program) return;
    SetPerDraw(*program, item, style);
    item.posed ? item.mesh->BindPosed(item.posed) : item.mesh->Bind(deformed);

    if (const auto& area = item.scissor) {
        glEnable(GL_SCISSOR_TEST);
        // GL rejects a negative size and would keep the previous rectangle; zero draws nothing, as
        // an empty area should.
        glScissor(area->x, area->y, std::max(area->width, 0), std::max(area->height, 0));
    }
    if (instances.empty()) DrawElements(range, std::max(item.copies, 0));
    // Each round refills the palette and draws what it holds, so one instance more than
    // kPaletteSize takes two draws, the second with a single copy.
    for (std::size_t first = 0; first < instances.size(); first += kPaletteSize) {
        const auto some =
            instances.subspan(first, std::min(kPaletteSize, instances.size() - first));
        UploadPalette(some);
        DrawElements(range, some.size());
    }
    if (item.scissor) glDisable(GL_SCISSOR_TEST);
}

void Painter::DrawFullScreen(Material& material, int pass, const PropertyBlock* properties,
                             bool depthTested) {
    if (!material.shader || pass < 0 || pass >= std::ssize(material.shader->Passes())) return;
    if (!Prepare({material, *material.shader, pass}, properties, 0)) return;
    // These calls override what Prepare has just set, so they must come after it.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    if (!depthTested) glDisable(GL_DEPTH_TEST);
    // The state no longer matches the setup, so it is forgotten; otherwise an equal setup next
    // would skip ApplyState and draw with culling and depth writes off.
    prepared_ = {};

    SharedObjects& shared = Global<SharedObjects>::Get();
    glBindVertexArray(shared.noVertices.Name());
    // No vertex array is enabled, so the vertex stage has to place the three corners of the one
    // covering triangle by itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++shared.drawCount;
    ++shared.triangleCount;
}

}  // namespace engine
