/*
 * Sends sticker batches as the host does and checks the callbacks that come back through the
 * journal, one for each sticker with its picture or its failure. Stickers whose file exists, or
 * that can be ruled out at once, are answered before the reply; the others are rendered one after
 * another in a scene loaded for the batch. Send checks the empty reply, RunUntilAnswered drives
 * frames until enough callbacks came and the scene is gone, and CallBacks reads them from a given
 * journal position on. The remaining tests disturb a batch under way by a new batch, a finish, a
 * lost scene or a logout.
 */
#include "features/portraits/stickers/doll_sticker_net_ability.h"

#include <filesystem>

#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene.h"
#include "entity/cso.h"
#include "features/portraits/stickers/doll_sticker_cache_ability.h"
#include "features/portraits/stickers/doll_sticker_const.h"
#include "features/portraits/stickers/doll_sticker_helper.h"
#include "features/portraits/stickers/doll_sticker_send_net_ability.h"
#include "features/portraits/stickers/doll_sticker_tab.h"
#include "features/portraits/stickers/doll_sticker_views.h"
#include "features/zone/loading/zone_builder.h"
#include "kit/dirs.h"
#include "kit/local_storage.h"
#include "look/custom_shadow.h"
#include "space/camera/space_shadow.h"
#include "space/elements/space_factory_ability.h"
#include "support/app/app_test.h"
#include "support/gl/gl_test.h"
#include "support/parts.h"

namespace diorama {
namespace {

using engine::Image;
namespace fs = std::filesystem;

constexpr char kRawData[] = "DollStickerService/RawData";
constexpr char kFinish[] = "DollStickerService/FinishScreenshot";
constexpr char kCallBack[] = "PuppetShowService/puppetDataCallBack";
constexpr char kPoses[] = "399200000000000001";

// The defaults make a sticker that renders: configId 1 is a row of the pose table, whereas 3 is a
// tall row and 99 has none. The start time travels as text, so a test can also send one that is no
// number.
host::Json Sticker(const std::string& photoId, std::int64_t updateAt = 42, int configId = 1,
                   const std::string& time = "0.5", const std::string& timeline = "wave") {
    return {{"photoId", photoId}, {"updateAt", updateAt},     {"configId", configId},
            {"assetId", kPoses},  {"timelineName", timeline}, {"timelineInitializeTime", time}};
}

// The table name decides in which table the configId of each sticker is looked up, and type_id
// becomes a folder in the path of the picture.
host::Json Batch(std::vector<host::Json> stickers, int typeId = 3,
                 const std::string& table = "TbDollStickerPoseData") {
    return {{"type_id", typeId}, {"appExtInfo", table}, {"list", std::move(stickers)}};
}

/// The app against the development host, drawing on the software rasteriser; 10001 is signed in.
class DollStickerNetAbilityTest : private test::CheckedGlContext, public test::AppTest {
protected:
    DollStickerNetAbilityTest() : CheckedGlContext(64, 64) {
        Boot();
        std::error_code ignored;
        // Empties the sticker folder, since a picture left by an earlier test would be answered
        // from its file and not be rendered.
        fs::remove_all(DollStickerHelper::GetRootSaveDir(), ignored);
        loads_ = engine::Scene::OnLoaded().Connect([this](const Ref<engine::Scene>& scene) {
            if (scene->Name() == DollStickerConst::SceneDollSticker) ++sceneLoads;
        });
    }

    // Gives null while there is no renderer, as after a finish, so callers check it before asking
    // for parts.
    static Ref<CObject> Renderer() {
        return MyApp::GetAbility<DollStickerNetAbility>()->DollStickerCObject();
    }

    static bool SceneOpen() {
        return static_cast<bool>(engine::Scene::Find(DollStickerConst::SceneDollSticker));
    }

    /// Sends the batch and checks the empty success of its reply.
    void Send(const host::Json& batch) {
        const host::Reply reply = CallLibrary(kRawData, batch);
        EXPECT_TRUE(reply.Ok()) << reply.msg;
        EXPECT_TRUE(reply.result.is_null());
    }

    /// The callbacks that the host has had, in order, since `from`.
    std::vector<host::Json> CallBacks(std::size_t from = 0) const {
        std::vector<host::Json> found;
        std::size_t position = 0;
        for (const auto& entry : phone.journal.Entries()) {
            if (position++ < from) continue;
            if (entry.record.value("call", "") == kCallBack) found.push_back(entry.record);
        }
        return found;
    }

