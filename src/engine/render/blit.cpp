#include "engine/render/blit.h"

#include <GLES3/gl31.h>

#include <optional>
#include <utility>

#include "base/global.h"
#include "engine/render/gl/painter.h"
#include "engine/render/gl/program.h"

namespace engine {
namespace {

const PropertyId kMainTex = "_MainTex";
const PropertyId kTexelSize = "_MainTex_TexelSize";

struct Blitter {
    Ref<Material> copy = New<Material>(Shader::Find("Blit"));
    PropertyBlock input;
};

/// One rectangle over the viewport, which is the texture's size: each pixel's centre samples its
/// own texel's centre.
constexpr const char* kTexelForPixel = R"(
uniform sampler2D _MainTex;

#ifdef VERTEX
out vec2 vUv;
void main() {
    vUv = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    gl_Position = vec4(vUv * 2.0 - 1.0, 1.0, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 vUv;
layout(location = 0) out vec4 outColor;
void main() {
    outColor = texture(_MainTex, vUv);
}
#endif
)";

/// Plain GL objects, not engine objects: these make no instance ids, which would move those of
/// everything made after the first copy.
struct TexelCopier {
    std::optional<Program> program;
    bool failed = false;
    GlObject noVertices{GlObject::Kind::VertexArray};
    PropertyBlock input;

    Program* Ready() {
        if (failed) return nullptr;
        if (!program || program->Lost()) {
            try {
                program.emplace(Program::Kind::Drawing, kTexelForPixel);
            } catch (const Error&) {
                failed = true;
                program.reset();
            }
        }
        return program ? &*program : nullptr;
    }
};

}  // namespace

void Blit(const Ref<Texture>& source, RenderTexture& destination, const Ref<Material>& material,
          int pass) {
    if (!HasGlContext()) return;
    if (source == &destination) {
        const auto copy = RenderTexture::GetTemporary(source->Width(), source->Height());
        Blit(source, *copy);
        return Blit(copy, destination, material, pass);
    }
    const TargetScope scope;
    destination.BindTarget(false);
    detail::BlitToBoundTarget(source, material, pass, nullptr);
}

void detail::BlitToBoundTarget(const Ref<Texture>& source, const Ref<Material>& material, int pass,
                               const PropertyBlock* view) {
    auto& [copy, input] = Global<Blitter>::Get();
    const Vector2 size = source ? source->Size() : Vector2Int(1);
    input.SetTexture(kMainTex, source);
    input.SetVector(kTexelSize, {1.f / size, size});
    Painter(view).DrawFullScreen(material ? *material : *copy, pass, &input, false);
    input.SetTexture(kMainTex, nullptr);
}

// The screen's buffers lie the other way up from a texture's, so that the GL's blit onto them is a
// draw through programs of the driver's own, which a software driver generates anew in each
// process; a draw through a program of ours is one whose code its cache on disk keeps.
void detail::CopyToTarget(RenderTexture& source, const RenderTarget& destination) {
    auto& copier = Global<TexelCopier>::Get();
    Program* const program =
        source.Size() == destination.viewport.Size() ? copier.Ready() : nullptr;
    if (!program) {
        source.Resolved().CopyTo(destination);
        return;
    }
    destination.Bind();
    copier.input.SetTexture(kMainTex, Ref<Texture>(&source));
    const PropertyBlock* const sources[] = {&copier.input};
    // Each sample falls on a texel's centre, where filtering changes nothing; unfiltered, the
    // driver fetches one texel in place of four.
    const FilterMode filter = std::exchange(source.filterMode, FilterMode::Point);
    program->Use(sources);
    source.filterMode = filter;
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_FALSE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindVertexArray(copier.noVertices.Name());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    copier.input.SetTexture(kMainTex, nullptr);
}

}  // namespace engine
