#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "diorama.h"
#include "host/peer/page_view.h"
#include "host/shell/page_canvas.h"

namespace host {

class Phone;

/// Where the library draws its own UI at the moment, in pixels from the top left: what the host's
/// floating parts keep clear of, as a phone's own panels leave the embedded view's controls free.
struct LibraryLayout {
    struct Part {
        std::string name;  ///< The widget's path, or "head of <avatar>".
        Box box;
    };
    std::vector<Part> controls;  ///< Controls, texts and pictures of the library's canvases.
    std::vector<Part> heads;     ///< The avatars' heads, which toasts keep clear of too.
};

/// The phone's own part of the screen, painted over the library's frame: the native page on top
/// of the stack, as a plain page or a sheet with its title, what it was opened with, its buttons
/// and a back arrow; the panels and strips that scenes ask for; the toast of the moment; and the
/// launch picture until the library's first frame. While a page shows, touches are its own.
///
/// The floating parts (strips, panels along the foot that are no input method, and toasts) are
/// placed where the library draws none of its own controls, texts, pictures or heads; the column
/// of a side strip waits folded in a tab until it is tapped. Each part's place, and anything of the
/// library that it still covers where no place was clear, is told by `Placements`.
/// It repaints only when what it shows has changed.
class HostLayer {
public:
    /// Gives the library's layout of now; asked for only while something floats.
    using LayoutSource = std::function<LibraryLayout()>;

    /// Where a floating part stands, and what of the library's it covers: none, unless no place
    /// on the screen was clear of it.
    struct Placement {
        std::string part;  ///< The panel's route, or "toast".
        Box box;
        bool folded = false;  ///< A side strip's column waits in its tab.
        std::vector<std::string> covers;
        /// The centres of its buttons, in pixels, by label.
        std::vector<std::pair<std::string, glm::vec2>> buttons;
    };

    /// `font` is the font file of the library's own text. It is read when first needed.
    explicit HostLayer(std::filesystem::path font);
    ~HostLayer();

    /// Brings the picture up to date with the phone, for a screen of that size in pixels.
    void Refresh(Phone& phone, int width, int height, const LayoutSource& layout = {});

    /// Whether there is anything to paint over the frame.
    bool Shows() const { return shows_; }
    /// Whether a touch that goes down there, in pixels, is the host's and not the scene's: all are
    /// while a page or the launch picture is on top, and those on a panel, strip or tab while one
    /// shows.
    bool HoldsTouches(glm::vec2 pixel) const;
    const PageCanvas& Canvas() const { return canvas_; }
    /// Grows each time the picture changes.
    std::uint64_t Version() const { return version_; }

    /// The launch picture covers everything until it is ended, as a phone's launch screen does.
    void SetLaunching(bool launching) { launching_ = launching; }
    bool Launching() const { return launching_; }

    /// A touch on the page, in pixels. A button acts when the finger that pressed it lifts on it;
    /// "返回", the back arrow, and a touch beside a sheet go back.
    void Touch(Phone& phone, DioramaTouchPhase phase, glm::vec2 pixel);

    /// Text typed into the page's field, and the key that takes back the last character.
    void Type(std::string_view text);
    void Erase();
    bool HasField() const { return view_ && !view_->field.empty(); }

    /// The centre of the drawn button with that label, in pixels; "返回" is the back arrow. A
    /// folded column's tab has the column's title.
    std::optional<glm::vec2> Find(std::string_view label) const;

    /// The page drawn now, if one is; with its title, lines and buttons as drawn.
    const std::optional<PageView>& View() const { return view_; }
    /// Where the page drawn now stands, if it is a sheet or a panel; none for a whole page.
    const std::optional<Box>& Sheet() const { return sheet_; }
    /// The strips drawn under the top of the scene.
    const std::vector<PageView>& Strips() const { return strips_; }
    /// The floating parts as drawn now.
    const std::vector<Placement>& Placements() const { return placements_; }

private:
    struct Button {
        std::string label;
        Box box;
        int choice = -1;  // Of the view; -1 for the back arrow, or for a strip's close button.
        int strip = -1;   // The strip that it is on; -1 for the view.
        bool disabled = false;
    };

    void Paint(const std::optional<std::string>& toast);
    void PaintLaunch();
    void PaintPage();
    void PaintSheet(const Box& panel);
    void PaintPanel(const Box& panel);
    /// Where a panel along the foot stands: across the foot, or where it leaves the library's
    /// controls free.
    Box PlacePanel(float height);
    void PaintStrips();
    void PaintToast(const std::string& toast);
    float PaintBack(glm::vec2 at, float unit);
    float PaintButtons(float left, float width, float top, float unit, bool inRow = false);
    float PaintField(float left, float width, float top, float unit);
    /// The view's picture fitted into a box of that height below `top`; returns its bottom.
    float PaintPicture(float left, float width, float top, float height, float unit);
    /// Of the candidates, the first that meets nothing of the library's or the host's own drawn
    /// so far, the one where the part stood before if that is still clear, or else the one that
    /// meets the least; recorded as the part's placement.
    Box Place(const std::string& part, const std::vector<Box>& candidates, bool withHeads,
              bool folded = false);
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
    std::vector<Box> drawn_;  // What the host has painted so far this time, which others avoid.
    std::string typed_;
    std::string shownKey_;
    std::string pageKey_;
    std::string pictureSource_;     // What `picture_` was read from.
    std::optional<Image> picture_;  // The view's picture, if it could be read.
    std::optional<int> pressed_;    // The button under the finger that went down, or -2 for none.
    LibraryLayout layout_;
    std::string layoutKey_;    // What `layout_` holds, rounded, to tell when it has moved.
    std::string floatingKey_;  // What floated when the layout was last asked for.
    int framesSinceLayout_ = 0;
    std::vector<Placement> placements_;
    std::map<std::string, Box> lastPlaces_;  // Where each part stood, which it keeps while clear.
    std::set<std::string> openColumns_;      // The side strips whose tab was tapped open.
    std::uint64_t version_ = 0;
    bool shows_ = false;
    bool launching_ = false;
};

}  // namespace host
