#include "host/shell/host_layer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/peer/phone.h"

namespace host {
namespace {

/// The screen is laid out in units of its width over 750, as the library's panels are.
constexpr float kUnitsAcross = 750;

constexpr Colour kPaper = 0xF6F2EEFF;
constexpr Colour kCard = 0xFFFFFFFF;
constexpr Colour kHairline = 0xE8E2DCFF;
constexpr Colour kInk = 0x2B2622FF;
constexpr Colour kFaint = 0x9A9088FF;
constexpr Colour kTrouble = 0xD2483EFF;
constexpr Colour kButton = 0xFF7B67FF;
constexpr Colour kOnButton = 0xFFFFFFFF;
/// A button that takes nothing now, such as "发送" over an empty field.
constexpr Colour kDisabledButton = 0xE4DFDAFF;
constexpr Colour kOnDisabledButton = 0xA8A09AFF;
constexpr Colour kDim = 0x00000059;
constexpr Colour kToast = 0x1E1A17D0;

/// Where the strips stand, in screen heights from the top: the bars across the top in the phone's
/// status area, above the scenes' own top bars, and the columns at the side below their back
/// buttons.
constexpr float kBarTop = 0.006F;
constexpr float kColumnTop = 0.2F;
/// How many choices an open side strip shows; the rest wait for a wider screen.
constexpr std::size_t kMostColumnChoices = 3;
constexpr Colour kStrip = 0xFFFFFFE6;
constexpr char kClose[] = "收起";

/// Where the toast stands first: its middle, in screen heights from the top. The middle of the
/// screen is clear of the titles of pages, which are at the top, and of the home's, which is low.
constexpr float kToastMiddle = 0.45F;
/// The highest and lowest that it stands where the middle is taken: below the scenes' own titles
/// and top bars, and above their buttons along the foot.
constexpr float kToastHighest = 0.14F;
constexpr float kToastLowest = 0.86F;
/// How far apart the places are that a floating part tries, in units.
constexpr float kPlaceStep = 16;
/// The lowest that a side strip's tab stands, in screen heights from the top.
constexpr float kTabLowest = 0.8F;
/// The highest that a panel along the foot rises to leave the library's controls free, in screen
/// heights from the top; and the narrower widths it tries, in screen widths.
constexpr float kPanelHighest = 0.3F;
constexpr float kPanelWidths[] = {1.0F, 0.74F, 0.62F};
/// A widget of the library larger than this share of the screen is a backdrop or a veil, over
/// which the host's parts may stand.
constexpr float kBackdropShare = 0.3F;
/// A compact panel's header and each of its lines, in units.
constexpr float kPanelHeader = 100;
constexpr float kPanelLine = 40;
/// While something floats, the library's layout is asked for again this often, in frames.
constexpr int kLayoutFrames = 10;

constexpr char kBack[] = "返回";

/// How tall a page's picture stands, in units.
constexpr float kPictureHeight = 420;

/// What a finger that went down beside a sheet holds.
constexpr int kBeside = -2;
/// The choice of a side strip's tab, or of its open column's title, which folds it again.
constexpr int kToggleColumn = -3;

/// How much two boxes overlap, in square pixels; a pixel's touch along an edge is none.
float Overlap(const Box& a, const Box& b) {
    const float across = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const float down = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return across > 1 && down > 1 ? across * down : 0;
}

/// The library's layout, rounded to whole pixels, to tell whether it has moved.
std::string LayoutKey(const LibraryLayout& layout) {
    std::string key;
    for (const auto* parts : {&layout.controls, &layout.heads}) {
        for (const LibraryLayout::Part& part : *parts) {
            key += fmt::format("{:.0f},{:.0f},{:.0f},{:.0f};", part.box.left, part.box.top,
                               part.box.width, part.box.height);
        }
        key += '|';
    }
    return key;
}

/// A button as the host draws it. Where a choice among several is marked, the marked one is full
/// and ticked, and the others are outlined, so that neither reads as disabled.
void PaintChoice(PageCanvas& canvas, Typeface& font, const Box& box, const std::string& label,
                 int size, float unit, bool current, bool picking, bool disabled) {
    const float round = box.height / 2;
    const bool outlined = picking && !current && !disabled;
    canvas.Fill(box, disabled ? kDisabledButton : kButton, round);
    if (outlined) {
        const float line = 3 * unit;
        canvas.Fill({box.left + line, box.top + line, box.width - 2 * line, box.height - 2 * line},
                    kCard, round - line);
    }
    const float tick = picking && current ? 34 * unit : 0;
    const std::string shown = font.Fit(label, size, box.width - 40 * unit - tick);
    const float left = box.left + (box.width - font.Measure(shown, size) + tick) / 2;
    const float baseline = box.top + box.height / 2 + static_cast<float>(size) * 0.36F;
    if (tick > 0) {
        const glm::vec2 at(left - tick, box.top + box.height / 2 + 2 * unit);
        canvas.Stroke(at, at + glm::vec2(8 * unit, 8 * unit), 4 * unit, kOnButton);
        canvas.Stroke(at + glm::vec2(8 * unit, 8 * unit), at + glm::vec2(24 * unit, -10 * unit),
                      4 * unit, kOnButton);
    }
    font.Draw(canvas, shown, size, {left, baseline},
              disabled   ? kOnDisabledButton
              : outlined ? kButton
                         : kOnButton);
}

}  // namespace

HostLayer::HostLayer(std::filesystem::path font) : fontFile_(std::move(font)) {}

HostLayer::~HostLayer() = default;

void HostLayer::Refresh(Phone& phone, int width, int height, const LayoutSource& layout) {
    view_ = TopPageView(phone);
    strips_ = ShownStrips(phone);
    const std::string picture = view_ ? view_->picture : std::string();
    if (picture != pictureSource_) {
        pictureSource_ = picture;
        const auto bytes = PictureBytes(phone, picture);
        picture_ = bytes ? Image::Decode(*bytes) : std::nullopt;
    }
    if (view_ && !picture.empty() && !picture_) view_->lines.push_back("图片打不开");
    const std::optional<std::string> toast = phone.toasts.Shown(phone.Time());

    const auto& pages = phone.pages.Pages();
    std::string pageKey;
    if (view_ && view_->passThrough) {
        pageKey = "panel " + view_->route;
    } else if (view_) {
        pageKey = fmt::format("{} {} {}", pages.size(), view_->route, Dump(pages.back().params));
    }
    if (pageKey != pageKey_) {
        pageKey_ = pageKey;
        typed_ = view_ ? view_->typed : std::string();
        pressed_.reset();
    }
    // A column tapped open stays open while its strip shows, and comes back folded.
    std::erase_if(openColumns_, [&](const std::string& route) {
        return std::ranges::none_of(strips_, [&](const PageView& s) { return s.route == route; });
    });

    // What floats over the scene has to know where the library draws, which moves with it.
    std::string floating;
    if (view_ && view_->passThrough && !view_->input) floating += view_->route + '\n';
    for (const PageView& strip : strips_) floating += strip.route + '\n';
    if (toast) floating += *toast;
    if (!floating.empty() && layout &&
        (floating != floatingKey_ || ++framesSinceLayout_ >= kLayoutFrames)) {
        layout_ = layout();
        layoutKey_ = LayoutKey(layout_);
        framesSinceLayout_ = 0;
    }
    floatingKey_ = floating;

    std::string key = fmt::format("{}x{}\n{}\n{}\n{}\n{}", width, height, launching_, pageKey,
                                  typed_, pictureSource_);
    if (view_) {
        key +=
            fmt::format("\n{}\n{}\n{}", view_->title, fmt::join(view_->lines, "\n"), view_->result);
        for (const PageChoice& choice : view_->choices) {
            key += '\n' + choice.label + (choice.current ? "*" : "");
        }
    }
    for (const PageView& strip : strips_) {
        key += fmt::format("\n{} {} {} {}", strip.route, openColumns_.contains(strip.route),
                           strip.title, fmt::join(strip.lines, " "));
        for (const PageChoice& choice : strip.choices) {
            key += ' ' + choice.label + (choice.current ? "*" : "");
        }
    }
    key += "\n" + toast.value_or("");
    if (!floating.empty()) key += "\n" + layoutKey_;
    if (key == shownKey_) return;
    shownKey_ = std::move(key);

    shows_ = launching_ || view_ || !strips_.empty() || toast;
    if (canvas_.Width() != width || canvas_.Height() != height) canvas_ = PageCanvas(width, height);
    buttons_.clear();
    sheet_.reset();
    stripBoxes_.clear();
    drawn_.clear();
    placements_.clear();
    canvas_.Clear();
    if (shows_) Paint(toast);
    ++version_;
}

void HostLayer::Paint(const std::optional<std::string>& toast) {
    if (!font_) font_ = std::make_unique<Typeface>(fontFile_);
    if (launching_) return PaintLaunch();
    if (view_ && !view_->sheet) PaintPage();
    const float width = static_cast<float>(canvas_.Width());
    const float height = static_cast<float>(canvas_.Height());
    const float u = width / kUnitsAcross;
    const float lines = view_ ? static_cast<float>(view_->lines.size()) : 0;
    if (view_ && view_->passThrough && !view_->input) {
        const float tall = kPanelHeader * u + lines * kPanelLine * u +
                           (view_->choices.size() > 1 ? 112 : 0) * u + 20 * u;
        PaintPanel(PlacePanel(tall));
    } else if (view_ && view_->sheet) {
        const float tall =
            170 * u + lines * 46 * u + (picture_ ? kPictureHeight * u + 30 * u : 0) +
            (view_->field.empty() ? 0 : 126 * u) +
            static_cast<float>(view_->passThrough ? std::min<std::size_t>(view_->choices.size(), 1)
                                                  : view_->choices.size()) *
                120 * u +
            40 * u;
        PaintSheet({0, height - tall, width, tall});
    }
    PaintStrips();
    if (toast) PaintToast(*toast);
    // Each part's buttons, where a walk over the window finds them.
    for (Placement& placement : placements_) {
        for (const Button& button : buttons_) {
            if (Overlap(button.box, placement.box) > 0)
                placement.buttons.emplace_back(button.label, button.box.Centre());
        }
    }
}

// The host's own launch screen, as a phone shows one until the app's first view is up: a warm
// paper with a little house, the app's name and a line that it is on its way.
void HostLayer::PaintLaunch() {
    const float width = static_cast<float>(canvas_.Width());
    const float height = static_cast<float>(canvas_.Height());
    const float u = width / kUnitsAcross;
    canvas_.Fill({0, 0, width, height}, kPaper);
    const glm::vec2 centre(width / 2, height * 0.42F);
    const float tile = 200 * u;
    canvas_.Fill({centre.x - tile / 2, centre.y - tile / 2, tile, tile}, kButton, 52 * u);
    // The house: a roof of two strokes over a rounded body with its door.
    const glm::vec2 roof = centre + glm::vec2(0, -52 * u);
    canvas_.Stroke(roof, roof + glm::vec2(-64 * u, 50 * u), 16 * u, kOnButton);
    canvas_.Stroke(roof, roof + glm::vec2(64 * u, 50 * u), 16 * u, kOnButton);
    canvas_.Fill({centre.x - 44 * u, centre.y - 6 * u, 88 * u, 70 * u}, kOnButton, 12 * u);
    canvas_.Fill({centre.x - 14 * u, centre.y + 24 * u, 28 * u, 40 * u}, kButton, 8 * u);
    Typeface& font = *font_;
    const auto centred = [&](std::string_view text, int size, float baseline, Colour colour) {
        font.Draw(canvas_, text, size, {(width - font.Measure(text, size)) / 2, baseline}, colour);
    };
    centred("Diorama", static_cast<int>(52 * u), centre.y + tile / 2 + 96 * u, kInk);
    centred("小屋正在打开…", static_cast<int>(28 * u), centre.y + tile / 2 + 156 * u, kFaint);
}

void HostLayer::PaintPage() {
    const float width = static_cast<float>(canvas_.Width());
    const float height = static_cast<float>(canvas_.Height());
    const float u = width / kUnitsAcross;
    Typeface& font = *font_;
    canvas_.Fill({0, 0, width, height}, kPaper);
    canvas_.Fill({0, 0, width, 176 * u}, kCard);
    canvas_.Fill({0, 176 * u, width, 2 * u}, kHairline);

    const float titleRoom = width - PaintBack({36 * u, 120 * u}, u) * 2;
    const int titleSize = static_cast<int>(36 * u);
    const std::string title = font.Fit(view_->title, titleSize, titleRoom);
    font.Draw(canvas_, title, titleSize, {(width - font.Measure(title, titleSize)) / 2, 132 * u},
              kInk);

    const int small = static_cast<int>(24 * u);
    const std::string tag = (view_->error ? "出错了 · " : "手机页面 · ") + view_->route;
    font.Draw(canvas_, font.Fit(tag, small, width - 80 * u), small, {40 * u, 236 * u}, kFaint);

    // What the page was opened with, as many lines as leave room for its field and buttons.
    const float below = (view_->field.empty() ? 0 : 136) * u + view_->choices.size() * 120 * u +
                        (view_->result.empty() ? 0 : 64) * u;
    const float lineHeight = 54 * u;
    const int lineSize = static_cast<int>(30 * u);
    const auto room =
        static_cast<std::size_t>(std::max(0.0F, (height - 300 * u - 80 * u - below) / lineHeight));
    const std::size_t lines = std::min(view_->lines.size(), room);
    float top = 268 * u;
    if (lines > 0) {
        canvas_.Fill({30 * u, top, width - 60 * u, 40 * u + lines * lineHeight}, kCard, 24 * u);
        for (std::size_t i = 0; i < lines; ++i) {
            const std::string line = font.Fit(view_->lines[i], lineSize, width - 120 * u);
            const Colour colour = view_->error && i == 0 ? kTrouble : kInk;
            font.Draw(canvas_, line, lineSize, {60 * u, top + 20 * u + (i + 0.72F) * lineHeight},
                      colour);
        }
        top += 40 * u + lines * lineHeight;
    }
    if (picture_) top = PaintPicture(0, width, top + 40 * u, kPictureHeight * u, u);

    if (!view_->field.empty()) top = PaintField(0, width, top + 40 * u, u);
    PaintButtons(0, width, top + 40 * u, u);
}

float HostLayer::PaintField(float left, float width, float top, float u) {
    const int size = static_cast<int>(30 * u);
    const Box field{left + 30 * u, top, width - 60 * u, 96 * u};
    canvas_.Fill(field, view_->passThrough ? kPaper : kCard, 20 * u);
    drawn_.push_back(field);
    const bool empty = typed_.empty();
    const std::string shown = font_->Fit(empty ? view_->field : typed_, size, field.width - 90 * u);
    const glm::vec2 origin(field.left + 30 * u, field.top + 60 * u);
    font_->Draw(canvas_, shown, size, origin, empty ? kFaint : kInk);
    const float caret = empty ? 0 : font_->Measure(shown, size);
    canvas_.Stroke(origin + glm::vec2(caret + 4 * u, -30 * u),
                   origin + glm::vec2(caret + 4 * u, 8 * u), 3 * u, kButton);
    return top + 96 * u;
}

Box HostLayer::PlacePanel(float tall) {
    const float width = static_cast<float>(canvas_.Width());
    const float height = static_cast<float>(canvas_.Height());
    const float u = width / kUnitsAcross;
    const float margin = 16 * u;
    // The lowest place first, and of those the widest: across the foot, then narrower ones beside
    // the library's buttons, then higher up.
    std::vector<Box> candidates;
    for (float bottom = height - margin;
         bottom == height - margin || bottom - tall >= height * kPanelHighest;
         bottom -= kPlaceStep * u) {
        for (const float share : kPanelWidths) {
            const float across = share == 1 ? width - 2 * margin : width * share;
            candidates.push_back({margin, bottom - tall, across, tall});
            if (share < 1)
                candidates.push_back({width - margin - across, bottom - tall, across, tall});
        }
    }
    return Place(view_->route, candidates, /*withHeads=*/false);
}

// A panel that a scene asked for is a compact card: the back arrow and the title, with its one
// button beside them, then its lines, then its buttons in a row if it has several.
void HostLayer::PaintPanel(const Box& panel) {
    const float u = static_cast<float>(canvas_.Width()) / kUnitsAcross;
    Typeface& font = *font_;
    sheet_ = panel;
    canvas_.Fill(panel, kCard, 28 * u);
    drawn_.push_back(panel);
    const float header = panel.top + kPanelHeader * u / 2 + 6 * u;
    const float backRight = PaintBack({panel.left + 36 * u, header}, u);
    const int size = static_cast<int>(30 * u);
    const int small = static_cast<int>(24 * u);
    const bool oneButton = view_->choices.size() == 1;
    float right = panel.left + panel.width - 20 * u;
    if (oneButton) {
        const PageChoice& choice = view_->choices.front();
        const float across = std::min(font.Measure(choice.label, size) + 64 * u, panel.width / 2);
        const Box box{right - across, header - 34 * u, across, 68 * u};
        PaintChoice(canvas_, font, box, choice.label, size, u, choice.current, false, false);
        buttons_.push_back({choice.label, box, 0});
        right = box.left - 16 * u;
    }
    font.Draw(canvas_, font.Fit(view_->title, size, right - backRight), size,
              {backRight, header + 11 * u}, kInk);
    float top = panel.top + kPanelHeader * u;
    for (const std::string& line : view_->lines) {
        font.Draw(canvas_, font.Fit(line, small, panel.width - 80 * u), small,
                  {panel.left + 40 * u, top + 26 * u}, kFaint);
        top += kPanelLine * u;
    }
    if (!oneButton && !view_->choices.empty()) {
        PaintButtons(panel.left, panel.width, top + 8 * u, u, /*inRow=*/true);
    }
}

void HostLayer::PaintSheet(const Box& panel) {
    const float width = static_cast<float>(canvas_.Width());
    const float height = static_cast<float>(canvas_.Height());
    const float u = width / kUnitsAcross;
    Typeface& font = *font_;
    // A panel along the foot of a live scene leaves it undimmed, and has its buttons in a row.
    const bool bar = view_->passThrough;
    const float lineHeight = 46 * u;
    sheet_ = panel;
    if (!bar) canvas_.Fill({0, 0, width, height}, kDim);
    const bool atFoot = panel.top + panel.height >= height - 1;
    canvas_.Fill(panel, kCard, 32 * u, /*squareBottom=*/atFoot);
    drawn_.push_back(panel);

    // The title in the middle of the panel, or after the back arrow where the panel is narrow.
    const float backRight = PaintBack({panel.left + 36 * u, panel.top + 68 * u}, u);
    const int titleSize = static_cast<int>(34 * u);
    const float centredRoom = panel.width - (backRight - panel.left) * 2;
    const float afterBack = panel.left + panel.width - 30 * u - backRight;
    const bool centred = font.Measure(view_->title, titleSize) <= centredRoom;
    const std::string title = font.Fit(view_->title, titleSize, centred ? centredRoom : afterBack);
    const float titleLeft =
        centred ? panel.left + (panel.width - font.Measure(title, titleSize)) / 2 : backRight;
    font.Draw(canvas_, title, titleSize, {titleLeft, panel.top + 80 * u}, kInk);

    const int small = static_cast<int>(24 * u);
    const float textLeft = panel.left + 40 * u;
    const float textRoom = panel.width - 80 * u;
    float top = panel.top + 140 * u;
    font.Draw(canvas_, font.Fit("手机页面 · " + view_->route, small, textRoom), small,
              {textLeft, top}, kFaint);
    for (const std::string& line : view_->lines) {
        top += lineHeight;
        font.Draw(canvas_, font.Fit(line, small, textRoom), small, {textLeft, top}, kFaint);
    }
    if (picture_) {
        top = PaintPicture(panel.left, panel.width, top + 30 * u, kPictureHeight * u, u);
    }
    if (!view_->field.empty()) top = PaintField(panel.left, panel.width, top + 30 * u, u);
    PaintButtons(panel.left, panel.width, top + 30 * u, u, bar);
}

float HostLayer::PaintPicture(float left, float width, float top, float height, float u) {
    const float aspect = static_cast<float>(picture_->width) / static_cast<float>(picture_->height);
    const float across = std::min(height * aspect, width - 80 * u);
    const float tall = across / aspect;
    const float from = left + (width - across) / 2;
    const Box frame{from - 6 * u, top - 6 * u, across + 12 * u, tall + 12 * u};
    canvas_.Fill(frame, kHairline, 16 * u);
    canvas_.Paste(*picture_, {from, top, across, tall});
    return top + height;
}

// Returns how far the back arrow reaches from the left edge.
float HostLayer::PaintBack(glm::vec2 at, float unit) {
    const float arm = 16 * unit;
    canvas_.Stroke(at + glm::vec2(arm, -arm * 1.2F), at, 5 * unit, kInk);
    canvas_.Stroke(at, at + glm::vec2(arm, arm * 1.2F), 5 * unit, kInk);
    const int size = static_cast<int>(30 * unit);
    const glm::vec2 label = at + glm::vec2(34 * unit, 11 * unit);
    font_->Draw(canvas_, kBack, size, label, kInk);
    const float right = label.x + font_->Measure(kBack, size) + 30 * unit;
    const float left = at.x - 36 * unit;
    buttons_.push_back({kBack, {left, at.y - 56 * unit, right - left, 112 * unit}});
    return right;
}

float HostLayer::PaintButtons(float left, float width, float top, float unit, bool inRow) {
    const int size = static_cast<int>(32 * unit);
    const std::size_t count = view_->choices.size();
    const float gap = 20 * unit;
    const float across = inRow && count > 0
                             ? (width - 60 * unit - gap * static_cast<float>(count - 1)) / count
                             : width - 60 * unit;
    const bool picking = std::ranges::any_of(view_->choices, &PageChoice::current);
    for (std::size_t i = 0; i < count; ++i) {
        const PageChoice& choice = view_->choices[i];
        const float from = left + 30 * unit + (inRow ? static_cast<float>(i) * (across + gap) : 0);
        const Box box{from, top, across, 96 * unit};
        const bool disabled = choice.needsText && !HoldsText(typed_);
        PaintChoice(canvas_, *font_, box, choice.label, size, unit, choice.current, picking,
                    disabled);
        buttons_.push_back({choice.label, box, static_cast<int>(i), -1, disabled});
        drawn_.push_back(box);
        if (inRow) continue;
        top += 120 * unit;
        // What the first button found stands under it, above the buttons of what it found.
        if (i == 0 && !view_->result.empty()) {
            const int resultSize = static_cast<int>(28 * unit);
            font_->Draw(canvas_, font_->Fit(view_->result, resultSize, width - 80 * unit),
                        resultSize, {left + 40 * unit, top + 22 * unit}, kFaint);
            top += 64 * unit;
        }
    }
    return top;
}

// A strip across the top is a thin bar in the phone's status area: its title and first line, and
// its close button at the right. A strip at the side waits as a tab at the edge, with its title and
// how many it holds; a tap on the tab opens it as a column: its title, which folds it again, its
// first line, a button each choice that fits, and the close button. Each stands where the library
// draws nothing of its own.
void HostLayer::PaintStrips() {
    const float width = static_cast<float>(canvas_.Width());
    const float height = static_cast<float>(canvas_.Height());
    const float u = width / kUnitsAcross;
    const int small = static_cast<int>(22 * u);
    const int size = static_cast<int>(26 * u);
    const auto button = [&](const Box& box, const std::string& label, int choice, int strip,
                            bool current, bool picking) {
        PaintChoice(canvas_, *font_, box, label, size, u, current, picking, false);
        buttons_.push_back({label, box, choice, strip});
    };
    // Places from `top` down to `lowest`, in steps, at each left edge given.
    const auto downwards = [&](float top, float lowest, std::initializer_list<float> lefts,
                               float across, float tall) {
        std::vector<Box> candidates;
        for (const float left : lefts) {
            for (float y = top; y == top || y + tall <= lowest; y += kPlaceStep * u) {
                candidates.push_back({left, y, across, tall});
            }
        }
        return candidates;
    };
    for (std::size_t s = 0; s < strips_.size(); ++s) {
        const PageView& strip = strips_[s];
        const int index = static_cast<int>(s);
        const std::string line = strip.lines.empty() ? std::string() : strip.lines.front();
        const bool picking = std::ranges::any_of(strip.choices, &PageChoice::current);
        if (!strip.side) {
            const Box bar = Place(strip.route,
                                  downwards(height * kBarTop, height * kPanelHighest, {30 * u},
                                            width - 60 * u, 60 * u),
                                  /*withHeads=*/false);
            stripBoxes_.push_back(bar);
            canvas_.Fill(bar, kStrip, 30 * u);
            // From the right: the close button, then the strip's buttons that fit.
            float right = bar.left + bar.width - 8 * u;
            const auto barButton = [&](const std::string& label, int choice, bool current) {
                const float across = std::max(104 * u, font_->Measure(label, size) + 44 * u);
                button({right - across, bar.top + 8 * u, across, 44 * u}, label, choice, index,
                       current, picking);
                right -= across + 12 * u;
            };
            barButton(kClose, -1, false);
            for (std::size_t i = strip.choices.size(); i-- > 0 && right > width / 2;) {
                barButton(strip.choices[i].label, static_cast<int>(i), strip.choices[i].current);
            }
            const std::string title = font_->Fit(strip.title, small, (right - bar.left) / 2);
            font_->Draw(canvas_, title, small, {bar.left + 28 * u, bar.top + 38 * u}, kFaint);
            const float left = bar.left + 28 * u + font_->Measure(title, small) + 16 * u;
            font_->Draw(canvas_, font_->Fit(line, size, right - left - 8 * u), size,
                        {left, bar.top + 40 * u}, kInk);
            continue;
        }
        if (!openColumns_.contains(strip.route)) {
            const std::string count = std::to_string(strip.choices.size());
            const float titleWidth = font_->Measure(strip.title, size);
            const float across = titleWidth + font_->Measure(count, size) + 72 * u;
            const float tall = 64 * u;
            const Box tab = Place(strip.route,
                                  downwards(height * kColumnTop, height * kTabLowest,
                                            {12 * u, width - 12 * u - across}, across, tall),
                                  /*withHeads=*/false, /*folded=*/true);
            stripBoxes_.push_back(tab);
            canvas_.Fill(tab, kStrip, tall / 2);
            const float baseline = tab.top + tall / 2 + 9 * u;
            font_->Draw(canvas_, strip.title, size, {tab.left + 24 * u, baseline}, kInk);
            const Box badge{tab.left + 36 * u + titleWidth, tab.top + 14 * u,
                            font_->Measure(count, size) + 24 * u, 36 * u};
            canvas_.Fill(badge, kButton, badge.height / 2);
            font_->Draw(canvas_, count, size, {badge.left + 12 * u, baseline}, kOnButton);
            buttons_.push_back({strip.title, tab, kToggleColumn, index});
            continue;
        }
        // Open, it is a row across the screen, where rows fit between the scene's controls: its
        // title, which folds it again, a button each choice that fits, and the close button.
        const float tall = 84 * u;
        const float margin = 16 * u;
        std::vector<Box> candidates;
        for (float bottom = height - margin; bottom - tall >= height * kColumnTop;
             bottom -= kPlaceStep * u) {
            candidates.push_back({margin, bottom - tall, width - 2 * margin, tall});
        }
        const Box row = Place(strip.route, candidates, /*withHeads=*/false);
        stripBoxes_.push_back(row);
        canvas_.Fill(row, kStrip, tall / 2);
        const float titleWidth = font_->Measure(strip.title, small);
        font_->Draw(canvas_, strip.title, small, {row.left + 28 * u, row.top + tall / 2 + 8 * u},
                    kFaint);
        buttons_.push_back(
            {strip.title, {row.left, row.top, titleWidth + 44 * u, tall}, kToggleColumn, index});
        const float buttonTop = row.top + 12 * u;
        const float closeWidth = std::max(104 * u, font_->Measure(kClose, size) + 44 * u);
        float left = row.left + titleWidth + 44 * u;
        const float last = row.left + row.width - 12 * u - closeWidth - 12 * u;
        for (std::size_t i = 0; i < std::min(strip.choices.size(), kMostColumnChoices); ++i) {
            const float across =
                std::max(104 * u, font_->Measure(strip.choices[i].label, size) + 44 * u);
            if (left + across > last) break;
            button({left, buttonTop, across, 60 * u}, strip.choices[i].label, static_cast<int>(i),
                   index, strip.choices[i].current, picking);
            left += across + 12 * u;
        }
        button({row.left + row.width - 12 * u - closeWidth, buttonTop, closeWidth, 60 * u}, kClose,
               -1, index, false, false);
    }
}

void HostLayer::PaintToast(const std::string& toast) {
    const float width = static_cast<float>(canvas_.Width());
    const float height = static_cast<float>(canvas_.Height());
    const float u = width / kUnitsAcross;
    const int size = static_cast<int>(28 * u);
    const std::string text = font_->Fit(toast, size, 620 * u);
    const float across = font_->Measure(text, size) + 64 * u;
    const float tall = 72 * u;
    // From the middle outwards, one step up and one down in turn; over a sheet that reaches above
    // the middle, upwards from above its title.
    float middle = height * kToastMiddle;
    float lowest = height * kToastLowest;
    if (sheet_ && !view_->passThrough) {
        lowest = std::max(height * kToastHighest, sheet_->top - 80 * u);
        middle = std::min(middle, lowest);
    }
    std::vector<Box> candidates;
    const float step = kPlaceStep * u;
    for (int k = 0;; ++k) {
        const float up = middle - static_cast<float>(k) * step;
        const float down = middle + static_cast<float>(k) * step;
        const bool upFits = up >= height * kToastHighest;
        const bool downFits = k > 0 && down <= lowest;
        if (!upFits && !downFits && k > 0) break;
        if (upFits || k == 0)
            candidates.push_back({(width - across) / 2, up - tall / 2, across, tall});
        if (downFits) candidates.push_back({(width - across) / 2, down - tall / 2, across, tall});
    }
    // The page's own buttons are kept clear too: a toast is never printed on one.
    for (const Button& button : buttons_) drawn_.push_back(button.box);
    const Box box = Place("toast", candidates, /*withHeads=*/true);
    canvas_.Fill(box, kToast, 36 * u);
    font_->Draw(canvas_, text, size, {box.left + 32 * u, box.top + 46 * u}, kOnButton);
}

Box HostLayer::Place(const std::string& part, const std::vector<Box>& candidates, bool withHeads,
                     bool folded) {
    // The library's UI counts while the scene shows; a page of the stack on top hides it.
    std::vector<const LibraryLayout::Part*> theirs;
    const float screen = static_cast<float>(canvas_.Width()) * static_cast<float>(canvas_.Height());
    if (!view_ || view_->passThrough) {
        for (const LibraryLayout::Part& each : layout_.controls) {
            if (each.box.width * each.box.height <= screen * kBackdropShare)
                theirs.push_back(&each);
        }
        if (withHeads) {
            for (const LibraryLayout::Part& each : layout_.heads) theirs.push_back(&each);
        }
    }
    const auto meets = [&](const Box& box) {
        float area = 0;
        for (const Box& mine : drawn_) area += Overlap(box, mine);
        for (const LibraryLayout::Part* each : theirs) area += Overlap(box, each->box);
        return area;
    };
    const std::string key = part + (folded ? " folded" : "");
    const auto same = [](const Box& a, const Box& b) {
        return std::abs(a.left - b.left) < 0.5F && std::abs(a.top - b.top) < 0.5F &&
               std::abs(a.width - b.width) < 0.5F && std::abs(a.height - b.height) < 0.5F;
    };
    // Where it stood before, while that is still clear, so that it does not hop as the scene
    // moves; else the first clear place, or the one that meets the least.
    std::optional<Box> chosen;
    if (const auto before = lastPlaces_.find(key);
        before != lastPlaces_.end() && meets(before->second) == 0 &&
        std::ranges::any_of(candidates, [&](const Box& b) { return same(b, before->second); })) {
        chosen = before->second;
    }
    float least = std::numeric_limits<float>::max();
    for (const Box& candidate : candidates) {
        if (chosen && meets(*chosen) == 0) break;
        if (const float area = meets(candidate); area < least) {
            least = area;
            chosen = candidate;
        }
    }
    Placement placement{.part = part, .box = chosen.value_or(Box{}), .folded = folded};
    for (const LibraryLayout::Part* each : theirs) {
        if (Overlap(placement.box, each->box) > 0) placement.covers.push_back(each->name);
    }
    lastPlaces_[key] = placement.box;
    drawn_.push_back(placement.box);
    placements_.push_back(std::move(placement));
    return placements_.back().box;
}

const HostLayer::Button* HostLayer::Hit(glm::vec2 pixel) const {
    const auto found = std::find_if(buttons_.begin(), buttons_.end(), [&](const Button& button) {
        return button.box.Contains(pixel);
    });
    return found == buttons_.end() ? nullptr : &*found;
}

bool HostLayer::HoldsTouches(glm::vec2 pixel) const {
    if (launching_) return true;
    const auto on = [&](const Box& box) { return box.Contains(pixel); };
    if (std::any_of(stripBoxes_.begin(), stripBoxes_.end(), on)) return true;
    return view_ && (!view_->passThrough || (sheet_ && on(*sheet_)));
}

void HostLayer::Touch(Phone& phone, DioramaTouchPhase phase, glm::vec2 pixel) {
    if (launching_ || (!view_ && strips_.empty())) return;
    const Button* hit = Hit(pixel);
    // Only a sheet of the stack closes by a touch beside it; a panel leaves those to the scene.
    const bool beside = view_ && !view_->passThrough && sheet_ && !sheet_->Contains(pixel);
    const std::optional<int> under =
        hit      ? std::optional<int>(static_cast<int>(hit - buttons_.data()))
        : beside ? std::optional<int>(kBeside)
                 : std::nullopt;
    switch (phase) {
        case DIORAMA_TOUCH_BEGAN: pressed_ = under; return;
        case DIORAMA_TOUCH_MOVED: return;
        case DIORAMA_TOUCH_ENDED: {
            const std::optional<int> pressed = std::exchange(pressed_, std::nullopt);
            if (!pressed || pressed != under) return;
            if (*pressed == kBeside) return Back(phone);
            return Press(phone, buttons_[*pressed]);
        }
        default: pressed_.reset(); return;
    }
}

void HostLayer::Back(Phone& phone) {
    if (!view_->close) return phone.pages.Back();
    try {
        view_->close();
    } catch (const std::exception& error) {
        phone.Fail(fmt::format("the panel {} does not close: {}", view_->route, error.what()));
    }
}

void HostLayer::Press(Phone& phone, const Button& button) {
    if (button.disabled) return;
    const PageView& view = button.strip < 0 ? *view_ : strips_.at(button.strip);
    try {
        if (button.choice == kToggleColumn) {
            if (!openColumns_.erase(view.route)) openColumns_.insert(view.route);
            return;
        }
        if (button.strip >= 0 && button.choice < 0) {
            if (view.close) view.close();
            return;
        }
        if (button.choice < 0) return Back(phone);
        const PageChoice choice = view.choices.at(button.choice);
        choice.press(button.strip < 0 ? typed_ : std::string());
    } catch (const std::exception& error) {
        phone.Fail(
            fmt::format("the button {} of {} failed: {}", button.label, view.route, error.what()));
    }
}

void HostLayer::Type(std::string_view text) {
    if (HasField()) typed_ += text;
}

void HostLayer::Erase() {
    if (!HasField() || typed_.empty()) return;
    std::size_t end = typed_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(typed_[end]) & 0xC0) == 0x80) --end;
    typed_.erase(end);
}

std::optional<glm::vec2> HostLayer::Find(std::string_view label) const {
    for (const Button& button : buttons_) {
        if (button.label == label) return button.box.Centre();
    }
    return std::nullopt;
}

}  // namespace host
