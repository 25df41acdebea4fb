// The steps that fingers make.

#include <fmt/format.h>

#include <cmath>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "host/shell/player.h"

namespace host {
namespace {

/// A point, a widget to be looked for when its turn comes, or {"host": label}, a button that the
/// host draws on its page ("返回" for its back arrow).
class Target {
public:
    // Without `otherwise` the key is required. The shape is checked here, when the action is
    // built, so [0.5, 1.2] throws before the step plays; whether a widget exists is only known in
    // Locate.
    Target(Step& step, const std::string& key, Json otherwise = nullptr)
        : place_(otherwise.is_null() ? step.Need<Json>(key) : step.Get(key, otherwise)) {
        if (place_.is_string() || place_.is_object()) return;
        const auto within = [](const Json& value) {
            return value.is_number() && value >= 0 && value <= 1;
        };
        if (place_.size() != 2 || !std::all_of(place_.begin(), place_.end(), within)) {
            throw std::runtime_error('"' + key + "\" is a widget, or [x, y] with both from 0 to 1");
        }
    }

    /// Waits for a widget to appear and to stand still.
    Point Locate(Player& player) const {
        // A pair is already in fractions of the screen and needs no waiting. The places found
        // below are divided by the screen's size to match it.
        if (place_.is_array()) return {place_[0].get<float>(), place_[1].get<float>()};
        if (place_.contains("host")) return LocateOnPage(player, Text(place_, "host"));
        Json widget;
        // Two looks in a row must give the same widget. The first has only null to compare with,
        // so it never settles by itself.
        const auto settled = [&] {
            const Json before = std::exchange(widget, player.FindWidget(place_));
            return !widget.is_null() && widget == before;
        };
        // A widget that still moves when the wait runs out is taken where it was last seen; only
        // one missing from the last look throws.
        if (!player.WaitUntil(settled) && widget.is_null()) {
            throw std::runtime_error(fmt::format("no widget {} is on the screen", Dump(place_)));
        }
        return Point(widget["x"].get<float>(), widget["y"].get<float>()) /
               player.session.ScreenSize();
    }

private:
    static Point LocateOnPage(Player& player, const std::string& label) {
        std::optional<glm::vec2> found;
        if (!player.WaitUntil(
                [&] { return (found = player.session.hostLayer.Find(label)).has_value(); })) {
            throw std::runtime_error(fmt::format("the host draws no button {}", label));
        }
        return *found / player.session.ScreenSize();
    }

    Json place_;
};

// `fingers` holds the fingers that are down and where each was last. The entry is made first, so a
// second press of the same finger throws before any touch is sent.
void Press(Player& player, int finger, Point at) {
    if (!player.fingers.emplace(finger, at).second) throw std::runtime_error("that finger is down");
    player.session.Touch(finger, DIORAMA_TOUCH_BEGAN, at);
}

// The check keeps operator[] from adding a finger that was never pressed. The reference lets Move
// update the stored place.
Point& FingerAt(Player& player, int finger) {
    if (!player.fingers.contains(finger)) throw std::runtime_error("that finger is not down");
    return player.fingers[finger];
}

void Move(Player& player, int finger, Point to) {
    player.session.Touch(finger, DIORAMA_TOUCH_MOVED, FingerAt(player, finger) = to);
}

void Lift(Player& player, int finger) {
    // The touch ends at the finger's last place, so the entry can be erased only afterwards.
    player.session.Touch(finger, DIORAMA_TOUCH_ENDED, FingerAt(player, finger));
    player.fingers.erase(finger);
}

/// Calls `pose` before each frame, with the progress up to 1.
void Animate(Player& player, double seconds, const std::function<void(float)>& pose) {
    // At least one frame runs, so even a slide of 0 seconds reaches its end. Four frames pose at
    // 0.25, 0.5, 0.75 and 1; the start is left out because the finger is already there.
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / kFrameSeconds)));
    for (int frame = 1; frame <= frames; ++frame) {
        pose(static_cast<float>(frame) / frames);
        player.session.RunFrame();
    }
}

void Slide(Player& player, int finger, Point to, double seconds) {
    // A copy, since Move overwrites the stored place on each frame and the path must keep its
    // starting point.
    const Point from = FingerAt(player, finger);
    Animate(player, seconds, [&](float t) { Move(player, finger, glm::mix(from, to, t)); });
}

