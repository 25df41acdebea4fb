/*
 * Works out where the tips over a room can stand clear of panels, heads and one another.
 * CollectTipsGround gathers what the panels draw, TipsSafeArea gives the room that the screen
 * leaves, and Solve places the tips one by one against both. Each placed tip becomes an obstacle
 * for those after it, so the order of the input is the priority. The working lists outlive a call
 * only to reuse their storage.
 */
#include "space/tips/tips_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_walk.h"
#include "engine/canvas/graphic.h"
#include "engine/platform/platform.h"

namespace diorama {
namespace {

// Spans that merely touch don't meet: 0 to 10 and 10 to 20 are clear of each other.
bool SpansMeet(float a0, float a1, float b0, float b1) {
    return std::min(a1, b1) - std::max(a0, b0) > 0;
}

Rect Shifted(const Rect& rect, float dx, float dy) {
    return {rect.x + dx, rect.y + dy, rect.width, rect.height};
}

/// A graphic this faint draws nothing that a tip could hide, such as a panel's touch catcher.
constexpr float kFaintestGround = 0.05f;
/// Kept clear along the screen's edges beyond its bars, in pixels of a 720 wide screen.
constexpr float kSafeMargin = 12;

class GroundWalk final : public engine::CanvasWalk {
public:
    GroundWalk(const engine::Canvas& canvas, std::vector<Rect>& ground)
        : canvas_(canvas), ground_(ground) {}

private:
    void Visit(engine::CanvasBehaviour& part, const engine::DrawState& state,
               const Rect& rect) override {
        const auto* graphic = dynamic_cast<const engine::Graphic*>(&part);
        // The inherited tint counts as well: a graphic of alpha 0.2 under a tint of 0.2 comes to
        // 0.04 and is skipped.
        if (!graphic || state.tint.a * graphic->GetColor().a < kFaintestGround) return;
        const Rect bounds = engine::BoundsOf(rect, state.toCanvas);
        // Bounds and clip are both in canvas space here, so a part that its clip cuts away
        // entirely adds no ground.
        const Vector2 low = glm::max(bounds.Min(), state.clip.min);
        const Vector2 high = glm::min(bounds.Max(), state.clip.max);
        if (high.x <= low.x || high.y <= low.y) return;
        const float depth = MultiplyPoint(state.toCanvas, {rect.Center(), 0}).z;
        const auto screenLow =
            canvas_.WorldToScreen(canvas_.GetNode()->TransformPoint({low, depth}));
        const auto screenHigh =
            canvas_.WorldToScreen(canvas_.GetNode()->TransformPoint({high, depth}));
        if (!screenLow || !screenHigh) return;
        ground_.push_back(
            Rect::FromMinMax(glm::min(*screenLow, *screenHigh), glm::max(*screenLow, *screenHigh)));
    }

