/*
 * Turns an icon, given by a built-in name or as path text, into a distance field. PathReader swaps
 * a known name for its path, then flattens the commands, curves included, into figures made of
 * straight edges. RasterizeIcon asks the figures at each texel how deep the point lies and keeps
 * the greatest answer, so that they merge into one shape. RasterizeIcons spreads that work over
 * threads, while ValidateIcon stops after the parse, which is where a bad path throws.
 */
#include "engine/canvas/text/icon.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <thread>

#include "base/error.h"

namespace engine {
namespace {

// The side of the square that paths are written in. DepthOf and RasterizeIcon also start from it
// as a distance that counts as far away.
constexpr float kGrid = 24;
// Straight pieces per degree of a curve, and per quarter of a circle: 16 for Q, 24 for C and 32
// around an O.
constexpr int kCurveSteps = 8;

// clang-format off
constexpr std::pair<std::string_view, std::string_view> kIcons[] = {
    {"back", "W2.4 M15 4.5 L7.5 12 15 19.5"},
    {"forward", "W2.4 M9 4.5 L16.5 12 9 19.5"},
    {"up", "W2.4 M5 15.5 L12 8.5 19 15.5"},
    {"down", "W2.4 M5 8.5 L12 15.5 19 8.5"},
    {"close", "W2.4 M6 6 L18 18 M18 6 L6 18"},
    {"check", "W2.6 M5 12.5 L10 17.5 19 7"},
    {"plus", "W2.4 M12 5 V19 M5 12 H19"},
    {"minus", "W2.4 M5 12 H19"},
    {"more", "O5 12 1 F O12 12 1 F O19 12 1 F"},
    {"menu", "M4 6.5 H20 M4 12 H20 M4 17.5 H20"},
    {"grid", "R4 4 6 6 1.5 R14 4 6 6 1.5 R4 14 6 6 1.5 R14 14 6 6 1.5"},
    {"search", "O10.5 10.5 6.5 M15.5 15.5 L20.5 20.5"},
    {"filter", "M4 5 H20 L14 12.5 V18 L10 20 V12.5 Z"},
    {"settings", "M4 7 H12 M18 7 H20 O15 7 2.6 M4 17 H6 M12 17 H20 O9 17 2.6"},
    {"info", "O12 12 9 M12 11.5 V16.5 O12 7.8 0.2 F"},
    {"warning", "M12 4 L21.5 20 H2.5 Z M12 10 V13.5 O12 16.8 0.2 F"},
    {"ban", "O12 12 9 M5.8 5.8 L18.2 18.2"},
    {"clock", "O12 12 9 M12 7 V12 L15.5 14"},
    {"home", "M4 10.5 L12 3.5 20 10.5 V20 H14.5 V14.5 H9.5 V20 H4 Z"},
    {"user", "O12 8 4 M4.5 20.5 C5 13.5 19 13.5 19.5 20.5"},
    {"users", "O9 8 3.5 M2.5 20 C3 13.5 15 13.5 15.5 20 M16 4.8 C19.5 5.5 19.5 10.5 16 11.2 "
              "M18.5 15.3 Q21.3 16.6 21.5 20"},
    {"smile", "O12 12 9 M8.3 14.3 Q12 18 15.7 14.3 O9 9.8 0.2 F O15 9.8 0.2 F"},
    {"chat", "M7 4.5 H17 Q21 4.5 21 8.5 V13 Q21 17 17 17 H12 L7.5 20.5 V17 Q3 17 3 13 V8.5 "
             "Q3 4.5 7 4.5 Z M8 10.8 H16"},
    {"heart", "M12 20 C-3 11 6 0.5 12 7.5 C18 0.5 27 11 12 20 Z F"},
    {"heart-outline", "M12 20 C-3 11 6 0.5 12 7.5 C18 0.5 27 11 12 20 Z"},
    {"star", "M12 3.5 L14.7 9 20.7 9.9 16.3 14.1 17.4 20.1 12 17.3 6.6 20.1 7.7 14.1 3.3 9.9 "
             "9.3 9 Z F"},
    {"sparkle", "W1 M12 2.5 Q13 11 21.5 12 Q13 13 12 21.5 Q11 13 2.5 12 Q11 11 12 2.5 Z F"},
    {"fire", "M12 3 C13 8 18.5 9.5 18.5 14.5 C18.5 23 5.5 23 5.5 14.5 Q5.5 11.5 7.5 9.5 "
             "L9.5 11.5 Q9 6 12 3 Z F"},
    {"gift", "R3.5 8 17 4.5 1 M5 12.5 V20.5 H19 V12.5 M12 8 V20.5 M12 8 C5 8 8 -0.5 12 8 "
             "C16 -0.5 19 8 12 8"},
    {"bag", "M5.5 8 H18.5 L19.5 20.5 H4.5 Z M9 11 V7 C9 2.5 15 2.5 15 7 V11"},
    {"coin", "O12 12 9 W1 M12 7.3 L16 12 12 16.7 8 12 Z F"},
    {"gem", "M7 4.5 H17 L21.5 10 12 20.5 2.5 10 Z M2.5 10 H21.5"},
    {"shirt", "M8.5 4 Q12 8 15.5 4 L21.5 7.5 19.5 11.5 17 10.5 V20 H7 V10.5 L4.5 11.5 2.5 7.5 Z"},
    {"sofa", "M5.5 10 V8 Q5.5 5 8.5 5 H15.5 Q18.5 5 18.5 8 V10 M3 18 V12 C3 9.3 7 9.3 7 12 V14 "
             "H17 V12 C17 9.3 21 9.3 21 12 V18 Z M6 18 V20 M18 18 V20"},
    {"box", "M12 3 L20 7.5 V16.5 L12 21 4 16.5 V7.5 Z M4 7.5 L12 12 20 7.5 M12 12 V21"},
    {"book", "M12 6.5 Q8 3.5 3 5 V18.5 Q8 17 12 20 Q16 17 21 18.5 V5 Q16 3.5 12 6.5 V20"},
    {"camera", "M5 7 H7.5 L9 4.5 H15 L16.5 7 H19 Q21 7 21 9 V17.5 Q21 19.5 19 19.5 H5 "
               "Q3 19.5 3 17.5 V9 Q3 7 5 7 Z O12 13 3.3"},
    {"picture", "R3.5 4.5 17 15 2.5 O9 9.5 0.6 F M6 19 L15 11.5 20 16"},
    {"music", "O6.5 17.5 2 F O17 15.5 2 F M8.5 17.5 V6 L19 4 V15.5"},
    {"sound", "M4 9.5 H7.5 L12 5.5 V18.5 L7.5 14.5 H4 Z M16 9 Q18 12 16 15 M19 6.5 Q23 12 19 17.5"},
    {"mute", "M4 9.5 H7.5 L12 5.5 V18.5 L7.5 14.5 H4 Z M16.5 9.5 L21.5 14.5 M21.5 9.5 L16.5 14.5"},
    {"play", "M8 5 L19 12 8 19 Z F"},
    {"pause", "W3.4 M8.5 6 V18 M15.5 6 V18"},
    {"edit", "M4 20 L5 15 16 4 20 8 9 19 Z M13.5 6.5 L17.5 10.5"},
    {"palette", "M12 3 C0 3 0 21 11.5 21 C15.5 21 11 15.5 16 15.5 C24 17 22.5 3 12 3 Z "
                "O7.8 12 0.3 F O10.5 7.8 0.3 F O15.5 8.8 0.3 F"},
    {"trash", "M4 7 H20 M9 7 V4 H15 V7 M6 7 L7 20 H17 L18 7 M10.2 11 V16 M13.8 11 V16"},
    {"share", "M12 15 V3.5 M8 7 L12 3.5 16 7 M4.5 12.5 V18 Q4.5 20 6.5 20 H17.5 Q19.5 20 19.5 18 "
              "V12.5"},
    {"download", "M12 4 V15 M7.5 11 L12 15.5 16.5 11 M4.5 20 H19.5"},
    {"undo", "M8.5 4.5 L4 9 8.5 13.5 M4 9 H14 C21.5 9 21.5 19.5 14 19.5 H9"},
    {"redo", "M15.5 4.5 L20 9 15.5 13.5 M20 9 H10 C2.5 9 2.5 19.5 10 19.5 H15"},
    {"rotate", "M19.5 8.5 C16 1 4 3.3 4 12 C4 21.3 17 23 19.6 14.7 M20 3.5 V9 H14.5"},
    {"swap", "M4 8 H20 L16 4 M20 16 H4 L8 20"},
    {"move", "M12 3 V21 M3 12 H21 M9.5 5.5 L12 3 14.5 5.5 M9.5 18.5 L12 21 14.5 18.5 "
             "M5.5 9.5 L3 12 5.5 14.5 M18.5 9.5 L21 12 18.5 14.5"},
    {"eye", "M2.5 12 C7 3.5 17 3.5 21.5 12 C17 20.5 7 20.5 2.5 12 Z O12 12 2.8"},
    {"lock", "R5 10.5 14 10 2.5 M8 10.5 V8 C8 2.3 16 2.3 16 8 V10.5 M12 14.5 V16.5"},
    {"pin", "M12 21.5 C-3 7 8 3 12 3 C16 3 27 7 12 21.5 Z O12 9.8 2.2"},
    {"spinner", "W2.4 M12 3.5 C0.7 3.5 0.7 20.5 12 20.5 Q19.8 19.8 20.5 12"},
    {"pointer", "W1 M3 8 H21 L12 17 Z F"},
    {"missing", "W1.3 R3 3 13 18 1.5"},
};
// clang-format on

struct Figure {
    // Joined in order by straight edges. Nothing joins the last to the first unless the path
    // itself goes back there, as Z and F do.
    std::vector<Vector2> points;
    float width = 0;
    bool filled = false;

