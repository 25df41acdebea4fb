#pragma once

#include "engine/canvas/image.h"

namespace diorama {

/// A filled rectangle with round corners, made of four discs and two bands. These overlap, so it is
/// for opaque colours; a SpriteImage with a radius suits any.
class RoundCorner final : public engine::Graphic {
public:
    /// From 0 to 1: a share of half the shorter side.
    float Radius() const { return radius_; }
    void SetRadius(float radius) { ChangeMesh(radius_, radius); }

    FIELDS((Graphic), radius_, triangleCount_)

private:
    void OnPopulateMesh(engine::CanvasMesh& mesh, const Rect& rect) override;

    float radius_ = 1;
    int triangleCount_ = 100;  // Of each disc, from 3 to 200.
};

/// Shows the frames of an animation in the image of its node, which is off while there is none.
class UIImageFrameAnim final : public engine::CanvasBehaviour {
public:
    Ref<engine::Sprite> sprite;  ///< The present frame, for the animation to write.

    FIELDS(sprite)

private:
    void Start() override { image_ = GetNode()->GetOrAddComponent<engine::SpriteImage>(); }
    void Update() override;

    Weak<engine::SpriteImage> image_;
};

/// Turns its node clockwise, once a second, whatever the time scale.
class Spinner final : public engine::CanvasBehaviour {
    void Update() override;
};

}  // namespace diorama
