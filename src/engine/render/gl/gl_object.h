#pragma once

#include <cstdint>

#include "base/namespaces.h"

namespace engine {

/// Whether a GL context is current. Without one, frames still run but nothing is drawn.
bool HasGlContext();

/// Owns one GL object, which is made when it is first needed.
///
/// The objects belong to the context that was current when they were made. When that context is
/// lost (a phone's view that loses its surface destroys it), `ForgetAll` drops every object
/// without a GL call; each then reads as not existing and is made again in the context current
/// at its next use, so that whatever owns it fills it again from what it keeps.
class GlObject {
public:
    enum class Kind { Buffer, Texture, VertexArray, Framebuffer, Renderbuffer, Program };

    explicit GlObject(Kind kind) : kind_(kind) {}
    ~GlObject() { Delete(); }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;

    bool Exists() const { return name_ != 0 && generation_ == generation; }

    /// Makes the object if need be.
    unsigned Name() {
        if (!Exists()) Create();
        return name_;
    }

    void Delete();

    /// How many exist, of all kinds.
    static int LiveCount();

    /// Forgets every object of the context that was current: it is gone, so nothing is deleted.
    static void ForgetAll();

    /// Counts the contexts that objects have been made in; `ForgetAll` starts the next one.
    static std::uint32_t Generation() { return generation; }

private:
    void Create();

    static inline std::uint32_t generation = 1;

    Kind kind_;
    unsigned name_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
