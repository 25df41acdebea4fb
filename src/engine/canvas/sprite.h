#pragma once

#include "engine/canvas/padding.h"
#include "engine/render/texture.h"

namespace engine {

/// A part of a texture, for an image to show. Any picture file can be loaded as one.
class Sprite final : public EngineObject {
public:
    Sprite() = default;
    explicit Sprite(Ref<Texture> texture, std::optional<Rect> area = {}, Padding border = {})
        : texture_(std::move(texture)), area_(area), border_(border) {}

    const Ref<Texture>& GetTexture() const { return texture_; }

    /// In texels, from the lower left. By default it is all of the texture.
    Rect Area() const;

    /// The texels along each edge that keep their size when the sprite is stretched.
    const Padding& Border() const { return border_; }

    FIELDS(texture_, area_, border_)

private:
    Ref<Texture> texture_;
    std::optional<Rect> area_;
    Padding border_;
};

}  // namespace engine
