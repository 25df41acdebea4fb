/*
 * Renders small scenes with an orthographic camera, saves them through the snapshot strategies and
 * reads the files back. A request and a strategy, chosen as template argument, go into
 * BeginSnapshot, which returns the path of a file in the cache folder, or nothing and a logged
 * error. A saved file is the encoded picture followed by a 72-byte encrypted trailer that holds a
 * hash of the picture and a time stamp. Further tests check the search for visible pixels on bare
 * images, a snapshot that fails in a zone, and the recorder of render settings.
 */
#include <openssl/evp.h>

#include <filesystem>

#include "base/digest.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene.h"
#include "entity/entity.h"
#include "kit/file_utility.h"
#include "space/snapshot/render_setting_recorder.h"
#include "space/snapshot/snap_shot_strategies.h"
#include "space/snapshot/snapshot_utility.h"
#include "space/snapshot/space_snapshot_base_ability.h"
#include "support/gl/gl_test.h"

namespace diorama {
namespace {

using engine::Color32;
using engine::Image;
using engine::Node;

/// What the trailer holds, decrypted with the key.
std::string DecryptTrailer(std::string_view trailer) {
    // After the 8-character head the 72-byte trailer has 64 Base64 characters, which decode to 48
    // bytes, or three AES blocks.
    const std::string cipher = DecodeBase64(trailer.substr(SnapShotBase::AesHead.size()));
    const std::string key = SnapShotBase::Aes32Key();
    // One block more than the input, because EVP_DecryptUpdate may write up to a block beyond the
    // input's length. The surplus is cut off below.
    std::string plain(cipher.size() + 16, '\0');
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    int length = 0, tail = 0;
    EVP_DecryptInit_ex(context, EVP_aes_256_ecb(), nullptr,
                       reinterpret_cast<const unsigned char*>(key.data()), nullptr);
    EVP_DecryptUpdate(context, reinterpret_cast<unsigned char*>(plain.data()), &length,
                      reinterpret_cast<const unsigned char*>(cipher.data()), int(cipher.size()));
    // Update holds back the last block until its padding can be checked, so this call writes
    // behind the first `length` bytes. For 48 bytes that is 32 from Update and 15 from here, 47 in
    // all.
    EVP_DecryptFinal_ex(context, reinterpret_cast<unsigned char*>(plain.data()) + length, &tail);
    EVP_CIPHER_CTX_free(context);
    plain.resize(std::size_t(length + tail));
    return plain;
}

TEST(SnapshotBox, FindsTheVisiblePixels) {
    // An empty `box` means that the search must report nothing.
    struct Case {
        std::vector<std::pair<int, int>> visible;
        std::optional<std::array<int, 4>> box;  // minX, maxX, minY, maxY
    };
    // The edges are inclusive: the single pixel (3, 4) gives 3, 3, 4, 4, and not a box of no size.
    const Case cases[] = {
        {{}, std::nullopt},
        {{{3, 4}}, std::array{3, 3, 4, 4}},
        {{{1, 1}, {6, 5}}, std::array{1, 6, 1, 5}},
        {{{4, 1}, {1, 4}, {6, 3}, {3, 6}}, std::array{1, 6, 1, 6}},  // Each edge in a middle row.
        {{{3, 0}}, std::nullopt},                    // Row 0 is never searched for the top edge.
        {{{0, 3}}, std::nullopt},                    // Nor column 0 for the right one.
        {{{5, 0}, {2, 3}}, std::array{2, 5, 0, 3}},  // But each is for the other edges.
        {{{0, 2}, {4, 5}}, std::array{0, 4, 2, 5}},
    };
    for (const Case& test : cases) {
        Image image(8, 8);
        // Alpha 1 is the faintest a pixel can be without being fully clear, and it must count as
        // visible.
        for (const auto& [x, y] : test.visible) image.At(x, y) = {255, 255, 255, 1};
        const auto box = SnapShotBase::CalcBbox2d(image.Pixels(), 8, 8);
        // Has to stop the test on a mismatch, since the comparison below reads `*test.box`.
        ASSERT_EQ(box.has_value(), test.box.has_value());
        if (box) {
            EXPECT_EQ((std::array{box->minX, box->maxX, box->minY, box->maxY}), *test.box);
        }
    }
}

class SnapshotTest : public test::GlTest {
protected:
    // An orthographic size of 5 is half the view's height, so 10 units fill 200 pixels: 20 pixels
    // to the unit. The sizes expected in the tests follow from this.
    SnapshotTest() : GlTest(200, 200) {
        camera->orthographic = true;
        camera->orthographicSize = 5;
        camera->GetNode()->SetPosition({0, 0, -10});
    }

