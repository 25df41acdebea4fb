/*
 * Draws small scenes of flat squares through the whole pipeline and compares single pixels, draw
 * counts and events with values worked out by hand. Most tests follow one pattern: place squares,
 * read a colour at a world position, change one setting and read again. The view reaches 4 units
 * from its centre and a square is 2 wide unless a size is given.
 */
#include "engine/render/gl/painter.h"
#include "engine/render/lod_group.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_pipeline.h"
#include "stage.h"
#include "support/near.h"

namespace engine {
namespace {

using test::IsColor;
using test::Near;
using DrawingTest = Stage;

TEST_F(DrawingTest, DepthDecidesAmongOpaqueThingsAndOrderAmongTransparentOnes) {
    Square(Unlit(kBlue), {0, 0, 3});
    Square(Unlit(kBlack), {0, 0, 4});
    const auto near = Square(Unlit({255, 0, 0, 128}, SurfaceType::Transparent), {0, 0, 1});
    const auto far = Square(Unlit({0, 255, 0, 128}, SurfaceType::Transparent), {0, 0, 2});
    Square(Unlit(kWhite, SurfaceType::Additive), {0, 0, 5});
    // Blue hides the black and white squares behind it. Green at half strength gives (0, 128,
    // 128), then red over that gives (128, 64, 64).
    EXPECT_THAT(Drawn(), IsColor({128, 64, 64, 255}));

    // The later queue draws green after red although it lies farther away. It still shows, so
    // transparent things must not hide each other by depth.
    far->SharedMaterial()->renderQueue = RenderQueue::kTransparent + 1;
    EXPECT_THAT(Drawn(), IsColor({64, 128, 64, 255}));

    // The sorting order outweighs the queue, so red is drawn last again.
    near->sortingOrder = 1;
    EXPECT_THAT(Drawn(), IsColor({128, 64, 64, 255}));
}

TEST_F(DrawingTest, BackFacesAreCulledAndAMirroredNodeKeepsItsFront) {
    const auto square = Square(Unlit(kRed));
    // A negative scale reverses the winding of the triangles, which would cull the front if
    // culling didn't allow for it.
    square->GetNode()->SetLocalScale({-2, 2, 2});
    EXPECT_EQ(Drawn(), kRed);
    square->GetNode()->SetEulerAngles({0, 180, 0});
    EXPECT_EQ(Drawn(), kBlack);
    square->SharedMaterial()->doubleSided = true;
    EXPECT_EQ(Drawn(), kRed);
}

TEST_F(DrawingTest, MaskAndFrustumDecideWhatIsDrawnAndVisible) {
    const auto square = Square(Unlit(kRed));
    square->GetNode()->SetLayer(NameToLayer("Player"));
    std::vector<bool> changes;
    square->visibilityChanged += [&](bool visible) { changes.push_back(visible); };
    EXPECT_EQ(Drawn(), kRed);

    camera->cullingMask = ~LayerMask::Of({"Player"});
    EXPECT_EQ(Drawn(), kBlack);
    camera->cullingMask = LayerMask::Everything();
    // The square now spans 3.5 to 5.5, so its centre is out of view but its edge is not. Culling
    // must go by bounds.
    square->GetNode()->SetPosition({4.5f, 0, 0});
    EXPECT_EQ(Drawn(3.8f), kRed);

    // From 4.1 on, all of it is outside.
    square->GetNode()->SetPosition({5.1f, 0, 0});
    const auto draws = Painter::DrawCount();
    RunFrames();
    EXPECT_EQ(Painter::DrawCount(), draws);
    // Shown, masked out, shown at the edge, out of view: one event for each change, none for
    // frames without one.
    EXPECT_THAT(changes, testing::ElementsAre(true, false, true, false));
}

TEST_F(DrawingTest, RepeatedMeshesShareDrawsButKeepTheirOwnValues) {
    const auto material = Unlit(kRed);
    for (int index = 0; index < 300; ++index) Square(material, {-3, 3, index * 0.01f}, 1);
    Square(material, {3, 3, 9}, 1);
    Square(material, {-3, -3, 0}, 1)->propertyBlock.SetColor("_BaseColor", kGreen.ToColor());
    const auto own = Square(material, {3, -3, 0}, 1);
    // GetMaterial gives this renderer a material of its own, so the other squares stay red.
    own->GetMaterial()->SetMainColor(kBlue.ToColor());
    EXPECT_EQ(own->GetMaterial(), own->SharedMaterial());

    RunFrames();
    // The 301 plain squares take two draws, 256 and 45. The square with a property block and the
    // one with its own material take one each. The count is read before Drawn, which renders
    // again.
    EXPECT_EQ(Painter::DrawCount(), 4);  // A draw holds 256 instances.
    EXPECT_EQ(Drawn(-3, 3), kRed);
    EXPECT_EQ(Drawn(3, 3), kRed);
    EXPECT_EQ(Drawn(-3, -3), kGreen);
    EXPECT_EQ(Drawn(3, -3), kBlue);
}

TEST_F(DrawingTest, StencilValuesOfMaterialsMaskLaterDraws) {
    const auto marking = Unlit(kRed), masked = Unlit(kGreen);
    marking->SetFloat("_Stencil", 150);
    marking->SetFloat("_StencilOp", 2);
    masked->SetFloat("_Stencil", 150);
    masked->SetFloat("_StencilComp", float(CompareFunction::NotEqual));
    // The mask must be drawn after the marking, or there is no 150 in the stencil to compare with.
    masked->renderQueue = RenderQueue::kGeometry + 1;
    Square(marking, {0, 0, 1});
    // Nearer and larger than the red square, this one would cover it by depth alone. Red in the
    // middle therefore proves the stencil test.
    Square(masked, {}, 6);
    EXPECT_EQ(Drawn(), kRed);
    EXPECT_EQ(Drawn(2), kGreen);
}

TEST_F(DrawingTest, TexturesStartAtTheBottomLeftAndFollowChanges) {
    const auto texture = New<Texture>(Image(2, 2, kBlue));
    texture->filterMode = FilterMode::Point;
    const auto material = Unlit(kWhite, SurfaceType::Cutout);
    material->SetMainTexture(texture);
    // Each of the four texels covers 2 x 2 units, so (-1, -1) is the middle of texel (0, 0).
    Square(material, {}, 4);
    EXPECT_EQ(Drawn(-1, -1), kBlue);

    // The texture has been drawn once already, so these changes show only if it is uploaded again.
    texture->SetPixel(0, 0, kRed.ToColor());
    texture->SetPixel(0, 1, Color::Clear());
    EXPECT_EQ(Drawn(-1, -1), kRed);
    EXPECT_EQ(Drawn(-1, 1), kBlack);
    // Half a texture is one texel: the right column now reads past the edge and wraps round to the
    // left one.
    material->SetTextureOffset("_BaseMap", {0.5f, 0});
    EXPECT_EQ(Drawn(1, -1), kRed);
    texture->DestroyNow();
    // The material outlives its texture and falls back to its plain colour.
    EXPECT_EQ(Drawn(1, -1), kWhite);
}

TEST_F(DrawingTest, ACaptureByAnInactiveCameraHasTrueAlpha) {
    Square(Unlit(kRed), {-2, 0, 0});
    Square(Unlit({0, 255, 0, 128}, SurfaceType::Transparent), {2, 0, 0});
    camera->backgroundColor = {1, 1, 1, 0};
    camera->GetNode()->SetActive(false);
    int events = 0;
    RenderPipeline::Get().beginCameraRendering += [&](Camera&) { ++events; };

    const Image picture = camera->Capture(16, 16);
    EXPECT_EQ(picture.At(4, 8), kRed);
    // Over a background of zero alpha the colour stays pure green with its own alpha; no white is
    // mixed in.
    EXPECT_THAT(picture.At(12, 8), IsColor({0, 255, 0, 128}));
    EXPECT_EQ(picture.At(8, 1), Color32());
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(camera->targetTexture);
}

TEST_F(DrawingTest, RenderingIntoAViewportLeavesTheRestAndAPooledTargetComesBackClear) {
    camera->targetTexture = RenderTexture::GetTemporary(8, 8);
    for (const auto& [left, color] : {std::pair(0.f, kRed), {0.5f, kGreen}}) {
        camera->rect = {left, 0.5f, 0.5f, 0.5f};
        camera->backgroundColor = color.ToColor();
        camera->Render();
    }
    // Two columns more than the target has. They come back transparent, as column 9 shows.
    const Image atlas = camera->targetTexture->ReadPixels({0, 0, 10, 8});
    EXPECT_EQ(atlas.At(1, 6), kRed);
    EXPECT_EQ(atlas.At(6, 6), kGreen);
    EXPECT_EQ(atlas.At(1, 1), Color32());
    EXPECT_EQ(atlas.At(9, 6), Color32());

    // A weak handle, so that the camera alone keeps the target in use and the test can see it go.
    const Weak<RenderTexture> pooled = camera->targetTexture;
    EXPECT_NE(pooled, RenderTexture::GetTemporary(8, 8));
    camera->targetTexture = nullptr;
    EXPECT_EQ(pooled, RenderTexture::GetTemporary(8, 8));
    // The target still held red and green when it was returned, so it must be cleared before it is
    // handed out again.
    EXPECT_EQ(pooled->ReadPixels(), Image(8, 8));
    // Left unused for this long, a pooled target is freed.
    RunSeconds(2);
    EXPECT_FALSE(pooled);
}

TEST_F(DrawingTest, ScaledAndMultisampledCamerasStackUnderOnesThatClearOnlyDepth) {
    QualitySettings::Get().Pipeline().renderScale = 0.5f;
    QualitySettings::Get().Pipeline().msaaSampleCount = 4;
    Square(Unlit(kRed), {}, 6);
    // Behind the red square, so the first camera can't show it. The second camera clears depth but
    // not colour, and draws it over the red.
    Square(Unlit(kGreen), {0, 0, 5})->GetNode()->SetLayer(NameToLayer("UI"));
    const auto above = camera->GetNode()->Instantiate()->GetComponent<Camera>();
    above->depth = 1;
    above->clearFlags = ClearFlags::Depth;
    above->cullingMask = LayerMask::Of({"UI"});
    EXPECT_EQ(Drawn(0.95f), kGreen);
    // Just outside the green edge at 1. Half resolution must not shift edges by more than this.
    EXPECT_EQ(Drawn(1.05f), kRed);
    EXPECT_EQ(Drawn(3.9f), kBlack);
}

TEST_F(DrawingTest, PointsAndRaysAgreeWithThePictureInBothProjections) {
    const Vector3 point(1.5f, -1, 2);
    Square(Unlit(kRed), point, 0.6f);
    camera->GetNode()->SetEulerAngles({5, 10, 20});
    // An off-centre viewport, so conversions that forget its offset or width fail.
    camera->rect = {0.25f, 0, 0.75f, 1};
    for (const bool orthographic : {true, false}) {
        camera->orthographic = orthographic;
        EXPECT_EQ(Drawn(point.x, point.y, point.z), kRed);
        const Vector3 onScreen = camera->WorldToScreenPoint(point);
        EXPECT_THAT(camera->ScreenToWorldPoint(onScreen), Near(point));
        const Ray ray = camera->ScreenPointToRay(onScreen);
        // A point on the ray at the right distance must be the point itself, whichever projection
        // set the origin.
        EXPECT_THAT(ray.PointAt(glm::distance(ray.origin, point)), Near(point));
    }
}

TEST_F(DrawingTest, ALodGroupGoesByApparentSize) {
    const auto group = Node::Create()->AddComponent<LodGroup>();
    // Apparent size is the group's size over the view's height: 2 / 8 = 0.25 shows red, 2 / 16 =
    // 0.125 green, and 2 / 24 = 0.083 is below both limits.
    group->SetLods({{0.2f, {Square(Unlit(kRed), {0, 0, 1})}}, {0.1f, {Square(Unlit(kGreen))}}});
    for (const auto& [size, color] : {std::pair(4.f, kRed), {8.f, kGreen}, {12.f, kBlack}}) {
        camera->orthographicSize = size;
        EXPECT_EQ(Drawn(), color);
    }
    group->ForceLod(0);
    EXPECT_EQ(Drawn(), kRed);
}

TEST_F(DrawingTest, ALodGroupMeasuresItsRenderersWhenAsked) {
    const auto group = Node::Create()->AddComponent<LodGroup>();
    const auto square = Square(Unlit(kRed), {}, 1), still = Square(Unlit(kRed), {}, 1);
    square->GetNode()->SetParent(group->GetNode());
    group->SetLods({{0.2f, {square, still}}});
    EXPECT_FLOAT_EQ(group->size, 1);
    camera->orthographicSize = 2;
    EXPECT_EQ(Drawn(), kRed) << "a unit square is a quarter of the view's height";

    // Moving a renderer doesn't change the group's measure: 1 / 16 is below 0.2. Measured again,
    // the two squares span -0.5 to 3.5, so the size is 4, the centre 1.5, and 4 / 16 is enough.
    square->GetNode()->SetLocalPosition({3, 0, 0});
    camera->orthographicSize = 8;
    EXPECT_EQ(Drawn(3), kBlack) << "measured as before, it is too small";
    group->RecalculateBounds();
    EXPECT_FLOAT_EQ(group->size, 4);
    EXPECT_THAT(group->localReferencePoint, Near({1.5f, 0, 0}));
    EXPECT_EQ(Drawn(3), kRed);
    group->GetNode()->SetLocalScale(Vector3(0.5f));
    EXPECT_THAT(group->WorldBounds().size, Near(Vector3(2)));

    const auto empty = Node::Create()->AddComponent<LodGroup>();
    // With nothing to measure, the group reports an error and its size becomes 0.
    empty->SetLods({{0.5f, {}}});
    empty->RecalculateBounds();
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("no renderers")));
    EXPECT_EQ(empty->size, 0);
}

}  // namespace
}  // namespace engine
