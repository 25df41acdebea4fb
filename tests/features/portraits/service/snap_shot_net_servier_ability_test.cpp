/*
 * Calls the snapshot service the way the host does and checks its replies, its effect on the
 * room's shadow and the upload of a picture. Keys builds the parameters, CallLibrary waits for one
 * reply, and phone.CallLibrary with a callback leaves a call under way while the test acts or
 * sends another. The service turns keys into poses, has SnapActorAbility render them and answers
 * with the response bean, or with null when there is nothing to show. The count of scene loads
 * tells calls that began a run from those that ended before it.
 */
#include "features/portraits/service/snap_shot_net_servier_ability.h"

#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/scene/scene.h"
#include "entity/cso.h"
#include "features/portraits/poses/snap_actor_ability.h"
#include "features/portraits/poses/snap_actor_helper.h"
#include "look/custom_shadow.h"
#include "space/camera/space_shadow.h"
#include "space/elements/space_factory_ability.h"
#include "support/app/app_test.h"
#include "support/gl/gl_test.h"

namespace diorama {
namespace {

constexpr char kSnapshot[] = "SnapshotService/Snapshot";

/// A zone with nothing but the switch of the room's shadow.
struct ShadowZoneBuilder final : ICSOBuilder {
    void OnBuild(const Ref<CObject>& cso, const Args&) override {
        cso->AddAbility<SpaceShadowAbility>();
    }
};

/// The app against the development host, drawing on the software rasteriser; 10001 is signed in.
class SnapShotNetServierAbilityTest : private test::CheckedGlContext, public test::AppTest {
protected:
    SnapShotNetServierAbilityTest() : CheckedGlContext(64, 64) {
        Boot();
        loads_ = engine::Scene::OnLoaded().Connect([this](const Ref<engine::Scene>& scene) {
            // Counts by scene name, so loads of other scenes do not disturb the expectations.
            if (scene->Name() == SnapActorAbility::SceneEarlySnapshot) ++sceneLoads;
        });
    }

    static host::Json Keys(std::vector<std::string> keys) { return {{"snapImages", keys}}; }

