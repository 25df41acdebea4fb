#include "engine/render/kept_picture.h"

#include <GLES3/gl31.h>

#include <cmath>
#include <functional>

#include "engine/render/light.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "stage.h"

namespace engine {
namespace {

constexpr int kHalf = 96;

/// A lit room seen twice, side by side, by two cameras that stand alike: the left one keeps its
/// still picture, the right one draws every frame whole. A box walks across the floor and past a
/// still block, an avatar sits and sways its bones, and both cast soft shadows on still things.
class KeptPictureTest : public test::GlTest {
protected:
    KeptPictureTest() : GlTest(2 * kHalf, 128) {
        // Whatever the tests before have left.
        QualitySettings::Get() = QualitySettings();
        sun->GetNode()->SetEulerAngles({50, 30, 0});
        for (const auto& [camera, left] : {std::pair(kept, 0.f), std::pair(whole, 0.5f)}) {
            camera->rect = {left, 0, 0.5f, 1};
            camera->backgroundColor = {0.9f, 0.85f, 0.8f};
            camera->GetNode()->SetPosition({0, 7, -8});
            camera->GetNode()->SetEulerAngles({40, 0, 0});
        }
        floor = Block(kFloor, {0, -0.1f, 0}, {10, 0.2f, 10});
        block = Block({0.4f, 0.6f, 0.8f}, {1.5f, 0.75f, 0}, {1.5f, 1.5f, 1.5f});
        Block({0.9f, 0.5f, 0.4f}, {-2.5f, 0.5f, 2}, {1, 1, 3});
        walker = Block({0.3f, 0.7f, 0.4f}, {-3, 0.5f, -1}, {0.6f, 1, 0.6f});
        Sitter();
        switching_ = RenderPipeline::Get().beginCameraRendering.Connect([this](Camera& camera) {
            QualitySettings::Get().Pipeline().keepStillPicture = &camera == kept.get();
        });
    }

    ~KeptPictureTest() override { QualitySettings::Get() = QualitySettings(); }

    static Ref<Node> Block(const Color& color, const Vector3& at, const Vector3& size) {
        const Ref<Node> node = CreatePrimitive(PrimitiveType::Cube);
        node->SetPosition(at);
        node->SetLocalScale(size);
        const auto material = New<Material>();
        material->SetMainColor(color);
        node->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
        return node;
    }

    /// A tall box whose upper half a bone bends, as an avatar's body sways while it sits.
    void Sitter() {
        MeshData data = PrimitiveMesh(PrimitiveType::Cube)->Data();
        for (Vector3& position : data.positions) position *= Vector3(0.6f, 1.6f, 0.6f);
        data.bindPoses = {Matrix4(), Matrix4()};
        for (const Vector3& position : data.positions) {
            data.boneWeights.push_back(
                {{0, 1}, {position.y > 0 ? 0.f : 1.f, position.y > 0 ? 1.f : 0.f, 0, 0}});
        }
        sitter = Node::Create("Sitter")->AddComponent<SkinnedMeshRenderer>();
        // A hair above the floor: where two surfaces coincide, the rasteriser may break their tie
        // the other way inside a scissor, which is no fault of the kept picture.
        sitter->GetNode()->SetPosition({0.5f, 0.81f, -2.5f});
        sitter->mesh = New<Mesh>(data);
        const auto material = New<Material>();
        material->SetMainColor({0.95f, 0.8f, 0.3f});
        sitter->sharedMaterials = {material};
        hips = Node::Create("Hips", sitter->GetNode());
        spine = Node::Create("Spine", hips);
        sitter->bones = {hips, spine};
    }

    /// One frame: the walker steps on, along `walk` if it is set, and the sitter sways.
    void Step() {
        ++frame_;
        walker->SetPosition(walk ? walk(frame_)
                                 : Vector3(-3 + 0.15f * float(frame_ % 40), 0.5f, -1));
        spine->SetEulerAngles({0, 0, 12 * std::sin(0.4f * float(frame_))});
    }

    /// The largest difference in a channel between the two halves, over the frame just drawn.
    int LargestDifference() const {
        const Image screen = Screen();
        int largest = 0;
        for (int y = 0; y < screen.Height(); ++y) {
            for (int x = 0; x < kHalf; ++x) {
                const Color32 left = screen.At(x, y), right = screen.At(x + kHalf, y);
                largest = std::max({largest, std::abs(left.r - right.r), std::abs(left.g - right.g),
                                    std::abs(left.b - right.b)});
            }
        }
        return largest;
    }

