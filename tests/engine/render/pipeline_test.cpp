/*
 * Draws small scenes through the one shared `RenderPipeline` and checks pixels, pass order, draw
 * counts, live GL objects and allocations. Tests hook in by three ways: passes added as features,
 * the `collecting` and `overlay` events, and the events around a camera's rendering. `OnePass` and
 * `AddPass` turn a lambda into a feature with one pass, which then runs in each frame drawn after
 * it. Most checks therefore set the scene and hooks up first, draw, and compare afterwards. One
 * fixture works without a GL context, so that the engine's own allocations can be counted.
 */
#include "engine/render/gl/painter.h"
#include "engine/render/light.h"
#include "engine/render/particle_system_renderer.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/render_settings.h"
#include "engine/render/volume.h"
#include "stage.h"
#include "support/allocations.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A feature that offers the same pass object each time the pipeline asks. `execute` has to be set
// before a frame is drawn, since calling an empty `std::function` throws.
struct OnePass : RendererFeature {
    struct Pass : RenderPass {
        void Execute(RenderContext& context) override { execute(context); }
        std::function<void(RenderContext&)> execute;
    };

    void AddRenderPasses(std::vector<Ref<RenderPass>>& passes, Camera&) override {
        passes.push_back(pass);
    }

    Ref<Pass> pass = New<Pass>();
};

class PipelineTest : public Stage {
protected:
    // The pipeline's feature list keeps the feature, so the lambda runs again in later frames;
    // whatever it captures by reference must live as long as frames are drawn.
    void AddPass(PassEvent event, std::function<void(RenderContext&)> execute) {
        const auto feature = New<OnePass>();
        feature->pass->event = event;
        feature->pass->execute = std::move(execute);
        pipeline.features.push_back(feature);
    }

    RenderPipeline& pipeline = RenderPipeline::Get();
};

TEST_F(PipelineTest, PassesRunAtTheirPointsAndOneThatThrowsStopsNothing) {
    Square(Unlit(kRed), {0, 0, 1});
    Square(Unlit(kGreen, SurfaceType::Transparent));
    QualitySettings::Get().Pipeline().msaaSampleCount = 4;
    std::vector<Color32> seen;
    Ref<RenderTexture> opaque;
    // Notes the colour at the middle of the picture as it stands at that moment of the frame.
    const auto look = [&](RenderContext& context) {
        seen.push_back(context.CopyColor()->ReadPixels().At(32, 32));
    };
    // The passes are added out of order, so the order of `seen` comes from their events: red
    // before the transparent square is drawn, green after. The pass at `PostProcessing` adds no
    // third colour in this frame.
    AddPass(PassEvent::AfterTransparents, look);
    AddPass(PassEvent::AfterSkybox, look);
    AddPass(PassEvent::PostProcessing, look);
    AddPass(PassEvent::AfterOpaques, [&](RenderContext& context) { opaque = context.CopyColor(); });
    AddPass(PassEvent::BeforeOpaques, [](RenderContext&) { throw Error("no luck"); });
    // Puts the copy taken after the opaques over the finished picture, which is why the screen
    // ends red although the green square lies in front.
    AddPass(PassEvent::AfterRendering,
            [&](RenderContext& context) { context.BlitToTarget(opaque); });

    EXPECT_EQ(Drawn(), kRed);
    EXPECT_THAT(seen, ElementsAre(kRed, kGreen));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no luck")));
}

