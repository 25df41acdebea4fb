/*
 * Bakes real avatar animations into PNG atlases through BakeAnimationAbility and checks the files,
 * the reports and what is left behind. StartBakeTask turns a list of tasks into a numbered group,
 * and groups bake one after the other while frames run. Baking changes the platform's frame rate
 * and vSync, which are shared by the whole app, so the tests check that the old values return
 * after the last group, a cancellation or a refusal.
 */
#include "features/portraits/bake/bake_animation_ability.h"

#include "base/files.h"
#include "engine/platform/platform.h"
#include "engine/render/image.h"
#include "features/portraits/bake/bake_animation_group.h"
#include "features/portraits/bake/bake_animation_mgr.h"
#include "kit/dirs.h"
#include "services/data/data_center.h"
#include "services/root/my_app.h"
#include "support/app/app_test.h"
#include "support/gl/gl_test.h"

namespace diorama {
namespace {

using engine::Image;

constexpr char kWave[] = "344953892775342081";  // 2.4 s
constexpr char kCheer[] = "320000000000000206";

/// The app against the development host, drawing on the software rasteriser; 10001 is signed in.
class BakeAnimationAbilityTest : private test::CheckedGlContext, public test::AppTest {
protected:
    // The GL context is the first base, so it exists before the app is constructed and outlives
    // it. The frame settings get known values, 30 and 1, that differ from the -1 and 0 used while
    // baking.
    BakeAnimationAbilityTest() : CheckedGlContext(64, 64) {
        Boot();
        user_ = DataCenter::Instance()->GetMyAvatarInfo()->assetInfo;
        auto& platform = engine::Platform::Get();
        platform.targetFrameRate = 30;
        platform.vSyncCount = 1;
    }

    static Ref<BakeAnimationAbility> Baker() { return MyApp::GetAbility<BakeAnimationAbility>(); }

    // Fills in what both kinds of task share. The caller adds the times or the frame rate; a
    // BakeFrameTask left without times is refused.
    template <class T>
    Ref<T> Task(const char* assetId, const char* file) {
        const auto task = New<T>();
        task->playerUserInfo = user_;
        task->aniAssetId = assetId;
        task->timeLineName = "Timeline";
        task->savePngPath = (Dirs::CacheDir("Atlas") / file).string();
        task->playerRotation = {0, 180, 0};
        task->bakeCameraData.cameraVec3 = {0, 1.1f, -10};
        return task;
    }

    static void ExpectFrameSettings(int rate, int vSync) {
        EXPECT_EQ(engine::Platform::Get().targetFrameRate, rate);
        EXPECT_EQ(engine::Platform::Get().vSyncCount, vSync);
    }

    // True if any pixel of the rectangle has some alpha. Rows count from the bottom, so y = 0 is
    // the lowest row of the atlas.
    static bool Shows(const Image& image, int x0, int y0, int width, int height) {
        for (int y = y0; y < y0 + height; ++y)
            for (int x = x0; x < x0 + width; ++x)
                if (image.At(x, y).a != 0) return true;
        return false;
    }

