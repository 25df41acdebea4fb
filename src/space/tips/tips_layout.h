#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/math.h"
#include "engine/canvas/forward.h"

namespace diorama {

/// The one rule for what floats over a room, in every state of a scene: the page's panels stand
/// where they are, and the tips make way for them and for one another.
///
/// - Ground: what a panel draws over the room (its buttons, banners, titles and sheets). No tip
///   covers it, and it never moves for a tip.
/// - Heads: an avatar's head is the user's to see, as the ground is: no tip covers one.
/// - Rank: a tip drawn in front outranks one drawn behind it, so that what the user sees on top
///   is what a touch finds. Tips are placed front first; each keeps clear of the ground and of
///   every tip placed before it.
/// - Room: a tip stays inside the safe area, the screen less its edges.
/// - Way out: a tip that is in the way moves up or down by the least that clears it, at most
///   `kMaxShift` of its own height (room to step over one of its kind), or up over a head that it
///   meets, however tall that shows; one that finds no place within that yields and is not shown,
///   until the scene around it changes.
/// - Mark: a tip that stands on the object it marks (the sender's face over a gift box) never
///   moves sideways off it, and does not hop over a panel that covers its object: it yields while
///   its object lies across a side edge of the safe area or under the ground.
/// - Sheet: while a panel covers the foot of the safe area across its width and up to more than
///   `kSheetShare` of its height (a picker, a shop), what is left of the room is the user's to
///   see: every tip yields.
///
/// All rectangles are in screen pixels from the lower left corner. Hot: it runs every frame, on
/// spans that its caller owns.
class TipsLayout {
public:
    /// How far a tip may move, in its own heights, before it yields instead.
    static constexpr float kMaxShift = 1.25f;
    /// The space kept between a tip and whatever it makes way for, in pixels.
    static constexpr float kGap = 6.0f;
    /// The share of the safe area's height, from 0 to 1, above which a sheet hides every tip.
    static constexpr float kSheetShare = 0.45f;

    struct Spot {
        float shiftX = 0;   ///< Pixels to move the tip by: only back inside the safe area.
        float shiftY = 0;   ///< Pixels to move the tip by, up positive.
        bool shown = true;  ///< False when the tip yields.
    };

    /// What a tip is to the rule.
    enum class Kind : std::uint8_t {
        Floating,  ///< Free to move up, down and back inside the screen.
        Mark,      ///< Stands on the object that it marks.
    };

    /// Places `wanted`, front first, into `spots` (resized to match). `kinds` says what each of
    /// them is, by the same index; those past its end float.
    void Solve(std::span<const Rect> ground, std::span<const Rect> heads, const Rect& safe,
               std::span<const Rect> wanted, std::vector<Spot>& spots,
               std::span<const Kind> kinds = {});

    /// Whether a panel's rectangle is a sheet over the foot of the safe area, as the rule says.
    static bool IsSheet(const Rect& rect, const Rect& safe);

private:
    std::vector<Rect> taken_;
    std::vector<float> shifts_;
};

/// The sorting orders of a room's tips within their layer, which rank them: a guide's bubble is
/// drawn over, and so keeps its place before, the marks over the room's objects.
enum TipsRank : int {
    kTipsRankMark = 0,    ///< Over an object: the sender's face over a gift.
    kTipsRankGuide = 10,  ///< A guide's bubble.
};

/// Whether two rectangles share more than an edge.
bool Overlaps(const Rect& a, const Rect& b);

/// Fills `ground` with what the screen's panels draw: every graphic that shows on a canvas of the
/// screen other than `tips`, in screen pixels. Canvases in the world move with the room and are no
/// ground.
void CollectTipsGround(const engine::Canvas* tips, std::vector<Rect>& ground);

/// The screen less the bars and notches that cover it and a margin, in pixels.
Rect TipsSafeArea();

}  // namespace diorama
