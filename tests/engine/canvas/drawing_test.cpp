/*
 * Renders canvases, world-space text and a mesh to a small screen and checks the resulting pixels,
 * batch counts and logged errors. A test builds nodes from JSON, draws a frame and samples colours
 * at chosen pixels or counts the pixels near a colour. Layouts are given in canvas units and
 * samples in pixels, so 300 units end at pixel 30. Pixel rows count upwards from the bottom of the
 * screen.
 */
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/text_3d.h"
#include "engine/canvas/visible_widgets.h"
#include "engine/render/primitives.h"
#include "support/allocations.h"
#include "support/canvas/canvas_test.h"

namespace engine {
namespace {

using test::IsColor;

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

/// A graphic whose glyphs or triangles cannot be had, as a text whose layout fails.
class FailingGraphic final : public Graphic {
public:
    // The two failures are switched separately, because glyphs are gathered and triangles are
    // built in different calls.
    bool failGathering = true;
    bool failBuilding = true;

private:
    void OnGatherGlyphs(const Rect&, AtlasWants&) override {
        if (failGathering) throw base::Error("no glyphs");
    }
    void OnPopulateMesh(CanvasMesh&, const Rect&) override {
        if (failBuilding) throw base::Error("no triangles");
    }
};

REGISTER_TYPE(FailingGraphic);

/// A black screen of 75 by 100 pixels, so ten units to a pixel.
class DrawingTest : public test::CanvasTest {
protected:
    DrawingTest() : CanvasTest(75, 100) {
        camera->backgroundColor = Color::Black();
        camera->orthographic = true;
    }

    // Draws a new frame on each call, so it sees changes made just before. The tolerance of 40
    // leaves out strongly blended edge pixels.
    int PixelsOf(Color32 color) {
        return std::ranges::count_if(DrawFrame().Pixels(), testing::Matches(IsColor(color, 40)));
    }

    // Initialised after the CanvasTest base and before the constructor's body, which already uses
    // it.
    Ref<Camera> camera = Node::Create("Camera")->AddComponent<Camera>();
};

TEST_F(DrawingTest, DrawsInSiblingOrderWithGroupsTintsAndMasks) {
    Show(R"([{"name": "Red", "image": "red"},
             {"name": "Mask", "rect": {"left": 0, "width": 300}, "mask": true, "group": 1, "children": [
                 {"name": "Blue", "rect": {"left": 0, "width": 600}, "image": "blue"}]}])");
    // The mask is 300 units wide and so covers pixels 0 to 29; the blue child is twice as wide and
    // gets cut there.
    EXPECT_THAT(DrawFrame().At(29, 50), IsColor(kBlue));
    EXPECT_THAT(Screen().At(30, 50), IsColor(kRed));

    Get<CanvasGroup>("Mask")->alpha = 0.5f;
    // Half of blue over half of red: 255 * 0.5 is 127.5 in either channel, which rounds to 127 or
    // 128.
    EXPECT_THAT(DrawFrame().At(10, 50), IsColor({127, 0, 128, 255}));