    /// Negative outside.
    float DepthOf(const Vector2& point) const {
        // A squared distance, so that one root at the end is enough. A figure of a single point
        // has no edges and keeps this value, which leaves it invisible: with a width of 2 its
        // depth is 1 - 24 = -23.
        float nearest = kGrid * kGrid;
        bool inside = false;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const Vector2 edge = points[i + 1] - points[i];
            const Vector2 offset = point - points[i];
            // The small term keeps an edge of no length from giving 0 / 0. Such edges do occur: "Z
            // F" closes a figure twice.
            const float along = Clamp01(glm::dot(offset, edge) / (glm::dot(edge, edge) + 1e-9f));
            const Vector2 away = offset - edge * along;
            nearest = std::min(nearest, glm::dot(away, away));
            // The even-odd rule, with a ray towards greater x: an edge that it crosses flips the
            // side. Comparing both ends in the same way counts a vertex shared by two edges
            // correctly, and skips level edges, whose edge.y of 0 would be divided by. For an edge
            // from (10, 0) to (10, 10) and the point (4, 5), offset.x is -6 and the crossing is at
            // 0, so it flips.
            if ((points[i].y > point.y) != (points[i + 1].y > point.y) &&
                offset.x < edge.x * offset.y / edge.y) {
                inside = !inside;
            }
        }
        // The stroke reaches half its width to either side of the outline, and a fill adds what
        // lies within. At 3 from the outline with a width of 2, that is 1 + 3 = 4 inside a filled
        // figure and 1 - 3 = -2 otherwise.
        return width / 2 + std::sqrt(nearest) * (filled && inside ? 1 : -1);
    }
};

class PathReader {
public:
    // A text that is no built-in name stays in rest_ and is read as a path. Only views are kept,
    // so the text must outlive the reader.
    explicit PathReader(std::string_view icon) : icon_(icon), rest_(icon) {
        for (const auto& [name, path] : kIcons) {
            if (name == icon) rest_ = path;
        }
    }

