/*
 * Checks hit tests, rectangle overlap and click intervals on a small canvas with easily traced
 * numbers. The fixture fits the canvas so that its units are screen pixels, and the cases place
 * squares of 100 on it by their lower left corner. The click case uses only an event and the
 * passing of time.
 */
#include "engine/canvas/image.h"
#include "kit/button_extension.h"
#include "kit/raycast_utility.h"
#include "kit/rect_transform_extension.h"
#include "support/engine_test.h"

namespace diorama {
namespace {

using engine::Node;
using engine::RectTransform;

class CanvasHelpersTest : public test::EngineTest {
protected:
    CanvasHelpersTest() {
        canvas->referenceWidth = 0;
        canvas->FitToScreen();
        canvas->GetNode()->AddComponent<engine::GraphicRaycaster>();
    }

    /// A square of 100 pixels with its lower left corner there.
    Ref<RectTransform> Square(const Vector2& corner) const {
        const auto rect = RectTransform::Of(Node::Create("Square", canvas->GetNode()));
        // With both anchors in the parent's corner, the offsets are the square's corners
        // themselves.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetOffsets(corner, corner + 100.0f);
        return rect;
    }

    Ref<engine::Canvas> canvas = Node::Create("Canvas")->AddComponent<engine::Canvas>();
};

TEST_F(CanvasHelpersTest, APointIsOverUiOnlyOnAWidgetAndWithAnEventSystem) {
    using RaycastUtility::IsPointerOverUIObject;
    const auto button = Square({100, 100})->GetNode();
    button->AddComponent<engine::SpriteImage>();
    button->AddComponent<engine::Button>();
    RunFrames();
    // The point is on the button, but there is no event system yet.
    EXPECT_FALSE(IsPointerOverUIObject({150, 150}));

    Node::Create()->AddComponent<engine::EventSystem>();
    for (const float x : {150, 250}) {
        EXPECT_EQ(IsPointerOverUIObject({x, 150}), x < 200);
        EXPECT_EQ(IsPointerOverUIObject(canvas, {x, 150}), x < 200);
    }
}

TEST_F(CanvasHelpersTest, RectanglesOverlapOnlyWithAreaAndMeasureWithTheirChildren) {
    using namespace RectTransformExtension;
    const auto left = Square({0, 0});
    const auto right = Square({100, 0});
    EXPECT_EQ(WorldRect(right), (Rect{100, 0, 100, 100}));
    // The squares share only the edge at x = 100, which has no area.
    EXPECT_FALSE(Overlaps(left, right));
    // Places the middle at 149, so the square spans 99 to 199 and overlaps by one pixel.
    AnchorPosX(right, 149);
    EXPECT_TRUE(Overlaps(left, right));

    // Mirroring about the middle covers the same pixels but turns the width negative, which counts
    // as an overlap only when the third argument is true.
    right->GetNode()->SetLocalScale({-1, 1, 1});
    EXPECT_FALSE(Overlaps(left, right));
    EXPECT_TRUE(Overlaps(left, right, true));

    right->GetNode()->SetParent(left->GetNode());
    // The child keeps its place under the new parent, so together they span 0 to 199.
    EXPECT_EQ(GetWorldSize(left), Vector2(199, 100));
}

TEST_F(CanvasHelpersTest, AListenerWithAnIntervalIgnoresOnlyTheEarlyClicks) {
    Event<> clicked;
    int clicks = 0;
    ButtonExtension::AddListener(clicked, [&] { ++clicks; }, 1);
    // The clicks come at 0.5, 2.0 and 2.1 seconds. The first counts although the listener is
    // younger than its interval, and only the last is too early.
    for (const double seconds : {0.5, 1.5, 0.1}) {
        RunSeconds(seconds);
        clicked();
    }
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace diorama
