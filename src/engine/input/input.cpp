/*
 * Turns the host's reports of touches and keys into a state that holds still for a whole frame.
 * Deliver and DeliverKeyDown only queue; when the Touches phase comes, BeginFrame ages the touches
 * of the last frame and applies the queue in order until a report has to wait. The other functions
 * read the result, and those for the pointer look only at the oldest touch.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/global.h"
#include "engine/scene/frame.h"

namespace engine::Input {
namespace {

constexpr std::size_t kMostFingers = 10;

class TouchScreen {
public:
    std::vector<Touch> touches;
    std::vector<Touch> queued;
    Vector2 pointer;
    std::vector<KeyCode> keysDown;
    std::vector<KeyCode> queuedKeys;

private:
    void BeginFrame() {
        std::erase_if(touches, [](const Touch& touch) { return touch.IsOver(); });
        // The rest begin the frame at rest with no delta, so Apply sees only this frame's
        // movement.
        for (Touch& touch : touches)
            touch = {touch.fingerId, TouchPhase::Stationary, touch.position};

        // The first report that must wait holds back all those behind it, other fingers' included,
        // which keeps their order. For a quick tap, Began is applied now and Ended in the next
        // frame.
        auto report = queued.begin();
        while (report != queued.end() && Apply(*report)) ++report;
        queued.erase(queued.begin(), report);
        if (!touches.empty()) pointer = touches.front().position;
        keysDown = std::exchange(queuedKeys, {});
    }

    /// False if the report must wait a frame, so as not to hide a start or an end.
    bool Apply(const Touch& report) {
        const auto touch = std::ranges::find(touches, report.fingerId, &Touch::fingerId);
        if (touch == touches.end()) {
            const bool fits = touches.size() < kMostFingers;
            if (report.phase == TouchPhase::Began && fits) touches.push_back(report);
            return true;
        }
        if (touch->phase == TouchPhase::Began || touch->IsOver()) return false;
        if (report.phase == TouchPhase::Began) {
            // The new start stays queued, and is applied in the next frame once the cancelled
            // touch has been erased.
            touch->phase = TouchPhase::Canceled;  // Its end was never reported.
            return false;
        }

        // Adds up over the reports of one frame, and must precede the new position: moves from 10
        // to 13 and on to 15 give a delta of 5.
        touch->delta += report.position - touch->position;
        touch->position = report.position;
        if (report.IsOver()) {
            touch->phase = report.phase;
        } else if (touch->delta != Vector2()) {
            touch->phase = TouchPhase::Moved;
        }
        return true;
    }

    Connection eachFrame_ = OnPhase(Phase::Touches).Connect([this] { BeginFrame(); });
};

TouchScreen& TheScreen() {
    return Global<TouchScreen>::Get();
}

}  // namespace

std::span<const Touch> Touches() {
    return TheScreen().touches;
}

Vector2 PointerPosition() {
    return TheScreen().pointer;
}

bool PointerPressed() {
    return !Touches().empty() && Touches().front().phase == TouchPhase::Began;
}

bool PointerHeld() {
    return !Touches().empty() && !Touches().front().IsOver();
}

bool PointerReleased() {
    return !Touches().empty() && Touches().front().IsOver();
}

void Deliver(int fingerId, TouchPhase phase, Vector2 position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
    TheScreen().queued.push_back({fingerId, phase, position});
}

bool GetKeyDown(KeyCode key) {
    return std::ranges::find(TheScreen().keysDown, key) != TheScreen().keysDown.end();
}

void DeliverKeyDown(KeyCode key) {
    TheScreen().queuedKeys.push_back(key);
}

}  // namespace engine::Input
