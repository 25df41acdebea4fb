#include "host/shell/window.h"

#include <GLES3/gl31.h>
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>

#include "host/peer/page_view.h"
#include "host/shell/session.h"

namespace host {
namespace {

using Clock = std::chrono::steady_clock;

// Apart from a scenario's fingers, so that the two can be down together.
constexpr int kMouseFinger = 10;

constexpr int kTopFrameRate = 60;

constexpr float kInitialSpread = 0.18F;
constexpr float kSpreadPerNotch = 1.12F;
constexpr int kFramesUntilWheelLifts = 8;

void Require(bool success) {
    if (!success) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
}

/// The home page's own gestures, as keys: F folds its page over the stage and U unfolds it, B and I
/// send it back home or interrupt a match, and 1, 2 or 3 pick on the gender sheet.
void PressHomeKey(SDL_Keycode key, Session& session) {
    Phone& phone = session.phone;
    const auto& pages = phone.pages.Pages();
    const auto scene = std::find_if(pages.rbegin(), pages.rend(),
                                    [](const auto& page) { return !page.containerId.empty(); });
    if (scene == pages.rend() || scene->name != "HomeScene") return;
    switch (key) {
        case SDLK_f: return phone.pages.SendMessage("fold", nullptr);
        case SDLK_u: return phone.pages.SendMessage("unfold", nullptr);
        case SDLK_b: return phone.pages.SendMessage("backHomeState", nullptr);
        case SDLK_i: return phone.pages.SendMessage("interruptMatch", nullptr);
        case SDLK_1:
        case SDLK_2:
        case SDLK_3:
            if (const auto* choose = phone.services.FindCommand("choose_sex");
                choose && !pages.empty() && pages.back().name == "choose_sex_sheet") {
                (*choose)({{"gender_type", key - SDLK_0}});
            }
            return;
        default: return;
    }
}

/// The DIY gift editor's picture picker, as keys while it shows: 1, 2 or 3 pick that official
/// picture of its list, and O a picture of the phone's own.
void PressPickerKey(SDL_Keycode key, Session& session) {
    host::Json params;
    if (key >= SDLK_1 && key <= SDLK_3) params = {{"index", key - SDLK_0}};
    if (key == SDLK_o) params = {{"own", true}};
    const auto* pick = session.phone.services.FindCommand("pick_diy_image");
    if (params.is_null() || !pick) return;
    try {
        (*pick)(params);
    } catch (const std::runtime_error&) {
        // The picker is not open.
    }
}

}  // namespace

Window::Window() {
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        throw std::runtime_error("there is no display");
    }
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    Require(SDL_Init(SDL_INIT_VIDEO) == 0);
    // With no display to connect to, SDL falls back on drivers that show nothing.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy") {
        SDL_Quit();
        throw std::runtime_error("the display cannot be reached");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    for (const auto bits :
         {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
        SDL_GL_SetAttribute(bits, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

Window::~Window() {
    painter_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

DioramaScreen Window::Open(DioramaScreen wanted) {
    if (!window_) {
        SDL_Rect desktop{};
        Require(SDL_GetDisplayUsableBounds(0, &desktop) == 0);
        const int height = std::min(wanted.height, desktop.h * 9 / 10);
        window_ = SDL_CreateWindow("Diorama", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   wanted.width * height / wanted.height, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE |
                                       SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
        Require(window_);
        context_ = SDL_GL_CreateContext(window_);
        Require(context_);
        painter_.emplace();
        SDL_StopTextInput();
    }
    frameBegan_ = Clock::now();
    return Size();
}

void Window::DrawOver(const PageCanvas& canvas, std::uint64_t version) {
    const DioramaScreen size = Size();
    painter_->Draw(canvas, version, size.width, size.height);
}

void Window::Present(const PageCanvas& canvas, std::uint64_t version) {
    const auto draw = [&] {
        const DioramaScreen size = Size();
        glViewport(0, 0, size.width, size.height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        painter_->Draw(canvas, version, size.width, size.height);
        SDL_GL_SwapWindow(window_);
    };
    // The window opens hidden, so that it shows nothing of its own before this picture. What is
    // shown before it is exposed may be lost, so the picture is shown again once it is, waiting a
    // moment at most; the event stays queued for the frames.
    Show();
    draw();
    const auto until = Clock::now() + std::chrono::milliseconds(500);
    const auto exposed = [] {
        std::array<SDL_Event, 16> events{};
        const int count = SDL_PeepEvents(events.data(), static_cast<int>(events.size()),
                                         SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
        return std::any_of(
            events.begin(), events.begin() + std::max(count, 0),
            [](const SDL_Event& event) { return event.window.event == SDL_WINDOWEVENT_EXPOSED; });
    };
    for (SDL_PumpEvents(); !exposed() && Clock::now() < until; SDL_PumpEvents()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    draw();
}

void Window::Show() {
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN) != 0) SDL_ShowWindow(window_);
}

double Window::EndFrame(Session& session) {
    Show();
    const bool hurried = hurriedFrames_ > 0;
    // A frame that was not drawn leaves the last one that was on the screen.
    if (!hurried && session.Drew()) SDL_GL_SwapWindow(window_);
    const auto [frameRate, quit] = session.Wishes();
    if (quit) throw Quit();
    const std::chrono::duration<double> period(1.0 / (frameRate > 0 ? frameRate : kTopFrameRate));
    if (hurried) {
        --hurriedFrames_;
    } else {
        std::this_thread::sleep_until(frameBegan_ + period);
    }

    if (heldRelease_) ReleaseLeft(*std::exchange(heldRelease_, std::nullopt), session);
    pressedThisFrame_ = false;
    if (session.hostLayer.HasField() != typing_) {
        typing_ = !typing_;
        typing_ ? SDL_StartTextInput() : SDL_StopTextInput();
    }
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event, session);
    ReleaseSecondClick(session);
    UpdatePair(session);
    UpdateTitle(session);

    const auto began = std::exchange(frameBegan_, Clock::now());
    return std::chrono::duration<double>(frameBegan_ - began).count();
}

void Window::Handle(const SDL_Event& event, Session& session) {
    switch (event.type) {
        case SDL_QUIT: throw Quit();
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) session.Resize(Size());
            break;
        case SDL_TEXTINPUT: session.hostLayer.Type(event.text.text); break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_BACKSPACE) session.hostLayer.Erase();
            if (event.key.repeat) break;
            if (event.key.keysym.sym == SDLK_ESCAPE) GoBack(session.phone);
            // While a field takes the keys, they are text and not the scenes' shortcuts.
            if (typing_) break;
            PressHomeKey(event.key.keysym.sym, session);
            PressPickerKey(event.key.keysym.sym, session);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const Point at = Pointer(event.button.x, event.button.y);
            if (event.button.button == SDL_BUTTON_LEFT) {
                PressLeft(down, event.button.clicks, at, session);
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                if (down) PressPair(at, session);
                if (pair_) pair_->dragged = down;
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            const Point at = Pointer(event.motion.x, event.motion.y);
            if (pressed_) session.Touch(kMouseFinger, DIORAMA_TOUCH_MOVED, at);
            if (pair_ && pair_->dragged) {
                pair_->centre = at;
                TouchPair(DIORAMA_TOUCH_MOVED, session);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            PressPair(Pointer(x, y), session);
            const float factor = std::pow(kSpreadPerNotch, event.wheel.preciseY);
            pair_->wantedSpread = std::clamp(pair_->wantedSpread * factor, 0.03F, 0.6F);
            break;
        }
        default: break;
    }
}

// A phone tells a double tap from a tap by its two releases, at most a tenth of a second apart;
// a mouse's double click takes longer than that, press and gap together. So the second press
// lifts no sooner than a little over that tenth after the first release, and counts as a tap of
// its own, and a quick tap follows it: those two make the double tap. The library takes one phase
// of a finger a frame, so a release that comes with its press waits for the next frame, and the
// frames that take the last three go undrawn and unwaited, which keeps the two releases close
// however slowly the window draws.
void Window::PressLeft(bool down, int clicks, Point at, Session& session) {
    constexpr std::chrono::milliseconds kLongerThanDoubleTap(150);
    if (down == pressed_) return;
    pressed_ = down;
    if (down) {
        if (heldRelease_) ReleaseLeft(*std::exchange(heldRelease_, std::nullopt), session);
        ReleaseSecondClick(session, true);
        secondPress_ = clicks % 2 == 0;
        pressedThisFrame_ = true;
        session.Touch(kMouseFinger, DIORAMA_TOUCH_BEGAN, at);
        return;
    }
    if (std::exchange(secondPress_, false)) {
        secondRelease_ = SecondRelease{at, released_ + kLongerThanDoubleTap};
        ReleaseSecondClick(session);
    } else if (pressedThisFrame_) {
        heldRelease_ = at;
    } else {
        ReleaseLeft(at, session);
    }
}

void Window::ReleaseLeft(Point at, Session& session) {
    released_ = Clock::now();
    session.Touch(kMouseFinger, DIORAMA_TOUCH_ENDED, at);
}

void Window::ReleaseSecondClick(Session& session, bool now) {
    if (!secondRelease_ || (!now && Clock::now() < secondRelease_->due)) return;
    const Point at = secondRelease_->at;
    secondRelease_.reset();
    session.Touch(kMouseFinger, DIORAMA_TOUCH_ENDED, at);
    session.Touch(kMouseFinger, DIORAMA_TOUCH_BEGAN, at);
    session.Touch(kMouseFinger, DIORAMA_TOUCH_ENDED, at);
    hurriedFrames_ = 4;
}

void Window::PressPair(Point centre, Session& session) {
    if (pair_) return;
    pair_ = Pair{centre, kInitialSpread, kInitialSpread};
    TouchPair(DIORAMA_TOUCH_BEGAN, session);
}

void Window::TouchPair(DioramaTouchPhase phase, Session& session) {
    session.Touch(kMouseFinger + 1, phase, pair_->centre - Point(pair_->spread, 0));
    session.Touch(kMouseFinger + 2, phase, pair_->centre + Point(pair_->spread, 0));
}

// A wheel moves in jumps; the fingers glide after it, and lift once it has come to rest.
void Window::UpdatePair(Session& session) {
    if (!pair_) return;
    const float remaining = pair_->wantedSpread - pair_->spread;
    if (pair_->restingFrames > 0 && std::abs(remaining) > 0.001F) {
        pair_->spread += remaining / 2;
        pair_->restingFrames = 1;
        TouchPair(DIORAMA_TOUCH_MOVED, session);
    } else if (++pair_->restingFrames > kFramesUntilWheelLifts && !pair_->dragged) {
        TouchPair(DIORAMA_TOUCH_ENDED, session);
        pair_.reset();
    }
}

// The title names the page on top, which helps to tell the host's pages from the library's.
void Window::UpdateTitle(const Session& session) {
    std::string title = "Diorama";
    if (const auto& pages = session.phone.pages.Pages(); !pages.empty()) {
        title += ": " + pages.back().name;
        if (pages.back().containerId.empty()) title += " (a page of the host; Esc closes it)";
    }
    if (title != std::exchange(title_, title)) SDL_SetWindowTitle(window_, title.c_str());
}

Point Window::Pointer(int x, int y) const {
    int width = 1, height = 1;
    SDL_GetWindowSize(window_, &width, &height);
    return Point(x, y) / Point(width, height);
}

DioramaScreen Window::Size() const {
    DioramaScreen size{};
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

}  // namespace host
