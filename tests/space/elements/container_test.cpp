/*
 * Checks the wall containers of a room, from the plain data up to the whole flow. The first tests
 * take single pieces: a list of posts that reports each change, the playing state, the conversion
 * of settings and the arithmetic of placement. The fixture then builds a room with blocks whose
 * left and right wall slots can hold a wall object or a container, and tests how containers are
 * loaded, placed and filled with posts. Host replies are prepared before the call that needs them
 * and arrive while frames run, so the order of Answer, call and RunFrames matters.
 */
#include <gmock/gmock.h>

#include "catalog/pavra_schema.pb.h"
#include "entity/entity.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/placement_components.h"
#include "space/document/space_contexts.h"
#include "space/elements/block_components.h"
#include "space/elements/container_components.h"
#include "space/elements/container_helper.h"
#include "space/elements/container_setting_info.h"
#include "space/elements/container_view.h"
#include "space/elements/interact_container_builder.h"
#include "space/elements/space_container_ability.h"
#include "space/elements/space_furniture_ability.h"
#include "support/root/root_test.h"
#include "support/space/bare_room.h"

namespace diorama {
namespace {

using enum FaceDirection;
using testing::ElementsAre;
using Content = HostApi::ContentService;

Ref<new_content_info> Post(std::string id) {
    const auto post = New<new_content_info>();
    post->content_id = std::move(id);
    return post;
}

// Reduces a list to its ids, so that order and content can be compared without comparing pointers.
std::vector<std::string> Ids(const ContentList& list) {
    std::vector<std::string> ids;
    for (const auto& post : list) ids.push_back(post->content_id);
    return ids;
}

using FeedContentInfoTest = test::EngineTest;

TEST_F(FeedContentInfoTest, ElementOperationsReportAtOnce) {
    const auto room = CSO::Create("room");
    const auto contents = room->AddComp<FeedContentInfoComponent>();
    // Having no list yet differs from having an empty one, and asking for the last post is allowed
    // in both cases.
    EXPECT_FALSE(contents->HasList());
    EXPECT_EQ(contents->GetLastContentInfo(), nullptr);

    std::vector<std::pair<ValueDirtyType, std::vector<std::string>>> notices;
    const auto connection =
        contents->ValueNotify.Connect([&](ValueDirtyType type, const ContentList& items) {
            // Copies the ids at the moment of the notice, so that later changes to the list cannot
            // alter what was recorded.
            notices.emplace_back(type, Ids(items));
        });

    // A notice before the first list starts one.
    contents->ContentAdded(Post("a"));
    EXPECT_TRUE(contents->HasList());
    contents->ContentAdded(Post("b"));
    contents->ContentInsert(Post("n"), 0);
    EXPECT_THAT(Ids(contents->Value()), ElementsAre("n", "a", "b"));
    // Position 9 lies beyond the three posts, so the insert throws. The counts below show that it
    // leaves the list alone and sends no notice.
    EXPECT_THROW(contents->ContentInsert(Post("x"), 9), Error);

    // A repeated id is appended, not merged: the list becomes n, a, b, a. The deletion then takes
    // out the first match only, which leaves n, b, a.
    contents->ContentAdded(Post("a"));
    contents->ContentDeleted("a");
    contents->ContentDeleted("missing");
    EXPECT_THAT(Ids(contents->Value()), ElementsAre("n", "b", "a"));
    // Four additions and one removal; deleting an id that is not there sends nothing.
    EXPECT_EQ(notices.size(), 5);
    // A notice carries just the posts concerned, not the whole list, and an insert reports itself
    // as an Add like an append.
    EXPECT_EQ(notices[2], (std::pair{ValueDirtyType::Add, std::vector<std::string>{"n"}}));
    EXPECT_EQ(notices.back().first, ValueDirtyType::Remove);

    EXPECT_TRUE(contents->IsExistContentId("b"));
    contents->ContentAdded(Post(""));
    // The post with the empty id is in the list and counted, yet an empty id is never reported as
    // existing.
    EXPECT_FALSE(contents->IsExistContentId(""));
    EXPECT_EQ(contents->GetContainerInfoCount(), 4);
    room->Destroy();
}

TEST(ContainerActionTest, PlayingMusic) {
    ContainerActionComponent action;
    action.SetMusicDirty(nullptr);
    // Passing null still records the refresh action, so observers hear that the music has stopped,
    // while the queries fall back to false and an empty id.
    EXPECT_EQ(action.CurActionName, ContainerActionComponent::ActionName::RefreshPlayingMusic);
    EXPECT_FALSE(action.CheckIsPlaying());
    EXPECT_EQ(action.GetCurPlayingMusic(), "");

    // With an empty id of its own, the post is known by its current music, "song". Once it has an
    // id, that one takes precedence.
    const auto playing = Post("");
    playing->play_status = 1;
    playing->current_music = Post("song");
    action.SetMusicDirty(playing);
    EXPECT_EQ(action.GetCurPlayingMusic(), "song");
    playing->content_id = "post";
    EXPECT_EQ(action.GetCurPlayingMusic(), "post");
}

TEST(ContainerSettingInfoTest, Conversions) {
    ContainerSettingInfo info;
    // A limit of 0 is replaced by the default of 3, while any limit given, such as 5, is kept.
    EXPECT_EQ(info.ToDic(0)["container_update_limit"], 3);
    EXPECT_EQ(info.ToDic(5)["container_update_limit"], 5);
    info.select_assetIds.reset();
    const Json dic = info.ToDic(0);
    // An unset selection is left out altogether and not written as null.
    EXPECT_FALSE(dic.contains("select_assetIds"));
    std::vector<std::string> keys;
    for (const auto& entry : dic.items()) keys.push_back(entry.key());
    // ElementsAre compares the order as well, so the keys must be written in just this sequence.
    EXPECT_THAT(keys, ElementsAre("title", "sort", "sort_editable", "advance_setting_type",
                                  "advance_permissions", "destType", "show_theme", "editable",
                                  "update_his", "container_update_limit"));

    ContainerConfig config;
    config.relateMotion = {"a", "a", "b"};
    config.update_his = std::vector<std::int64_t>{1, 2};
    auto parsed = ContainerSettingInfoComponent::ParseCfgToContainerSettingInfo(config);
    EXPECT_TRUE(parsed.editable);
    EXPECT_TRUE(parsed.show_theme);
    // Related motions give type 1, with duplicates dropped: a, a, b becomes a, b.
    EXPECT_EQ(parsed.advance_setting_type, 1);
    EXPECT_THAT(*parsed.select_assetIds, ElementsAre("a", "b"));
    EXPECT_EQ(parsed.update_his, 2);

    config.title = "墙";
    // The motions from above are still set, so this also shows that props win when both are
    // present: type 2, with only p selected.
    config.relateProp = {"p"};
    parsed = ContainerSettingInfoComponent::ParseCfgToContainerSettingInfo(config);
    EXPECT_FALSE(parsed.editable);
    EXPECT_EQ(parsed.advance_setting_type, 2);
    EXPECT_THAT(*parsed.select_assetIds, ElementsAre("p"));

    const auto back = ContainerSettingInfoComponent::ParseContainerSettingInfoToCfg(parsed);
    EXPECT_EQ(back.title, "墙");
    EXPECT_THAT(back.relateProp, ElementsAre("p"));
    // The type decides which of the two lists the selection goes back into; the other stays empty.
    EXPECT_TRUE(back.relateMotion.empty());
    EXPECT_EQ(ContainerSettingInfoComponent::ParseContainerSettingInfoToCfg({}).title, "");

    ContainerSettingInfoComponent component;
    ::Asset::WallTypeInfo photoWall;
    photoWall.set_container_wall_type(::Asset::ContainerWallType_PhotoWall);
    // Before any setting is stored, a photo wall shows a built-in title and a missing wall type
    // gives no title at all. A title in the settings, as below, replaces the built-in one.
    EXPECT_EQ(component.GetTileContent(&photoWall), "大图上墙");
    EXPECT_EQ(component.GetTileContent(nullptr), std::nullopt);
    component.SetValue(parsed);
    EXPECT_EQ(component.GetTileContent(&photoWall), "墙");
}

TEST(ContainerHelperTest, Placement) {
    using Helper = ContainerHelper;
    // Block coordinates turn into cells at 16 to a block, so (1, 0, 2) becomes (16, 0, 32). The
    // facing is passed through and does not shift the position.
    EXPECT_EQ(Helper::GetPlacementFromContainerInfo({1, 0, 2}, FaceZ),
              (FurniturePlacement{{16, 0, 32}, FaceZ, ObjRotation::Zero}));
    EXPECT_EQ(Helper::GetPlacementFromContainerInfo({1, 0, 2}, FaceX),
              (FurniturePlacement{{16, 0, 32}, FaceX, ObjRotation::Zero}));
    for (int cell = 0; cell < 8; ++cell) {
        EXPECT_EQ(Helper::GetPlacementFromContainerInfo({cell, 0, 3}, FaceZ).Position,
                  Vector3Int(16 * cell, 0, 48));
    }
    EXPECT_EQ(Helper::CoordToBlockWallCenter({-7, 0, 3}, FaceZ), Vector3(-8, 7.5f, 3));

    const auto at = [](Vector3Int position) {
        const auto block = New<SpaceBlockModel>();
        block->Position = position;
        return block;
    };
    const std::vector blocks = {at({0, 0, 0}), at({16, 0, 0}), at({16, 0, 16})};
    // A block covers 16 cells from its position on, so x = 20 falls into the one that spans 16 to
    // 31, and x = 40 lies beyond them all. The third block shares that x range but starts at z =
    // 16, which rules it out for z = 5.
    EXPECT_EQ(Helper::FindPlacementBlock(blocks, {{20, 0, 5}}), blocks[1]);
    EXPECT_EQ(Helper::FindPlacementBlock(blocks, {{40, 0, 5}}), nullptr);
}

class ContainerRoomTest : public test::RootTest {
protected:
    ContainerRoomTest() {
        // This id comes back in the requests: as `target_userid` when posts are fetched and as
        // `user_id` when a page is opened.
        room->AddContext<SpaceIdContext>()->SpaceId = "7";
        furniture = room->AddAbility<SpaceFurnitureAbility>();
        containers = room->AddAbility<SpaceContainerAbility>();
        host->Answer(HostApi::ToastService::kShowToast);
    }

