/*
 * Compiles and links a GL program, then asks GL which uniforms, samplers and storage blocks are
 * active, so that later calls need only walk those lists. Use makes the program current and looks
 * each entry up in the property blocks, first match first. Numbers go through Send, which keeps a
 * copy of what the program holds and skips equal values. TextureShapes looks textures up by the
 * same rules as Use, and the two have to stay in step.
 */
#include "engine/render/gl/program.h"

#include <GLES3/gl31.h>

#include <algorithm>
#include <cstring>

#include "engine/render/cubemap.h"

namespace engine {
namespace {

// GLSL wants the version before anything else, so this goes ahead of the defines and the code. The
// precisions are spelled out because GLSL ES has no default for some of these types.
constexpr const char* kPreamble =
    "#version 310 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2DShadow;\n"
    "precision highp samplerCube;\n";

/// 0 for the types that a property cannot fill.
int NumbersIn(GLenum type) {
    switch (type) {
        case GL_FLOAT:
        case GL_INT: return 1;
        case GL_FLOAT_VEC2: return 2;
        case GL_FLOAT_VEC3: return 3;
        case GL_FLOAT_VEC4: return 4;
        case GL_FLOAT_MAT4: return 16;
        default: return 0;
    }
}

// Shader and program logs are read by functions of the same signature, so one helper serves both.
// A longer log is cut to 2047 characters.
[[noreturn]] void ThrowLog(GLuint object, decltype(&glGetShaderInfoLog) getLog) {
    char log[2048] = "";
    getLog(object, sizeof log, nullptr, log);
    throw Error(std::string(Trim(log)));
}

}  // namespace

// A failure in here throws after the program object was made; as a complete member, `program_` is
// still destroyed and deletes it.
Program::Program(Kind kind, const std::string& code) {
    if (kind == Kind::Compute) {
        Attach(GL_COMPUTE_SHADER, "", code);
    } else {
        Attach(GL_VERTEX_SHADER, "#define VERTEX 1\n#define VARYING out\n", code);
        Attach(GL_FRAGMENT_SHADER, "#define FRAGMENT 1\n#define VARYING in\n", code);
    }
    glLinkProgram(program_.Name());
    GLint linked = 0;
    glGetProgramiv(program_.Name(), GL_LINK_STATUS, &linked);
    if (!linked) ThrowLog(program_.Name(), &glGetProgramInfoLog);
    ListUniforms();
    ListStorageBlocks();
}

void Program::Attach(unsigned stage, const char* defines, const std::string& code) {
    const GLuint shader = glCreateShader(stage);
    glAttachShader(program_.Name(), shader);
    // Deleting an attached shader only marks it, so it stays usable below. Doing it before
    // compiling means that a compile error, which throws, leaves no shader behind.
    glDeleteShader(shader);  // It lasts as long as the program.
    const char* pieces[] = {kPreamble, defines, code.c_str()};
    glShaderSource(shader, std::size(pieces), pieces, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) ThrowLog(shader, &glGetShaderInfoLog);
}

void Program::ListUniforms() {
    const GLuint program = program_.Name();
    const std::map<std::string_view, int*> perDraw{{"_ObjectToWorld", &perDraw_.objectToWorld},
                                                   {"_LightMask", &perDraw_.lightMask},
                                                   {"_Morphs", &perDraw_.morphs},
                                                   {"_MorphSizes", &perDraw_.morphSizes}};
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint index = 0; index < count; ++index) {
        char text[256] = "";
        GLint length = 0;
        GLenum type = 0;
        glGetActiveUniform(program, index, sizeof text, nullptr, &length, &type, text);
        const GLint location = glGetUniformLocation(program, text);
        // GL reports an array by its first element, so "_Morphs[0]" is cut to "_Morphs" to match
        // the names above and those of properties.
        const std::string_view name(text, std::strcspn(text, "["));
        // Members of uniform blocks are listed too, but have no location. The blend shape sampler
        // is passed over because samplers start at unit 0, which is kBlendShapeUnit.
        if (location < 0 || name == "_MorphDeltas") continue;

        if (const auto own = perDraw.find(name); own != perDraw.end()) {
            *own->second = location;
        } else if (type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_SHADOW ||
                   type == GL_SAMPLER_CUBE) {
            // Units are handed out in the order GL lists the samplers: the first gets 1, the
            // second 2, leaving 0 to the blend shapes.
            samplers_.push_back(
                {name, kBlendShapeUnit + 1 + int(samplers_.size()), type == GL_SAMPLER_CUBE});
            glProgramUniform1i(program, location, samplers_.back().unit);
        } else if (const int each = NumbersIn(type)) {
            // The zeros match what GL gives uniforms at linking, so the copy is right before
            // anything is sent. An array of 8 vec4 takes 32 floats.
            uniforms_.push_back({name, location, type, each, std::vector<float>(each * length)});
        }
    }
}

