#include <vector>

#include "engine/render/gl/gl_object.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_settings.h"
#include "engine/render/shadow_map.h"
#include "engine/scene/scene.h"
#include "stage.h"

namespace engine {
namespace {

using test::IsColor;

/// A white wall, and two units before it a board. The sun comes from the left at 45 degrees.
class LightingTest : public Stage {
protected:
    LightingTest() { sun->GetNode()->SetEulerAngles({0, 45, 0}); }

    bool Shadowed(float x, float y = 0) { return Drawn(x, y).g < Drawn(3.5f, -3.5f).g - 20; }

    Ref<MeshRenderer> wall = Square(Material::Default(), {}, 8);
    Ref<MeshRenderer> board = Square(Unlit(kRed), {0, 0, -2}, 1);
    Ref<Light> sun = Node::Create()->AddComponent<Light>();
};

TEST_F(LightingTest, AShadowFollowsTheLightAndTheSettings) {
    EXPECT_TRUE(Shadowed(2));
    EXPECT_FALSE(Shadowed(-2));
    EXPECT_FALSE(Shadowed(2, 1));
    sun->GetNode()->SetEulerAngles({45, 0, 0});
    EXPECT_TRUE(Shadowed(0, -2));

    board->shadowCastingMode = ShadowCastingMode::ShadowsOnly;
    EXPECT_NE(Drawn(), kRed);
    QualitySettings::Get().SetLevel(0);
    EXPECT_TRUE(Shadowed(0, -2));

    board->GetNode()->SetPosition({0, 6, -5});  // Out of view.
    EXPECT_TRUE(Shadowed(0, 1));
    wall->receiveShadows = false;
    EXPECT_FALSE(Shadowed(0, 1));
}

// A double-sided surface seen from behind is lit as its front is: its shadow is looked up off
// the face that is drawn, not off the other, which the surface itself shadows.
TEST_F(LightingTest, ADoubleSidedSurfaceIsNotShadowedByItselfFromBehind) {
    board->GetNode()->SetActive(false);
    const auto paint = New<Material>();
    paint->doubleSided = true;
    wall->SetSharedMaterial(paint);
    const Color32 front = Drawn(-2, 2);
    wall->GetNode()->SetEulerAngles({0, 180, 0});
    EXPECT_THAT(Drawn(-2, 2), IsColor(front, 2));
    EXPECT_GT(front.g, 150);
}

// The depths of casters that stand still are kept from frame to frame: each way of changing a
// caster must still show in its shadow, and the kept depths must go once no shadow is drawn.
TEST_F(LightingTest, KeptShadowDepthsFollowEveryChangeOfACasterAndGoWithTheShadows) {
    const auto settle = [&] {
        for (int frame = 0; frame < 3; ++frame) DrawFrame();
    };
    settle();
    EXPECT_TRUE(Shadowed(2));
    EXPECT_FALSE(Shadowed(-1));

    board->GetNode()->SetPosition({-3, 0, -2});
    EXPECT_TRUE(Shadowed(-1));
    EXPECT_FALSE(Shadowed(2));
    const Ref<Mesh> square = board->mesh;
    board->mesh = New<Mesh>(square->Data());  // Its own, not the one all squares share.
    settle();
    EXPECT_TRUE(Shadowed(-1));

    // A still caster's mesh changes in place, and keeps its bounds: one triangle of the two.
    const auto shadowedEdges = [&] {
        int shadowed = 0;
        for (const Vector2& at :
             {Vector2(-1.35f, 0), Vector2(-0.65f, 0), Vector2(-1, 0.35f), Vector2(-1, -0.35f)}) {
            shadowed += Shadowed(at.x, at.y);
        }
        return shadowed;
    };
    EXPECT_EQ(shadowedEdges(), 4);
    board->mesh->Edit([](MeshData& data) { data.indices.resize(3); });
    EXPECT_EQ(shadowedEdges(), 2);
    settle();
    EXPECT_EQ(shadowedEdges(), 2);

    board->shadowCastingMode = ShadowCastingMode::Off;
    EXPECT_EQ(shadowedEdges(), 0);
    board->mesh = square;

    // A moving caster beside still ones: each frame shows it where it is.
    board->shadowCastingMode = ShadowCastingMode::On;
    Square(Unlit(kRed), {1, 2.5f, -2}, 1);
    for (const float x : {-3.f, -2.5f, -2.f, -1.5f}) {
        board->GetNode()->SetPosition({x, 0, -2});
        EXPECT_TRUE(Shadowed(x + 2)) << x;
        EXPECT_TRUE(Shadowed(3, 2.5f)) << x;
    }

    // One that moves in every frame is drawn over the kept depths of the others, and nothing of
    // the map of the frame before shows: not where it was, nor anything in the open.
    const auto shade = [&](const Image& frame, float x, float y) {
        const Vector2Int pixel = camera->WorldToScreenPoint({x, y, 0});
        return frame.At(pixel.x, pixel.y).g;
    };
    for (const float x : {-1.f, -0.5f, 0.f, 0.5f}) {
        board->GetNode()->SetPosition({x, 0, -2});
        const Image frame = DrawFrame();
        const int lit = shade(frame, 3.5f, -3.5f) - 20;
        EXPECT_LT(shade(frame, x + 2, 0), lit) << x;
        EXPECT_LT(shade(frame, 3, 2.5f), lit) << x;
        EXPECT_GE(shade(frame, x + 1.15f, 0), lit) << x;
        EXPECT_GE(shade(frame, 0, -2), lit) << x;
    }

    settle();
    const int glObjects = GlObject::LiveCount();
    camera->SetEnabled(false);
    for (int frame = 0; frame < 60; ++frame) DrawFrame();
    // The map and the kept depths, each a texture and a framebuffer, and the camera's kept still
    // picture and the texture it drew its frames into, once the screen no longer shows it: each a
    // texture, its framebuffer and its depth buffer.
    EXPECT_EQ(GlObject::LiveCount(), glObjects - 10);
}

// Across a soft shadow's edge the wall brightens evenly: over a ramp many pixels wide, with no step
// and no pixel darker than the one before it.
TEST_F(LightingTest, ASoftShadowBrightensEvenlyAcrossItsEdge) {
    QualitySettings::Get().Pipeline().mainLightShadowResolution = 64;  // Wide texels, wide blur.
    sun->shadowSoftness = 1;
    camera->orthographicSize = 0.5f;
    camera->GetNode()->SetPosition({2.5f, 0, -10});  // On the right edge of the board's shadow.
    const Image frame = DrawFrame();
    std::vector<int> row;
    for (int x = 0; x < frame.Width(); ++x) row.push_back(frame.At(x, frame.Height() / 2).g);
    const int rise = row.back() - row.front();
    ASSERT_GT(rise, 30);
    int between = 0;
    for (std::size_t x = 1; x < row.size(); ++x) {
        EXPECT_GE(row[x], row[x - 1] - 1) << x;
        EXPECT_LE(row[x] - row[x - 1], rise / 5) << x;
        between += row[x] > row.front() + 2 && row[x] < row.back() - 2;
    }
    EXPECT_GE(between, 10);
}

TEST_F(LightingTest, PublishedMatricesDecideWhatTheMapCoversUntilTheyAreReset) {
    Square(Unlit(kRed), {0, 3, -2}, 1);
    const auto fit = Node::Create("Fit", sun->GetNode())->AddComponent<Camera>();
    fit->SetEnabled(false);
    fit->GetNode()->SetLocalPosition({0, 0, -15});
    fit->orthographic = true;
    fit->orthographicSize = 2;
    ShaderGlobals& globals = ShaderGlobals::Get();
    globals.SetMatrix("_CustomShadowMaticesProject", fit->ProjectionMatrix());
    globals.SetMatrix("_CustomShadowMaticesView", fit->WorldToCameraMatrix());
    globals.SetVector("_CustomizedShadowResolution", {256, 128, 0, 0});
    globals.SetFloat("_ShadowBlurParam", 4);
    EXPECT_TRUE(Shadowed(2));
    EXPECT_FALSE(Shadowed(2, 3));

    // A fit made for another camera leaves this one to fit its own; made for this one, it holds.
    const auto other = Node::Create("Other")->AddComponent<Camera>();
    other->SetEnabled(false);
    PublishShadowCamera(other.get());
    EXPECT_TRUE(Shadowed(2, 3));
    PublishShadowCamera(camera.get());
    EXPECT_FALSE(Shadowed(2, 3));
    PublishShadowCamera(nullptr);
    EXPECT_FALSE(Shadowed(2, 3));

    for (const float diagonal : {1.f, 0.f}) {
        globals.SetMatrix("_CustomShadowMaticesProject", Matrix4(diagonal));
        globals.SetMatrix("_CustomShadowMaticesView", Matrix4(diagonal));
        EXPECT_TRUE(Shadowed(2, 3));
    }
}

TEST_F(LightingTest, AmbientBelongsToTheActiveSceneAndLightsKeepToTheirRangeAndLayers) {
    sun->cullingMask = LayerMask::Of({"Player"});
    const Ref<Scene> first = Scene::Active();
    Scene::Load("Night", nullptr, LoadMode::Additive)->MakeActive();
    RenderSettings::Active().ambientMode = AmbientMode::Flat;
    RenderSettings::Active().ambientSkyColor = {0, 0, 0.5f};
    EXPECT_THAT(Drawn(3, 3), IsColor({0, 0, 128, 255}));

    const auto lamp = Node::Create()->AddComponent<Light>();
    lamp->GetNode()->SetPosition({3, 3, -0.5f});
    lamp->color = {1, 0, 0};
    lamp->range = 2;
    for (const LightType type : {LightType::Point, LightType::Spot}) {
        lamp->type = type;
        EXPECT_GT(Drawn(3, 3).r, 120);
        EXPECT_EQ(Drawn(2, 3).r > 20, type == LightType::Point);
        EXPECT_LT(Drawn(-3, 3).r, 3);
    }

    first->MakeActive();
    EXPECT_GT(Drawn(-3, 3).r, 150);
    RenderSettings::Active().fog = true;
    RenderSettings::Active().fogEndDistance = 10;
    EXPECT_THAT(Drawn(-3, 3), IsColor({128, 128, 128, 255}));
}

// Shaders are compiled for the camera's number of extra lights: a light that joins or leaves must
// show at once, each where it shines.
TEST_F(LightingTest, EveryExtraLightShowsAsTheirNumberChanges) {
    sun->cullingMask = LayerMask::Of({"Player"});
    RenderSettings::Active().ambientMode = AmbientMode::Flat;
    RenderSettings::Active().ambientSkyColor = Color::Black();
    const auto lamp = [](const Vector3& at, const Color& color) {
        const auto light = Node::Create()->AddComponent<Light>();
        light->type = LightType::Point;
        light->GetNode()->SetPosition(at);
        light->color = color;
        light->range = 2;
        return light;
    };
    const auto red = lamp({3, 3, -0.5f}, {1, 0, 0});
    EXPECT_GT(Drawn(3, 3).r, 120);
    EXPECT_LT(Drawn(-3, -3).g, 3);

    const auto green = lamp({-3, -3, -0.5f}, {0, 1, 0});
    EXPECT_GT(Drawn(3, 3).r, 120);
    EXPECT_GT(Drawn(-3, -3).g, 120);

    red->SetEnabled(false);
    EXPECT_LT(Drawn(3, 3).r, 3);
    EXPECT_GT(Drawn(-3, -3).g, 120);

    // A directional one reaches everywhere, and the point light beside it still only its own spot.
    const auto blue = lamp({}, {0, 0, 1});
    blue->type = LightType::Directional;
    blue->GetNode()->SetEulerAngles({0, 0, 0});
    EXPECT_GT(Drawn(3, 3).b, 120);
    EXPECT_LT(Drawn(3, 3).g, 3);
    EXPECT_GT(Drawn(-3, -3).b, 120);
    EXPECT_GT(Drawn(-3, -3).g, 120);
}

}  // namespace
}  // namespace engine