    /// Runs frames until the host has had `count` callbacks since `from`, and until the batch is
    /// over and its scene gone.
    bool RunUntilAnswered(std::size_t count, std::size_t from = 0) {
        // The last callback can come while the scene is still open, so both are awaited. More
        // callbacks than asked for end the wait as well, which is why tests check the exact number
        // afterwards.
        return RunUntil([&] { return CallBacks(from).size() >= count && !SceneOpen(); }, 1200);
    }

    // The name carries the sticker's update time, so a sticker that changed gets a new file: "p9"
    // at 42 in type 3 becomes 3/p9_42.png under the sticker folder.
    static std::string PathOf(const std::string& photoId, std::int64_t updateAt = 42,
                              int typeId = 3) {
        return (Dirs::DataDir(DollStickerConst::SaveFloder) / std::to_string(typeId) /
                fmt::format("{}_{}.png", photoId, updateAt))
            .string();
    }

    static void ExpectSticker(const host::Json& callBack, const std::string& photoId,
                              int typeId = 3) {
        EXPECT_EQ(callBack["params"]["code"], 0) << callBack;
        EXPECT_EQ(callBack["params"]["type_id"], typeId);
        EXPECT_EQ(callBack["params"]["photo_id"], photoId);
        EXPECT_EQ(callBack["options"]["pageName"], "StatusShotScene");
    }

    // A failure has code -1 and a null path, but still names its photo, so the host can tell which
    // sticker it was.
    static void ExpectFailed(const host::Json& callBack, const std::string& photoId) {
        EXPECT_EQ(callBack["params"]["code"], -1) << callBack;
        EXPECT_EQ(callBack["params"]["photo_id"], photoId);
        EXPECT_TRUE(callBack["params"]["paster_path"].is_null()) << callBack;
    }

    /// The picture shows the avatar, cut out: transparent corners, a solid middle.
    static Image ExpectCutOut(const std::string& path, int maxW, int maxH) {
        const Image image = Image::Decode(ReadFile(path));
        EXPECT_LE(image.Width(), maxW);
        EXPECT_LE(image.Height(), maxH);
        // The width must be strictly below the target's, while the height may reach it.
        EXPECT_LT(image.Width(), maxW) << "the picture is cut to the avatar";
        const int right = image.Width() - 1, top = image.Height() - 1;
        for (const auto [x, y] : {std::pair{0, 0}, {right, 0}, {0, top}, {right, top}}) {
            EXPECT_EQ(image.At(x, y).a, 0) << x << ", " << y;
        }
        // Counts fully opaque pixels against a sixth of the picture, since transparent corners
        // alone would also fit an empty one.
        int opaque = 0;
        for (const auto& pixel : image.Pixels()) opaque += pixel.a == 255;
        EXPECT_GT(opaque, image.Width() * image.Height() / 6);
        return image;
    }