void Program::ListStorageBlocks() {
    const GLuint program = program_.Name();
    GLint count = 0;
    glGetProgramInterfaceiv(program, GL_SHADER_STORAGE_BLOCK, GL_ACTIVE_RESOURCES, &count);
    for (GLint index = 0; index < count; ++index) {
        char text[256] = "";
        glGetProgramResourceName(program, GL_SHADER_STORAGE_BLOCK, index, sizeof text, nullptr,
                                 text);
        const GLenum property = GL_BUFFER_BINDING;
        GLint binding = 0;
        glGetProgramResourceiv(program, GL_SHADER_STORAGE_BLOCK, index, 1, &property, 1, nullptr,
                               &binding);
        // The binding is the one that the linked code has; it is only read here, so Use can attach
        // buffers where the shader expects them.
        storageBlocks_.push_back({std::string_view(text), binding});
    }
}

void Program::Use(std::span<const PropertyBlock* const> sources) {
    // Must come before the loop, since the calls in Send act on the current program.
    glUseProgram(program_.Name());
    for (Uniform& uniform : uniforms_) {
        const PropertyBlock::Value* value = nullptr;
        for (const PropertyBlock* source : sources) {
            if (source && (value = source->Find(uniform.id))) break;
        }
        if (!value) {
            Send(uniform, {});
        } else if (value->array.empty()) {
            // A single value offers its four components to any type: a float takes x, a vec2 takes
            // x and y.
            Send(uniform, {&value->vector.x, 4});
        } else {
            Send(uniform, value->array);
        }
    }
    for (const Sampler& sampler : samplers_) {
        Ref<Texture> texture;
        for (const PropertyBlock* source : sources) {
            if (source && (texture = source->GetTexture(sampler.id))) break;
        }
        if (!texture) texture = sampler.cube ? Ref<Texture>(Cubemap::Black()) : Texture::Black();
        texture->Bind(sampler.unit);
    }
    for (const StorageBlock& block : storageBlocks_) {
        unsigned buffer = 0;
        for (const PropertyBlock* source : sources) {
            const auto* value = source ? source->Find(block.id) : nullptr;
            // A source whose buffer has no GL name does not end the search, so a later one can
            // still fill the block.
            if (value && value->buffer && (buffer = value->buffer->GlName())) break;
        }
        // A block that nothing fills is left as the kernel's own binding has it.
        if (buffer) glBindBufferBase(GL_SHADER_STORAGE_BUFFER, block.binding, buffer);
    }
}

std::uint64_t Program::TextureShapes(std::span<const PropertyBlock* const> sources) const {
    std::uint64_t shapes = 0;
    for (const Sampler& sampler : samplers_) {
        Ref<Texture> texture;
        for (const PropertyBlock* source : sources) {
            if (source && (texture = source->GetTexture(sampler.id))) break;
        }
        if (!texture) texture = sampler.cube ? Ref<Texture>(Cubemap::Black()) : Texture::Black();
        // Rotating by 9 bits before mixing makes the order count: shapes 1 then 2 give 512 ^ 2 =
        // 514, while 2 then 1 give 1024 ^ 1 = 1025.
        shapes = (shapes << 9 | shapes >> 55) ^ texture->SamplingShape();
    }
    return shapes;
}

bool Program::GeneratesCodePerTextureShape() {
    // The answer is kept for the whole process, so the first call needs a current context; a null
    // renderer name counts as no.
    static const bool generates = [] {
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        return renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe"));
    }();
    return generates;
}

// Missing numbers count as zero and surplus ones are ignored, so a short array also clears what a
// longer one left in the tail.
void Program::Send(Uniform& uniform, std::span<const float> numbers) {
    float* const sent = uniform.sent.data();
    bool changed = false;
    for (std::size_t at = 0, count = uniform.sent.size(); at < count; ++at) {
        const float number = at < numbers.size() ? numbers[at] : 0;
        changed |= sent[at] != number;
        sent[at] = number;
    }
    if (!changed) return;

    // GL wants the count of array elements: 32 floats of a vec4 array make 8.
    const int length = int(uniform.sent.size()) / uniform.numbersEach;
    switch (uniform.type) {
        // Properties hold floats, so the number is rounded; plain conversion would turn 2.9999
        // into 2.
        case GL_INT: return glUniform1i(uniform.location, GLint(std::lround(sent[0])));
        case GL_FLOAT: return glUniform1fv(uniform.location, length, sent);
        case GL_FLOAT_VEC2: return glUniform2fv(uniform.location, length, sent);
        case GL_FLOAT_VEC3: return glUniform3fv(uniform.location, length, sent);
        case GL_FLOAT_VEC4: return glUniform4fv(uniform.location, length, sent);
        default: return glUniformMatrix4fv(uniform.location, length, GL_FALSE, sent);
    }
}

}  // namespace engine
