/*
 * Turns strings and icon names into quads of the glyph atlas on a canvas mesh. Setting a text or
 * format only marks the shaping stale; Layout() shapes again when something next measures,
 * arranges or draws. Mesh building and glyph gathering arrange the same text in the same padded
 * box, so both arrive at the same glyphs.
 */
#include "engine/canvas/text.h"

#include "engine/canvas/text/icon.h"

namespace engine {

REGISTER_TYPE(Text);
REGISTER_TYPE(Icon);

namespace {

GlyphPaint ShadowOf(GlyphPaint paint, const Shadow& shadow) {
    paint.pen += shadow.offset;
    // The alphas multiply, so a shadow fades with its text: 0.5 under a face of 0.5 gives 0.25.
    paint.color = shadow.color.WithAlpha(shadow.color.a * paint.color.a);
    paint.blur = shadow.blur;
    return paint;
}

GlyphPaint OutlineOf(GlyphPaint paint, const Outline& outline) {
    // A width of 0 makes the layer fully transparent; otherwise a face without thickening would
    // get an outline of its own shape.
    paint.color = outline.color.WithAlpha(outline.width > 0 ? outline.color.a * paint.color.a : 0);
    // Added to the face's own thickening, so the outline of bold text still shows beyond the
    // bolder edge.
    paint.thicken += outline.width;
    return paint;
}

}  // namespace

void Text::SetText(std::string_view text) {
    if (text_ == text) return;
    text_ = text;
    Invalidate();
}

void Text::SetFormat(const TextFormat& format) {
    if (std::exchange(format_, format) != format) Invalidate();
}

float Text::PreferredWidth() {
    return Layout().Measure().x + padding_.Total().x;
}

float Text::PreferredHeight() {
    // Wrapping depends on the present width, so the width must be settled before the height is
    // asked for.
    const Rect box = padding_.Inside(GetRectTransform()->GetRect());
    return Layout().Measure(box.width).y + padding_.Total().y;
}

Vector2 Text::EndOfText() {
    // Called for its effect on layout_, from which End() then reads.
    Layout().Arrange(padding_.Inside(GetRectTransform()->GetRect()));
    return layout_.End();
}

std::optional<float> Text::ContentSize(RectAxis axis) {
    return axis == kHorizontal ? PreferredWidth() : PreferredHeight();
}

void Text::VisitFields(FieldVisitor& visit) {
    Graphic::VisitFields(visit);
    format_.VisitFields(visit);
    visit("text", text_);
    visit("padding", padding_);
    visit("outline", outline_);
    visit("shadow", shadow_);
}

void Text::Invalidate() {
    // Shaping waits for the next Layout(), so several setters in a row cost one shaping.
    shaped_ = false;
    SetVerticesDirty();
    GetRectTransform()->MarkLayoutDirty();
}

TextLayout& Text::Layout() {
    if (!std::exchange(shaped_, true)) layout_.Shape(text_, format_, GlyphAtlas::Get().Fonts());
    return layout_;
}

void Text::OnPopulateMesh(CanvasMesh& mesh, const Rect& rect) {
    const auto glyphs = Layout().Arrange(padding_.Inside(rect));
    // Draws the missing glyphs as a batch, on several threads, before GlyphOf below would draw
    // them one by one.
    GlyphAtlas::Get().Prepare(glyphs);

    // Each layer is whole before the next, so that no outline covers a neighbour.
    enum Layer { kShadow, kOutline, kFace };
    for (const Layer layer : {kShadow, kOutline, kFace}) {
        for (const PlacedGlyph& placed : glyphs) {
            const AtlasGlyph& glyph = GlyphAtlas::Get().GlyphOf(placed.font, placed.id);
            // A coloured glyph is a picture and no distance field, so it gets neither shadow nor
            // outline.
            if (glyph.colored && layer != kFace) continue;

            const TextStyle& style = *placed.style;
            const GlyphPaint face{.pen = placed.pen,
                                  .size = style.size,
                                  .color = style.ColorOver(GetColor()),
                                  .thicken = style.Thickening() * style.size,
                                  .slant = style.Slant()};
            mesh.AddGlyph(glyph, layer == kShadow    ? ShadowOf(face, shadow_)
                                 : layer == kOutline ? OutlineOf(face, outline_)
                                                     : face);
        }
    }
}

void Text::OnGatherGlyphs(const Rect& rect, AtlasWants& wants) {
    const auto placed = Layout().Arrange(padding_.Inside(rect));
    wants.glyphs.insert(wants.glyphs.end(), placed.begin(), placed.end());
}

void Icon::SetIcon(const std::string& nameOrPath) {
    // Comes first, so that a bad name throws while the old icon is still in place.
    ValidateIcon(nameOrPath);
    ChangeMesh(icon_, nameOrPath);
}

void Icon::OnPopulateMesh(CanvasMesh& mesh, const Rect& rect) {
    if (icon_.empty()) return;
    const Rect box = padding_.Inside(rect);
    // With no size set, the shorter side decides: a box of 40 by 24 gives 24, and the 16 left over
    // are shared out by the alignment.
    const float size = size_ > 0 ? size_ : std::min(box.width, box.height);
    const GlyphPaint face{.pen = box.Min() + (box.Size() - size) * AnchorOf(align_),
                          .size = size,
                          .color = GetColor()};
    const AtlasGlyph& glyph = GlyphAtlas::Get().IconOf(icon_);
    mesh.AddGlyph(glyph, ShadowOf(face, shadow_));
    mesh.AddGlyph(glyph, face);
}

void Icon::OnGatherGlyphs(const Rect& /*rect*/, AtlasWants& wants) {
    if (!icon_.empty()) wants.icons.push_back(icon_);
}

}  // namespace engine