    const engine::Canvas& canvas_;
    std::vector<Rect>& ground_;
};

}  // namespace

// With a safe area 1000 high from y 40, a panel over its width and foot is a sheet once its top
// passes 490.
bool TipsLayout::IsSheet(const Rect& rect, const Rect& safe) {
    return rect.x <= safe.x && rect.x + rect.width >= safe.x + safe.width && rect.y <= safe.y &&
           rect.y + rect.height > safe.y + kSheetShare * safe.height;
}

void CollectTipsGround(const engine::Canvas* tips, std::vector<Rect>& ground) {
    ground.clear();
    static thread_local std::vector<engine::Canvas*> canvases;
    // Drops the pointers of the previous call, whose canvases may be gone.
    canvases.clear();
    engine::Canvas::CollectInDrawOrder(canvases);
    for (const engine::Canvas* canvas : canvases) {
        if (canvas == tips || canvas->renderMode == engine::RenderMode::World) continue;
        GroundWalk(*canvas, ground).Run(*canvas);
    }
}

Rect TipsSafeArea() {
    const engine::ScreenFacts& screen = engine::Platform::Get().screen;
    // Scales with the width: 18 pixels on a screen 1080 wide.
    const float margin = kSafeMargin * static_cast<float>(screen.width) / 720;
    const float bottom = static_cast<float>(screen.safeBottom) + margin;
    const float top = static_cast<float>(screen.safeTop) + margin;
    return {margin, bottom, std::max(0.0f, static_cast<float>(screen.width) - 2 * margin),
            std::max(0.0f, static_cast<float>(screen.height) - bottom - top)};
}

bool Overlaps(const Rect& a, const Rect& b) {
    return SpansMeet(a.x, a.x + a.width, b.x, b.x + b.width) &&
           SpansMeet(a.y, a.y + a.height, b.y, b.y + b.height);
}

void TipsLayout::Solve(std::span<const Rect> ground, std::span<const Rect> heads, const Rect& safe,
                       std::span<const Rect> wanted, std::vector<Spot>& spots,
                       std::span<const Kind> kinds) {
    taken_.assign(ground.begin(), ground.end());
    taken_.insert(taken_.end(), heads.begin(), heads.end());
    spots.assign(wanted.size(), Spot{});
    if (std::ranges::any_of(ground, [&](const Rect& rect) { return IsSheet(rect, safe); })) {
        for (Spot& spot : spots) spot.shown = false;
        return;
    }
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        Spot& spot = spots[i];
        const Rect& tip = wanted[i];
        // Besides hiding what can't fit, this keeps the clamp below valid, as its upper bound
        // would otherwise fall under its lower one.
        if (tip.width > safe.width || tip.height > safe.height) {
            spot.shown = false;
            continue;
        }
        // Sideways a tip only comes back inside the screen; every other way out is up or down.
        const float dx = std::clamp(tip.x, safe.x, safe.x + safe.width - tip.width) - tip.x;
        if (i < kinds.size() && kinds[i] == Kind::Mark) {
            // Half a pixel of slack keeps rounding from hiding a mark that stands at the edge.
            const bool offItsObject = std::abs(dx) > 0.5f;
            // Only the ground is tested: a mark that meets a head or another tip may still move up
            // or down.
            const bool underTheGround = std::ranges::any_of(
                ground, [&](const Rect& other) { return Overlaps(tip, other); });
            if (offItsObject || underTheGround) {
                spot.shown = false;
                continue;
            }
        }
        const Rect at = Shifted(tip, dx, 0);
        // Staying put is the first candidate, so a tip that is already clear doesn't move.
        shifts_.assign({0.0f});
        if (at.y < safe.y) shifts_.push_back(safe.y - at.y);
        if (at.y + at.height > safe.y + safe.height) {
            shifts_.push_back(safe.y + safe.height - at.y - at.height);
        }
        for (const Rect& other : taken_) {
            // Tips move only up or down from here, so what shares no width with this one can't get
            // in its way.
            if (!SpansMeet(at.x, at.x + at.width, other.x, other.x + other.width)) continue;
            // Two ways past each obstacle: resting just above it or hanging just below. For a tip
            // at y 120, 40 high, and an obstacle at y 100, 50 high, they are 36 up and 66 down.
            shifts_.push_back(other.y + other.height + kGap - at.y);
            shifts_.push_back(other.y - kGap - at.y - at.height);
        }
        // The least move first; of two as small, up, where the tip's pointer still shows.
        std::ranges::sort(shifts_, [](float a, float b) {
            return std::abs(a) != std::abs(b) ? std::abs(a) < std::abs(b) : a > b;
        });
        // A tip over a head may always rise clear of it, however tall the head shows; a mark
        // keeps to its object.
        float overHead = 0;
        const bool floats = i >= kinds.size() || kinds[i] == Kind::Floating;
        for (const Rect& head : floats ? heads : std::span<const Rect>{}) {
            if (Overlaps(at, head))
                overHead = std::max(overHead, head.y + head.height + kGap - at.y);
        }
        // A tip 40 high may move 50 pixels. Over a head from y 100 to 300, a tip at 120 may still
        // rise 186, which is `overHead`.
        const float limit = kMaxShift * tip.height;
        // A shift that lands a tip exactly on the safe area's edge can round to just past it,
        // hence the half pixel on each side.
        const Rect inner{safe.x - 0.5f, safe.y - 0.5f, safe.width + 1, safe.height + 1};
        spot.shown = false;
        for (const float dy : shifts_) {
            if (std::abs(dy) > limit && !(dy > 0 && dy <= overHead)) continue;
            const Rect moved = Shifted(at, 0, dy);
            if (moved.y < inner.y || moved.y + moved.height > inner.y + inner.height) continue;
            if (std::ranges::any_of(taken_,
                                    [&](const Rect& other) { return Overlaps(moved, other); })) {
                continue;
            }
            spot = {dx, dy, true};
            // Only a tip that is shown takes up room; one that yields leaves its place to those
            // behind it.
            taken_.push_back(moved);
            break;
        }
    }
}

}  // namespace diorama
