#pragma once

#include "engine/canvas/graphic.h"
#include "engine/canvas/padding.h"
#include "engine/canvas/text/text_layout.h"

namespace engine {

/// The colour of text and icons that name none.
inline constexpr Color kInkColor = Color::FromBytes(0x5A, 0x46, 0x40);

/// A label, with Chinese, emoji and tags. By default touches pass through it.
class Text : public Graphic {
public:
    Text() : Graphic(kInkColor) { raycastTarget = false; }

    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text);

    const TextFormat& Format() const { return format_; }
    void SetFormat(const TextFormat& format);
    void SetFontSize(float size) { Reformat(&TextFormat::size, size); }
    void SetFontWeight(int weight) { Reformat(&TextFormat::weight, weight); }
    void SetBold(bool bold) { SetFontWeight(bold ? kBoldWeight : kRegularWeight); }
    void SetAlignment(Alignment align) { Reformat(&TextFormat::align, align); }
    void SetRichText(bool rich) { Reformat(&TextFormat::rich, rich); }

    /// With its padding: the width if no line wraps, and the height at its present width.
    float PreferredWidth();
    float PreferredHeight();

    /// The place after the last character, halfway up its line, in the space of its rectangle.
    Vector2 EndOfText();

    std::optional<float> ContentSize(RectAxis axis) override;

    void VisitFields(FieldVisitor& visit) override;

private:
    template <class T>
    void Reformat(T TextFormat::* field, T value) {
        TextFormat format = format_;
        format.*field = value;
        SetFormat(format);
    }

    void Invalidate();
    TextLayout& Layout();
    void OnPopulateMesh(CanvasMesh& mesh, const Rect& rect) override;
    void OnGatherGlyphs(const Rect& rect, AtlasWants& wants) override;

    std::string text_;
    TextFormat format_;
    Padding padding_;
    Outline outline_;
    Shadow shadow_{.offset{0, -2}, .blur = 4};
    TextLayout layout_;
    bool shaped_ = false;
};

/// A vector icon, crisp at any size; text/icon.h says how one is named or drawn. By default touches
/// pass through it.
class Icon : public Graphic {
public:
    Icon() : Graphic(kInkColor) { raycastTarget = false; }

    /// Nothing for no icon. Throws Error if it is neither a name nor a path.
    void SetIcon(const std::string& nameOrPath);

    std::optional<float> ContentSize(RectAxis axis) override {
        return size_ + padding_.Total()[axis];
    }

    FIELDS((Graphic), (icon_, "name"), size_, align_, padding_, shadow_)

private:
    void OnPopulateMesh(CanvasMesh& mesh, const Rect& rect) override;
    void OnGatherGlyphs(const Rect& rect, AtlasWants& wants) override;

    std::string icon_;
    float size_ = 0;  // 0 for as large as fits.
    Alignment align_ = Alignment::Center;
    Padding padding_;
    Shadow shadow_{.offset{0, -2}, .blur = 4};
};

}  // namespace engine