    // As the last sibling Red covers the mask, and its tint scales 255 down to 128.
    Find("Red")->SetAsLastSibling();
    Get<Graphic>("Red")->tint = {0.5f, 1, 1};
    EXPECT_THAT(DrawFrame().At(10, 50), IsColor({128, 0, 0, 255}));
}

TEST_F(DrawingTest, BoxesAreRoundedOutlinedAndFilled) {
    Show(R"([{"name": "Box", "image": {"color": "red", "radius": [300, 0, 0, 0],
              "outline": {"width": 50, "color": "blue"}}}])");
    const Image screen = DrawFrame();
    // The first radius rounds the top left corner by 30 pixels, so this point lies outside the
    // box. The top right corner is square and shows the outline, which is 5 pixels wide.
    EXPECT_THAT(screen.At(2, 97), IsColor(kBlack));
    EXPECT_THAT(screen.At(72, 97), IsColor(kBlue));
    EXPECT_THAT(screen.At(37, 50), IsColor(kRed));

    const auto box = Get<SpriteImage>("Box");
    box->SetFillAmount(0.3f);
    // A fill of 0.3 ends at x = 22.5 across and at y = 30 upwards. Radially it covers 108 degrees
    // clockwise from the top: the inner sample lies at about 102 degrees, the outer one at about
    // 117.
    for (const auto& [method, inside, outside] :
         {std::tuple(FillMethod::Horizontal, Vector2Int(20, 50), Vector2Int(25, 50)),
          {FillMethod::Vertical, {37, 28}, {37, 32}},
          {FillMethod::Radial, {60, 45}, {60, 38}}}) {
        box->SetFillMethod(method);
        EXPECT_THAT(DrawFrame().At(inside.x, inside.y), IsColor(kRed));
        EXPECT_THAT(Screen().At(outside.x, outside.y), IsColor(kBlack));
    }
}

TEST_F(DrawingTest, ASlicedSpriteKeepsItsBordersAndEachPictureIsABatch) {
    Image picture(300, 300, kRed);
    picture.Paste(Image(100, 300, kGreen), 0, 0);
    // Has to be on disk before Show, whose layout names it as a texture.
    WriteFileAtomically(options.platform.folders.resources / "frame.png", picture.EncodePng());
    Show(R"([{"name": "Sliced", "image": {"sprite": {"texture": "frame.png", "border": 100}}},
             {"name": "Whole", "rect": {"top": 0, "height": 100}, "image": {"sprite": "frame.png"}},
             {"name": "Raw", "rect": {"bottom": 0, "height": 100}, "rawImage": true}])");
    // The sliced border stays 100 units wide, so green ends at pixel 10. The whole picture is
    // stretched instead: its green third reaches pixel 25, which is why x = 20 is still green near
    // the top.
    EXPECT_THAT(DrawFrame().At(8, 50), IsColor(kGreen));
    EXPECT_THAT(Screen().At(12, 50), IsColor(kRed));
    EXPECT_THAT(Screen().At(20, 95), IsColor(kGreen));
    EXPECT_EQ(canvas->Batches().Count(), 1);

    const auto texture = New<Texture>(Image(2, 2, kBlue));
    Get<RawImage>("Raw")->SetTexture(texture);
    EXPECT_THAT(DrawFrame().At(40, 5), IsColor(kBlue));
    // A texture set from outside brings a batch of its own.
    EXPECT_EQ(canvas->Batches().Count(), 2);

    texture->DestroyNow();
    // With its texture destroyed the raw image draws nothing, and the sliced sprite shows through
    // from below.
    EXPECT_THAT(DrawFrame().At(40, 5), IsColor(kRed));
}

TEST_F(DrawingTest, ALargeBoxIsABatchOfItsOwnAndTheOrderHolds) {
    // Text over a box that fills the screen: the text's batch comes after the box's.
    Show(R"([{"image": "red"}, {"text": {"text": "国", "size": 500, "color": "blue"}}])");
    const int ink = PixelsOf(kBlue);
    // The character's square is about 50 by 50 pixels, 2500 in all. The upper limit of 1500 shows
    // that strokes were drawn and not the whole square, the lower one that there is a glyph at
    // all.
    EXPECT_GT(ink, 300);
    EXPECT_LT(ink, 1500);
    EXPECT_GT(PixelsOf(kRed), 5000);
    EXPECT_EQ(canvas->Batches().Count(), 2);

    // A box over the text still covers it.
    Show(R"([{"text": {"text": "国", "size": 500, "color": "blue"}}, {"image": "red"}])");
    EXPECT_EQ(PixelsOf(kBlue), 0);
    EXPECT_EQ(canvas->Batches().Count(), 2);
}