TEST_F(PipelineTest, APassDrawsRenderersByPassNameWithTheGlobalsOfThatMoment) {
    Square(Unlit(kRed), {-2, 0, 0});
    Square(New<Material>(New<Shader>(R"({"passes": [{"name": "Shell", "manual": true}]}
---
#include "unlit.glsl"
uniform vec4 _Shell;
#ifdef FRAGMENT
void main() { outColor = _Shell; }
#endif)")));
    // A manual pass is left out of the ordinary drawing, so the middle stays black until a pass
    // asks for "Shell" by name.
    EXPECT_EQ(Drawn(), kBlack);
    AddPass(PassEvent::AfterSkybox, [](RenderContext& context) {
        // Both draws happen in one frame with the global changed between them. Had the value been
        // read once at the end or the start, green and blue could not be told apart; the later
        // draw wins, so blue shows.
        for (const Color32 color : {kGreen, kBlue}) {
            ShaderGlobals::Get().SetColor("_Shell", color.ToColor());
            context.DrawRenderers({.pass = "Shell"});
        }
    });
    EXPECT_EQ(Drawn(), kBlue);
    // The plain red square has no pass called "Shell" and keeps its colour.
    EXPECT_EQ(Drawn(-2), kRed);
}

TEST_F(PipelineTest, TheOpaqueTextureHoldsWhatIsOpaqueAndTheSkyBehindIt) {
    Square(Unlit(kRed), {-2, 0, 1});
    RenderSettings::Active().skybox = New<Material>(Shader::Find("Sky"));
    RenderSettings::Active().skybox->SetColor("_BottomColor", kGreen.ToColor());
    // Queue 3000 puts this square among the transparent things, after the opaque texture is taken.
    // It covers the view and samples that texture mirrored in x, so the red square at x = -2
    // appears at x = 2.
    Square(New<Material>(New<Shader>(R"({"queue": 3000}
---
#include "unlit.glsl"
uniform sampler2D _CameraOpaqueTexture;
#ifdef FRAGMENT
void main() { outColor = texture(_CameraOpaqueTexture, vec2(1.0 - vUv.x, vUv.y)); }
#endif)")),
           {}, 8);
    QualitySettings::Get().Pipeline().requireOpaqueTexture = true;
    EXPECT_EQ(Drawn(2, 0), kRed);
    // Near the lower edge no opaque thing is drawn, so what comes back is the sky's bottom colour,
    // within a tolerance because the sky is a gradient.
    EXPECT_THAT(Drawn(0, -3.95f), test::IsColor(kGreen));
}

TEST_F(PipelineTest, AddedItemsSortAmongTheSceneAndTheOverlayCoversItInPixels) {
    Square(Unlit(kRed, SurfaceType::Transparent), {0, 0, -1}, 1);
    const Ref<Mesh> quad = PrimitiveMesh(PrimitiveType::Quad);
    pipeline.collecting += [=](DrawList& list) {
        // Two items of equal depth: the one added later, green, must cover the white one. The
        // small red square is nearer than both and is drawn over them.
        for (const Color32 color : {kWhite, kGreen}) {
            list.Add({quad, 0, Unlit(color, SurfaceType::Transparent),
                      ComposeMatrix({}, {}, Vector3(8))});
        }
    };
    pipeline.overlay += [=](RenderContext& context) {
        // The overlay's matrix is in pixels. A unit quad scaled by 8 and centred on (4, 4) covers
        // 0 to 8 both ways, and the scissor keeps rows 0 to 3. So (7, 3) is blue, while (8, 3)
        // lies beside the quad and (7, 4) beyond the scissor.
        context.Draw({.mesh = quad,
                      .material = Unlit(kBlue),
                      .objectToWorld = ComposeMatrix({4, 4, 0}, {}, Vector3(8)),
                      .scissor = PixelRect{0, 0, 64, 4}});
    };
    const Image screen = DrawFrame();
    EXPECT_EQ(screen.At(32, 32), kRed);
    EXPECT_EQ(screen.At(7, 3), kBlue);
    EXPECT_EQ(screen.At(8, 3), kGreen);
    EXPECT_EQ(screen.At(7, 4), kGreen);
}

TEST_F(PipelineTest, ABatchOfInstancesGoesAmongOpaqueThingsByItsFarthestMember) {
    // Blocks of one floor, from before the camera to the back, and a thing on each side of its end.
    const auto floor = Unlit(kRed), before = Unlit(kGreen), behind = Unlit(kBlue);
    for (int row = 0; row < 4; ++row) Square(floor, {-2, 0, float(row)}, 1);
    Square(before, {2, 0, 2}, 1);
    Square(behind, {2, 2, 5}, 1);
    std::vector<const Material*> order;
    AddPass(PassEvent::AfterOpaques, [&](RenderContext& context) {
        // The pass runs once a frame, so the list starts afresh each time. Repeats in a row are
        // folded into one, which leaves the order in which materials change.
        order.clear();
        for (const DrawList::Entry& entry : context.List()->Entries()) {
            if (order.empty() || order.back() != entry.item->material.get()) {
                order.push_back(entry.item->material.get());
            }
        }
    });
    const auto draws = Painter::DrawCount();
    RunFrames();
    // The floor's rows reach from z = 0 to z = 3. Sorted by its farthest row it comes after the
    // thing at 2 and before the one at 5; sorted by its nearest it would come first.
    EXPECT_THAT(order, ElementsAre(before.get(), floor.get(), behind.get()));
    // Three materials, three draws: the four rows of floor go out as one instanced draw.
    EXPECT_EQ(Painter::DrawCount() - draws, 3);
}

// As one scene gives way to the next, the one before stays on the screen until the next draws,
// rather than black: for a while, and only where its picture came by a texture.
TEST_F(PipelineTest, AFrameThatNoCameraFillsShowsTheLastPictureForAWhile) {
    Square(Unlit(kRed));
    EXPECT_EQ(Drawn(), kRed);
    camera->SetEnabled(false);
    EXPECT_EQ(Drawn(), kRed);
    EXPECT_TRUE(pipeline.HoldsPicture());
    RunSeconds(2);
    EXPECT_FALSE(pipeline.HoldsPicture());
    EXPECT_EQ(Drawn(), kBlack);

    // With the setting off, the picture must be given up as soon as the camera is gone, with no
    // waiting.
    QualitySettings::Get().Pipeline().keepStillPicture = false;
    camera->SetEnabled(true);
    EXPECT_EQ(Drawn(), kRed);
    camera->SetEnabled(false);
    EXPECT_FALSE(pipeline.HoldsPicture());
    EXPECT_EQ(Drawn(), kBlack);
}

TEST_F(PipelineTest, ListenersMayRenderOrDestroyCameras) {
    Square(Unlit(kRed));
    const auto other = camera->GetNode()->Instantiate()->GetComponent<Camera>();
    // The copy would draw after the first camera and, seeing no layer, would cover its red picture
    // with black. A red screen at the end thus shows that it never got its turn.
    other->depth = 1;
    other->cullingMask = {};
    Image nested;
    pipeline.endCameraRendering += [&](Camera& ended) {
        // Rendering the other camera may raise this same event from within, so the listener
        // answers for the first camera alone and cannot call itself without end.
        if (&ended != camera.get()) return;
        nested = other->Capture(4, 4);
        other->GetNode()->DestroyNow();
    };
    EXPECT_EQ(Drawn(), kRed);
    EXPECT_EQ(nested, Image(4, 4, kBlack));
}

TEST_F(PipelineTest, DestroyingWhatWasDrawnGivesItsGlObjectsBack) {
    const auto draw = [&] {
        const auto material = New<Material>();
        material->SetMainTexture(New<Texture>(Image(4, 4, kRed)));
        const auto square = Square(material);
        // The mesh is copied from the data of the shared primitive so that its buffers belong to
        // this square and go away with it.
        square->mesh = New<Mesh>(square->mesh->Data());
        RunFrames();
        square->GetNode()->Destroy();
    };
    // The first round also creates what outlives a single square, such as shader programs. The
    // count is taken after that, so the second round can be held to return to it exactly.
    draw();
    RunFrames();
    const int settled = GlObject::LiveCount();
    draw();
    // `Destroy` takes effect later, so the second square's objects are still alive here and are
    // gone after the next frames.
    EXPECT_GT(GlObject::LiveCount(), settled);
    RunFrames();
    EXPECT_EQ(GlObject::LiveCount(), settled);
}

TEST_F(PipelineTest, TheVolumeOfHighestPriorityOverridesTheStack) {
    struct Bloom : VolumeComponent {};
    // Read before any volume exists, this is the component that the stack falls back on.
    const Ref<Bloom> own = VolumeStack::Get<Bloom>();
    const auto high = Node::Create()->AddComponent<Volume>();
    const auto low = Node::Create()->AddComponent<Volume>();
    high->priority = 1;
    high->profile = {New<Bloom>()};
    low->profile = {New<Bloom>()};
    EXPECT_EQ(VolumeStack::Get<Bloom>(), high->profile[0]);
    // Each volume drops out in its own way, one by an inactive component and the other by being
    // disabled, and the stack must return to its own component.
    high->profile[0]->active = false;
    low->SetEnabled(false);
    EXPECT_EQ(VolumeStack::Get<Bloom>(), own);
}

// With no context the driver, which does allocate, is out of the count.
using PipelineWithoutGlTest = test::EngineTest;

TEST_F(PipelineTest, ASteadyFrameAllocatesNothingAndLooksUpNoName) {
    Node::Create()->AddComponent<Light>()->GetNode()->SetEulerAngles({30, 45, 0});
    Square(Material::Default(), {0, 0, 1}, 8);
    for (const float x : {-2.0f, 0.0f, 2.0f}) Square(Material::Default(), {x, 0, -1}, 1);
    Square(Unlit(kGreen, SurfaceType::Transparent), {0, 2, -2});
    const Ref<Node> sparks = CreatePrimitive(PrimitiveType::Quad);
    sparks->AddComponent<ParticleSystemRenderer>();
    sparks->AddComponent<ParticleSystem>()->maxParticles = 20;
    QualitySettings::Get().Pipeline().msaaSampleCount = 4;
    RunFrames(150);  // Until as many sparks die as are born.

    // Name lookups are counted beside allocations, as a lookup by string in a steady frame costs
    // time even where it allocates nothing.
    const std::uint64_t lookUps = PropertyId::LookUps();
    EXPECT_EQ(test::CountAllocationsOutsideTheGlDriver([&] { RunFrames(30); }), 0);
    EXPECT_EQ(PropertyId::LookUps(), lookUps);
}

TEST_F(PipelineWithoutGlTest, FramesCullAndRaiseEventsAndAllocateNothing) {
    const auto camera = Node::Create()->AddComponent<Camera>();
    camera->GetNode()->SetPosition({0, 0, -5});
    Node::Create()->AddComponent<Light>();
    const auto cube = CreatePrimitive(PrimitiveType::Cube)->GetComponent<Renderer>();
    cube->GetNode()->AddComponent<ParticleSystemRenderer>();
    cube->GetNode()->AddComponent<ParticleSystem>()->maxParticles = 5;
    int rendered = 0;
    RenderPipeline::Get().endCameraRendering += [&](Camera&) { ++rendered; };
    RunFrames(30);

    EXPECT_EQ(test::CountAllocations([&] { RunFrames(60); }), 0);
    // One camera over 30 frames of warming up and 60 measured ones makes 90 events. The check
    // stands before `Capture`, which renders too.
    EXPECT_EQ(rendered, 90);
    EXPECT_TRUE(cube->IsVisible());
    // With no context there is nothing to read back, and the capture is a blank image of the size
    // asked for.
    EXPECT_EQ(camera->Capture(2, 2), Image(2, 2));
    EXPECT_EQ(GlObject::LiveCount(), 0);
}

}  // namespace
}  // namespace engine
