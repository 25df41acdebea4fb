#pragma once

#include "engine/render/gl/render_target.h"
#include "engine/render/texture.h"

namespace engine {

/// Six square faces that shaders sample by direction, with mipmaps for blurred looks. It lives on
/// the GPU alone: a ReflectionProbe draws into it, and its pixels cannot be read back.
///
/// A shader samples it with the world's direction, z negated (`ProbeDirection` in
/// reflections.glsl), so that each face is a view that a camera can take: GL's faces are laid out
/// for the other handedness.
class Cubemap : public Texture {
public:
    /// Throws Error if the side is below 1.
    explicit Cubemap(int side);

    /// Transparent black, shared: what a shader samples where no cube map is set.
    static Ref<Cubemap> Black();

    /// Where a camera must look, and which way is up, to draw face `face` (GL's order: +x, -x, +y,
    /// -y, +z, -z).
    static Quaternion FaceRotation(int face);

    int MipCount() const;

    void Bind(int unit) override;

    /// For the renderer: copies the viewport of `source`, which must be as large as a face, into
    /// the face. `last` makes the mipmaps, once the six are in.
    void CopyFace(int face, const RenderTarget& source, bool last);

private:
    void Allocate();
    void TearDown() override;

    bool allocated_ = false;
};

}  // namespace engine
