#pragma once

#include "base/connection.h"
#include "engine/render/camera.h"

namespace test {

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

}  // namespace test