    int sceneLoads = 0;

private:
    // The handler captures `this`, so the connection is a member. Declared after sceneLoads, it is
    // destroyed before the counter it writes to.
    Connection loads_;
};

TEST_F(SnapShotNetServierAbilityTest, TheReplyGivesTheTwelveFieldsInOrderWithNullsForTheRest) {
    // An unknown key and a repeated one are mixed in: neither spoils the call, and one scene load
    // serves the whole list.
    const host::Reply reply =
        CallLibrary(kSnapshot, Keys({"head_path", "nonsense", "head_path", "a_pose_path"}));
    ASSERT_TRUE(reply.Ok()) << reply.msg;
    // The keys are gathered in the order the reply holds them, so a field that moved fails just as
    // one that is absent does.
    std::vector<std::string> keys;
    for (const auto& item : reply.result.items()) keys.push_back(item.key());
    EXPECT_THAT(keys, testing::ElementsAre("scene", "success", "finish", "error", "a_pose_path",
                                           "has_state_path", "empty_state_path", "head_path",
                                           "toy_card_path", "a_pose_part_3d", "group_chat_path",
                                           "collocation_path"));
    EXPECT_EQ(reply.result["scene"], engine::Scene::Active()->Name());
    EXPECT_EQ(reply.result["success"], true);
    EXPECT_EQ(reply.result["finish"], true);
    EXPECT_TRUE(reply.result["error"].is_null());
    EXPECT_THAT(reply.result["head_path"].get<std::string>(),
                testing::MatchesRegex(".*/Screenshot/Sprite_head_[0-9]+\\.png"));
    EXPECT_THAT(reply.result["a_pose_path"].get<std::string>(),
                testing::MatchesRegex(".*/Screenshot/Sprite_a_pose_[0-9]+\\.png"));
    for (const char* unset : {"has_state_path", "empty_state_path", "toy_card_path",
                              "a_pose_part_3d", "group_chat_path", "collocation_path"}) {
        EXPECT_TRUE(reply.result[unset].is_null()) << unset;
    }
    EXPECT_EQ(sceneLoads, 1);
}

TEST_F(SnapShotNetServierAbilityTest, CallsThatTakeNothingOrComeWhileARunRendersGiveNoValue) {
    // The first two lists hold no known key and end before a scene is loaded. The third holds
    // known keys whose poses have no step, so a run begins and finds nothing to render; it
    // accounts for the single load counted below. To the host all three are successful calls with
    // a null result.
    for (const host::Json& params :
         {Keys({}), Keys({"nonsense"}), Keys({"group_chat_path", "state_share_path"})}) {
        const host::Reply reply = CallLibrary(kSnapshot, params);
        EXPECT_TRUE(reply.Ok()) << params;
        EXPECT_TRUE(reply.result.is_null()) << params;
    }
    EXPECT_EQ(sceneLoads, 1) << "only the keys that are known load the scene";

    // One key more than the bound, 16 + 1 = 17, though all are the same valid key: the length is
    // judged before repeats could matter.
    const std::vector<std::string> tooMany(SnapActorHelper::kMaxSnapImages + 1, "head_path");
    for (const auto& [bad, why] : std::vector<std::pair<host::Json, std::string>>{
             {"text", "needs an object"},
             {{{"userInfo", "10001"}}, "needs an object"},
             {{{"snapImages", nullptr}}, "needs an object"}}) {
        const host::Reply reply = CallLibrary(kSnapshot, bad);
        // Parameters that are no object, or lack the list or have null for it, reach the service
        // and fail there with kFailed. The cases after these do not get past the reading of the
        // parameters.
        EXPECT_EQ(reply.code, host::Reply::kFailed) << bad;
        EXPECT_THAT(reply.msg, testing::HasSubstr(why)) << bad;
    }
    // What it has past its bound, or of another kind, is refused as unreadable.
    for (const auto& [bad, why] : std::vector<std::pair<host::Json, std::string>>{
             {Keys(tooMany), "snapImages: a list of 17 keys, more than the 16"},
             {{{"snapImages", 5}}, "snapImages: expected a list, found 5"}}) {
        const host::Reply reply = CallLibrary(kSnapshot, bad);
        EXPECT_EQ(reply.code, host::Reply::kUnreadable) << bad;
        EXPECT_THAT(reply.msg, testing::HasSubstr(why)) << bad;
    }
    phone.journal.TakeErrors();

    std::vector<host::Reply> replies;
    phone.CallLibrary(kSnapshot, Keys({"head_path"}),
                      [&](const host::Reply& reply) { replies.push_back(reply); });
    // One frame lets the first call begin its run, so that the second meets an ability at work.
    RunFrames(1);
    phone.CallLibrary(kSnapshot, Keys({"a_pose_path"}),
                      [&](const host::Reply& reply) { replies.push_back(reply); });
    // Replies are kept in order of arrival. The second call is refused without waiting for the
    // first, so its null stands at index 0 and the head picture at index 1.
    ASSERT_TRUE(RunUntil([&] { return replies.size() == 2; }));
    EXPECT_TRUE(replies[0].result.is_null()) << "the second call is answered first, with nothing";
    EXPECT_TRUE(replies[1].result["head_path"].is_string());
}

TEST_F(SnapShotNetServierAbilityTest, OnlyTheRunThatRendersTurnsTheRoomShadowOff) {
    const auto shadowNode = engine::Node::Create("Shadows");
    shadowNode->AddComponent<SetShadowCamera>();
    const auto shadows = shadowNode->AddComponent<CustomShadowRenderByCamera>();
    const auto factory = MyApp::GetAbility<SpaceFactoryAbilityComponent>();
    const auto zone = factory->GetOrCreateSpace<ShadowZoneBuilder>("7", true, {});
    zone->Active(true);
    // Without a controller found here there would be no shadow to switch, and the checks below
    // would prove nothing.
    ASSERT_TRUE(zone->GetAbility<SpaceShadowAbility>()->ShadowController());

    std::vector<bool> shadowAtPictures;
    const Connection watching =
        engine::RenderPipeline::Get().beginCameraRendering.Connect([&](engine::Camera& camera) {
            const auto snap = MyApp::GetAbility<SnapActorAbility>();
            // Takes the state of the shadow at the moment the snapshot camera renders, which is
            // when it would show in a picture.
            if (snap->CurrentCamera().get() == &camera) {
                shadowAtPictures.push_back(shadows->isUserCurrentShadow);
            }
        });
    std::optional<host::Reply> first;
    phone.CallLibrary(kSnapshot, Keys({"toy_card_path", "a_pose_path", "head_path"}),
                      [&](const host::Reply& reply) { first = reply; });
    RunFrames(1);
    EXPECT_FALSE(shadows->isUserCurrentShadow);
    // A refused call must not switch the shadow back on while the first run still needs it off.
    // The three pictures are all checked for that below.
    EXPECT_TRUE(CallLibrary(kSnapshot, Keys({"head_path"})).result.is_null());
    ASSERT_TRUE(RunUntil([&] { return first.has_value(); }));
    EXPECT_THAT(shadowAtPictures, testing::ElementsAre(false, false, false));
    EXPECT_TRUE(shadows->isUserCurrentShadow);

    // A zone that goes during the run is not touched again.
    std::optional<host::Reply> second;
    phone.CallLibrary(kSnapshot, Keys({"head_path"}),
                      [&](const host::Reply& reply) { second = reply; });
    RunFrames(1);
    EXPECT_FALSE(shadows->isUserCurrentShadow);
    // Destroys the zone while its shadow is switched off. The run still delivers its picture, and
    // the flag stays false because the end of the run leaves the departed zone's shadow alone.
    factory->BackToDestory<ShadowZoneBuilder>("7");
    ASSERT_TRUE(RunUntil([&] { return second.has_value(); }));
    EXPECT_TRUE(second->result["head_path"].is_string());
    EXPECT_FALSE(shadows->isUserCurrentShadow);
}

TEST_F(SnapShotNetServierAbilityTest, AnUploadGivesTheAddressOrNothing) {
    const auto upload = [&](std::string path) {
        return Await(SnapShotNetServierAbility::UploadSnapshot(std::move(path), "zone-space"));
    };
    const Path picture = TempFolder() / "head.png";
    WriteFileAtomically(picture, "png");

    // A blank path gives the empty address without the host being asked, as the journal shows.
    EXPECT_EQ(upload("  "), "");
    EXPECT_TRUE(phone.journal.Find({{"call", "ImageService/uploadImage"}}).empty());

    EXPECT_THAT(upload(picture.string()), testing::StartsWith("http"));
    const auto sent = phone.journal.Find({{"call", "ImageService/uploadImage"}});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(
        sent[0]["params"],
        (host::Json{{"path", picture.string()}, {"type", "zone-space"}, {"compress", nullptr}}));

    // A refusal by the host looks to the caller like a blank path: an empty address and no
    // exception.
    phone.Override("ImageService/uploadImage", {.code = 500, .msg = "refused"});
    EXPECT_EQ(upload(picture.string()), "");
}

}  // namespace
}  // namespace diorama
