#include "engine/canvas/kept_overlay.h"

#include "engine/canvas/image.h"
#include "engine/render/quality_settings.h"
#include "support/canvas/canvas_test.h"

namespace engine {
namespace {

/// A dimmed screen under a dialog with a soft shadow, a picture and a label, and a badge that
/// laps over the dialog's edge: translucent layers over one another and over the scene.
constexpr std::string_view kDialog = R"([
    {"name": "Scrim", "image": "#3D2B2673"},
    {"name": "Dialog", "rect": {"size": [600, 733]},
     "image": {"color": "#FFF6EA", "radius": 30, "shadow": {"color": "#8A553A38", "offset": [0, -8], "blur": 40}},
     "children": [
        {"name": "Picture", "rect": {"top": 40, "size": [512, 288]}, "rawImage": true},
        {"name": "Label", "rect": {"bottom": 60, "size": [500, 80]}, "text": {"text": "好友 Hi", "size": 56, "color": "#5A3D33"}}]},
    {"name": "Badge", "rect": {"left": 40, "top": 60, "size": [160, 160]},
     "image": {"color": "#FF7A6699", "radius": 80}}])";

class KeptOverlayTest : public test::CanvasTest {
protected:
    KeptOverlayTest() : CanvasTest(240, 320) {
        camera->clearFlags = ClearFlags::SolidColor;
        Show(kDialog);
        Get<RawImage>("Picture")->SetTexture(picture);
    }

    ~KeptOverlayTest() override { Keep(true); }

    static void Keep(bool on) { QualitySettings::Get().Pipeline().keepStillPicture = on; }

    /// Draws the overlay as it is until it has held, and then draws it into its texture.
    void Hold() {
        for (int frame = 0; frame <= KeptOverlay::kFramesHeld; ++frame) DrawFrame();
    }

    /// The frame as drawn with the overlay kept, once it has held, and as drawn whole; and the most
    /// that a channel of a pixel differs between them. Where translucent layers lie over one
    /// another, joining them first rounds each pixel once more: by 2 in 255 at most.
    int LargestDifference(const Color& background) {
        camera->backgroundColor = background;
        Keep(true);
        const std::int64_t laidOver = KeptOverlay::Totals().kept;
        const Image kept = DrawFrame();
        EXPECT_EQ(KeptOverlay::Totals().kept, laidOver + 1) << "not laid over from its texture";
        Keep(false);
        const Image drawn = DrawFrame();
        Keep(true);
        int largest = 0;
        for (std::size_t index = 0; index < kept.Pixels().size(); ++index) {
            const Color32 a = kept.Pixels()[index], b = drawn.Pixels()[index];
            for (const auto [x, y] : {std::pair(a.r, b.r), {a.g, b.g}, {a.b, b.b}, {a.a, b.a}}) {
                largest = std::max(largest, std::abs(int(x) - int(y)));
            }
        }
        return largest;
    }

    Ref<Camera> camera = Node::Create("Camera")->AddComponent<Camera>();
    Ref<Texture> picture = New<Texture>(Image(4, 2, Color32{90, 160, 220, 255}));
};

TEST_F(KeptOverlayTest, TheKeptOverlayIsTheOneDrawnOverWhatChangesUnderIt) {
    Hold();
    const KeptOverlay::Counts before = KeptOverlay::Totals();
    for (const Color& background :
         {Color(0.9f, 0.8f, 0.7f), Color(0.1f, 0.5f, 0.3f), Color(1, 1, 1), Color(0, 0, 0, 0)}) {
        EXPECT_LE(LargestDifference(background), 2);
    }
    const KeptOverlay::Counts after = KeptOverlay::Totals();
    // Each whole frame gives the texture back, and the next kept one draws it anew.
    EXPECT_EQ(after.kept - before.kept, 4);
    EXPECT_EQ(after.built - before.built, 3);

    for (int frame = 0; frame < 3; ++frame) DrawFrame();
    EXPECT_EQ(KeptOverlay::Totals().built, after.built + 1);
    EXPECT_EQ(KeptOverlay::Totals().kept, after.kept + 3);
}

TEST_F(KeptOverlayTest, AChangeToWhatTheOverlayDrawsShowsInItsFrame) {
    const std::function<void()> changes[] = {
        [&] { Get<Graphic>("Badge")->tint = {0.2f, 1, 0.4f}; },
        [&] { Get<RectTransform>("Dialog")->SetAnchoredPosition({-60, 24}); },
        [&] { picture->SetPixel(1, 1, Color(1, 0, 0)); },
        [&] {
            Get<RawImage>("Picture")->SetTexture(New<Texture>(Image(2, 2, Color32{0, 0, 0, 255})));
        },
        [&] { Find("Label")->SetActive(false); },
    };
    for (const auto& change : changes) {
        Hold();
        const Image held = Screen();
        const KeptOverlay::Counts before = KeptOverlay::Totals();
        change();
        const Image changed = DrawFrame();
        EXPECT_FALSE(std::ranges::equal(changed.Pixels(), held.Pixels()));
        EXPECT_EQ(KeptOverlay::Totals().drawn, before.drawn + 1);
        Hold();
        EXPECT_LE(LargestDifference(Color(0.4f, 0.6f, 0.8f)), 2);
    }
}

TEST_F(KeptOverlayTest, AnOverlayPartlyOffTheScreenIsLaidOverWhatShowsOfIt) {
    Get<RectTransform>("Dialog")->SetAnchoredPosition({150, -200});
    Get<RectTransform>("Badge")->SetSizeDelta({1e8f, 60});
    Hold();
    EXPECT_LE(LargestDifference(Color(0.5f, 0.5f, 0.5f)), 2);
}

TEST_F(KeptOverlayTest, LayersThatHardlyOverlapAreDrawnAsTheyAre) {
    Show(R"([{"rect": {"top": 0, "height": 40}, "image": "#FFF6EA"},
             {"rect": {"bottom": 0, "height": 40}, "image": "#FFF6EA"}])");
    Hold();
    const KeptOverlay::Counts before = KeptOverlay::Totals();
    DrawFrame();
    EXPECT_EQ(KeptOverlay::Totals().kept, before.kept);
    EXPECT_EQ(KeptOverlay::Totals().drawn, before.drawn + 1);
}

}  // namespace
}  // namespace engine