TEST_F(DrawingTest, CameraAndWorldCanvasesAreSortedAgainstTheSceneAndTouchedThroughIt) {
    // A turned camera, so that depth measured along a world axis instead of the view direction
    // would give wrong results.
    camera->GetNode()->SetEulerAngles({30, -135, 0});
    Make(R"({"position": [0, 0, 20], "scale": 3, "components": {"MeshRenderer": {"materials": [
                {"shader": "Unlit", "properties": {"_BaseColor": "#00FF00"}}]}}})",
         camera->GetNode())
        ->GetComponent<MeshRenderer>()
        ->mesh = PrimitiveMesh(PrimitiveType::Quad);
    Show(R"([{"name": "Red", "rect": {"left": 0, "width": 500}, "image": "red"}])");
    canvas->renderMode = RenderMode::Camera;
    // The mesh is 20 in front of the camera. At 30 the canvas lies behind it and at 10 in front of
    // it.
    canvas->planeDistance = 30;
    canvas->SetWorldCamera(camera);
    EXPECT_THAT(DrawFrame().At(37, 50), IsColor(kGreen));
    // The red area is 500 units wide, so pixel 49 is its last column.
    EXPECT_THAT(Screen().At(49, 1), IsColor(kRed));
    EXPECT_THAT(Screen().At(50, 1), IsColor(kBlack));

    canvas->planeDistance = 10;
    EXPECT_THAT(DrawFrame().At(37, 50), IsColor(kRed));
    EXPECT_EQ(EventSystem::Current()->NodeAt({49, 1}), Find("Red"));
    EXPECT_FALSE(EventSystem::Current()->NodeAt({51, 1}));

    canvas->renderMode = RenderMode::World;
    // One unit to the camera's right carries the red edge past pixel 58, and the touch has to find
    // the node at its new place.
    canvas->GetNode()->SetPosition(canvas->GetNode()->Position() + camera->GetNode()->Right());
    EXPECT_THAT(DrawFrame().At(58, 1), IsColor(kRed));
    EXPECT_EQ(EventSystem::Current()->NodeAt({58, 1}), Find("Red"));
}

TEST_F(DrawingTest, TextIsDrawnInTheScene) {
    const auto text = Make(R"({"position": [0, 0, 5], "components": {"Text3D":
        {"text": "国<color=blue>国", "size": 3, "color": "red", "weight": 700}}})")
                          ->GetComponent<Text3D>();
    EXPECT_GT(PixelsOf(kRed), 150);
    EXPECT_GT(PixelsOf(kBlue), 150);

    // A clone, so that the colour set next does not reach other users of the font's material.
    const Ref<Material> material = text->FontMaterial()->Clone();
    material->SetColor("_Color", {1, 0, 0});
    text->SetFontMaterial(material);
    // The material's colour multiplies the text's: blue times pure red leaves black.
    EXPECT_EQ(PixelsOf(kBlue), 0);
    text->SetText("");
    EXPECT_EQ(PixelsOf(kRed), 0);
}

TEST_F(DrawingTest, TextInksOnlyItsStrokes) {
    // 口 is a square of strokes round an empty middle: a glyph drawn as its whole box fills it.
    Show(R"([{"text": {"text": "口", "size": 500, "color": "blue"}}])");
    const Image frame = DrawFrame();
    // The bounds start inside out, so the first inked pixel sets all four.
    int left = frame.Width(), top = frame.Height(), right = -1, bottom = -1, ink = 0;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            if (!testing::Matches(IsColor(kBlue, 40))(frame.At(x, y))) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            ++ink;
        }
    }
    // Stops here without ink, since the bounds would mean nothing.
    ASSERT_GT(ink, 300);
    // Strokes fill less than half of the bounding box; a solid box would fill all of it.
    EXPECT_LT(ink, (right - left + 1) * (bottom - top + 1) / 2);
    EXPECT_THAT(frame.At((left + right) / 2, (top + bottom) / 2), IsColor(kBlack));
}

