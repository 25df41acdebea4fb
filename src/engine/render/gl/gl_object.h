#pragma once

#include "base/namespaces.h"

namespace engine {

/// Whether a GL context is current. Without one, frames still run but nothing is drawn.
bool HasGlContext();

/// Owns one GL object, which is made when it is first needed.
class GlObject {
public:
    enum class Kind { Buffer, Texture, VertexArray, Framebuffer, Renderbuffer, Program };

    explicit GlObject(Kind kind) : kind_(kind) {}
    ~GlObject() { Delete(); }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;

    bool Exists() const { return name_ != 0; }

    /// Makes the object if need be.
    unsigned Name() {
        if (!Exists()) Create();
        return name_;
    }

    void Delete();

    /// How many exist, of all kinds.
    static int LiveCount();

private:
    void Create();

    Kind kind_;
    unsigned name_ = 0;
};

}  // namespace engine
