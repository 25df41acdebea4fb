/*
 * Builds canvases from JSON templates and plays the finger on them. Show makes the canvas that
 * Find, Get and RectOf search, so it has to come first. Touches are delivered to the input and
 * followed by a frame, and Tap and Drag are made of such touches.
 */
#include "support/canvas/canvas_test.h"

#include "engine/canvas/event_system.h"
#include "engine/scene/template_reader.h"

namespace test {

using namespace engine;

void InstallCanvasResources(const Path& resources) {
    for (const auto& [name, source] : {std::pair("Fonts/Default.ttc", +TEXT_FONT),
                                       {"Fonts/Emoji.ttf", EMOJI_FONT},
                                       {"Fonts/Fallback.ttf", FALLBACK_FONT},
                                       {"UI/Styles.json", STYLE_SHEET}}) {
        std::filesystem::create_directories((resources / name).parent_path());
        // create_symlink throws if the name exists, so the folder must not have these files yet.
        std::filesystem::create_symlink(source, resources / name);
    }
}

CanvasTest::CanvasTest(int width, int height) : GlTest(width, height) {
    InstallCanvasResources(options.platform.folders.resources);
    Node::Create("EventSystem")->AddComponent<EventSystem>();
}

Ref<Node> CanvasTest::Make(std::string_view json, const Ref<Node>& parent) {
    Import import(BuiltInResources(), "Test.json", "", TypeOf<Node>());
    return ReadTemplate(ParseJson(json), import)->Instantiate(parent);
}

void CanvasTest::Show(std::string_view children) {
    // A second Show replaces the canvas of the first.
    if (canvas) canvas->GetNode()->DestroyNow();
    canvas = Make(fmt::format(R"({{"canvas": true, "children": {}}})", children))
                 ->GetComponent<Canvas>();
    Step();
}

Ref<Node> CanvasTest::Find(std::string_view name) const {
    const Ref<Node> node = canvas->GetNode()->FindDeep(name);
    // Throwing here lets Get and RectOf use the node without a null check.
    if (!node) throw Error("there is no node \"{}\"", name);
    return node;
}

Rect CanvasTest::RectOf(std::string_view name) const {
    const auto corners = Get<RectTransform>(name)->WorldCorners();
    // Corners 0 and 2 serve as minimum and maximum, which suits a node that is not rotated.
    return Rect::FromMinMax(corners[0], corners[2]);
}

void CanvasTest::Step(int frames) {
    while (frames-- > 0) RunFrame(false);
}

void CanvasTest::Touch(TouchPhase phase, Vector2 position, int finger) {
    // Lift ends the touch at this position, and always for finger 0.
    finger_ = position;
    Input::Deliver(finger, phase, position);
    Step();
}

void CanvasTest::Tap(Vector2 position) {
    Touch(TouchPhase::Began, position);
    Lift();
}

void CanvasTest::Drag(Vector2 from, Vector2 travel, int frames) {
    Touch(TouchPhase::Began, from);
    for (int frame = 1; frame <= frames; ++frame) {
        // With a travel of 60 pixels over 6 frames the finger stands at 10, 20 and so on up to 60,
        // so the last step lands on the full travel. The press takes a frame of its own before
        // these.
        Touch(TouchPhase::Moved, from + travel * (static_cast<float>(frame) / frames));
    }
}

}  // namespace test
