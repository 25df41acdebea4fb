#pragma once

#include "engine/render/render_texture.h"
#include "engine/render/shader.h"

namespace engine {

/// A ".compute" file: GLSL with a function for each kernel, and the layout of its work group.
class ComputeShader : public EngineObject {
public:
    struct Dispatch {
        std::string kernel;  ///< The function to run. It is compiled with KERNEL_<name> defined.
        Vector3Int groups{1};
        PropertyBlock properties;           ///< Uniforms and the textures to read.
        std::span<const std::byte> buffer;  ///< The storage block at binding 0.
        Ref<RenderTexture> output;          ///< The rgba8 image at binding 0; of one sample.
    };

    explicit ComputeShader(std::string_view source, const Shader::IncludeReader& readInclude = {});
    ~ComputeShader() override;

    /// Whether kernels can run: every device can, once it has a GL context.
    static bool IsSupported() { return HasGlContext(); }

    /// Throws Error if kernels cannot run, or this one does not compile.
    void Run(const Dispatch& dispatch);

private:
    void TearDown() override;

    std::string code_;
    std::map<std::string, std::unique_ptr<Program>> kernels_;
    GlObject buffer_{GlObject::Kind::Buffer};
};

}  // namespace engine
