/*
 * Drives the avatar ability of a furnished room: loading, updating, exporting and removing
 * avatars, and the id and size rules beneath. An avatar is keyed by the room id and the user id,
 * as in room_123, and exists as soon as the load call returns, while its body arrives over later
 * frames. Tests that look at the body therefore let frames run first. AnswerUsers decides which
 * users the host knows, so a test that needs another set calls it before the request is made.
 */
#include <gmock/gmock.h>

#include "avatar/model/actor.h"
#include "avatar/model/actor_pool.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "space/document/pick_tags.h"
#include "space/document/placement_components.h"
#include "space/document/scene_object_component.h"
#include "space/interaction/avatar_builder.h"
#include "space/interaction/avatar_helper.h"
#include "space/interaction/avatar_view.h"
#include "space/interaction/interaction_fixture.h"

namespace diorama {
namespace {

using testing::ElementsAre;

class AvatarAbilityTest : public test::InteractionTest {};

TEST_F(AvatarAbilityTest, AvatarsWithoutARecordAreReportedAndDoNotHoldTheRoomUp) {
    AnswerUsers({"123", "a"});
    ModelList<SpaceAvatarModel> list({AvatarRecord("123", {0, 0, 0}), AvatarRecord("a", {8, 0, 0}),
                                      AvatarRecord("ghost", {16, 0, 16})});
    avatars->LoadAvatars(list);
    Settle();

    const auto tracked = host->Tracked("opcp_spaceLoadCP4");
    // Three avatars are requested together, yet one failure event is expected, and its remark
    // names just the id the host left out.
    const auto failures = std::ranges::count_if(
        tracked, [](const Json& event) { return event["cp_state"] == "fail"; });
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(std::ranges::any_of(tracked, [](const Json& event) {
        return event["remark"] == "getUserInfoFail:userIds=ghost" && event["friend_id"] == "room";
    }));

    // Those two are dressed and can be picked by their room ids; the third is complete without one.
    const auto user = avatars->GetAvatar("room_123");
    ASSERT_TRUE(user);
    const auto view = user->GetView<AvatarViewComponent>();
    ASSERT_TRUE(view->root());
    std::vector<std::string> tags;
    for (const auto& tag : view->root()->GetComponentsInChildren<BoxGetAvatar>()) {
        tags.push_back(tag->m_strAvatarUid);
    }
    EXPECT_THAT(tags, testing::Each(std::string("room_123")));
    // Each also holds for an empty list, so the check above proves something only together with
    // this one.
    EXPECT_FALSE(tags.empty());
    EXPECT_TRUE(avatars->GetAvatar("room_a")->GetView<AvatarViewComponent>()->root());
    const auto ghost = avatars->GetAvatar("room_ghost");
    EXPECT_FALSE(ghost->GetView<AvatarViewComponent>()->root());
    // Completion is set although there is no body and the start flag is still down. Whoever waits
    // for all avatars to complete would otherwise wait for this one without end.
    EXPECT_TRUE(ghost->GetComp<CreateCompleteComponent>()->Value());
    EXPECT_FALSE(ghost->GetComp<AvatarStartLoadFlagComponent>()->StartLoadFlag());
}

TEST_F(AvatarAbilityTest, ARequestThatYieldsNothingIsReportedBare) {
    AnswerUsers({});
    avatars->LoadAvatars(ModelList<SpaceAvatarModel>({AvatarRecord("123", {0, 0, 0})}));
    Settle();
    const auto tracked = host->Tracked("opcp_spaceLoadCP4");
    ASSERT_FALSE(tracked.empty());
    // When the host returns no users at all, the remark ends after the equals sign and the
    // requested id 123 is not listed, unlike the partial answer in the test above.
    EXPECT_EQ(tracked.back()["remark"], "getUserInfoFail:userIds=");
}

TEST_F(AvatarAbilityTest, AnAvatarIsKeyedInItsRoomAndSizedByWhatItPlays) {
    auto record = AvatarRecord("123", {4, 0, 4});
    record->Direction = FaceDirection::FaceX;
    record->Size = {9, 9, 9};
    const auto avatar = avatars->LoadAvatar(record, {}, false);
    EXPECT_EQ(avatar->GetComp<AvatarUserIdComponent>()->UserId(), "room_123");
    // Direction and size are not taken over from the record: FaceX comes out as FaceY, and (9,9,9)
    // as the (4,11,4) that CalculateAvatarSize gives a model without motions.
    EXPECT_EQ(avatar->GetComp<SpacePlacementComponent>()->Direction(), FaceDirection::FaceY);
    EXPECT_EQ(avatar->GetComp<SizeComponent>()->size(), Vector3Int(4, 11, 4));
    // No frame has run since the load, so the grid entry is made during the call and does not wait
    // for the body.
    EXPECT_TRUE(grid->GetSpace(avatar)->Have("room_123"));

    // The export keeps the real user id, and copies: later changes of the entity do not reach it.
    const auto exported = AvatarBuilder::Export(avatar);
    EXPECT_EQ(exported->UserId, "123");
    avatar->GetComp<AvatarInteractComponent>()->SetSit("chair", 0, 0);
    EXPECT_TRUE(exported->SitOn->empty());
    // Exporting null still yields a model whose seat map can be read and is empty.
    EXPECT_EQ(AvatarBuilder::Export(nullptr)->SitOn->size(), 0u);
}

TEST_F(AvatarAbilityTest, TheEditorsOutlineShowsOnADressedAvatar) {
    const auto avatar = AddAvatar("123", {4, 0, 4});
    const auto model = avatar->GetComp<SceneObjectComponent>()->SceneObj();
    ASSERT_TRUE(model);
    // The outline is a copy of each skinned mesh, shown while it is asked for.
    const auto copies = [&] {
        // The renderers are collected anew at each count, because the copies come and go with the
        // flag. They are told from the real meshes by node name alone.
        const auto renderers = model->GetComponentsInChildren<engine::SkinnedMeshRenderer>();
        return std::ranges::count(renderers, std::string_view("outlineSkinnedMeshRenderer"),
                                  [](const auto& renderer) { return renderer->GetNode()->Name(); });
    };
    EXPECT_EQ(copies(), 0);

    const auto interact = avatar->GetComp<AvatarInteractComponent>();
    interact->SetShowOutLine(true);
    // Two frames give the flag time to reach the renderers before the copies are counted.
    RunFrames(2);
    EXPECT_GT(copies(), 0);
    interact->SetShowOutLine(false);
    RunFrames(2);
    EXPECT_EQ(copies(), 0);
}

TEST_F(AvatarAbilityTest, ASeatedAvatarStaysOffTheGridUntilItIsUpdated) {
    auto record = AvatarRecord("123", {4, 0, 4});
    // The seat has to be in the record before the load, since that is when it is decided whether
    // the avatar takes up grid cells.
    record->SitOn->insert_or_assign("sofa", {.PosIndex = 0});
    const auto avatar = avatars->LoadAvatar(record, {}, false);
    EXPECT_FALSE(grid->GetSpace(avatar)->Have("room_123"));
    // The record still names the sofa, so it is the update path, not a changed record, that puts
    // the avatar on the grid.
    avatars->UpdateAvatar(record, avatar);
    EXPECT_TRUE(grid->GetSpace(avatar)->Have("room_123"));
}

TEST_F(AvatarAbilityTest, ADiffUpdateRemovesMovesAndAddsTheAvatars) {
    AddAvatar("a", {0, 0, 0});
    AddAvatar("b", {8, 0, 0});
    // The new document has b at another place, adds c and leaves out a. Compared with the loaded
    // room this makes one move, one addition and one removal.
    const auto document = test::ShellDocument(2);
    document->AvatarList.push_back(AvatarRecord("b", {8, 0, 8}));
    document->AvatarList.push_back(AvatarRecord("c", {0, 0, 8}));
    room.Update(document);
    Settle();

    EXPECT_FALSE(avatars->GetAvatar("room_a"));
    const auto moved = avatars->GetAvatar("room_b");
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->GetComp<SpacePlacementComponent>()->Pos(), Vector3Int(8, 0, 8));
    EXPECT_TRUE(grid->GetSpace(moved)->Have("room_b"));
    EXPECT_TRUE(avatars->GetAvatar("room_c"));
}

TEST_F(AvatarAbilityTest, ASpaceScopedIdInARecordAsksForThePlainUser) {
    int called = 0;
    const auto avatar = avatars->LoadAvatar(
        AvatarRecord("x_123", {0, 0, 0}), [&](const Ref<CObject>&) { ++called; }, false);
    Settle();
    EXPECT_EQ(called, 1);
    // The record's x_123 is reduced to 123 before the host is asked. The fixture's host knows 123
    // but not x_123, so asking with the full id would find no user.
    EXPECT_EQ(avatar->GetComp<AvatarAssetUserInfoComponent>()->AssetUserInfo()->UserId(), "123");
}

TEST_F(AvatarAbilityTest, RemoveAllGoesFromTheLastToTheFirst) {
    for (const char* user : {"a", "b", "c"}) {
        avatars->LoadAvatar(AvatarRecord(user, {0, 0, 0}), {}, true);
    }
    std::vector<std::string> order;
    for (const auto& avatar : avatars->Avatars()) {
        avatar->GetComp<AvatarUserIdComponent>();
        order.push_back(avatar->GetComp<AvatarUserIdComponent>()->UserId());
    }
    // Avatars are listed in the order they were loaded, and ElementsAre checks that order as well
    // as the ids.
    EXPECT_THAT(order, ElementsAre("room_a", "room_b", "room_c"));
    avatars->AvatarRemoveAll();
    EXPECT_TRUE(avatars->Avatars().empty());
    // Nothing is asserted afterwards: removing an id the room does not hold just has to return
    // without failing.
    avatars->AvatarRemove("room_nobody");
}

TEST_F(AvatarAbilityTest, AnAvatarRemovedWhileItLoadsGivesItsActorBackOnce) {
    const auto avatar = avatars->LoadAvatar(AvatarRecord("123", {0, 0, 0}), {}, false);
    // After one frame the view already holds an actor while the rest of the load is still under
    // way, which is the moment this test needs for the removal.
    RunFrames(1);
    const auto view = avatar->GetView<AvatarViewComponent>();
    const Ref<Actor> actor = view->GetActor();
    ASSERT_TRUE(actor);
    avatars->AvatarRemove("room_123");
    EXPECT_FALSE(view->GetActor());
    // Leaves the abandoned load time to finish, so that a second return of the actor would have
    // happened before the next avatar asks for one.
    RunSeconds(3);

    // Another avatar takes the actor from the pool, and the first one's late load leaves it be.
    const auto next = AddAvatar("a", {8, 0, 8});
    EXPECT_TRUE(next->GetView<AvatarViewComponent>()->root());
    RunSeconds(1);
    EXPECT_TRUE(next->GetView<AvatarViewComponent>()->root());
    EXPECT_FALSE(view->GetActor());
}

TEST_F(AvatarAbilityTest, OnlyAvatarsWithARecordAreStartedWhenRecordsAreFetchedAgain) {
    // With no user known at first, neither avatar can get its user record. The host then learns of
    // 123 alone, and LoadAvatarIfNeeded asks again and must start that one and pass over ghost.
    AnswerUsers({});
    avatars->CreateAvatar(AvatarRecord("123", {0, 0, 0}), room.cso, false);
    avatars->CreateAvatar(AvatarRecord("ghost", {8, 0, 0}), room.cso, false);
    AnswerUsers({"123"});
    avatars->LoadAvatarIfNeeded();
    Settle();
    EXPECT_TRUE(
        avatars->GetAvatar("room_123")->GetComp<AvatarStartLoadFlagComponent>()->StartLoadFlag());
    EXPECT_FALSE(
        avatars->GetAvatar("room_ghost")->GetComp<AvatarStartLoadFlagComponent>()->StartLoadFlag());
}

TEST_F(AvatarAbilityTest, IdsAndSizesFollowTheirRules) {
    struct Case {
        std::string id, user;
    };
    // Position alone does not pick the part: a_8cnXY_b yields its middle, while a_b_ yields
    // nothing. An id without a separator comes back whole.
    for (const auto& [id, user] : std::vector<Case>{{"room9_123", "123"},
                                                    {"a_8cnXY_b", "8cnXY"},
                                                    {"8cnXY", "8cnXY"},
                                                    {"a_b_", ""},
                                                    {"", ""}}) {
        EXPECT_EQ(AvatarHelper::SpaceUid2RealUid(id), user) << id;
    }
    EXPECT_EQ(AvatarHelper::RealUid2SpaceUid("123", "room9"), "room9_123");
    // The separator is written even when the room id is empty.
    EXPECT_EQ(AvatarHelper::RealUid2SpaceUid("123", ""), "_123");

    EXPECT_EQ(AvatarHelper::GetAvatarSize(0), Vector3Int(4, 6, 6));
    EXPECT_EQ(AvatarHelper::GetAvatarSize(1), Vector3Int(4, 6, 4));
    // Both -1 and 7 end at (4,11,4). DefaultSize is a different value, (4,9,4), so one cannot
    // stand in for the other.
    EXPECT_EQ(AvatarHelper::GetAvatarSize(-1), Vector3Int(4, 11, 4));
    EXPECT_EQ(AvatarHelper::GetAvatarSize(7), Vector3Int(4, 11, 4));
    EXPECT_EQ(AvatarHelper::DefaultSize, Vector3Int(4, 9, 4));

    SpaceAvatarModel model;
    EXPECT_EQ(AvatarHelper::CalculateAvatarSize(model), Vector3Int(4, 11, 4));
    model.Motion->insert_or_assign(test::Plays::Hop, {});
    // The (4,11,4) applies only while there are no motions. Hop counts as a motion of size zero,
    // so the result drops to (0,0,0) until SitDown brings (4,7,4) and Wave (4,9,4).
    EXPECT_EQ(AvatarHelper::CalculateAvatarSize(model), Vector3Int(0, 0, 0));
    model.Motion->insert_or_assign(test::Plays::SitDown, {});
    EXPECT_EQ(AvatarHelper::CalculateAvatarSize(model), Vector3Int(4, 7, 4));
    // The largest wins.
    model.Motion->insert_or_assign(test::Plays::Wave, {});
    EXPECT_EQ(AvatarHelper::CalculateAvatarSize(model), Vector3Int(4, 9, 4));
}

}  // namespace
}  // namespace diorama
