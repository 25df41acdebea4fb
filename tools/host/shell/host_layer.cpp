#include "host/shell/host_layer.h"

#include <fmt/format.h>

#include <algorithm>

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
constexpr Colour kCurrentButton = 0xFFE4DEFF;
constexpr Colour kOnButton = 0xFFFFFFFF;
constexpr Colour kDim = 0x00000059;
constexpr Colour kToast = 0x1E1A17D0;

/// Where the strips stand, in screen heights from the top: the bars across the top in the phone's
/// status area, above the scenes' own top bars, and the columns at the side below their back
/// buttons.
constexpr float kBarTop = 0.006F;
constexpr float kColumnTop = 0.2F;
/// How many choices a column shows; the rest wait for a taller screen.
constexpr std::size_t kMostColumnChoices = 3;
constexpr Colour kStrip = 0xFFFFFFE6;
constexpr char kClose[] = "收起";

/// Where the toast stands: its middle, in screen heights from the top. The middle of the screen is
/// clear of the titles of pages, which are at the top, and of the home's, which is low.
constexpr float kToastMiddle = 0.45F;
/// The highest that it stands, above a tall sheet: below the scenes' own titles and top bars.
constexpr float kToastHighest = 0.2F;

constexpr char kBack[] = "返回";

/// How tall a page's picture stands, in units.
constexpr float kPictureHeight = 420;

/// What a finger that went down beside a sheet holds.
constexpr int kBeside = -2;

}  // namespace

HostLayer::HostLayer(std::filesystem::path font) : fontFile_(std::move(font)) {}

HostLayer::~HostLayer() = default;

void HostLayer::Refresh(Phone& phone, int width, int height) {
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
    std::string key =
        fmt::format("{}x{}\n{}\n{}\n{}", width, height, pageKey, typed_, pictureSource_);
    if (view_) {
        key += fmt::format("\n{}\n{}", view_->title, fmt::join(view_->lines, "\n"));
        for (const PageChoice& choice : view_->choices) {
            key += '\n' + choice.label + (choice.current ? "*" : "");
        }
    }
    for (const PageView& strip : strips_) {
        key += fmt::format("\n{} {} {}", strip.route, strip.title, fmt::join(strip.lines, " "));
        for (const PageChoice& choice : strip.choices) {
            key += ' ' + choice.label + (choice.current ? "*" : "");
        }
    }
    key += "\n" + toast.value_or("");
    if (key == shownKey_) return;
    shownKey_ = std::move(key);

    shows_ = view_ || !strips_.empty() || toast;
    if (canvas_.Width() != width || canvas_.Height() != height) canvas_ = PageCanvas(width, height);
    buttons_.clear();
    sheet_.reset();
    stripBoxes_.clear();
    canvas_.Clear();
    if (shows_) Paint(toast);
    ++version_;
}

void HostLayer::Paint(const std::optional<std::string>& toast) {
    if (!font_) font_ = std::make_unique<Typeface>(fontFile_);
    if (view_) view_->sheet ? PaintSheet() : PaintPage();
    PaintStrips();
    if (toast) PaintToast(*toast);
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
    const float below = (view_->field.empty() ? 0 : 136) * u + view_->choices.size() * 120 * u;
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

    if (!view_->field.empty()) top = PaintField(top + 40 * u, u);
    PaintButtons(top + 40 * u, u);
}

float HostLayer::PaintField(float top, float u) {
    const float width = static_cast<float>(canvas_.Width());
    const int size = static_cast<int>(30 * u);
    const Box field{30 * u, top, width - 60 * u, 96 * u};
    canvas_.Fill(field, view_->passThrough ? kPaper : kCard, 20 * u);
    const bool empty = typed_.empty();
    const std::string shown = font_->Fit(empty ? view_->field : typed_, size, field.width - 90 * u);
    const glm::vec2 origin(field.left + 30 * u, field.top + 60 * u);
    font_->Draw(canvas_, shown, size, origin, empty ? kFaint : kInk);
    const float caret = empty ? 0 : font_->Measure(shown, size);
    canvas_.Stroke(origin + glm::vec2(caret + 4 * u, -30 * u),
                   origin + glm::vec2(caret + 4 * u, 8 * u), 3 * u, kButton);
    return top + 96 * u;
}