    // Moves the figures out, so a reader is good for one call.
    std::vector<Figure> Read() {
        for (char command = 0; SkipSpace();) {
            // As in SVG, further points go on with a line.
            const bool continues = command == 'L' || command == 'M';
            // Digits, minus signs and points sort before 'A'. In "L7.5 12 15 19.5" the second pair
            // is therefore a second L. After other commands such a character is taken as a letter,
            // which Run rejects.
            command = continues && rest_.front() < 'A' ? 'L' : TakeLetter();
            Run(command);
        }
        return std::move(figures_);
    }

private:
    void Run(char command) {
        switch (command) {
            case 'W': width_ = Number(); return;
            case 'M': return Begin(Point());
            case 'L': return Add(Point());
            case 'H': return Add({Number(), Current().points.back().y});
            case 'V': return Add({Current().points.back().x, Number()});
            case 'Q': return AddCurve(2);
            case 'C': return AddCurve(3);
            case 'Z': return Add(Current().points.front());
            // Closes the ring as Z does, since the inside test counts crossings of a whole
            // outline. It reaches only the latest figure.
            case 'F': Current().filled = true; return Run('Z');
            case 'O': {
                const Vector2 center = Point();
                return AddRounded(center, center, Number());
            }
            case 'R': {
                // Read in statements of their own, because the order in which function arguments
                // are evaluated is not fixed and the numbers must be taken as they stand in the
                // text.
                const Vector2 corner = Point();
                const Vector2 size = Point();
                const float radius = Number();
                // The centres of the corners lie one radius within the rectangle: "R3 3 13 18 1.5"
                // puts them between (4.5, 4.5) and (14.5, 19.5).
                return AddRounded(corner + radius, corner + size - radius, radius);
            }
            default: Fail();
        }
    }

