/*
 * Runs SnapActorAbility against the booted app and checks the pictures it writes, the response it
 * fills in and the state it leaves behind. Request builds the input from poses and the signed-in
 * avatar, Take awaits a whole run, and the picture and folder helpers read back what landed on
 * disk. Tests that act in mid-run hold the Task instead, drive frames until the response or the
 * scene shows the wanted moment, and await the task afterwards. Successive runs share the ability,
 * the active scene, the render settings and the Screenshot folder, so several tests take a
 * baseline first and compare against it.
 */
#include "features/portraits/poses/snap_actor_ability.h"

#include <filesystem>

#include "catalog/pavra_schema.pb.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene.h"
#include "kit/dirs.h"
#include "kit/local_storage.h"
#include "kit/time_utility.h"
#include "services/data/data_center.h"
#include "support/app/app_test.h"
#include "support/gl/gl_test.h"

namespace diorama {
namespace {

using engine::Image;
namespace fs = std::filesystem;

/// The types of which more are alive than in `before`, with the numbers.
std::map<std::string, int> Grown(const std::map<std::string, int>& before) {
    // A type missing from `before` counts as zero there, so one that first appears is reported
    // too. With {Node: 3} before and {Node: 4, Mesh: 1} now, the answer is {Node: 4, Mesh: 1}: the
    // present counts, not the differences.
    std::map<std::string, int> grown;
    for (const auto& [type, count] : LiveObjects()) {
        const auto was = before.find(type);
        if (count > (was == before.end() ? 0 : was->second)) grown[type] = count;
    }
    return grown;
}

/// The app against the development host, drawing on the software rasteriser; 10001 is signed in.
class SnapActorAbilityTest : private test::CheckedGlContext, public test::AppTest {
protected:
    // CheckedGlContext is the first base and so is constructed before AppTest; Boot runs in the
    // body, when both stand. The 64 by 64 context is smaller than the pictures checked below, 540
    // a side for the head, so their size cannot come from it.
    SnapActorAbilityTest() : CheckedGlContext(64, 64) { Boot(); }

    static Ref<SnapActorAbility> Snap() { return MyApp::GetAbility<SnapActorAbility>(); }

    static Ref<SnapshotRequest> Request(std::vector<SnapPose> poses) {
        const auto request = New<SnapshotRequest>();
        request->snapImages = std::move(poses);
        // The avatar is read anew for each request because it gets altered: one test clears its
        // assetInfo, and a run changes its uid.
        request->avatarData = DataCenter::Instance()->GetMyAvatarInfo();
        return request;
    }

    /// Runs the poses to the end, and gives what the run answered.
    Ref<SnapshotResponseBean> Take(std::vector<SnapPose> poses, bool expected = true) {
        const auto response = New<SnapshotResponseBean>();
        // `expected` is what the task answers, which is not the same as response->success: a run
        // can answer true and still have taken no picture.
        EXPECT_EQ(Await(Snap()->ToSnapshot(Request(std::move(poses)), response)), expected);
        return response;
    }

    static Path Folder() { return Dirs::DataDir("Screenshot"); }

    static std::vector<std::string> Files() {
        std::vector<std::string> names;
        std::error_code error;
        // With the error_code overload a folder that does not exist gives an empty range rather
        // than an exception, so no folder and no pictures both read as an empty list. The listing
        // names subfolders too, and its order is unspecified, hence the sort.
        for (const auto& entry : fs::directory_iterator(Folder(), error)) {
            names.push_back(entry.path().filename().string());
        }
        std::ranges::sort(names);
        return names;
    }

    static Image Picture(const std::optional<std::string>& path) {
        EXPECT_TRUE(path.has_value());
        // An absent path has already failed the expectation above; the 1 by 1 image lets the test
        // go on to its other checks instead of dereferencing an empty optional.
        return path ? Image::Decode(ReadFile(*path)) : Image(1, 1);
    }

    /// Whether the picture shows something, and nothing in its corners.
    static void ExpectCutOut(const Image& image) {
        const int right = image.Width() - 1, top = image.Height() - 1;
        // The first entry spells out std::pair because the element type of the list is deduced
        // from it; the bare braces after it give none.
        for (const auto [x, y] : {std::pair{0, 0}, {right, 0}, {0, top}, {right, top}}) {
            EXPECT_EQ(image.At(x, y).a, 0) << x << ", " << y;
        }
        int opaque = 0;
        for (const auto& pixel : image.Pixels()) opaque += pixel.a == 255;
        // The bound is a share of the picture, so it fits each size: a 540 by 540 head needs more
        // than 291600 / 6 = 48600 fully opaque pixels. An empty picture would pass the corner
        // checks but not this one.
        EXPECT_GT(opaque, image.Width() * image.Height() / 6);
    }