    // Unlit white gives exactly 255 in each channel whatever the lighting, so pixels can be
    // compared for equality. The node stays in the scene when a caller drops the result.
    static Ref<Node> Box(const Vector3& position, const Vector3& scale) {
        const auto cube = engine::CreatePrimitive(engine::PrimitiveType::Cube);
        cube->SetPosition(position);
        cube->SetLocalScale(scale);
        const auto white = New<engine::Material>(engine::Shader::Find("Unlit"));
        cube->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(white);
        return cube;
    }

    // The default side matches the fixture's 200-pixel target, which keeps the scale at 20 pixels
    // to the unit.
    static ImageRequest Request(std::string name, bool transparent, int side = 200) {
        ImageRequest request;
        request.Width = request.Height = side;
        request.IsTransparent = transparent;
        request.SaveImgName = std::move(name);
        return request;
    }

    Path Cache(std::string_view relative) const {
        return engine::Platform::Get().folders.cache / relative;
    }

    // Initialised after the GlTest base and before the constructor's body, which already sets the
    // camera up.
    Ref<engine::Camera> camera = Node::Create("Snap")->AddComponent<engine::Camera>();
};

TEST_F(SnapshotTest, ARoomSnapshotIsCroppedAndEndsInItsTrailer) {
    Box({0, 0, 0}, {4, 2, 1});  // 80 x 40 pixels in the middle of 200.
    const auto path =
        SnapshotUtility::BeginSnapshot<SnapShotCommonTrCutting>(camera, Request("room", true));
    ASSERT_TRUE(path);
    EXPECT_EQ(Path(*path), Cache("Screenshot/room.png"));

    const std::string bytes = ReadFile(*path);
    // Guards the subtraction below, which would wrap round for a file shorter than the trailer.
    ASSERT_GT(bytes.size(), 72u);
    const std::string_view trailer = std::string_view(bytes).substr(bytes.size() - 72);
    EXPECT_TRUE(trailer.starts_with("orme.ly:"));
    const std::string stamp = DecryptTrailer(trailer);
    // 32 characters of MD5, an underscore and 14 digits make 47. The hash covers only the bytes
    // before the trailer, so it has to be taken before the trailer is appended.
    ASSERT_EQ(stamp.size(), 47u);
    EXPECT_EQ(stamp.substr(0, 32),
              FileUtility::GetMD5Hash(std::string_view(bytes).substr(0, bytes.size() - 72)));
    EXPECT_EQ(stamp[32], '_');
    EXPECT_TRUE(std::ranges::all_of(stamp.substr(33), [](char c) { return std::isdigit(c); }));
    EXPECT_EQ(stamp.substr(33, 8), "20240501");  // The simulated clock's day.

    // Decoded with the trailer still attached: bytes after the picture's end must not disturb a
    // reader.
    const Image image = Image::Decode(bytes);
    // Found at an eighth of the resolution, the crop may keep a few transparent pixels.
    EXPECT_NEAR(image.Width(), 80, 8);
    EXPECT_NEAR(image.Height(), 40, 8);
    EXPECT_EQ(image.At(image.Width() / 2, image.Height() / 2), (Color32{255, 255, 255, 255}));
    // This strategy lets go of its render target and leaves the camera's node inactive. A caller
    // that wants to go on using the camera must activate it again.
    EXPECT_FALSE(camera->targetTexture);
    EXPECT_FALSE(camera->GetNode()->ActiveSelf());
}

TEST_F(SnapshotTest, OpaqueSnapshotsAreJpegsAndOnlyTheFileNameChanges) {
    Box({0, 0, 0}, {4, 2, 1});
    ImageRequest request = Request("room.png", false);
    // The folder holds ".png" as well, so a replacement across the whole path would change it too
    // and miss the expected place.
    request.SaveFolderName = "a.png.d";
    const auto path = SnapshotUtility::BeginSnapshot<SnapShotCommonTrCutting>(camera, request);
    ASSERT_TRUE(path);
    EXPECT_EQ(Path(*path), Cache("a.png.d/room.jpg"));
    const Image image = Image::Decode(ReadFile(*path));
    EXPECT_EQ(image.Width(), 200);  // Opaque pictures are not cropped.
}

TEST_F(SnapshotTest, NothingVisibleIsSavedWhole) {
    const auto path =
        SnapshotUtility::BeginSnapshot<SnapShotCommonTrCutting>(camera, Request("empty", true));
    ASSERT_TRUE(path);
    // With no visible pixel there is no box to crop to, and the picture keeps its full size.
    EXPECT_EQ(Image::Decode(ReadFile(*path)).Area().Size(), Vector2Int(200, 200));
}

TEST_F(SnapshotTest, AWideSquareRequestGrowsEquallyAboveAndBelow) {
    // 120 x 40 pixels, so about 80 rows must be added to make it square, some 40 on each side.
    Box({0, 0, 0}, {6, 2, 1});
    ImageRequest request = Request("square", true);
    request.Square = true;
    const auto result =
        SnapshotUtility::BeginSnapshotWithTexture<SnapShotCommonTrCutting>(camera, request);
    ASSERT_TRUE(result);
    const Image& image = result->ScreenShotTexture2D->Pixels();
    EXPECT_EQ(image.Width(), image.Height());
    const int middle = image.Width() / 2;
    EXPECT_EQ(image.At(middle, middle).a, 255);
    // Rows near both ends must be clear. If all the rows were added on one side, the box would
    // reach the other end and one of these two checks would fail.
    EXPECT_EQ(image.At(middle, 2).a, 0);
    EXPECT_EQ(image.At(middle, image.Height() - 3).a, 0);
}

TEST_F(SnapshotTest, PaddingBeyondTheRenderKeepsItsSize) {
    // It spans y from 4 to 5, the very top of the view, and is 20 pixels high, so no rendered rows
    // are left above it for the padding.
    Box({0, 4.5f, 0}, {2, 1, 1});  // At the top edge.
    ImageRequest request = Request("padded", true);
    request.PaddingTop = 40;
    const auto result =
        SnapshotUtility::BeginSnapshotWithTexture<SnapShotCommonTrCutting>(camera, request);
    ASSERT_TRUE(result);
    const Image& image = result->ScreenShotTexture2D->Pixels();
    // About 20 rows of box and 40 of padding make 60. Padding clipped to the render would leave
    // far fewer than 50.
    EXPECT_GT(image.Height(), 50);
    // Rows count upwards, so the last one is the top of the padding.
    EXPECT_EQ(image.At(image.Width() / 2, image.Height() - 1).a, 0);  // Transparent black.
}

TEST_F(SnapshotTest, AFullResolutionCropOfOneLineIsLeftWhole) {
    // 0.01 units at 20 pixels each is a fifth of a pixel.
    Box({0, 0, 0}, {4, 0.01f, 1});  // Less than a pixel high.
    const auto path =
        SnapshotUtility::BeginSnapshot<SnapShotCommonTrCuting_APos>(camera, Request("line", true));
    ASSERT_TRUE(path);
    EXPECT_EQ(Image::Decode(ReadFile(*path)).Area().Size(), Vector2Int(200, 200));
}

TEST_F(SnapshotTest, ASquareStrategyRestoresTheSizeAndLeavesTheCameraActive) {
    Box({0, 0, 0}, {2, 2, 1});
    const auto path =
        SnapshotUtility::BeginSnapshot<SnapShotCommonTRCut_Square>(camera, Request("fitted", true));
    ASSERT_TRUE(path);
    // The strategy may change the size to frame its subject, but must put back the 5 it found.
    // Unlike the cutting strategy above, it leaves the node active.
    EXPECT_EQ(camera->orthographicSize, 5);
    EXPECT_TRUE(camera->GetNode()->ActiveSelf());
    const Image image = Image::Decode(ReadFile(*path));
    EXPECT_EQ(image.Width(), image.Height());
}

TEST_F(SnapshotTest, APathOutsideTheCacheGivesNothingAndWritesNothing) {
    Box({0, 0, 0}, {2, 2, 1});
    // Three ways out of the cache: a folder that climbs, a name that climbs further than its
    // folder is deep, and an absolute name.
    for (const auto& [folder, name] :
         {std::pair{"../escape", "x"}, std::pair{"Screenshot", "../../x"},
          std::pair{"Screenshot", "/tmp/x"}}) {
        ImageRequest request = Request(name, true);
        request.SaveFolderName = folder;
        EXPECT_FALSE(SnapshotUtility::BeginSnapshot<SnapShotCommonTr>(camera, request)) << name;
        // A refused snapshot must release the render target just as a successful one does.
        EXPECT_FALSE(camera->targetTexture);
    }
    EXPECT_THAT(TakeErrors(), testing::Each(testing::HasSubstr("no place to go")));
    EXPECT_FALSE(std::filesystem::exists(Cache("../escape")));
    // "Screenshot" followed by "../../x" goes one level down and two up, and so ends beside the
    // cache folder.
    EXPECT_FALSE(std::filesystem::exists(Cache("../x.png")));
}

TEST_F(SnapshotTest, TheScreenCentreNeedsAFolderAndTheKeyNeedsThirtyTwoCharacters) {
    ImageRequest request = Request("moment", false);
    // Cleared by hand because a request starts out with a folder, the "Screenshot" seen in the
    // first test's path.
    request.SaveFolderName.clear();
    EXPECT_FALSE(SnapshotUtility::BeginSnapshot<SnapShotScreenCenter>(camera, request));

    // The setting changes between two snapshots and counts at once, so the key must be read anew
    // and not kept from an earlier call. Its 32 characters are the 256 bits that AES-256 needs.
    engine::Platform::Get().settings["snapshotTrailerKey"] = "short";
    EXPECT_FALSE(
        SnapshotUtility::BeginSnapshot<SnapShotCommonTr>(camera, Request("keyless", false)));
    engine::Platform::Get().settings["snapshotTrailerKey"] = std::string(32, 'k');
    EXPECT_TRUE(SnapshotUtility::BeginSnapshot<SnapShotCommonTr>(camera, Request("keyed", false)));
    // Exactly two errors, in the order of the calls: the snapshot with a full-length key adds
    // none.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("no folder"),
                                                   testing::HasSubstr("32 characters")));
}

