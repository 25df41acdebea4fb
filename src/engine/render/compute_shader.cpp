/*
 * Runs compute kernels from one GLSL source. The constructor only prepares the text, so it
 * compiles nothing; Run builds a program for each kernel on first use, binds the output image and
 * the storage buffer, dispatches, and sets a barrier for later reads.
 */
#include "engine/render/compute_shader.h"

#include <GLES3/gl31.h>

#include "engine/render/gl/program.h"
#include "engine/render/shader_source.h"

namespace engine {

ComputeShader::ComputeShader(std::string_view source, const Shader::IncludeReader& readInclude)
    : code_(ShaderSource(source, readInclude).code) {}

ComputeShader::~ComputeShader() = default;

void ComputeShader::Run(const Dispatch& dispatch) {
    if (!IsSupported()) throw Error("{}: there is no GL context to compute with", Name());
    auto& kernel = kernels_[dispatch.kernel];
    // Also rebuilds a program that was lost. If compiling throws, the entry stays null and the
    // next Run tries again.
    if (!kernel || kernel->Lost()) {
        kernel = std::make_unique<Program>(
            Program::Kind::Compute,
            fmt::format("#define KERNEL_{0} 1\n{1}\nvoid main() {{ {0}(); }}", dispatch.kernel,
                        code_));
    }

    if (dispatch.output) {
        const TargetScope scope;
        dispatch.output->BindTarget(false);
        glBindImageTexture(0, dispatch.output->GlName(), 0, GL_FALSE, 0, GL_WRITE_ONLY, GL_RGBA8);
    }
    // This also binds the buffer to the general target, which is the one that glBufferData fills.
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 0, buffer_.Name());
    glBufferData(GL_SHADER_STORAGE_BUFFER, dispatch.buffer.size(), dispatch.buffer.data(),
                 GL_STREAM_DRAW);
    kernel->Use(std::array<const PropertyBlock*, 2>{&dispatch.properties, &ShaderGlobals::Get()});
    glDispatchCompute(dispatch.groups.x, dispatch.groups.y, dispatch.groups.z);
    // Writes to storage blocks may feed vertex arrays and storage reads of later draws.
    glMemoryBarrier(GL_FRAMEBUFFER_BARRIER_BIT | GL_TEXTURE_FETCH_BARRIER_BIT |
                    GL_SHADER_STORAGE_BARRIER_BIT | GL_VERTEX_ATTRIB_ARRAY_BARRIER_BIT |
                    GL_ELEMENT_ARRAY_BARRIER_BIT);
}

void ComputeShader::TearDown() {
    kernels_.clear();
    buffer_.Delete();
}

}  // namespace engine