    /// Has the data center hold the signed-in user's status, as the host has it.
    void LoadOwnStatus() {
        DataCenter::Instance()->GetSquareContent({"10001"}, {}, false);
        // A failed ASSERT returns from this helper alone; the test that called it goes on without
        // the status.
        ASSERT_TRUE(RunUntil(
            [] { return DataCenter::Instance()->GetSquareContentInfo("10001") != nullptr; }));
    }
};

TEST_F(SnapActorAbilityTest, TheBodyPicturesAreCutOutAndTheHeadIsWholeAndTheRunLeavesNothing) {
    Take({SnapPose::ToyCardAPose, SnapPose::APose, SnapPose::Head});  // Warms the caches.
    RunFrames(5);
    const Ref<engine::Scene> caller = engine::Scene::Active();
    const engine::RenderSettings settings = engine::RenderSettings::Active();
    const auto request = Request({SnapPose::ToyCardAPose, SnapPose::APose, SnapPose::Head});
    const auto response = New<SnapshotResponseBean>();
    // Counted once the request, the response and the reference to the caller's scene exist, so
    // that what the test itself holds is in the baseline and does not show as growth.
    const auto before = LiveObjects();
    std::optional<bool> called;
    {
        // The task lives in a block of its own so that it is destroyed, with whatever it holds,
        // before the objects are counted again. `called` is an optional, which tells a callback
        // that did not come from one that came with false.
        const Task<bool> run =
            Snap()->ToSnapshot(request, response, [&](bool result) { called = result; });
        // The call itself starts the run: the ability reports work before the test has driven a
        // single frame.
        EXPECT_TRUE(Snap()->IsWorking());
        ASSERT_TRUE(Await(run));
    }
    EXPECT_EQ(called, true);
    // The run writes its own uid into the request's avatar object, so the caller finds the suffix
    // there afterwards.
    EXPECT_EQ(request->avatarData->uid, "10001_Snapshot");

    EXPECT_TRUE(response->finish);
    EXPECT_TRUE(response->success);
    EXPECT_EQ(response->error, std::nullopt);
    EXPECT_EQ(response->scene, caller->Name());
    const std::string stamp = "[0-9]+\\.png$";
    EXPECT_THAT(*response->a_pose_path,
                testing::MatchesRegex(".*/Screenshot/Sprite_a_pose_" + stamp));
    EXPECT_THAT(*response->head_path, testing::MatchesRegex(".*/Screenshot/Sprite_head_" + stamp));
    // Unlike the other two names, the toy card's has no underscore between the pose and the digits
    // of the stamp.
    EXPECT_THAT(*response->toy_card_path,
                testing::MatchesRegex(".*/Screenshot/Sprite_toy_card_a_Pose" + stamp));
    for (const auto* unset :
         {&response->has_state_path, &response->empty_state_path, &response->a_pose_part_3d,
          &response->group_chat_path, &response->collocation_path}) {
        EXPECT_EQ(*unset, std::nullopt);
    }
    // The warm-up run wrote three pictures as well, so without the replacement there would be six
    // here.
    EXPECT_EQ(Files().size(), 3u) << "each pose keeps only its newest picture";

    const Image head = Picture(response->head_path);
    EXPECT_EQ(head.Width(), 540);
    EXPECT_EQ(head.Height(), 540);
    ExpectCutOut(head);
    const Image aPose = Picture(response->a_pose_path);
    const Image toyCard = Picture(response->toy_card_path);
    for (const Image* body : {&aPose, &toyCard}) {
        // The body pictures are cut on both axes, so neither side reaches 1024, whereas the head
        // keeps its fixed square.
        EXPECT_LT(body->Width(), 1024);
        EXPECT_LT(body->Height(), 1024);
        EXPECT_GT(body->Height(), 700);  // The whole avatar, as tall as the frame allows.
        EXPECT_GT(body->Height(), body->Width());
    }
    EXPECT_GT(toyCard.Width(), aPose.Width()) << "the arms are held wide";

    // All as it was: the scene gone, the caller's scene active with its surroundings, and nothing
    // of the run alive.
    EXPECT_FALSE(engine::Scene::Find(SnapActorAbility::SceneEarlySnapshot));
    EXPECT_EQ(engine::Scene::Active(), caller);
    EXPECT_EQ(engine::RenderSettings::Active().ambientSkyColor, settings.ambientSkyColor);
    EXPECT_EQ(engine::RenderSettings::Active().fog, settings.fog);
    EXPECT_FALSE(Snap()->IsWorking());
    EXPECT_FALSE(Snap()->CurrentCamera());
    // The same number of frames as before the baseline, so that both counts are taken after the
    // app has had time to settle.
    RunFrames(5);
    EXPECT_THAT(Grown(before), testing::IsEmpty());

    // Another head replaces this one, and leaves the others.
    RunFrames(2);
    const auto again = Take({SnapPose::Head});
    EXPECT_EQ(Files().size(), 3u);
    // The new head has another stamp and so another name. Writing it does not overwrite the old
    // file, which has to be deleted.
    EXPECT_FALSE(fs::exists(*response->head_path));
    EXPECT_TRUE(fs::exists(*again->head_path));
    EXPECT_TRUE(fs::exists(*response->a_pose_path));
}

TEST_F(SnapActorAbilityTest, TheStatusPictureFacesAsItsPostInfoSaysAndIsSquare) {
    LoadOwnStatus();  // Cocoa, whose first animation says "10,5".
    std::vector<float> facings;
    // The handler appends to `facings` by reference; declared before the connection, the vector is
    // destroyed after it.
    const Connection watching = engine::RenderPipeline::Get().beginCameraRendering.Connect(
        [&facings](engine::Camera& camera) {
            // Other cameras may render in the same frames, so a render counts when its camera is
            // the one the ability holds at that moment. The facing has to be read here, because
            // the scene is gone once the run ends.
            if (Snap()->CurrentCamera().get() != &camera) return;
            const auto avatarRoot = engine::FindNode("SnapshotRoot/AvatarRoot");
            if (avatarRoot) facings.push_back(avatarRoot->LocalEulerAngles().y);
        });
    const auto response = Take({SnapPose::HasState});
    ASSERT_EQ(facings.size(), 2u);  // The test render of the square crop, and the picture.
    // The pair "10,5" runs downwards and so gives 247.6, as the cases of the next test show. The
    // last entry belongs to the render that became the picture.
    EXPECT_NEAR(facings.back(), 247.6f, 0.01f);

    const Image picture = Picture(response->has_state_path);
    EXPECT_EQ(picture.Width(), picture.Height());
    ExpectCutOut(picture);
    // The name of the status picture is also kept in local storage, without its folder.
    EXPECT_EQ(Path(*response->has_state_path).filename().string(),
              LocalStorage::GetString("UnityHasStateFileNameKey"));
}

TEST_F(SnapActorAbilityTest, AStatusFacesByTheFirstAnimationOfItsVariant) {
    const auto post = [](std::string direction, int ideaType = 0) {
        ::Asset::StatusAnimationPostInfo info;
        info.set_idea_direction(std::move(direction));
        info.set_idea_type(ideaType);
        return info;
    };
    // A single number is taken as it stands, with spaces around it ignored, and a single text that
    // is no number, or is empty, gives 0. A pair that runs downwards or has an unreadable half
    // gives 247.6, while a pair of equal numbers gives that number. With type 2, "20,20,5" gives
    // 20, so the third number does not count.
    const struct {
        ::Asset::StatusAnimationPostInfo info;
        float degrees;
    } cases[] = {
        {post("30"), 30},         {post("10,5"), 247.6f}, {post("20,20"), 20},
        {post(" 12.5 "), 12.5f},  {post("north"), 0},     {post("10,south"), 247.6f},
        {post("20,20,5", 2), 20}, {post(""), 0},
    };
    for (const auto& test : cases) {
        EXPECT_FLOAT_EQ(SnapActorAbility::GetAngle(test.info), test.degrees)
            << test.info.idea_direction();
    }
    // Where the text leaves a choice the answer may differ from call to call, so each is asked
    // twenty times and held to its bounds: with type 2 a pair is a range, here 200 to 260, and
    // with type 0 it is one of the two numbers.
    for (int i = 0; i < 20; ++i) {
        const float any = SnapActorAbility::GetAngle(post("200,260", 2));
        EXPECT_TRUE(any >= 200 && any <= 260) << any;
        const float either = SnapActorAbility::GetAngle(post("10,20"));
        EXPECT_TRUE(either == 10 || either == 20) << either;
    }

    ::Asset::Status status;
    // A status without animations has no pool to choose from, and that is an error rather than a
    // default angle.
    EXPECT_THROW(SnapActorAbility::SetAvatarRotate(status, 0), Error);
    // The pool at index 0 gets an animation without post info, and the pool at index 1 gets two
    // animations, "30" and then "90". The calls below thereby tell the default, the choice of pool
    // and the choice within a pool apart.
    status.add_status_animation()->add_animation_list()->set_animation_id("Plain");
    auto* second = status.add_status_animation()->add_animation_list();
    *second->mutable_post_info() = post("30");
    status.mutable_status_animation(1)
        ->add_animation_list()
        ->mutable_post_info()
        ->set_idea_direction("90");
    EXPECT_FLOAT_EQ(SnapActorAbility::SetAvatarRotate(status, 0), 247.6f);
    EXPECT_FLOAT_EQ(SnapActorAbility::SetAvatarRotate(status, 1), 30);  // The first of the pool.
    // The index wraps round the number of pools: with two of them, 3 % 2 = 1 picks the second
    // again.
    EXPECT_FLOAT_EQ(SnapActorAbility::SetAvatarRotate(status, 3), 30);  // Round again.
}

TEST_F(SnapActorAbilityTest, EachPoseKeepsItsNewestPictureAndNothingStaysTenMinutes) {
    // Writes a file and dates it back by the given minutes, counted from the app's own clock: 11
    // minutes is 660000 ms before GetTimeStamp(). The time is converted because last_write_time
    // takes a file_clock time, whose epoch may differ from the system clock's.
    const auto writtenAgo = [](const std::string& name, int minutes) {
        const Path file = Folder() / name;
        fs::create_directories(file.parent_path());
        WriteFileAtomically(file, "x");
        const auto at = std::chrono::sys_time<std::chrono::milliseconds>(
            std::chrono::milliseconds(TimeUtility::GetTimeStamp() - minutes * 60'000));
        fs::last_write_time(file, std::chrono::file_clock::from_sys(at));
    };
    // The ages lie on both sides of ten minutes: sticker.png at 11 goes and cache.bin at 9 stays,
    // whatever their names. The two head pictures go by their pose, at 0 as at 60 minutes.
    writtenAgo("Sprite_head_1.png", 0);  // The same pose, however new.
    writtenAgo("Sprite_head_2.png", 60);
    writtenAgo("Sprite_a_pose_3.png", 1);  // Another pose's, still new.
    writtenAgo("sticker.png", 11);         // Anyone's, once old.
    writtenAgo("cache.bin", 9);
    writtenAgo("dolls/old.png", 30);  // Not directly in the folder.
    SnapActorAbility::CheckFile(Folder(), SnapPose::Head);
    EXPECT_THAT(Files(), testing::ElementsAre("Sprite_a_pose_3.png", "cache.bin", "dolls"));
    EXPECT_TRUE(fs::exists(Folder() / "dolls/old.png"));

    // CheckFile also has to cope with a folder that is not there, and leaves it created for the
    // picture to come.
    fs::remove_all(Folder());
    SnapActorAbility::CheckFile(Folder(), SnapPose::Head);
    EXPECT_TRUE(fs::is_directory(Folder()));
}

TEST_F(SnapActorAbilityTest, ARunThatFailsToSetUpStillTearsDownAndTheNextWorks) {
    const engine::RenderSettings settings = engine::RenderSettings::Active();
    const auto request = Request({SnapPose::Head});
    // Breaks the run after its scene has loaded, so that there is something to tear down. The
    // later Take builds its request anew and does not inherit the null.
    request->avatarData->assetInfo = nullptr;  // The actor cannot be made.
    const auto response = New<SnapshotResponseBean>();
    int loads = 0;
    const Connection loaded =
        engine::Scene::OnLoaded().Connect([&loads](const Ref<engine::Scene>&) { ++loads; });
    EXPECT_FALSE(Await(Snap()->ToSnapshot(request, response)));
    EXPECT_EQ(loads, 1) << "the scene was loaded and bound before the actor failed";
    EXPECT_FALSE(Snap()->CurrentCamera());
    // `finish` stays false when the setup fails, unlike a run that reaches its end without taking
    // a picture.
    EXPECT_FALSE(response->finish);
    EXPECT_FALSE(Snap()->IsWorking());
    EXPECT_FALSE(engine::Scene::Find(SnapActorAbility::SceneEarlySnapshot));
    EXPECT_EQ(engine::RenderSettings::Active().ambientSkyColor, settings.ambientSkyColor);
    TakeErrors();

    const auto next = Take({SnapPose::Head});
    EXPECT_TRUE(next->success);
    EXPECT_TRUE(next->head_path);
}

TEST_F(SnapActorAbilityTest, ACallersSceneThatGoesDuringARunIsPassedOver) {
    // Loaded additively, so the scene that was there before remains and can become active once
    // this one is gone.
    Ref<engine::Scene> caller = engine::Scene::Load("Caller", nullptr, engine::LoadMode::Additive);
    caller->MakeActive();
    const auto response = New<SnapshotResponseBean>();
    const Task<bool> run = Snap()->ToSnapshot(Request({SnapPose::APose, SnapPose::Head}), response);
    // The path of the first pose marks the point between the two pictures: the body is done and
    // the head is still to come.
    ASSERT_TRUE(RunUntil([&] { return response->a_pose_path.has_value(); }));
    EXPECT_EQ(response->scene, "Caller");
    caller->Unload();
    // The test drops its own reference too, so that it does not keep the unloaded scene object
    // alive for the run to find.
    caller = nullptr;
    EXPECT_TRUE(Await(run));
    EXPECT_TRUE(response->head_path);
    // The scene to go back to no longer exists, but the app must still end up with some active
    // scene.
    EXPECT_TRUE(engine::Scene::Active());
    EXPECT_FALSE(engine::Scene::Find(SnapActorAbility::SceneEarlySnapshot));
}

TEST_F(SnapActorAbilityTest, APageThatReplacesEveryScenePartWayEndsTheRunWithNoErrorAndNoPicture) {
    // Early, as the avatar is made, and late, between two poses.
    for (const bool afterFirstPose : {false, true}) {
        const auto response = New<SnapshotResponseBean>();
        const Task<bool> run =
            Snap()->ToSnapshot(Request({SnapPose::APose, SnapPose::Head}), response);
        // The early case stops as soon as the snapshot scene can be found, the late one once the
        // body picture has its path. In neither has the head been rendered yet.
        ASSERT_TRUE(RunUntil([&] {
            return afterFirstPose ? response->a_pose_path.has_value()
                                  : static_cast<bool>(
                                        engine::Scene::Find(SnapActorAbility::SceneEarlySnapshot));
        }));
        // LoadMode::Single unloads the other scenes, the one the run is rendering in among them.
        engine::Scene::Load("NextPage", nullptr, engine::LoadMode::Single);
        // The task's answer is left unchecked; what counts is that it ends and that the response
        // claims neither success nor a head.
        Await(run);
        EXPECT_FALSE(response->success) << afterFirstPose;
        EXPECT_FALSE(response->head_path) << afterFirstPose;
        EXPECT_FALSE(Snap()->IsWorking());
    }
    EXPECT_TRUE(Take({SnapPose::Head})->head_path);
}

TEST_F(SnapActorAbilityTest, RunsAreRefusedAtOnceWithoutWorkOrWhileAnotherRenders) {
    // A refusal is complete when the call returns: the task is done without a frame having run,
    // and the callback has already come with false.
    const auto refused = [&](Ref<SnapshotRequest> request, Ref<SnapshotResponseBean> response) {
        std::optional<bool> called;
        const Task<bool> run =
            Snap()->ToSnapshot(request, response, [&](bool result) { called = result; });
        EXPECT_TRUE(run.IsDone());
        EXPECT_FALSE(run.Result());
        EXPECT_EQ(called, false);
    };
    const auto untouched = New<SnapshotResponseBean>();
    refused(nullptr, untouched);
    refused(Request({SnapPose::Head}), nullptr);
    refused(Request({}), untouched);
    auto noAvatar = Request({SnapPose::Head});
    noAvatar->avatarData = nullptr;
    refused(noAvatar, untouched);
    auto noStatus = Request({SnapPose::Head});
    // An empty status is refused, although an unset one, as Request leaves it, is accepted for the
    // same pose.
    noStatus->status = "";
    refused(noStatus, untouched);
    // Comparing the whole bean as JSON with a fresh one shows that no refused call wrote to any
    // field it serialises.
    EXPECT_EQ(ToJson(*untouched), ToJson(SnapshotResponseBean()));
    EXPECT_FALSE(engine::Scene::Find(SnapActorAbility::SceneEarlySnapshot));

    // Poses that have no step: the scene comes and goes, and no picture is taken.
    const auto first = New<SnapshotResponseBean>();
    const Task<bool> run = Snap()->ToSnapshot(
        Request({SnapPose::None, SnapPose::GroupChat, SnapPose::StateShare}), first);
    // The run above is under way with nothing to render, yet it still holds the ability, so a
    // request that would otherwise work is turned away.
    refused(Request({SnapPose::Head}), untouched);
    EXPECT_TRUE(Await(run));
    EXPECT_TRUE(first->finish);
    EXPECT_FALSE(first->success);
    EXPECT_EQ(first->scene, std::nullopt);
    EXPECT_THAT(Files(), testing::IsEmpty());
}

}  // namespace
}  // namespace diorama