    Ref<asset_user_info> user_;
};

TEST_F(BakeAnimationAbilityTest, BadRequestsAreRefusedAndLeaveTheFrameSettings) {
    const auto noTimes = Task<BakeFrameTask>(kCheer, "none.png");
    const auto stopped = Task<BakeAnimationTask>(kWave, "none.png");
    stopped->FrameRate = 0;
    const auto nobody = Task<BakeFrameTask>(kCheer, "none.png");
    nobody->times = {0};
    nobody->playerUserInfo = nullptr;
    const BakeStepCompletAct report = [](const Ref<BakeTask>&) {};
    // In order: no tasks, a frame task without times, a frame rate of 0, no user, a null task and
    // no callback.
    const std::vector<std::pair<BakeTasks, BakeStepCompletAct>> requests{
        {{}, report},        {{noTimes}, report},
        {{stopped}, report}, {{nobody}, report},
        {{nullptr}, report}, {{Task<BakeAnimationTask>(kWave, "none.png")}, nullptr}};
    for (const auto& [tasks, callback] : requests) {
        EXPECT_EQ(Baker()->StartBakeTask(tasks, callback), nullptr);
        // Exactly one error for each request, and none left over from the one before.
        EXPECT_THAT(TakeErrors(), testing::ElementsAre("依赖传参异常"));
    }
    // A refusal comes before the manager is created, so nothing needs to be undone.
    EXPECT_EQ(Baker()->Manager(), nullptr);
    ExpectFrameSettings(30, 1);
}

TEST_F(BakeAnimationAbilityTest, TwoRequestsBakeInTurnAndTheFrameSettingsComeBackAfterTheLast) {
    const auto wave = Task<BakeAnimationTask>(kWave, "wave.png");
    wave->FrameRate = 8;  // 21 frames of the 2.4 s wave
    const auto cheer = Task<BakeFrameTask>(kCheer, "cheer.png");
    cheer->times = {0.2f, 0.5f, 0.8f, 1.1f, 1.4f};
    cheer->TrimMargin = 2;
    const auto second = Task<BakeFrameTask>(kCheer, "second.png");
    second->times = {0.2f, 0.5f, 0.8f, 1.1f};

    std::vector<std::pair<std::string, int>> reported;  // file, group number
    // Records the task and then fails. The later reports show that an exception from a caller's
    // callback stops neither the next task's group nor the restoring of the settings.
    const BakeStepCompletAct throwing = [&](const Ref<BakeTask>& task) {
        reported.emplace_back(Path(task->savePngPath).filename().string(),
                              task->BakeGroup.Lock()->TaskNum);
        throw Error("the caller fails");
    };
    const BakeStepCompletAct report = [&](const Ref<BakeTask>& task) {
        reported.emplace_back(Path(task->savePngPath).filename().string(),
                              task->BakeGroup.Lock()->TaskNum);
        ExpectFrameSettings(-1, 0);  // still baking until this returns
    };
    // Both requests are made before a frame runs, so the second has to queue behind the first. The
    // settings change at once, not when the first frame is baked.
    ASSERT_NE(Baker()->StartBakeTask({wave, cheer}, throwing), nullptr);
    ASSERT_NE(Baker()->StartBakeTask({second}, report), nullptr);
    ExpectFrameSettings(-1, 0);

    // The second group stands its avatar twice as far out as the first.
    ASSERT_TRUE(RunUntil([&] { return cheer->BakeGroup.Lock()->IsInitialised(); }, 900));
    {
        // Held in an inner scope, because a reference that lived on would keep the group in the
        // count of live objects checked at the end.
        const auto group = cheer->BakeGroup.Lock();
        EXPECT_EQ(group->TaskNum, 2);
        const auto avatar = group->Items().at(0)->data->gameObject;
        EXPECT_EQ(avatar->Position(), Vector3(20, 20, 0));  // frame 0, after the wave's 10, 10
        ASSERT_TRUE(RunUntil([&] { return group->CurrBakeFrames() == 2; }));
        EXPECT_EQ(avatar->Position(), Vector3(20, 40, 0));  // frame 1: row 0, column 1
    }
    ASSERT_TRUE(RunUntil([&] { return reported.size() == 3; }, 900));
    EXPECT_EQ(reported, (std::vector<std::pair<std::string, int>>{
                            {"wave.png", 1}, {"cheer.png", 2}, {"second.png", 3}}));
    ExpectFrameSettings(30, 1);
    EXPECT_EQ(Baker()->Manager()->RequestCount(), 0u);
    EXPECT_EQ(Baker()->Manager()->GroupCount(), 0u);

    // 2.4 s at 8 frames a second is 19.2 steps, rounded up to 20, plus the frame at time 0.
    EXPECT_EQ(wave->TotalFrameCount, 21);
    const Image waveAtlas = Image::Decode(ReadFile(wave->savePngPath));
    // 21 frames need a grid of 5 by 5, and 5 cells of 128 pixels make 640.
    ASSERT_EQ(waveAtlas.Area(), (engine::PixelRect{0, 0, 640, 640}));
    // Frame k is in row k / 5 from the top: the first cell is at the top left, and the bottom
    // row holds frame 20 alone.
    EXPECT_TRUE(Shows(waveAtlas, 0, 512, 128, 128));
    EXPECT_TRUE(Shows(waveAtlas, 0, 0, 128, 128));
    EXPECT_FALSE(Shows(waveAtlas, 128, 0, 512, 128));

    const Image trimmed = Image::Decode(ReadFile(cheer->savePngPath));
    // Five frames lie in 3 columns by 2 rows. Trimming shrinks all cells to one common size, so
    // the sides stay divisible by 3 and 2.
    EXPECT_LT(trimmed.Width(), 3 * 128);
    EXPECT_LT(trimmed.Height(), 2 * 128);
    EXPECT_EQ(trimmed.Width() % 3, 0);
    EXPECT_EQ(trimmed.Height() % 2, 0);
    EXPECT_FALSE(Shows(trimmed, 2 * trimmed.Width() / 3, 0, trimmed.Width() / 3,
                       trimmed.Height() / 2));  // the sixth cell holds no frame

    EXPECT_EQ(Image::Decode(ReadFile(second->savePngPath)).Area(),
              (engine::PixelRect{0, 0, 256, 256}));
    // The objects may go some frames after the last report, so this waits for the counts to fall.
    ASSERT_TRUE(RunUntil([] {
        return LiveObjects()["diorama::ActorData"] == 0 &&
               LiveObjects()["diorama::BakeAnimationGroup"] == 0;
    }));
}

TEST_F(BakeAnimationAbilityTest, ACancelledRequestLeavesAtOnceAndGivesTheFrameSettingsBack) {
    const auto wave = Task<BakeAnimationTask>(kWave, "cancelled.png");
    int reports = 0;
    const auto state = Baker()->StartBakeTask({wave}, [&](const Ref<BakeTask>&) { ++reports; });
    ASSERT_NE(state, nullptr);
    // Cancels in the middle of the bake, when several frames are already drawn but no file is
    // written.
    ASSERT_TRUE(RunUntil([&] { return wave->BakeGroup.Lock()->CurrBakeFrames() > 3; }, 900));
    state->DestroyTask();
    // No frame runs between the cancellation and these checks, so the cleanup has to be done
    // inside DestroyTask.
    EXPECT_EQ(Baker()->Manager()->GroupCount(), 0u);
    EXPECT_EQ(Baker()->Manager()->RequestCount(), 0u);
    ExpectFrameSettings(30, 1);
    // Gives a late report or a late write the time to show itself.
    RunFrames(60);
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(std::filesystem::exists(wave->savePngPath));
    EXPECT_EQ(LiveObjects()["diorama::ActorData"], 0);

    // The baker goes on with the next request.
    const auto next = Task<BakeFrameTask>(kCheer, "after.png");
    next->times = {0.5f};
    ASSERT_NE(Baker()->StartBakeTask({next}, [&](const Ref<BakeTask>&) { ++reports; }), nullptr);
    ASSERT_TRUE(RunUntil([&] { return reports == 1; }, 900));
    EXPECT_EQ(Image::Decode(ReadFile(next->savePngPath)).Area(),
              (engine::PixelRect{0, 0, 128, 128}));
}

}  // namespace
}  // namespace diorama
