/*
 * Checks how the prop handler frames a prop with the orthographic edit camera, and how two-finger
 * input alters the picture's tiling, offset and angle. Framing is tested on a scene assembled by
 * hand with plain boxes, so that the expected camera size and position can be computed. The
 * picture cases go through the real editor, because gestures need a prop with a texture. Target
 * areas are measured on a design screen of 393 x 852.
 */
#include "features/zone/gifts/diy_prop_handler.h"

#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "features/zone/gifts/diy_edit_scene.h"
#include "support/engine_test.h"
#include "support/zone/diy_edit_test.h"

namespace diorama {
namespace {

using engine::Node;
using test::DiyEditTest;

const engine::PropertyId kST = "_BaseMap_ST";

/// An edit scene by hand: its camera and prop point, away from the origin.
class DiyPropHandlerTest : public test::EngineTest {
protected:
    DiyPropHandlerTest() {
        const auto root = Node::Create("DiyEditRoot");
        // With the root at (600, 0, 600), a camera placed without regard to the prop point would
        // miss the expected x and z.
        root->SetPosition({600, 0, 600});
        const auto cameraNode = Node::Create("Camera", root);
        camera = cameraNode->AddComponent<engine::Camera>();
        camera->orthographic = true;
        point = Node::Create("PropPoint", root);
        const auto scene = root->AddComponent<PersonalZoneDiyEditScene>();
        scene->cam = camera;
        scene->tranPropPoint = point;
    }

    /// A prop that is one box of that size, its root at the box's centre.
    Ref<PersonalZoneDiyPropHandler> Prop(const Vector3& size) const {
        const auto prop = Node::Create("Prop");
        const auto box = engine::CreatePrimitive(engine::PrimitiveType::Cube);
        box->SetParent(prop);
        // The scale sits on the child, so the prop's root stays unscaled.
        box->SetLocalScale(size);
        prop->SetParent(point);
        return PersonalZoneDiyPropHandler::GetPropPicHandler<PersonalZoneDiyPropHandler>(prop);
    }

    Ref<engine::Camera> camera;
    Ref<Node> point;
};

TEST_F(DiyPropHandlerTest, ThePropFillsTheTargetAreaOfItsShape) {
    const auto& screen = engine::Platform::Get().screen;
    const float aspect = float(screen.width) / float(screen.height);
    struct Case {
        const char* name;
        Vector3 size;
        Vector2 area;
        float expectedSize;  // Before the tuning scale.
    };
    // The orthographic size is half the visible height; half the width is that times the aspect.
    // The compact box, 1 high, takes 225 of 852 units: 0.5 / (225 / 852) = 1.893. The long box is
    // limited by its width of 4, hence the 2 * aspect.
    const Case cases[] = {
        // Flat: wider and deeper than 3.5 times its height, yet the compact area.
        {"flat 4 x 0.5 x 4", {4, 0.5f, 4}, {225, 225}, 4 / (2 * aspect) / (225.0f / 393)},
        {"long 4 x 1 x 1", {4, 1, 1}, {300, 200}, 4 / (2 * aspect) / (300.0f / 393)},
        // Tall: the height limits.
        {"tall 1 x 3 x 1", {1, 3, 1}, {225, 300}, 1.5f / (300.0f / 852)},
        {"compact 1 x 1 x 1", {1, 1, 1}, {225, 225}, 0.5f / (225.0f / 852)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto handler = Prop(test.size);
        EXPECT_EQ(handler->TargetAreaFor(test.size.x, test.size.y, test.size.z), test.area);
        handler->RefreshCameraSizeAndPos();
        // Dividing by the tuning scale widens the view: 1.893 / 0.8 = 2.367 for the compact box.
        EXPECT_NEAR(camera->orthographicSize, test.expectedSize / 0.8f, 1e-3);
        const Vector3 at = camera->GetNode()->Position();
        // The camera goes down by a share of the visible height, which makes the prop appear
        // higher. The size before the tuning scale counts: for the compact box 2 * 1.893 * 0.268 =
        // 1.014, so y is 15.986.
        const float lowered = 2 * test.expectedSize * (143.0f / 852 + 0.1f);
        EXPECT_NEAR(at.x, 600 + 20.37f, 1e-3);
        EXPECT_NEAR(at.y, 17 - lowered, 1e-3);
        EXPECT_NEAR(at.z, 600 + 20.37f, 1e-3);
        const Vector3 look = camera->GetNode()->Forward();
        EXPECT_NEAR(glm::dot(look, glm::normalize(Vector3(-20.37f, -17, -20.37f))), 1, 1e-5);
        // No frame runs within the loop, so the prop is destroyed at once; otherwise the next box
        // would share the point with it.
        handler->GetNode()->DestroyNow();
    }
}

TEST_F(DiyPropHandlerTest, TheDesignSizesGiveTheVerticalShare) {
    const auto handler = Prop({1, 1, 1});
    EXPECT_NEAR(handler->YOffsetPercentage(), 143.0f / 852, 1e-6);
    EXPECT_EQ(handler->PropParent(), point);
    // A prop without a picture material shows nothing and ignores placement.
    EXPECT_FALSE(handler->TargetMaterial());
    handler->ApplyPropPicData(30, 2, 2, 0.5f, 0.5f);
    EXPECT_EQ(handler->GetPropPicData(), std::pair(PersonalZoneDiyPropHandler::kDefaultST, 0.0f));
}

TEST_F(DiyEditTest, TwoFingersZoomTurnAndShiftThePictureWithinItsLimits) {
    OpenEditor();
    Pick(2);
    const auto handler = Editor()->PropHandler();
    const auto& screen = engine::Platform::Get().screen;
    struct Case {
        const char* name;
        float scale, angle;
        Vector2 pan;
        Vector4 st;
        float turned;
    };
    // A positive scale step lowers the tiling, which enlarges the picture. The shift is -3 times
    // the pan's share of the screen: a sixth of the width gives -0.5, and the full width gives -3,
    // which wraps to -0.
    const Case cases[] = {
        {"spreading far stops at 0.2 on both axes", 5, 0, {0, 0}, {0.2f, 0.2f, 0, 0}, 0},
        {"pinching far stops at 10", -50, 0, {0, 0}, {10, 10, 0, 0}, 0},
        // A third of a screen shifts by one whole picture, which wraps to 0; a sixth by -0.5.
        {"a shift wraps within (-1, 1)", 0, 0, {screen.width / 6.0f, 0}, {1, 1, -0.5f, 0}, 0},
        {"a full width is three pictures", 0, 0, {float(screen.width), 0}, {1, 1, -0.0f, 0}, 0},
        {"up the screen", 0, 0, {0, screen.height / -6.0f}, {1, 1, 0, 0.5f}, 0},
        {"turns add up, unwrapped", 0, -200, {0, 0}, {1, 1, 0, 0}, -200},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Gestures build on the current placement, so it is put back to neutral before the next
        // case.
        handler->ApplyPropPicData(0, 1, 1, 0, 0);
        handler->OnTwoFingerGestureChanged(test.scale, test.angle, test.pan);
        const auto [st, angle] = handler->GetPropPicData();
        EXPECT_NEAR(st.x, test.st.x, 1e-5);
        EXPECT_NEAR(st.y, test.st.y, 1e-5);
        EXPECT_NEAR(st.z, test.st.z, 1e-5);
        EXPECT_NEAR(st.w, test.st.w, 1e-5);
        EXPECT_EQ(angle, test.turned);
        EXPECT_EQ(Picture()->GetVector(kST), st);
    }
}

}  // namespace
}  // namespace diorama