    int sceneLoads = 0;

private:
    // Holds the handler that captures `this`; declared after sceneLoads, it goes before the
    // counter does.
    Connection loads_;
};

TEST_F(DollStickerNetAbilityTest, AStickerIsRenderedOnceAndThenAnsweredFromItsFile) {
    const auto settings = engine::RenderSettings::Active();
    const Ref<engine::Scene> caller = engine::Scene::Active();
    Send(Batch({Sticker("p9")}));
    EXPECT_TRUE(CallBacks().empty()) << "a sticker that renders is told after the reply";
    ASSERT_TRUE(RunUntilAnswered(1));

    const auto callBacks = CallBacks();
    ASSERT_EQ(callBacks.size(), 1u);
    ExpectSticker(callBacks[0], "p9");
    // The order of the fields is part of what the host is sent, so the keys are compared as a
    // sequence.
    std::vector<std::string> keys;
    for (const auto& item : callBacks[0]["params"].items()) keys.push_back(item.key());
    EXPECT_THAT(keys, testing::ElementsAre("code", "type_id", "photo_id", "paster_path"));
    EXPECT_EQ(callBacks[0]["params"]["paster_path"], PathOf("p9"));
    ExpectCutOut(PathOf("p9"), 512, 512);
    EXPECT_EQ(sceneLoads, 1);
    EXPECT_EQ(engine::Scene::Active(), caller);
    EXPECT_EQ(engine::RenderSettings::Active().ambientSkyColor, settings.ambientSkyColor);

    // The same batch again: answered while the call runs, before its reply, with nothing loaded.
    const std::size_t before = phone.journal.End();
    Send(Batch({Sticker("p9")}));
    const auto again = CallBacks(before);
    ASSERT_EQ(again.size(), 1u);
    ExpectSticker(again[0], "p9");
    EXPECT_EQ(again[0]["params"]["paster_path"], PathOf("p9"));
    // Further frames would bring out a render that had merely been put off until after the reply.
    RunFrames(10);
    EXPECT_EQ(sceneLoads, 1);
    EXPECT_FALSE(SceneOpen());
}

TEST_F(DollStickerNetAbilityTest, OneSceneServesABatchOfWhichTheFilesAndTheFailuresAreToldAtOnce) {
    Send(Batch({Sticker("b")}));
    ASSERT_TRUE(RunUntilAnswered(1));
    // operator[] gives 0 for a type that is not listed, so this also works when no actor is alive.
    const int actorsBefore = LiveObjects()["diorama::Actor"];

    std::size_t before = phone.journal.End();
    // "b" has its file from the batch before and "../x" is no plain name, so these two are
    // answered during the call. The other four go through the renderer in their order: "a" and "c"
    // succeed, "bad" has no row 99, and "late" has a start time that is no number. The callbacks
    // therefore read b, ../x, a, bad, late, c.
    Send(Batch({Sticker("a"), Sticker("b"), Sticker("bad", 42, 99), Sticker("../x"),
                Sticker("late", 7, 1, "abc"), Sticker("c", 9, 2, "0", "cheer")}));
    const auto atOnce = CallBacks(before);
    ASSERT_EQ(atOnce.size(), 2u) << "the file and the path that leaves the folder";
    ExpectSticker(atOnce[0], "b");
    ExpectFailed(atOnce[1], "../x");
    EXPECT_TRUE(RunUntil([&] { return LiveObjects()["diorama::Actor"] > actorsBefore; }));
    ASSERT_TRUE(RunUntilAnswered(6, before));

    const auto all = CallBacks(before);
    ASSERT_EQ(all.size(), 6u);
    ExpectSticker(all[2], "a");
    ExpectFailed(all[3], "bad");
    ExpectFailed(all[4], "late");
    ExpectSticker(all[5], "c");
    EXPECT_EQ(all[5]["params"]["paster_path"], PathOf("c", 9));
    ExpectCutOut(PathOf("c", 9), 512, 512);
    // Joined to the path as it stands, "../x" at 42 would climb out of the type's folder and land
    // at this place.
    EXPECT_FALSE(fs::exists(Dirs::DataDir(DollStickerConst::SaveFloder) / "x_42.png"));
    EXPECT_EQ(sceneLoads, 2) << "one for each batch that renders";

    // A tall row renders into a tall target.
    before = phone.journal.End();
    Send(Batch({Sticker("tall", 1, 3)}));
    ASSERT_TRUE(RunUntilAnswered(1, before));
    const Image tall = ExpectCutOut(PathOf("tall", 1), 512, 768);
    // More than 512 shows that the height came from the row, 768, and not from the square target
    // of the other stickers.
    EXPECT_GT(tall.Height(), 512);
}

TEST_F(DollStickerNetAbilityTest, EveryStickerOfABatchThatCannotBeDrawnIsToldItFailed) {
    // A table that differs in case finds no row: each sticker fails in the render.
    std::size_t before = phone.journal.End();
    // The type and the table name are both present, so the batch passes the first check and the
    // failure comes while rendering, which is why the answers are awaited here.
    Send(Batch({Sticker("p1"), Sticker("p2")}, 4, "tbDollStickerPoseData"));
    ASSERT_TRUE(RunUntilAnswered(2, before));
    ExpectFailed(CallBacks(before)[0], "p1");
    ExpectFailed(CallBacks(before)[1], "p2");

    // No type above 0, or no table: told at once, before the reply, with no scene loaded.
    const int loads = sceneLoads;
    host::Json noType = Batch({Sticker("n1"), Sticker("n2")});
    noType.erase("type_id");
    host::Json noTable = Batch({Sticker("n1"), Sticker("n2")});
    noTable.erase("appExtInfo");
    for (const auto& batch :
         {Batch({Sticker("n1"), Sticker("n2")}, 0), Batch({Sticker("n1"), Sticker("n2")}, -1),
          noType, Batch({Sticker("n1"), Sticker("n2")}, 3, ""), noTable}) {
        SCOPED_TRACE(batch.dump());
        before = phone.journal.End();
        Send(batch);
        const auto told = CallBacks(before);
        ASSERT_EQ(told.size(), 2u);
        ExpectFailed(told[0], "n1");
        ExpectFailed(told[1], "n2");
        // The type is told back as it was sent, -1 included; a batch without one is told as 0.
        EXPECT_EQ(told[0]["params"]["type_id"], batch.value("type_id", 0));
    }
    RunFrames(10);
    EXPECT_EQ(sceneLoads, loads);
    EXPECT_FALSE(SceneOpen());

    // No params, no stickers, and a finish before any batch tell nothing.
    before = phone.journal.End();
    // The AvatarHead call takes a batch as well but tells the host nothing: its reply is empty and
    // no callback follows within the ten frames.
    for (const auto& [name, params] : std::vector<std::pair<std::string, host::Json>>{
             {kRawData, nullptr},
             {kFinish, nullptr},
             {kRawData, Batch({})},
             {"DollStickerService/AvatarHead", Batch({Sticker("p4")})}}) {
        const host::Reply reply = CallLibrary(name, params);
        EXPECT_TRUE(reply.Ok()) << name << " " << params;
        EXPECT_TRUE(reply.result.is_null());
    }
    RunFrames(10);
    EXPECT_EQ(sceneLoads, loads);
    EXPECT_TRUE(CallBacks(before).empty());
    EXPECT_EQ(CallLibrary(kRawData, "{not json").code, host::Reply::kUnreadable);

    // One above the bound of 100, and refused while the parameters are read, so none of its 101
    // stickers gets a callback.
    const host::Reply tooMany = CallLibrary(
        kRawData,
        Batch(std::vector<host::Json>(DollStickerConst::MaxBatchStickers + 1, Sticker("m"))));
    EXPECT_EQ(tooMany.code, host::Reply::kUnreadable);
    EXPECT_THAT(tooMany.msg,
                testing::HasSubstr("list: a batch of 101 stickers, more than the 100"));
    RunFrames(10);
    EXPECT_EQ(sceneLoads, loads);
    phone.journal.TakeErrors();
}

TEST_F(DollStickerNetAbilityTest, ANewBatchReplacesTheOneUnderWayInTheSameSceneWithTheSameAvatar) {
    Send(Batch({Sticker("old1"), Sticker("old2")}));
    const auto step = [] {
        // Without a renderer the step reads as Init, so the wait can begin before there is one.
        const auto renderer = Renderer();
        return renderer ? renderer->GetComp<DollStickerStateComponent>()->Value()
                        : DollStickerState::Init;
    };
    // Waits until the first sticker is being made, so that the new batch arrives in the midst of
    // the old one.
    ASSERT_TRUE(RunUntil([&] { return step() == DollStickerState::OneStartSnapState; }));
    const int actors = LiveObjects()["diorama::Actor"];
    // Another type than the old batch's, 5 instead of 3, so the callback also shows which batch it
    // belongs to.
    Send(Batch({Sticker("new1")}, 5));
    ASSERT_TRUE(RunUntilAnswered(1));
    const auto all = CallBacks();
    ASSERT_EQ(all.size(), 1u) << "nothing of the old batch";
    ExpectSticker(all[0], "new1", 5);
    EXPECT_EQ(sceneLoads, 1);
    // The avatar of the first batch serves the second, so the number of actors has not risen.
    EXPECT_LE(LiveObjects()["diorama::Actor"], actors);

    // A finish in mid-batch: nothing more, and the scene and the room's look are back.
    const Ref<engine::Scene> caller = engine::Scene::Active();
    Send(Batch({Sticker("f1", 2), Sticker("f2", 2)}, 6));
    ASSERT_TRUE(RunUntil([&] { return step() == DollStickerState::OneStartSnapState; }));
    const host::Reply reply = CallLibrary(kFinish, host::Json::object());
    EXPECT_TRUE(reply.Ok());
    // The renderer is gone when the finish call has returned, before any further frame. The frames
    // below are for the scene and for callbacks that must not come.
    EXPECT_EQ(Renderer(), nullptr);
    RunFrames(30);
    EXPECT_FALSE(SceneOpen());
    EXPECT_EQ(engine::Scene::Active(), caller);
    // Still the one callback of "new1": neither sticker of the finished batch is answered, not
    // even as a failure.
    EXPECT_EQ(CallBacks().size(), 1u);
}

// The host's switch of pages unloads every scene but its own, the sticker's too, whatever step the
// batch is at. Before its stickers the batch starts again in a scene loaded anew; in the midst of
// them, each sticker left is told that it could not be made.
TEST_F(DollStickerNetAbilityTest, ABatchWhoseSceneIsTakenAwayStillAnswersEverySticker) {
    const auto step = [] {
        const auto renderer = Renderer();
        return renderer ? renderer->GetComp<DollStickerStateComponent>()->Value()
                        : DollStickerState::Init;
    };
    const struct {
        DollStickerState at;
        bool made;
    } cases[]{{DollStickerState::CreateAvatarState, true},
              {DollStickerState::OneStartSnapState, false}};
    for (const auto& [at, made] : cases) {
        SCOPED_TRACE(static_cast<int>(at));
        const std::size_t before = phone.journal.End();
        const int loads = sceneLoads;
        const int actors = LiveObjects()["diorama::Actor"];
        // The journal's position serves as an update time that differs from round to round. With a
        // fixed one, the second round would find the pictures of the first and be answered from
        // the files.
        const auto updateAt = static_cast<std::int64_t>(before);
        Send(Batch({Sticker("s1", updateAt), Sticker("s2", updateAt)}));
        // The step alone is not enough: the next line uses the scene without a check, so it must
        // be open as well.
        ASSERT_TRUE(RunUntil([&] { return step() == at && SceneOpen(); }));
        engine::Scene::Find(DollStickerConst::SceneDollSticker)->Unload();

        ASSERT_TRUE(RunUntilAnswered(2, before));
        const auto told = CallBacks(before);
        ASSERT_EQ(told.size(), 2u);
        for (const auto& [callBack, photoId] : {std::pair{told[0], "s1"}, {told[1], "s2"}}) {
            if (made) {
                ExpectSticker(callBack, photoId);
            } else {
                ExpectFailed(callBack, photoId);
            }
        }
        // Each round loads the scene once. When it is lost while the avatar is being made, the
        // restart loads it a second time; when it is lost at a sticker, the batch just runs out.
        EXPECT_EQ(sceneLoads, loads + (made ? 2 : 1));
        RunFrames(10);
        // After a batch the renderer stays and rests in this state; a finish, by contrast, removes
        // it and the step would read Init.
        EXPECT_EQ(step(), DollStickerState::TabStopSnapState);
        EXPECT_LE(LiveObjects()["diorama::Actor"], actors);
    }
}

// clang-format off
// What the sticker renderer's builder adds.
#define DIORAMA_DOLL_STICKER_PARTS(X)                     \
    X(GetComp, DollStickerStateComponent)         \
    X(GetComp, DollStickerTabComponent)           \
    X(GetComp, DollStickerOneComponent)           \
    X(GetAbility, DollStickerCacheAbility)        \
    X(GetAbility, DollStickerSendNetAbility)      \
    X(GetAbility, DollStickerTabAbility)          \
    X(GetContext, DollStickerContext)             \
    X(GetView, DollStickerViewComponent)          \
    X(GetView, DollStickerTimeLineViewComponent)  \
    X(GetView, DollStickerSceneViewComponent)     \
    X(GetView, DollStickerAvatarViewComponent)
// clang-format on

// A part fetched by a wrong type, or a data component asked for as an ability, shows as a null.
TEST_F(DollStickerNetAbilityTest, TheRendererCarriesEveryPartOfItsKind) {
    Send(Batch({Sticker("k1")}));
    // The renderer is there as soon as the reply is, so its parts are checked before the batch has
    // moved on.
    const auto cso = Renderer();
    ASSERT_TRUE(cso);
    // Applies the check to each pair of the list above, a getter and the type it should find. A
    // part added to the renderer needs its line there to be covered.
    DIORAMA_DOLL_STICKER_PARTS(DIORAMA_EXPECT_HAS)
    ASSERT_TRUE(RunUntilAnswered(1));
}

TEST_F(DollStickerNetAbilityTest, TheZonesCustomShadowIsOffWhileAStickerRendersAndOnAgainAfter) {
    Open("SpaceScene", {{"userId", "10001"}});
    const auto zone = MyApp::GetAbility<SpaceFactoryAbilityComponent>()
                          ->GetCurrentLatestSpace<PersonalZoneBuilder>();
    ASSERT_TRUE(zone);
    const auto shadows = zone->GetAbility<SpaceShadowAbility>()->ShadowController();
    ASSERT_TRUE(shadows) << "the scene's own";

    std::vector<bool> shadowAtPictures;
    const Connection watching =
        engine::RenderPipeline::Get().beginCameraRendering.Connect([&](engine::Camera& camera) {
            const auto renderer = Renderer();
            const auto context = renderer ? renderer->GetContext<DollStickerContext>() : nullptr;
            // Camera is a weak reference: once the camera is gone, Lock gives null, which matches
            // no rendering camera, and the render is passed over.
            if (context && context->Camera.Lock().get() == &camera) {
                shadowAtPictures.push_back(shadows->isUserCurrentShadow);
            }
        });
    Send(Batch({Sticker("z1"), Sticker("z2")}));
    ASSERT_TRUE(RunUntilAnswered(2));
    // Without any picture the count of zero below would hold by itself, so there must have been at
    // least one.
    ASSERT_FALSE(shadowAtPictures.empty());
    EXPECT_EQ(std::ranges::count(shadowAtPictures, true), 0);
    EXPECT_TRUE(shadows->isUserCurrentShadow);
}

TEST_F(DollStickerNetAbilityTest, ALogoutTakesTheStickersAndTheirKeys) {
    Send(Batch({Sticker("p9")}));
    ASSERT_TRUE(RunUntilAnswered(1));
    LocalStorage::SetString(DollStickerConst::StatusCacheKey, "1");
    LocalStorage::SetString(DollStickerHelper::GetExcelCacheKey(), R"({"a": "b"})");
    // Loads the texts into memory too, so the logout has two copies to clear, the stored one and
    // the static map.
    DollStickerHelper::NotifyAllExcelData(DollStickerHelper::NotifyType::Get);
    ASSERT_TRUE(DollStickerHelper::ExcelData());
    EXPECT_EQ(DollStickerHelper::ExcelData()->at("a"), "b");

    phone.SendEvent("LogoutSuccessNotification");
    RunFrames(3);
    // The folder is gone from its place within a few frames, while deleting its contents may take
    // longer.
    EXPECT_FALSE(fs::exists(DollStickerHelper::GetRootSaveDir()));
    EXPECT_FALSE(LocalStorage::Contains(DollStickerConst::StatusCacheKey));
    EXPECT_FALSE(LocalStorage::Contains("DollStickerExcelCache_10001"));
    // The map is present but empty after a logout, not null as after a failed load.
    EXPECT_TRUE(DollStickerHelper::ExcelData()->empty());
    // What was moved aside goes on the worker.
    EXPECT_TRUE(RunUntil([] {
        // Waits until no entry of the data folder starts with this name, which covers copies under
        // a longer name as well as the folder itself.
        for (const auto& entry : fs::directory_iterator(Dirs::DataDir(""))) {
            if (entry.path().filename().string().starts_with("ScreenshotDollSticker")) return false;
        }
        return true;
    }));
}

TEST_F(DollStickerNetAbilityTest, ABatchWithAFieldOfAnotherKindIsRefusedWhole) {
    host::Json typeAsText = Batch({Sticker("k1")});
    // Neither kind is converted to the other: "3" does not pass as a number, nor 0.5 as a text.
    // The message names the field by its path, down to the index in the list.
    typeAsText["type_id"] = "3";
    host::Json timeAsNumber = Batch({Sticker("k1")});
    timeAsNumber["list"][0]["timelineInitializeTime"] = 0.5;
    for (const auto& [batch, problem] : std::vector<std::pair<host::Json, std::string>>{
             {typeAsText, "type_id: expected a whole number, found \"3\""},
             {timeAsNumber, "list[0].timelineInitializeTime: expected a text, found 0.5"}}) {
        const std::size_t before = phone.journal.End();
        const host::Reply reply = CallLibrary(kRawData, batch);
        EXPECT_EQ(reply.code, host::Reply::kUnreadable);
        EXPECT_EQ(reply.msg, problem);
        // A few frames make sure that no callback comes later either; the single sticker in the
        // batch is not answered even as failed.
        RunFrames(5);
        EXPECT_TRUE(CallBacks(before).empty());
    }
    EXPECT_EQ(sceneLoads, 0);
}

}  // namespace
}  // namespace diorama
