#pragma once

#include <cstdint>

#include "engine/render/cubemap.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"

namespace engine {

class DrawList;
class PropertyBlock;

BOOST_DEFINE_ENUM_CLASS(ReflectionProbeMode, OnAwake, ViaScripting)
BOOST_DEFINE_ENUM_CLASS(ReflectionProbeClearFlags, Skybox, SolidColor)

/// Captures the scene around its node into a cube map, which lit materials within its box then
/// reflect: the glossier the surface, the sharper and stronger the reflection. Within the box a
/// reflection is box-projected, so that it lines up with the walls of a room of that size; beyond
/// it, it fades out over `blendDistance`. Where two probes reach, the more important covers the
/// other as far as it reaches, and two of equal importance blend by how far each reaches.
///
/// A capture draws the six faces, each by a camera of its own at the node, before the next frame's
/// cameras: once when the probe is first enabled (`OnAwake`), and whenever RenderProbe asks. It
/// never captures by itself in a frame after that. A camera reflects the two most important
/// probes that it sees; the rest of the scene reflects nothing.
class ReflectionProbe : public Component {
public:
    /// Captures before the next frame's cameras. A resolution out of range is then logged as an
    /// error and keeps what the probe had.
    void RenderProbe();

    /// Whether a capture waits for the next frame.
    bool Pending() const { return asked_ || (fresh_ && mode == ReflectionProbeMode::OnAwake); }

    /// The last capture; empty before the first.
    const Ref<Cubemap>& Texture() const { return texture_; }

    /// In the world: `size` around the node's position plus `center`, on the world's axes.
    Bounds Box() const;

    /// How many captures have been made since the start of this run of the library.
    static std::int64_t CaptureCount();

    int importance = 1;        ///< 0 and up; the higher covers the lower.
    bool hdr = true;           ///< Kept for the presets; captures are 8-bit like every target.
    float blendDistance = 1;   ///< Beyond the box, in world units over which it fades; 0 or more.
    Vector3 size{10, 10, 10};  ///< Of the box, in world units.
    Vector3 center;            ///< Of the box, from the node.
    bool boxProjection = true;
    ReflectionProbeClearFlags clearFlags = ReflectionProbeClearFlags::Skybox;
    Color backgroundColor = Color::FromBytes(250, 238, 226);  ///< For SolidColor, or no sky box.
    /// Pixels along a face's side, 1 up to the device's largest cube map; each face costs a camera
    /// render at this size, and the cube 32 × resolution² bytes with its mipmaps.
    int resolution = 128;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    LayerMask cullingMask = LayerMask::Everything();
    ReflectionProbeMode mode = ReflectionProbeMode::OnAwake;

    FIELDS(importance, hdr, blendDistance, size, center, boxProjection, clearFlags, backgroundColor,
           resolution, nearClipPlane, farClipPlane, cullingMask, mode)

    /// For the pipeline: makes the captures that wait. Without a GL context they go on waiting.
    static void CapturePending();

    /// For the pipeline: gives the camera's shaders the probes that it sees, and the shader
    /// features they need.
    static std::uint32_t Publish(const DrawList& list, PropertyBlock& view);
    /// Lets go of the cube maps that Publish gave.
    static void Release(PropertyBlock& view);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Capture();

    Ref<Cubemap> texture_;
    bool asked_ = false;
    bool fresh_ = true;  ///< Never captured, nor asked to.
};

}  // namespace engine