    /// Steps and draws frames, and gives the largest difference seen in any of them.
    int DrawFrames(int frames) {
        int largest = 0;
        for (int count = 0; count < frames; ++count) {
            Step();
            DrawFrame();
            const int difference = LargestDifference();
            if (difference > kTolerance && largest <= kTolerance)
                SaveScreen("kept-picture-differs");
            largest = std::max(largest, difference);
        }
        return largest;
    }

    /// As DrawFrames, but the right half is drawn each frame by a new camera, which has kept
    /// nothing: its shadow map is drawn whole.
    int DrawFramesBesideFreshMaps(int frames) {
        int largest = 0;
        for (int count = 0; count < frames; ++count) {
            const Ref<Camera> fresh = Node::Create("Fresh")->AddComponent<Camera>();
            fresh->rect = whole->rect;
            fresh->backgroundColor = whole->backgroundColor;
            fresh->GetNode()->SetPosition(whole->GetNode()->Position());
            fresh->GetNode()->SetEulerAngles({40, 0, 0});
            whole->GetNode()->Destroy();
            whole = fresh;
            largest = std::max(largest, DrawFrames(1));
        }
        return largest;
    }

    static constexpr Color kFloor{0.95f, 0.9f, 0.85f};
    static constexpr int kTolerance = 2;  // In 255, for the rounding of another draw order.

