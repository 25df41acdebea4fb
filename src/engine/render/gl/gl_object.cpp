#include "engine/render/gl/gl_object.h"

#include <GLES3/gl31.h>

namespace engine {
namespace {

// Like the counts of live objects, it spans runs of the library, so that a leak shows.
int liveCount = 0;

}  // namespace

bool HasGlContext() {
    return glGetString(GL_VERSION) != nullptr;
}

void GlObject::Create() {
    name_ = 0;
    generation_ = generation;
    switch (kind_) {
        case Kind::Buffer: glGenBuffers(1, &name_); break;
        case Kind::Texture: glGenTextures(1, &name_); break;
        case Kind::VertexArray: glGenVertexArrays(1, &name_); break;
        case Kind::Framebuffer: glGenFramebuffers(1, &name_); break;
        case Kind::Renderbuffer: glGenRenderbuffers(1, &name_); break;
        case Kind::Program: name_ = glCreateProgram(); break;
    }
    if (Exists()) ++liveCount;
}

void GlObject::Delete() {
    if (name_ == 0) return;
    if (generation_ != generation) {
        name_ = 0;  // Its context has gone, and the object with it.
        return;
    }
    switch (kind_) {
        case Kind::Buffer: glDeleteBuffers(1, &name_); break;
        case Kind::Texture: glDeleteTextures(1, &name_); break;
        case Kind::VertexArray: glDeleteVertexArrays(1, &name_); break;
        case Kind::Framebuffer: glDeleteFramebuffers(1, &name_); break;
        case Kind::Renderbuffer: glDeleteRenderbuffers(1, &name_); break;
        case Kind::Program: glDeleteProgram(name_); break;
    }
    name_ = 0;
    --liveCount;
}

int GlObject::LiveCount() {
    return liveCount;
}

void GlObject::ForgetAll() {
    ++generation;
    liveCount = 0;
}

}  // namespace engine