void HostLayer::PaintSheet() {
    const float width = static_cast<float>(canvas_.Width());
    const float height = static_cast<float>(canvas_.Height());
    const float u = width / kUnitsAcross;
    Typeface& font = *font_;
    // A panel along the foot of a live scene leaves it undimmed, and has its buttons in a row.
    const bool bar = view_->passThrough;
    const float lineHeight = 46 * u;
    const std::size_t lines = view_->lines.size();
    const float fieldHeight = view_->field.empty() ? 0 : 126 * u;
    const float pictureHeight = picture_ ? kPictureHeight * u + 30 * u : 0;
    const float buttonsHeight =
        (bar ? std::min<std::size_t>(view_->choices.size(), 1) : view_->choices.size()) * 120 * u;
    const float panelHeight =
        170 * u + lines * lineHeight + pictureHeight + fieldHeight + buttonsHeight + 40 * u;
    const Box panel{0, height - panelHeight, width, panelHeight};
    sheet_ = panel;
    if (!bar) canvas_.Fill({0, 0, width, height}, kDim);
    canvas_.Fill(panel, kCard, 32 * u, /*squareBottom=*/true);

    const float titleRoom = width - PaintBack({36 * u, panel.top + 68 * u}, u) * 2;
    const int titleSize = static_cast<int>(34 * u);
    const std::string title = font.Fit(view_->title, titleSize, titleRoom);
    font.Draw(canvas_, title, titleSize,
              {(width - font.Measure(title, titleSize)) / 2, panel.top + 80 * u}, kInk);

    const int small = static_cast<int>(24 * u);
    float top = panel.top + 140 * u;
    font.Draw(canvas_, font.Fit("手机页面 · " + view_->route, small, width - 80 * u), small,
              {40 * u, top}, kFaint);
    for (std::size_t i = 0; i < lines; ++i) {
        top += lineHeight;
        font.Draw(canvas_, font.Fit(view_->lines[i], small, width - 80 * u), small, {40 * u, top},
                  kFaint);
    }
    if (picture_) top = PaintPicture(top + 30 * u, kPictureHeight * u, u);
    if (!view_->field.empty()) top = PaintField(top + 30 * u, u);
    PaintButtons(top + 30 * u, u, bar);
}

float HostLayer::PaintPicture(float top, float height, float u) {
    const float width = static_cast<float>(canvas_.Width());
    const float aspect = static_cast<float>(picture_->width) / static_cast<float>(picture_->height);
    const float across = std::min(height * aspect, width - 80 * u);
    const float tall = across / aspect;
    const Box frame{(width - across) / 2 - 6 * u, top - 6 * u, across + 12 * u, tall + 12 * u};
    canvas_.Fill(frame, kHairline, 16 * u);
    canvas_.Paste(*picture_, {(width - across) / 2, top, across, tall});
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
    buttons_.push_back({kBack, {0, at.y - 56 * unit, right, 112 * unit}});
    return right;
}

float HostLayer::PaintButtons(float top, float unit, bool inRow) {
    const float width = static_cast<float>(canvas_.Width());
    const int size = static_cast<int>(32 * unit);
    const std::size_t count = view_->choices.size();
    const float gap = 20 * unit;
    const float across = inRow && count > 0
                             ? (width - 60 * unit - gap * static_cast<float>(count - 1)) / count
                             : width - 60 * unit;
    for (std::size_t i = 0; i < count; ++i) {
        const float left = 30 * unit + (inRow ? static_cast<float>(i) * (across + gap) : 0);
        const Box box{left, top, across, 96 * unit};
        // The choice of now stands out as a pale button with a coral label.
        const bool current = view_->choices[i].current;
        canvas_.Fill(box, current ? kCurrentButton : kButton, 48 * unit);
        const std::string label = font_->Fit(view_->choices[i].label, size, box.width - 60 * unit);
        font_->Draw(canvas_, label, size,
                    {box.left + (box.width - font_->Measure(label, size)) / 2, box.top + 59 * unit},
                    current ? kButton : kOnButton);
        buttons_.push_back({view_->choices[i].label, box, static_cast<int>(i)});
        if (!inRow) top += 120 * unit;
    }
    return top;
}

