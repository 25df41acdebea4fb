/*
 * Builds the mesh of a box with an optional picture: a shadow, then the body, then an outline over
 * it. SpriteImage and RawImage supply the picture through GetPicture, with its area in texels, and
 * the base class fits, slices and paints it. The picture also gives the graphic its content size,
 * so replacing it goes through ChangeLayout as well as marking the mesh dirty.
 */
#include "engine/canvas/image.h"

namespace engine {

REGISTER_TYPE(SpriteImage);
REGISTER_TYPE(RawImage);

namespace {

/// The largest rectangle of the proportions of `shape` in the middle of `room`.
Rect LargestWithin(const Rect& room, const Vector2& shape) {
    // The smaller ratio decides: a 50 by 50 shape in a room of 200 by 100 is scaled by 2 to 100 by
    // 100.
    const Vector2 half = shape * std::min(room.width / shape.x, room.height / shape.y) / 2.0f;
    return Rect::FromMinMax(room.Center() - half, room.Center() + half);
}

}  // namespace

void BoxGraphic::SetNativeSize() {
    if (const Picture picture = GetPicture(); picture.texture) {
        GetRectTransform()->SetSize(picture.area.Size());
    }
}

std::optional<float> BoxGraphic::ContentSize(RectAxis axis) {
    const Picture picture = GetPicture();
    // A picture with borders is meant to stretch between them, so it has no size of its own to
    // report.
    if (!picture.texture || picture.border != Padding()) return std::nullopt;
    return picture.area.Size()[axis];
}

void BoxGraphic::OnPopulateMesh(CanvasMesh& mesh, const Rect& rect) {
    const Picture picture = GetPicture();
    if (needsPicture_ && !picture.texture) return;

    const Color& color = GetColor();
    // The default of 180 degrees gives the axis (0, -1), so the graphic's own colour is at the
    // top.
    const float angle = glm::radians(gradientAngle_);
    BoxPaint body{.box = rect,
                  .radii = radius_,
                  .from = color,
                  .to = gradient_ ? gradient_->WithAlpha(gradient_->a * color.a) : color,
                  .gradientAxis{std::sin(angle), std::cos(angle)},
                  .fill = fill_,
                  .fillAmount = fillAmount_};
    // Must precede the shadow, because Contain shrinks the body's box, which shadow and outline
    // follow.
    if (picture.texture) ApplyPicture(picture, body);

    mesh.AddBox(
        {.box = Rect::FromMinMax(body.box.Min() + shadow_.offset, body.box.Max() + shadow_.offset),
         .radii = glm::max(radius_, shadow_.blur / 2),
         .from = shadow_.color,
         .to = shadow_.color,
         .blur = shadow_.blur});
    mesh.AddBox(body);
    if (outline_.width > 0) {
        body.from = body.to = outline_.color;
        body.stroke = outline_.width;
        body.texture = nullptr;
        mesh.AddBox(body);
    }
}

void BoxGraphic::ApplyPicture(Picture picture, BoxPaint& paint) const {
    if (fit_ == PictureFit::Contain) paint.box = LargestWithin(paint.box, picture.area.Size());
    // Cover crops the picture and leaves the box: of 200 by 100 texels, a square box shows the
    // middle 100 by 100.
    if (fit_ == PictureFit::Cover) picture.area = LargestWithin(picture.area, paint.box.Size());

    const Vector2 texels = picture.texture->Size();
    paint.texture = picture.texture;
    paint.uv = Rect::FromMinMax(picture.area.Min() / texels, picture.area.Max() / texels);

    // In a box too small for them, the borders shrink.
    const Padding& border = picture.border;
    const Vector4 sides(border.left, border.bottom, border.right, border.top);
    // The 0.01 keeps a picture without borders from dividing by zero. Borders of 40 in total
    // across a box of 20 shrink to about half, while `uvSlices` still spans their full texels.
    const Vector2 scale = glm::min(paint.box.Size() / (border.Total() + 0.01f), 1.0f);
    paint.slices = sides * Vector4(scale, scale);
    paint.uvSlices = sides / Vector4(texels, texels);
}

void SpriteImage::SetSprite(const Ref<Sprite>& sprite) {
    // Compared before ChangeLayout, while the field still holds the old sprite.
    if (sprite_ != sprite) SetVerticesDirty();
    ChangeLayout(sprite_, sprite);
}

BoxGraphic::Picture SpriteImage::GetPicture() const {
    return sprite_ ? Picture{sprite_->GetTexture(), sprite_->Area(), sprite_->Border()} : Picture();
}

void RawImage::SetTexture(const Ref<Texture>& texture) {
    if (texture_ != texture) SetVerticesDirty();
    ChangeLayout(texture_, texture);
}

BoxGraphic::Picture RawImage::GetPicture() const {
    if (!texture_) return {};
    // `uvRect_` is in shares of the texture but Picture wants texels: 0 to 0.5 of 256 becomes 0 to
    // 128.
    const Vector2 texels = texture_->Size();
    return {texture_, Rect::FromMinMax(uvRect_.Min() * texels, uvRect_.Max() * texels)};
}

}  // namespace engine
