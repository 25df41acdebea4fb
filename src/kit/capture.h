#pragma once

#include "engine/render/camera.h"
#include "engine/render/material.h"

namespace diorama {

namespace CameraExtension {

struct CaptureOptions {
    bool screenSized = false;        ///< Renders at the screen's size rather than the rectangle's.
    bool opaque = false;             ///< Drops the alpha.
    Ref<engine::Material> material;  ///< If given, the render is blitted through it.
};

/// Renders the camera once, off screen, and gives the pixels of `rect` as a readable texture.
Ref<engine::Texture> Capture(const Ref<engine::Camera>& camera, const Rect& rect,
                             const CaptureOptions& options = {});

}  // namespace CameraExtension

namespace TextureExtension {

/// A readable copy of any texture.
Ref<engine::Texture> ToTexture2D(const Ref<engine::Texture>& texture);

}  // namespace TextureExtension
}  // namespace diorama
