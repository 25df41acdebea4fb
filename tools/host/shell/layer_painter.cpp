/*
 * Lays a page canvas over the frame already in the default framebuffer, as one textured triangle
 * with blending. A draw saves the GL state, creates its GL objects if this is the first call,
 * uploads the canvas only when its version differs from the last one uploaded, and draws. The
 * state goes back when the saving object leaves scope, so an exception on the way restores it too.
 */
#include "host/shell/layer_painter.h"

#include <GLES3/gl31.h>

#include <stdexcept>
#include <string>

namespace host {
namespace {

// One triangle that covers the screen; the canvas's top row is the screen's.
constexpr char kVertexShader[] = R"(#version 300 es
out vec2 uv;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 2.0 : 0.0, gl_VertexID == 2 ? 2.0 : 0.0);
    uv = vec2(corner.x, 1.0 - corner.y);
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr char kFragmentShader[] = R"(#version 300 es
precision mediump float;
uniform sampler2D layer;
in vec2 uv;
out vec4 colour;
void main() {
    colour = texture(layer, uv);
}
)";

// Returns a shader that the caller must delete. A failed compile deletes it here and throws with
// the driver's log, cut to 511 characters.
GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint done = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &done);
    if (done != GL_TRUE) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("the host's layer shader does not compile: ") + log);
    }
    return shader;
}

/// What drawing the layer changes, as the library left it.
struct SavedState {
    GLint program, vertexArray, texture, activeTexture, sampler, framebuffer, unpackBuffer;
    GLint unpackAlignment, unpackRowLength;
    GLint viewport[4];
    GLint blendSourceRgb, blendDestinationRgb, blendSourceAlpha, blendDestinationAlpha;
    GLint blendEquationRgb, blendEquationAlpha;
    GLboolean colourMask[4];
    GLboolean blend, depthTest, stencilTest, scissorTest, cullFace;

    // The active unit is read before the switch to unit 0, since the texture and sampler queries
    // answer for the active unit. Unit 0 then stays active for the whole draw.
    SavedState() {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_SAMPLER_BINDING, &sampler);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
        glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &unpackBuffer);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
        glGetIntegerv(GL_UNPACK_ROW_LENGTH, &unpackRowLength);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSourceRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDestinationRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSourceAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDestinationAlpha);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEquationRgb);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEquationAlpha);
        glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
        blend = glIsEnabled(GL_BLEND);
        depthTest = glIsEnabled(GL_DEPTH_TEST);
        stencilTest = glIsEnabled(GL_STENCIL_TEST);
        scissorTest = glIsEnabled(GL_SCISSOR_TEST);
        cullFace = glIsEnabled(GL_CULL_FACE);
    }

    // Puts the texture back while unit 0 is still active, and only then returns to the library's
    // unit; the other way round, the texture could land on the wrong unit.
    ~SavedState() {
        glUseProgram(program);
        glBindVertexArray(vertexArray);
        glBindTexture(GL_TEXTURE_2D, texture);
        glBindSampler(0, sampler);
        glActiveTexture(activeTexture);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        glBindBuffer(GL_PIXEL_UNPACK_BUFFER, unpackBuffer);
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, unpackRowLength);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glBlendFuncSeparate(blendSourceRgb, blendDestinationRgb, blendSourceAlpha,
                            blendDestinationAlpha);
        glBlendEquationSeparate(blendEquationRgb, blendEquationAlpha);
        glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
        Switch(GL_BLEND, blend);
        Switch(GL_DEPTH_TEST, depthTest);
        Switch(GL_STENCIL_TEST, stencilTest);
        Switch(GL_SCISSOR_TEST, scissorTest);
        Switch(GL_CULL_FACE, cullFace);
    }

    static void Switch(GLenum capability, GLboolean on) {
        on ? glEnable(capability) : glDisable(capability);
    }
};

}  // namespace

LayerPainter::~LayerPainter() {
    // A painter that never drew holds only zeros and makes no GL call here, so it needs no
    // context.
    if (program_) glDeleteProgram(program_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

void LayerPainter::Prepare() {
    if (program_) return;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) throw std::runtime_error("the host's layer shader does not link");
    glGenTextures(1, &texture_);
    // Stays empty, as the vertex shader builds its corners from gl_VertexID; binding it keeps the
    // library's attribute arrays out of the draw.
    glGenVertexArrays(1, &vertexArray_);
}

void LayerPainter::Draw(const PageCanvas& canvas, std::uint64_t version, int width, int height) {
    const SavedState saved;
    Prepare();
    glBindTexture(GL_TEXTURE_2D, texture_);
    // A sampler object left on the unit would override the texture's own filters and wrapping.
    glBindSampler(0, 0);
    // uploaded_ starts with all bits set, so a first version of 0 still uploads.
    if (version != uploaded_) {
        // With a buffer bound here, glTexImage2D would take the pixel pointer for an offset into
        // it.
        glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, canvas.Width(), canvas.Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, canvas.Pixels());
        // The default minifying filter wants mipmaps; with level 0 alone the texture would be
        // incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        uploaded_ = version;
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Colour is added as it stands, and the frame is dimmed by the layer's alpha. A
    // half-transparent white texel, 128 in all four channels, over a frame value of 100 gives 128
    // + 100 * 127 / 255, about 178.
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // The canvas is premultiplied.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "layer"), 0);
    glBindVertexArray(vertexArray_);
    // Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), so the triangle holds the whole
    // screen and the rest is clipped. The top left corner, (-1, 1), gets uv (0, 0), the canvas's
    // first row.
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace host