    // De Casteljau's method, from the current point: neighbouring controls are blended level by
    // level until one is left. With x controls of 0, 8 and 8 at step 8 of 16, the first level
    // gives 4 and 8, and the second 6. Step 0 is left out, as that point is already in the figure.
    void AddCurve(int degree) {
        std::array<Vector2, 4> controls{Current().points.back()};
        for (int i = 1; i <= degree; ++i) controls[i] = Point();
        const int steps = degree * kCurveSteps;
        for (int step = 1; step <= steps; ++step) {
            auto points = controls;
            for (int level = degree; level > 0; --level) {
                for (int i = 0; i < level; ++i) {
                    points[i] = Lerp(points[i], points[i + 1], static_cast<float>(step) / steps);
                }
            }
            Add(points[0]);
        }
    }

    /// The figure at `radius` from a rectangle.
    void AddRounded(Vector2 min, Vector2 max, float radius) {
        // In the order in which the growing angle sweeps their arcs; with y downward that begins
        // at the lower right.
        const Vector2 corners[] = {max, {min.x, max.y}, min, {max.x, min.y}};
        // This is where the last arc ends, so the ring closes, and the first edge is the right
        // side.
        Begin({max.x + radius, min.y});
        for (int corner = 0; corner < 4; ++corner) {
            for (int step = 0; step <= kCurveSteps; ++step) {
                // Corner 1 at step 4 gives (1 + 0.5) / 4 = 0.375 turns, or 135 degrees, the middle
                // of the lower left arc.
                const float turns = (corner + static_cast<float>(step) / kCurveSteps) / 4;
                const float angle = turns * 2 * std::numbers::pi_v<float>;
                Add(corners[corner] + radius * Vector2(std::cos(angle), std::sin(angle)));
            }
        }
    }

    // Copies the width now in force, so a later W does not change figures already begun.
    void Begin(Vector2 point) { figures_.push_back({{point}, width_}); }
    void Add(Vector2 point) { Current().points.push_back(point); }

    // Fails where a path goes on drawing before M, O or R has begun a figure.
    Figure& Current() {
        if (figures_.empty()) Fail();
        return figures_.back();
    }

