#pragma once

#include "engine/canvas/graphic.h"
#include "engine/canvas/sprite.h"

namespace engine {

/// How a picture meets a rectangle of other proportions: stretched, shown whole, or cropped.
BOOST_DEFINE_ENUM_CLASS(PictureFit, Stretch, Contain, Cover)

/// A rectangle, with or without a picture, that can be rounded, shaded, outlined, shadowed and
/// partly filled. None of that needs a texture.
class BoxGraphic : public Graphic {
public:
    /// Clockwise from the upper left, or one for all. Each is held to half the shorter side.
    void SetRadius(const Vector4& radius) { ChangeMesh(radius_, radius); }
    void SetRadius(float radius) { SetRadius(Vector4(radius)); }

    /// The colour at the far end; the graphic's own is that at the near end.
    void SetGradient(const std::optional<Color>& color) { ChangeMesh(gradient_, color); }
    void SetOutline(const Outline& outline) { ChangeMesh(outline_, outline); }
    void SetShadow(const Shadow& shadow) { ChangeMesh(shadow_, shadow); }
    void SetFit(PictureFit fit) { ChangeMesh(fit_, fit); }

    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { ChangeMesh(fillAmount_, Clamp01(amount)); }
    void SetFillMethod(FillMethod fill) { ChangeMesh(fill_, fill); }

    /// Makes the rectangle one unit for each texel of the picture, if there is one.
    void SetNativeSize();

    std::optional<float> ContentSize(RectAxis axis) override;

    FIELDS((Graphic), radius_, gradient_, gradientAngle_, outline_, shadow_, fit_, fill_,
           fillAmount_, needsPicture_)

protected:
    struct Picture {
        Ref<Texture> texture;
        Rect area;  ///< In texels.
        Padding border;
    };

    explicit BoxGraphic(bool needsPicture) : needsPicture_(needsPicture) {}

private:
    virtual Picture GetPicture() const = 0;

    void OnPopulateMesh(CanvasMesh& mesh, const Rect& rect) override;
    void ApplyPicture(Picture picture, BoxPaint& paint) const;

    Vector4 radius_;
    std::optional<Color> gradient_;
    float gradientAngle_ = 180;  // Degrees clockwise: 0 runs upward, 90 to the right.
    Outline outline_;
    Shadow shadow_;
    PictureFit fit_ = PictureFit::Stretch;
    FillMethod fill_ = FillMethod::Horizontal;
    float fillAmount_ = 1;
    bool needsPicture_;  // Whether it draws nothing while it has none.
};

/// Shows a sprite, sliced if that has a border; with none, a box in its colour.
class SpriteImage : public BoxGraphic {
public:
    SpriteImage() : BoxGraphic(false) {}

    const Ref<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(const Ref<Sprite>& sprite);

    FIELDS((BoxGraphic), sprite_)

private:
    Picture GetPicture() const override;

    Ref<Sprite> sprite_;
};

/// Shows a texture, such as one that a camera renders to; with none, nothing.
class RawImage : public BoxGraphic {
public:
    RawImage() : BoxGraphic(true) {}

    const Ref<Texture>& GetTexture() const { return texture_; }
    void SetTexture(const Ref<Texture>& texture);

    const Rect& UvRect() const { return uvRect_; }
    void SetUvRect(const Rect& rect) { ChangeMesh(uvRect_, rect); }

    FIELDS((BoxGraphic), texture_, uvRect_)

private:
    Picture GetPicture() const override;

    Ref<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