    /// With a wall object in each slot that is asked for.
    Ref<CObject> Block(int index, Vector3Int position, bool leftWall, bool rightWall) {
        const auto block = CSO::CreateWithParent(room, fmt::format("block{}", index));
        block->AddComp<BlockComponent>();
        block->AddComp<PosComponent>()->SetPos(position);
        block->AddComp<IndexComponent>()->SetValue(index);
        // Both slots exist on every block; the flags decide only whether a wall object stands in
        // them. A slot without one is what the tests call an empty wall.
        block->AddComp<LeftWallComponent>();
        block->AddComp<RightWallComponent>();
        if (leftWall)
            block->GetComp<LeftWallComponent>()->SetWall(CSO::CreateWithParent(block, "l"));
        if (rightWall)
            block->GetComp<RightWallComponent>()->SetWall(CSO::CreateWithParent(block, "r"));
        return block;
    }

    // Null when the slot holds no container.
    Ref<CObject> Container(const Ref<CObject>& block, bool isLeft) const {
        return WallSlot(block, isLeft)->Container();
    }

    static ::Asset::WallTypeInfo PhotoWall() {
        ::Asset::WallTypeInfo type;
        type.set_container_wall_type(::Asset::ContainerWallType_PhotoWall);
        return type;
    }

    // Must stay above `room`, whose initialiser reads it: members are initialised in the order of
    // their declaration. The two abilities are filled in by the constructor body, once the room
    // exists.
    test::BareRoom bare{0};
    Ref<CObject> room = bare.cso;
    Ref<SpaceFurnitureAbility> furniture;
    Ref<SpaceContainerAbility> containers;
};

TEST_F(ContainerRoomTest, LoadingAContainerLinksItToItsWall) {
    const auto block = Block(3, {16, 0, 32}, true, false);
    const auto model = New<SpaceBlockModel>();
    // Index and position repeat those of the live block, because the container's side and
    // placement are checked against them below.
    model->Index = 3;
    model->Position = {16, 0, 32};
    model->RightWall = New<SpaceWallModel>();
    model->RightWall->AssetId = "wall";
    model->RightWall->SetObjectId("900");
    const auto type = PhotoWall();

    // The `false` picks the right wall, which is why the model's RightWall is the one filled in.
    // The container has to turn up in that slot and leave the left one empty.
    const auto container = ContainerHelper::LoadContainer(room, block, model, false, &type);
    EXPECT_EQ(Container(block, false), container);
    EXPECT_EQ(Container(block, true), nullptr);
    EXPECT_EQ(container->GetComp<ObjectIdComponent>()->ObjId(), "900");
    const auto side = container->GetComp<SpaceCSOContainerComponent>();
    EXPECT_EQ(side->BlockIndex(), 3);
    // 2 stands for the right wall, which faces X, as the placement below confirms.
    EXPECT_EQ(side->WallType(), 2);
    const auto placement = container->GetComp<SpacePlacementComponent>()->GetPlacement();
    EXPECT_EQ(placement, (FurniturePlacement{{16, 0, 32}, FaceX, ObjRotation::Zero}));
    EXPECT_EQ(container->GetComp<SpaceCSOTypeComponent>()->CSOType(), CSOType::Container);
    EXPECT_TRUE(container->HasAbility<ContainerPhotoAndTextAbility>());
    EXPECT_NE(container->GetView<ContainerView>()->Subview(), nullptr);

    // Another kind of wall has no pictures.
    const auto plain = ContainerHelper::LoadContainer(room, block, model, true, nullptr);
    // This call passes no wall type, and the model has no left wall either. The container is still
    // made, with the type None.
    EXPECT_EQ(plain->GetComp<ContainerTypeDataComponent>()->Value(),
              ::Asset::ContainerWallType_None);
    EXPECT_FALSE(plain->HasAbility<ContainerPhotoAndTextAbility>());
    EXPECT_EQ(plain->GetView<ContainerView>()->Subview(), nullptr);

    // Without a prompt to play, its end comes at once.
    bool prompted = false;
    // The callback has to run even when nothing is played, or a caller waiting for the end would
    // never go on. No frame is run before the check, so it must happen within the call.
    plain->GetView<ContainerAnimationPlayerView>()->ContainerPlayNewMessageAnimation(
        [&] { prompted = true; }, false);
    EXPECT_TRUE(prompted);
}

TEST_F(ContainerRoomTest, ANewContainerGoesOnAFreeOuterWall) {
    // Block 1 lies behind block 0's left wall.
    const auto front = Block(0, {0, 0, 16}, true, false);
    const auto back = Block(1, {0, 0, 0}, true, true);
    // A wall with another block behind it is not an outer wall: front's left wall borders on back,
    // while its right wall is open.
    EXPECT_FALSE(containers->CheckIsEdgeWall(front, true));
    EXPECT_TRUE(containers->CheckIsEdgeWall(front, false));

    // The empty outer wall first.
    EXPECT_TRUE(containers->CreateContainerWithConfirm("asset"));
    // Front's right slot is chosen although back has two outer walls, since those already hold
    // wall objects.
    ASSERT_NE(Container(front, false), nullptr);
    EXPECT_EQ(Container(front, false)->GetComp<SpaceCSOContainerComponent>()->WallType(), 2);

    // Then an outer wall with a wall object, left before right, which the container replaces.
    const Ref<CObject> wall = WallSlot(back, true)->Wall();
    EXPECT_TRUE(containers->CreateContainerWithConfirm("asset"));
    EXPECT_NE(Container(back, true), nullptr);
    EXPECT_TRUE(wall->Destroyed());
    EXPECT_EQ(WallSlot(back, true)->Wall(), nullptr);

    // Only a wall with furniture is left: no, and no toast.
    const auto picture = bare.Put(test::BareRoom::Kind::Picture, {0, 4, 4}, {0, 4, 4}, FaceX);
    // Confirms that the picture counts as hanging on back's right wall, the last outer wall
    // without a container. Otherwise the refusal below would prove nothing.
    EXPECT_THAT(furniture->GetWallFurniture(back, false), ElementsAre(picture));
    EXPECT_FALSE(containers->CreateContainerWithConfirm("asset"));
    EXPECT_EQ(Container(back, false), nullptr);
    EXPECT_TRUE(host->Sent(HostApi::ToastService::kShowToast).empty());

    // Removing the picture frees the wall, so the first call succeeds. The second finds every
    // outer wall taken, and that is the case which shows the toast.
    furniture->FurnitureRemove(picture->GetComp<ObjectIdComponent>()->ObjId());
    EXPECT_TRUE(containers->CreateContainerWithConfirm("asset"));
    EXPECT_FALSE(containers->CreateContainerWithConfirm("asset"));
    RunFrames(2);
    // One toast in all, counted after frames have run, so the earlier refusal has not sent one
    // late.
    ASSERT_EQ(host->Sent(HostApi::ToastService::kShowToast).size(), 1);
    EXPECT_EQ(host->Sent(HostApi::ToastService::kShowToast)[0]["showText"], "适合放置的空间不足");

    containers->ContainerRemove(back, false);
    EXPECT_EQ(Container(back, false), nullptr);
}

TEST_F(ContainerRoomTest, OnlyPhotoWallsLoadTheirPosts) {
    const auto block = Block(0, {0, 0, 0}, false, false);
    const auto photo = containers->CreateContainer(block, "photo", true);
    // Set by hand, because creating a container here gives it no photo type. The music container
    // is left as created and must not cause a request.
    photo->GetComp<ContainerTypeDataComponent>()->SetValue(::Asset::ContainerWallType_PhotoWall);
    containers->CreateContainer(block, "music", false);

    host->Answer(Content::kGetFeedContents, Json::array({{{"content_id", "p1"}}}));
    containers->LoadContainer();
    RunFrames(3);
    const auto sent = host->Sent(Content::kGetFeedContents);
    // One request for two containers: only the photo wall asked.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0]["feed_type"], 2);
    EXPECT_EQ(sent[0]["target_userid"], "7");
    EXPECT_EQ(sent[0]["page_size"], 10);
    EXPECT_THAT(Ids(photo->GetComp<FeedContentInfoComponent>()->Value()), ElementsAre("p1"));

    // A failure keeps the list, and an answer without one empties it.
    host->Fail(Content::kGetFeedContents, {.code = 500});
    ContainerHelper::LoadContainerContent("7", photo);
    RunFrames(3);
    // Still the one post from the first answer, so a failed request does not look like an empty
    // feed.
    EXPECT_EQ(photo->GetComp<FeedContentInfoComponent>()->GetContainerInfoCount(), 1);
    host->Answer(Content::kGetFeedContents);
    ContainerHelper::LoadContainerContent("7", photo);
    RunFrames(3);
    EXPECT_EQ(photo->GetComp<FeedContentInfoComponent>()->GetContainerInfoCount(), 0);

    // An answer for a container that has gone changes nothing.
    const auto contents = photo->GetComp<FeedContentInfoComponent>();
    host->Answer(Content::kGetFeedContents, Json::array({{{"content_id", "p2"}}}));
    ContainerHelper::LoadContainerContent("7", photo);
    // Comes after the request but before the frames that bring its answer, so p2 arrives when the
    // container is gone. The list was emptied above, which makes 0 proof that nothing was added.
    photo->Destroy();
    RunFrames(3);
    EXPECT_EQ(contents->GetContainerInfoCount(), 0);
}

TEST_F(ContainerRoomTest, PagesReloadThePostsWhenTheyClose) {
    const auto block = Block(0, {0, 0, 0}, false, false);
    const auto photo = containers->CreateContainer(block, "photo", true);
    photo->AddAbility<ContainerPhotoAndTextAbility>();
    host->Answer(Content::kGetFeedContents, Json::array());
    // The reply is prepared but held back until Release, which keeps the page open for as long as
    // the test needs.
    host->Hold(HostApi::PageRouterService::kPush);
    host->Answer(HostApi::PageRouterService::kPush);

    const auto feed = ContainerHelper::OpenContainerNaPage(room, photo);
    RunFrames(3);
    const auto pushed = host->Sent(HostApi::PageRouterService::kPush);
    ASSERT_EQ(pushed.size(), 1);
    EXPECT_EQ(pushed[0]["routePath"], "feed_page");
    EXPECT_EQ(pushed[0]["params"], (Json{{"user_id", "7"}, {"feed_type", 2}}));
    EXPECT_EQ(host->Tracked("clickWidget").back()["page"], "PageLounge");
    // No posts are fetched while the page is open; the reload belongs to its closing.
    EXPECT_TRUE(host->Sent(Content::kGetFeedContents).empty());

    // Letting the reply through closes the page. Awaiting the task and running frames then gives
    // the reload time to be sent, exactly once.
    host->Release(HostApi::PageRouterService::kPush);
    Await(feed);
    RunFrames(2);
    EXPECT_EQ(host->Sent(Content::kGetFeedContents).size(), 1);

    // Someone else's wall has no publish page.
    Await(ContainerHelper::OpenContainerPublishNaPage(room, photo));
    // Both counts are still those of the feed page, so the refused publish page was neither pushed
    // nor tracked.
    EXPECT_EQ(host->Sent(HostApi::PageRouterService::kPush).size(), 1);
    EXPECT_EQ(host->Tracked("clickWidget").size(), 1);
}

}  // namespace
}  // namespace diorama