// A strip across the top is a thin bar in the phone's status area: its title and first line, and
// its close button at the right. A strip at the side is a column along the left edge, under the
// scenes' back buttons: its title, its first line, a button each choice that fits, and the close
// button. Both leave the scenes' own controls free.
void HostLayer::PaintStrips() {
    const float width = static_cast<float>(canvas_.Width());
    const float height = static_cast<float>(canvas_.Height());
    const float u = width / kUnitsAcross;
    const int small = static_cast<int>(22 * u);
    const int size = static_cast<int>(26 * u);
    const auto button = [&](const Box& box, const std::string& label, int choice, int strip,
                            bool current) {
        canvas_.Fill(box, current ? kCurrentButton : kButton, box.height / 2);
        const std::string shown = font_->Fit(label, size, box.width - 24 * u);
        font_->Draw(canvas_, shown, size,
                    {box.left + (box.width - font_->Measure(shown, size)) / 2,
                     box.top + box.height / 2 + 9 * u},
                    current ? kButton : kOnButton);
        buttons_.push_back({label, box, choice, strip});
    };
    float barTop = height * kBarTop;
    float columnTop = height * kColumnTop;
    for (std::size_t s = 0; s < strips_.size(); ++s) {
        const PageView& strip = strips_[s];
        const int index = static_cast<int>(s);
        const std::string line = strip.lines.empty() ? std::string() : strip.lines.front();
        if (!strip.side) {
            const Box bar{30 * u, barTop, width - 60 * u, 60 * u};
            stripBoxes_.push_back(bar);
            canvas_.Fill(bar, kStrip, 30 * u);
            // From the right: the close button, then the strip's buttons that fit.
            float right = bar.left + bar.width - 8 * u;
            const auto barButton = [&](const std::string& label, int choice, bool current) {
                const float across = std::max(104 * u, font_->Measure(label, size) + 44 * u);
                button({right - across, bar.top + 8 * u, across, 44 * u}, label, choice, index,
                       current);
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
            barTop += bar.height + 12 * u;
            continue;
        }
        // At most as many choices as stand above the column's foot.
        const std::size_t shown = std::min<std::size_t>(strip.choices.size(), kMostColumnChoices);
        // Narrow enough to leave the tips over the room's left wall free.
        const float across = 188 * u;
        const float tall = 112 * u + static_cast<float>(shown + 1) * 72 * u;
        const Box column{30 * u, columnTop, across, tall};
        stripBoxes_.push_back(column);
        canvas_.Fill(column, kStrip, 28 * u);
        font_->Draw(canvas_, font_->Fit(strip.title, small, across - 40 * u), small,
                    {column.left + 20 * u, column.top + 40 * u}, kFaint);
        font_->Draw(canvas_, font_->Fit(line, small, across - 40 * u), small,
                    {column.left + 20 * u, column.top + 78 * u}, kInk);
        float top = column.top + 100 * u;
        for (std::size_t i = 0; i < shown; ++i) {
            button({column.left + 16 * u, top, across - 32 * u, 60 * u}, strip.choices[i].label,
                   static_cast<int>(i), index, strip.choices[i].current);
            top += 72 * u;
        }
        button({column.left + 16 * u, top, across - 32 * u, 60 * u}, kClose, -1, index, false);
        columnTop += tall + 16 * u;
    }
}

void HostLayer::PaintToast(const std::string& toast) {
    const float width = static_cast<float>(canvas_.Width());
    const float u = width / kUnitsAcross;
    const int size = static_cast<int>(28 * u);
    const std::string text = font_->Fit(toast, size, 620 * u);
    const float textWidth = font_->Measure(text, size);
    // Over a sheet that reaches above the middle, it stands above the sheet's title.
    float middle = canvas_.Height() * kToastMiddle;
    if (sheet_)
        middle = std::max(canvas_.Height() * kToastHighest, std::min(middle, sheet_->top - 80 * u));
    const Box box{(width - textWidth) / 2 - 32 * u, middle - 36 * u, textWidth + 64 * u, 72 * u};
    canvas_.Fill(box, kToast, 36 * u);
    font_->Draw(canvas_, text, size, {box.left + 32 * u, box.top + 46 * u}, kOnButton);
}

const HostLayer::Button* HostLayer::Hit(glm::vec2 pixel) const {
    const auto found = std::find_if(buttons_.begin(), buttons_.end(), [&](const Button& button) {
        return button.box.Contains(pixel);
    });
    return found == buttons_.end() ? nullptr : &*found;
}

bool HostLayer::HoldsTouches(glm::vec2 pixel) const {
    const auto on = [&](const Box& box) { return box.Contains(pixel); };
    if (std::any_of(stripBoxes_.begin(), stripBoxes_.end(), on)) return true;
    return view_ && (!view_->passThrough || (sheet_ && on(*sheet_)));
}

void HostLayer::Touch(Phone& phone, DioramaTouchPhase phase, glm::vec2 pixel) {
    if (!view_ && strips_.empty()) return;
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
    const PageView& view = button.strip < 0 ? *view_ : strips_.at(button.strip);
    try {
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
