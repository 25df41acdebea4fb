#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "host/shell/display.h"
#include "host/shell/layer_painter.h"
#include "host/shell/point.h"

struct SDL_Window;
union SDL_Event;

namespace host {

/// A portrait window in place of the phone's screen. The left button is a finger, the wheel
/// pinches, the right button drags with two fingers, and Esc is the back gesture. The keyboard
/// types into a host page's text field while one shows.
class Window : public Display {
public:
    /// Throws std::runtime_error if there is no display to open it on.
    Window();
    ~Window() override;

    DioramaScreen Open(DioramaScreen wanted) override;
    bool Watched() const override { return true; }
    /// Not the frames that carry a double click's taps.
    bool DrawsNextFrame() const override { return hurriedFrames_ == 0; }
    double EndFrame(Session& session) override;
    void DrawOver(const PageCanvas& canvas, std::uint64_t version) override;
    void Present(const PageCanvas& canvas, std::uint64_t version) override;

private:
    /// Two fingers either side of the pointer.
    struct Pair {
        Point centre;
        float spread;  ///< From the centre to each, in screen widths.
        float wantedSpread;
        int restingFrames = 0;
        bool dragged = false;  ///< Held down by the right button, not by the wheel.
    };

    /// The release of a double click's second press, held back until the library can count it
    /// as a tap of its own, and the quick tap that then follows it.
    struct SecondRelease {
        Point at;
        std::chrono::steady_clock::time_point due;
    };

    void Handle(const SDL_Event& event, Session& session);
    void PressLeft(bool down, int clicks, Point at, Session& session);
    void ReleaseLeft(Point at, Session& session);
    /// Once it is due, or at once with `now`.
    void ReleaseSecondClick(Session& session, bool now = false);
    void PressPair(Point centre, Session& session);
    void TouchPair(DioramaTouchPhase phase, Session& session);
    void UpdatePair(Session& session);
    void UpdateTitle(const Session& session);
    /// Maps the window, which opens hidden, if it is not yet.
    void Show();
    Point Pointer(int x, int y) const;
    DioramaScreen Size() const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::optional<LayerPainter> painter_;  // Of `context_`, and gone before it.
    bool typing_ = false;
    std::string title_;
    std::chrono::steady_clock::time_point frameBegan_;
    bool pressed_ = false;
    std::chrono::steady_clock::time_point released_;  ///< The left button's last release.
    bool secondPress_ = false;  ///< The left button is down for the second click of a double.
    bool pressedThisFrame_ = false;
    std::optional<Point> heldRelease_;  ///< A release that came in the frame of its press.
    std::optional<SecondRelease> secondRelease_;
    int hurriedFrames_ = 0;  ///< Frames still to run undrawn and without waiting.
    std::optional<Pair> pair_;
};

}  // namespace host
