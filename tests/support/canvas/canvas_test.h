#pragma once

#include "engine/canvas/canvas.h"
#include "engine/input/input.h"
#include "support/gl/gl_test.h"

namespace test {

/// Puts the fonts and the style sheet into a folder of built-in resources.
void InstallCanvasResources(const base::Path& resources);

/// An engine with the app's fonts and styles and an event system. By default a canvas unit is one
/// pixel. Frames are drawn only by DrawFrame.
class CanvasTest : public GlTest {
protected:
    explicit CanvasTest(int width = 750, int height = 1000);

    /// Instantiates a template.
    base::Ref<engine::Node> Make(std::string_view json,
                                 const base::Ref<engine::Node>& parent = nullptr);

    /// Makes an overlay canvas whose children are those of the JSON list, and runs a frame.
    void Show(std::string_view children);

    /// The first node of that name on the canvas, or its component.
    base::Ref<engine::Node> Find(std::string_view name) const;

    template <class T>
    base::Ref<T> Get(std::string_view name) const {
        return Find(name)->GetComponent<T>();
    }

    /// In pixels, for a node of an overlay.
    base::Rect RectOf(std::string_view name) const;

    void Step(int frames = 1);

    /// Each of these lets a frame pass.
    void Touch(engine::TouchPhase phase, base::Vector2 position, int finger = 0);
    void Tap(base::Vector2 position);
    void Tap(std::string_view name) { Tap(RectOf(name).Center()); }

    /// Presses, and moves by `travel` over so many frames. The finger stays down.
    void Drag(base::Vector2 from, base::Vector2 travel, int frames = 6);
    void Lift() { Touch(engine::TouchPhase::Ended, finger_); }

    base::Ref<engine::Canvas> canvas;

private:
    base::Vector2 finger_;
};

}  // namespace test
