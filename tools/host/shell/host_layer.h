#pragma once

#include <memory>
#include <optional>

#include "diorama.h"
#include "host/peer/page_view.h"
#include "host/shell/page_canvas.h"

namespace host {

class Phone;

/// The phone's own part of the screen, painted over the library's frame: the native page on top
/// of the stack, as a plain page or a sheet with its title, what it was opened with, its buttons
/// and a back arrow, and the toast of the moment. While a page shows, touches are its own.
/// It repaints only when what it shows has changed.
class HostLayer {
public:
    /// `font` is the font file of the library's own text. It is read when first needed.
    explicit HostLayer(std::filesystem::path font);
    ~HostLayer();

    /// Brings the picture up to date with the phone, for a screen of that size in pixels.
    void Refresh(Phone& phone, int width, int height);

    /// Whether there is anything to paint over the frame.
    bool Shows() const { return shows_; }
    /// Whether a touch that goes down there, in pixels, is the host's and not the scene's: all are
    /// while a page is on top, and those on a panel along the foot of the scene while one shows.
    bool HoldsTouches(glm::vec2 pixel) const;
    const PageCanvas& Canvas() const { return canvas_; }
    /// Grows each time the picture changes.
    std::uint64_t Version() const { return version_; }

    /// A touch on the page, in pixels. A button acts when the finger that pressed it lifts on it;
    /// "返回", the back arrow, and a touch beside a sheet go back.
    void Touch(Phone& phone, DioramaTouchPhase phase, glm::vec2 pixel);

    /// Text typed into the page's field, and the key that takes back the last character.
    void Type(std::string_view text);
    void Erase();
    bool HasField() const { return view_ && !view_->field.empty(); }

    /// The centre of the drawn button with that label, in pixels; "返回" is the back arrow.
    std::optional<glm::vec2> Find(std::string_view label) const;

    /// The page drawn now, if one is; with its title, lines and buttons as drawn.
    const std::optional<PageView>& View() const { return view_; }
    /// The strips drawn under the top of the scene.
    const std::vector<PageView>& Strips() const { return strips_; }

private:
    struct Button {
        std::string label;
        Box box;
        int choice = -1;  // Of the view; -1 for the back arrow, or for a strip's close button.
        int strip = -1;   // The strip that it is on; -1 for the view.
    };

    void Paint(const std::optional<std::string>& toast);
    void PaintPage();
    void PaintSheet();
    void PaintStrips();
    void PaintToast(const std::string& toast);
    float PaintBack(glm::vec2 at, float unit);
    float PaintButtons(float top, float unit, bool inRow = false);
    float PaintField(float top, float unit);
    /// The view's picture fitted into a box of that height below `top`; returns its bottom.
    float PaintPicture(float top, float height, float unit);
    void Back(Phone& phone);
    const Button* Hit(glm::vec2 pixel) const;
    void Press(Phone& phone, const Button& button);

    std::filesystem::path fontFile_;
    std::unique_ptr<Typeface> font_;
    PageCanvas canvas_;
    std::optional<PageView> view_;
    std::vector<PageView> strips_;
    std::vector<Button> buttons_;
    std::optional<Box> sheet_;
    std::vector<Box> stripBoxes_;
    std::string typed_;
    std::string shownKey_;
    std::string pageKey_;
    std::string pictureSource_;     // What `picture_` was read from.
    std::optional<Image> picture_;  // The view's picture, if it could be read.
    std::optional<int> pressed_;    // The button under the finger that went down, or -2 for none.
    std::uint64_t version_ = 0;
    bool shows_ = false;
};

}  // namespace host