TEST_F(DrawingTest, TextOutlivesAFullAtlas) {
    Show(R"([{"text": {"text": "国", "size": 500, "color": "red"}},
             {"name": "Churn", "text": {"size": 1, "color": "black"}}])");
    const int ink = PixelsOf(kRed);
    EXPECT_GT(ink, 300);
    // Feeds in fresh Chinese characters, three bytes each and so 300 to a text, until the atlas
    // starts a new generation. At size 1 in black they leave no visible trace.
    for (char32_t character = 0x4E00; GlyphAtlas::Get().Generation() == 0;) {
        std::string text;
        while (text.size() < 900) AppendUtf8(text, character++);
        Get<Text>("Churn")->SetText(text);
        Step();
    }
    // The red glyph was in the atlas before it filled up, so it has to be put back for the ink to
    // stay the same.
    EXPECT_NEAR(PixelsOf(kRed), ink, 20);
}

TEST_F(DrawingTest, AGraphicThatFailsIsLoggedOnceEachTimeItIsBuilt) {
    Show(R"([{"name": "Broken"}])");
    const Ref<FailingGraphic> broken = Find("Broken")->AddComponent<FailingGraphic>();
    struct Case {
        bool gathering, building;
        const char* logged;
    };
    // When both calls fail only the later error, from building, is logged. A failure to gather is
    // reported when building succeeds.
    for (const Case& failing : {Case{true, true, "no triangles"}, Case{true, false, "no glyphs"},
                                Case{false, true, "no triangles"}}) {
        broken->failGathering = failing.gathering;
        broken->failBuilding = failing.building;
        // Asks for one rebuild; the three steps after it must not log the same failure again.
        broken->SetVerticesDirty();
        Step(3);
        EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr(failing.logged)));
    }
}

TEST_F(DrawingTest, ListsTheWidgetsThatCanBeSeen) {
    Show(R"([{"name": "View", "rect": {"left": 0, "width": 200}, "mask": true, "children": [
                {"name": "Half", "rect": {"left": 100, "width": 400}, "text": "<b>好</b>"},
                {"name": "Outside", "rect": {"left": 300, "width": 50}, "button": true}]},
             {"name": "Faded", "group": 0, "children": [{"text": "无"}]}])");
    const std::vector<VisibleWidget> widgets = ListVisibleWidgets();
    // Outside starts at 300, beyond the mask's 200, and the text in the faded group has an alpha
    // of 0, so neither is listed.
    ASSERT_EQ(widgets.size(), 3u);
    EXPECT_EQ(widgets[2].node, Find("Half"));
    EXPECT_EQ(widgets[2].text, "好");
    // Half runs from 100 to 500 units but is visible only up to 200. The centre is that of the
    // visible part, 150 units or pixel 15.
    EXPECT_LT(glm::distance(widgets[2].center, Vector2(15, 50)), 0.01f);
}

TEST_F(DrawingTest, AnUnchangedPanelIsOneBatchAndCostsNoRebuildOrAllocation) {
    Show(R"([{"style": "verticalList", "children": [
        {"name": "Content", "grid": {"cellSize": [70, 40]}}]}])");
    for (int count = 0; count < 200; ++count) {
        Make(R"({"style": "primaryButton", "text": "好😀", "icon": "star"})", Find("Content"));
    }
    // Lets layout and glyphs settle first, so that the counts below measure an unchanged panel.
    RunFrames(4);
    EXPECT_EQ(canvas->Batches().Count(), 1);
    const int rebuilds = canvas->Batches().Rebuilds();
    // Covers three whole steps with 200 buttons on show, so a single temporary string or list in
    // the drawing path would fail it.
    EXPECT_EQ(test::CountAllocations([&] { Step(3); }), 0);
    EXPECT_EQ(canvas->Batches().Rebuilds(), rebuilds);
}

}  // namespace
}  // namespace engine