    bool SkipSpace() {
        // With only separators left the search gives npos, which min turns into the whole rest.
        rest_.remove_prefix(std::min(rest_.find_first_not_of(" ,"), rest_.size()));
        return !rest_.empty();
    }

    char TakeLetter() {
        const char letter = rest_.front();
        rest_.remove_prefix(1);
        return letter;
    }

    float Number() {
        SkipSpace();
        float number = 0;
        // Stops at the first character that is not part of the number, so "12V3" needs no space.
        // It also accepts "inf" and "nan", which the check below turns away.
        const auto result = std::from_chars(rest_.data(), rest_.data() + rest_.size(), number);
        if (result.ec != std::errc() || !std::isfinite(number)) Fail();
        rest_.remove_prefix(result.ptr - rest_.data());
        return number;
    }

    // Braces evaluate from left to right, so x is read before y; parentheses would not promise
    // that.
    Vector2 Point() { return {Number(), Number()}; }

    [[noreturn]] void Fail() const { throw Error("\"{}\" is no icon's name and no path", icon_); }

    std::string_view icon_;
    std::string_view rest_;
    std::vector<Figure> figures_;
    float width_ = 2;
};

}  // namespace

GlyphBitmap RasterizeIcon(std::string_view nameOrPath) {
    const std::vector<Figure> figures = PathReader(nameOrPath).Read();
    constexpr float kTexelsPerUnit = kIconTexelsPerEm / kGrid;
    constexpr float kMargin = static_cast<float>(kFieldSpread) / kIconTexelsPerEm;
    GlyphBitmap field{.size = Vector2Int(kIconTexelsPerEm + 2 * kFieldSpread),
                      .bounds = Rect::FromMinMax(Vector2(-kMargin), Vector2(1 + kMargin))};
    // Paths have y downward, so starting from the greatest y puts the icon's bottom row first in
    // the bitmap.
    for (int y = field.size.y - 1; y >= 0; --y) {
        for (int x = 0; x < field.size.x; ++x) {
            // The centre of the texel in path units, without the border. There are 72 / 24 = 3
            // texels to a unit, so the first one past the border lies at 0.5 / 3, about 0.17.
            const Vector2 point = (Vector2(x, y) + (0.5f - kFieldSpread)) / kTexelsPerUnit;
            float depth = -kGrid;
            for (const Figure& figure : figures) depth = std::max(depth, figure.DepthOf(point));
            field.texels.push_back(EncodeDistance(depth * kTexelsPerUnit));
        }
    }
    return field;
}

std::vector<std::optional<GlyphBitmap>> RasterizeIcons(std::span<const std::string_view> icons,
                                                       std::size_t threads) {
    // At full size from the start, so that the threads can write to separate elements without a
    // lock.
    std::vector<std::optional<GlyphBitmap>> fields(icons.size());
    // At least 1, since a stride of 0 would never reach the end. The inner max keeps the upper
    // bound from falling below the lower one when there are no icons.
    threads = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(icons.size(), 1));
    // Takes every icon that is a multiple of `threads` after `first`: of 7 icons on 3 threads, the
    // caller draws 0, 3 and 6, and the helpers 1, 4 and 2, 5.
    const auto rasterize = [&](std::size_t first) {
        for (std::size_t at = first; at < icons.size(); at += threads) {
            // An exception that left a helper's function would end the program.
            try {
                fields[at] = RasterizeIcon(icons[at]);
            } catch (const Error&) {
                // Drawn again where it is asked for, which reports it.
            }
        }
    };
    {
        // Leaving this block joins the helpers, which must happen before `fields` is returned, as
        // they write to it by reference.
        std::vector<std::jthread> helpers;
        for (std::size_t thread = 1; thread < threads; ++thread) {
            helpers.emplace_back(rasterize, thread);
        }
        rasterize(0);
    }
    return fields;
}

void ValidateIcon(std::string_view nameOrPath) {
    PathReader(nameOrPath).Read();
}

}  // namespace engine
