#pragma once

#include <optional>

#include "diorama.h"
#include "egl/offscreen_context.h"
#include "host/shell/page_canvas.h"

namespace host {

class Session;

/// Thrown through whatever is running when the user closes the window, or the library asks to.
struct Quit {};

/// Where the library draws, and what paces its frames. It owns the GL context.
class Display {
public:
    virtual ~Display() = default;

    /// Makes the context current, with a framebuffer of that size or, if it will not fit, that
    /// shape. Returns the size it has. The library must not be running.
    virtual DioramaScreen Open(DioramaScreen wanted) = 0;

    /// Whether somebody is looking: then time is real and every frame is drawn.
    virtual bool Watched() const = 0;
    /// Whether the next frame is drawn: a watched display may let a frame or two go undrawn.
    virtual bool DrawsNextFrame() const { return Watched(); }

    /// Shows the frame that was drawn, waits for the next to be due, and passes on the user's
    /// input. Returns the seconds that the frame lasted. May throw Quit.
    virtual double EndFrame(Session& session) = 0;

    /// Paints the host's own layer over the frame that was drawn, before it is shown.
    virtual void DrawOver(const PageCanvas&, std::uint64_t /*version*/) {}

    /// Shows the host's layer alone at once, such as the launch picture before the library has
    /// started.
    virtual void Present(const PageCanvas&, std::uint64_t /*version*/) {}
};

inline constexpr double kFrameSeconds = 1.0 / 30;

/// No window and no waiting: frames follow each other at once, and each counts as 1/30 s.
class HeadlessDisplay : public Display {
public:
    DioramaScreen Open(DioramaScreen wanted) override {
        context_.emplace(wanted.width, wanted.height);
        return wanted;
    }
    bool Watched() const override { return false; }
    double EndFrame(Session&) override { return kFrameSeconds; }

private:
    std::optional<tools::OffscreenContext> context_;
};

}  // namespace host