/// Fails while it places its camera.
class FailingSnapshot final : public SpaceSnapshotBaseAbility {
    void SetCameraParamters(const Ref<CObject>&, const ImageRequest&,
                            const Ref<engine::Camera>&) override {
        throw Error("no room to frame");
    }
    // Should not be reached once placing the camera has thrown. If it were, Result would return
    // this text instead of throwing.
    std::string GetSnapShotResoult(const Ref<engine::Camera>&, const ImageRequest&) override {
        return "never";
    }
};

// Based on EngineTest and not on GlTest, as no test here looks at pixels.
class ZoneSnapshotTest : public test::EngineTest {};

TEST_F(ZoneSnapshotTest, AFailedSnapshotLeavesNoCameraAndABlankUploadNoCall) {
    const auto zone = CSO::Create("zone");
    const auto snapshots = zone->AddAbility<FailingSnapshot>();
    zone->Active(true);
    // The task is done without a frame being run, and the exception stays inside it until Result
    // is called.
    const auto taken = snapshots->SnapshotToLocal(ImageRequest(), engine::LayerMask::Everything());
    ASSERT_TRUE(taken.IsDone());
    EXPECT_THROW(taken.Result(), Error);
    // Gives the camera's removal a frame to take effect before the scene's roots are searched.
    RunFrames();
    for (const auto& root : engine::Scene::Active()->Roots()) {
        EXPECT_NE(root->Name(), "InnerSnapshotCamera");
    }

    // A path of only a space and a tab counts as blank. The task is done at once with an empty
    // string, so nothing is left waiting for a reply.
    const auto upload = SpaceSnapshotBaseAbility::UploadSnapshot(" \t", "zone-space");
    ASSERT_TRUE(upload.IsDone());
    EXPECT_EQ(upload.Result(), "");
    zone->Destroy();
}

TEST_F(ZoneSnapshotTest, RenderSettingsComeBackAsTheyWereRecorded) {
    // A reference to the active settings, so what Output writes shows up here without asking
    // again.
    auto& settings = engine::RenderSettings::Active();
    settings.fog = true;
    // With no record to go by, Output must leave the settings alone and not write defaults over
    // them.
    RenderSettingRecorderUtility::Output();  // Nothing recorded yet.
    EXPECT_TRUE(settings.fog);

    RenderSettingRecorderUtility::Input();
    settings.fog = false;
    settings.ambientIntensity = 3;
    RenderSettingRecorderUtility::Output();
    EXPECT_TRUE(settings.fog);
    // 1 is the value at the time of Input; the 3 set afterwards is dropped.
    EXPECT_EQ(settings.ambientIntensity, 1);
}

}  // namespace
}  // namespace diorama