Action Tap(Step& step) {
    // The options are read while the action is built and not when it plays: that marks their keys
    // as read, and a value of the wrong kind throws early.
    return [target = Target(step, "tap"), times = step.Get("times", 1),
            hold = step.Get("hold", 0.0)](Player& player) {
        const Point at = target.Locate(player);
        for (int i = 0; i < times; ++i) {
            Press(player, 0, at);
            // The library takes one phase of a finger a frame, so the press and the lift each get
            // their own.
            player.session.RunFrame();
            player.Wait(hold);
            Lift(player, 0);
            player.session.RunFrame();
        }
    };
}

Action Drag(Step& step) {
    return [from = Target(step, "drag"), to = Target(step, "to"), hold = step.Get("hold", 0.0),
            seconds = step.Get("seconds", 0.4), rest = step.Get("rest", 0.0)](Player& player) {
        // Both ends are located before the press, so a widget that the drag itself moves does not
        // shift the end.
        const Point start = from.Locate(player);
        const Point end = to.Locate(player);
        Press(player, 0, start);
        player.session.RunFrame();
        player.Wait(hold);
        Slide(player, 0, end, seconds);
        player.Wait(rest);
        Lift(player, 0);
        player.session.RunFrame();
    };
}

Action Pinch(Step& step) {
    const auto scale = step.Value<float>();
    // At 0 the fingers would meet, and below it they would change sides.
    if (scale <= 0) throw std::runtime_error("a pinch scales by more than 0");
    const Target at(step, "at", {0.5, 0.5});
    const Target to = step.Has("to") ? Target(step, "to") : at;
    return [=, turn = glm::radians(step.Get("turn", 0.0F)),
            seconds = step.Get("seconds", 0.4)](Player& player) {
        const Point start = at.Locate(player);
        const Point end = to.Locate(player);
        const Point size = player.session.ScreenSize();
        // Half the gap between the fingers at the start, in screen widths, chosen so that the
        // wider end of the pinch is 0.3. A scale of 2 goes from 0.15 to 0.3, and a scale of 0.5
        // from 0.3 to 0.15.
        const float spread = 0.3F / std::max(scale, 1.0F);
        const auto pose = [&](auto touch, float t) {
            // Height fractions are worth more pixels on a tall screen, so y is scaled to keep the
            // arm's length as it turns. On 1000 by 2000 pixels, 0.3 across and 0.15 down are both
            // 300.
            const Point arm = Point(std::cos(turn * t), std::sin(turn * t) * size.x / size.y) *
                              spread * glm::mix(1.0F, scale, t);
            touch(player, 0, glm::mix(start, end, t) - arm);
            touch(player, 1, glm::mix(start, end, t) + arm);
        };
        // Press and Move take the same arguments, so one pose serves both. The fingers must go
        // down here before Move will accept them.
        pose(Press, 0);
        player.session.RunFrame();
        Animate(player, seconds, [&](float t) { pose(Move, t); });
        Lift(player, 0);
        Lift(player, 1);
        player.session.RunFrame();
    };
}

Action PressFinger(Step& step) {
    // The finger stays down after this step, for later "move" and "lift" steps that give the same
    // number.
    return [target = Target(step, "press"), finger = step.Get("finger", 0)](Player& player) {
        Press(player, finger, target.Locate(player));
        player.session.RunFrame();
    };
}

Action MoveFinger(Step& step) {
    return [target = Target(step, "move"), finger = step.Get("finger", 0),
            seconds = step.Get("seconds", 0.4)](Player& player) {
        Slide(player, finger, target.Locate(player), seconds);
    };
}

Action LiftFinger(Step& step) {
    return [finger = step.Get("finger", 0)](Player& player) {
        Lift(player, finger);
        player.session.RunFrame();
    };
}

/// Text typed into the field of the host's page.
Action Type(Step& step) {
    return [text = step.Value<std::string>()](Player& player) {
        if (!player.session.hostLayer.HasField()) {
            throw std::runtime_error("no page of the host with a text field is on top");
        }
        player.session.hostLayer.Type(text);
        player.session.RunFrame();
    };
}

}  // namespace

std::vector<StepType> TouchSteps() {
    using enum StepKind;
    // Tap, Drag, PressFinger and MoveFinger read their target under the verb's own name, so a verb
    // renamed here must be renamed there too.
    return {
        {"tap", Acts, Tap},           {"drag", Acts, Drag},       {"pinch", Acts, Pinch},
        {"press", Acts, PressFinger}, {"move", Acts, MoveFinger}, {"lift", Acts, LiftFinger},
        {"type", Acts, Type},
    };
}

}  // namespace host
