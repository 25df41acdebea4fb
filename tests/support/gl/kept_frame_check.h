#pragma once

#include <functional>

#include "base/connection.h"
#include "engine/render/camera.h"
#include "engine/render/kept_picture.h"
#include "support/gl/gl_test.h"

namespace test {

/// The engine's screen in tests.
inline constexpr int kScreenWidth = 720;
inline constexpr int kScreenHeight = 1280;

/// While it lives, each frame that a camera draws to the screen of that size is drawn again at once
/// by the same camera whole, without its kept still picture, and the two pictures are compared.
class KeptFrameCheck {
public:
    KeptFrameCheck(int width, int height);
    ~KeptFrameCheck();
    KeptFrameCheck(const KeptFrameCheck&) = delete;
    KeptFrameCheck& operator=(const KeptFrameCheck&) = delete;

    static constexpr int kTolerance = 2;  // In 255, in any channel.

    int compared = 0;       ///< Frames compared.
    int redrawn = 0;        ///< Of those, the frames that the whole redraw drew anything in.
    int largest = 0;        ///< The largest difference in a channel in any of them.
    int mostDiffering = 0;  ///< The most pixels beyond the tolerance in one frame.

private:
    void Compare(engine::Camera& camera);

    int width_, height_;
    bool redrawing_ = false;
    base::Connection comparing_;
};

/// Runs `frames` frames by `run`, each drawn again whole and compared with the kept one, and
/// expects every one compared and drawn, at least `kept` of them kept, and no more than one pixel
/// in a thousand beyond the tolerance in any. Returns what the kept pictures' counts gained
/// meanwhile.
engine::KeptPicture::Counts ExpectKeptFramesAreWholeFrames(const std::function<void()>& run,
                                                           int frames, int kept);

/// A scene's test fixture `AppTest` that really draws, on the software rasteriser, to the engine's
/// screen in tests; its arguments go to `AppTest`.
template <class AppTest>
class KeptPictureTest : private CheckedGlContext, public AppTest {
protected:
    template <class... Args>
    explicit KeptPictureTest(Args&&... args)
        : CheckedGlContext(kScreenWidth, kScreenHeight), AppTest(std::forward<Args>(args)...) {}
};

}  // namespace test