    Ref<Camera> kept = Node::Create("Kept")->AddComponent<Camera>();
    Ref<Camera> whole = Node::Create("Whole")->AddComponent<Camera>();
    Ref<Light> sun = Node::Create("Sun")->AddComponent<Light>();
    Ref<Node> floor, block, walker, hips, spine;
    Ref<SkinnedMeshRenderer> sitter;
    std::function<Vector3(int frame)> walk;

private:
    int frame_ = 0;
    Connection switching_;
};

TEST_F(KeptPictureTest, KeptFramesAreTheWholeFramesWhileThingsMoveAndCastShadows) {
    const KeptPicture::Counts before = KeptPicture::Totals();
    EXPECT_LE(DrawFrames(24), kTolerance);
    const KeptPicture::Counts after = KeptPicture::Totals();
    // Two frames to tell the still things and their shadows apart, then every frame is kept,
    // whatever the tests before have left in memory and whatever order the list sorts them in.
    EXPECT_EQ(after.kept - before.kept, 22);
    EXPECT_GE(after.built - before.built, 1);
    EXPECT_EQ(after.drawnOver - before.drawnOver, 2 * 22) << "the walker and the sitter, once each";
    const std::int64_t redrawn =
        (after.redrawnPixels - before.redrawnPixels) / (after.kept - before.kept);
    EXPECT_LT(redrawn, kHalf * 128 / 2) << "what moves covers less than half the picture";
    EXPECT_GT(redrawn, 0);
    SaveScreen("kept-picture");
}

TEST_F(KeptPictureTest, ASkinPosedInABufferCastsTheShadowOfEachFramesPose) {
    // As shell fur has it: the sitter's vertices are posed once a frame in a buffer, from which
    // its own draws take them too. Its place stays, but the depths it casts must sway with it.
    sitter->vertexBufferTarget = GraphicsBuffer::Target::Raw;
    const Ref<GraphicsBuffer> posed = sitter->GetVertexBuffer();
    ASSERT_TRUE(posed);
    DrawFrames(2);
    EXPECT_LE(DrawFramesBesideFreshMaps(12), kTolerance);
}

TEST_F(KeptPictureTest, ACasterSwayingAtTheEdgeOfTheShadowsKeepsTheStillOnesDepths) {
    // With the floor casting nothing, the walker at the far left is the edge of what casts, and
    // so of the shadow map's fit, as a cloud or an avatar may be at the edge of a scene.
    floor->GetComponent<MeshRenderer>()->shadowCastingMode = ShadowCastingMode::Off;
    walk = [](int frame) { return Vector3(-3.6f + 0.2f * std::sin(0.5f * float(frame)), 0.5f, 1); };
    // Once it has swayed as far as it goes, in about 13 frames, the map stays where it is.
    EXPECT_LE(DrawFrames(14), kTolerance);
    const KeptPicture::Counts before = KeptPicture::Totals();
    EXPECT_LE(DrawFrames(24), kTolerance);
    const KeptPicture::Counts after = KeptPicture::Totals();
    EXPECT_EQ(after.kept - before.kept, 24);
}

TEST_F(KeptPictureTest, TheKeptShadowDepthsAreThoseOfAFreshMapWhereTheMoversWere) {
    // Any depth that a moving caster left in the kept map would show beside a fresh one.
    walk = [](int frame) { return Vector3(-3 + 0.3f * float(frame % 20), 0.5f, -1); };
    DrawFrames(4);
    EXPECT_LE(DrawFramesBesideFreshMaps(20), kTolerance);
}

TEST_F(KeptPictureTest, AMovedPropTheCameraAndTheLightEachDrawTheKeptPictureAgain) {
    DrawFrames(6);
    const auto steps = {
        std::function<void()>([&] { block->SetPosition({2, 0.75f, 1}); }),
        std::function<void()>([&] {
            for (const auto& camera : {kept, whole}) camera->GetNode()->SetPosition({0.5f, 7, -8});
        }),
        std::function<void()>([&] { sun->GetNode()->SetEulerAngles({45, -40, 0}); }),
        std::function<void()>([&] { sun->shadowStrength = 0.5f; }),
        std::function<void()>([&] {
            block->GetComponent<MeshRenderer>()->SharedMaterial()->SetMainColor({0.2f, 0.3f, 0.9f});
        }),
    };
    int step = 0;
    for (const auto& change : steps) {
        change();
        const KeptPicture::Counts before = KeptPicture::Totals();
        EXPECT_LE(DrawFrames(8), kTolerance) << "step " << step;
        const KeptPicture::Counts after = KeptPicture::Totals();
        EXPECT_GE(after.built - before.built, 1) << "step " << step;
        EXPECT_GE(after.kept - before.kept, 2) << "step " << step;
        ++step;
    }
}

TEST_F(KeptPictureTest, WithNoCasterMovingTheKeptDepthsAreTheShadowMap) {
    walker->GetComponent<MeshRenderer>()->shadowCastingMode = ShadowCastingMode::Off;
    hips->Parent()->GetComponent<SkinnedMeshRenderer>()->shadowCastingMode = ShadowCastingMode::Off;
    DrawFrames(2);
    const KeptPicture::Counts before = KeptPicture::Totals();
    EXPECT_LE(DrawFrames(12), kTolerance);
    const KeptPicture::Counts after = KeptPicture::Totals();
    EXPECT_EQ(after.kept - before.kept, 12);
    EXPECT_EQ(after.redrawnPixels, before.redrawnPixels) << "no moving shadow to draw again";
}

TEST_F(KeptPictureTest, AnErrorThatAnEarlierCallLeftDoesNotTakeThePictureAway) {
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE + 0x100, 0);  // An unknown target: an error waits.
    DrawFrames(2);
    const KeptPicture::Counts before = KeptPicture::Totals();
    EXPECT_LE(DrawFrames(12), kTolerance);
    const KeptPicture::Counts after = KeptPicture::Totals();
    EXPECT_GE(after.kept - before.kept, 10);
}

TEST_F(KeptPictureTest, AMovingThingThatBlendsAmongTheOpaquesIsDrawnAgainWithWhatItTouches) {
    // Drawn among the opaque things and writing no depth, the walker ends under whatever comes
    // after it in the list: only its own box, drawn again whole, keeps that order.
    const Ref<Material> material = walker->GetComponent<MeshRenderer>()->SharedMaterial();
    material->surface = SurfaceType::Additive;
    material->renderQueue = RenderQueue::kGeometry;
    DrawFrames(2);
    const KeptPicture::Counts before = KeptPicture::Totals();
    EXPECT_LE(DrawFrames(12), kTolerance);
    const KeptPicture::Counts after = KeptPicture::Totals();
    EXPECT_EQ(after.kept - before.kept, 12);
    EXPECT_EQ(after.drawnOver, before.drawnOver);
}

TEST_F(KeptPictureTest, AMovingCameraDrawsWholeFramesAndNoPictureItCannotKeep) {
    DrawFrames(6);
    const KeptPicture::Counts before = KeptPicture::Totals();
    for (int count = 0; count < 8; ++count) {
        for (const auto& camera : {kept, whole}) {
            camera->GetNode()->SetPosition({0.1f * float(count + 1), 7, -8});
        }
        EXPECT_LE(DrawFrames(1), kTolerance);
    }
    const KeptPicture::Counts after = KeptPicture::Totals();
    EXPECT_EQ(after.kept, before.kept);
    EXPECT_EQ(after.built, before.built);
}

}  // namespace
}  // namespace engine
