/*
 * Drives the views on a room's walls and seats through real builders, a local web server and
 * stubbed host services. A test builds an object under the fixture's room, changes one of its
 * components, lets frames or seconds pass, and then reads the material, the node tree or the calls
 * the host recorded. Loading and animation advance while frames run, so a check made before the
 * wait still sees the old state, and several tests use that gap to change or remove something in
 * mid-load. The room has its transform, its space id and its active state before any test body
 * builds a wall.
 */
#include <gmock/gmock.h>

#include "catalog/pavra_schema.pb.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text_3d.h"
#include "engine/render/material.h"
#include "engine/scene/node.h"
#include "entity/entity.h"
#include "services/assets/service_asset_mgr.h"
#include "space/document/element_components.h"
#include "space/document/placement_components.h"
#include "space/document/scene_object_component.h"
#include "space/document/space_contexts.h"
#include "space/elements/container_components.h"
#include "space/elements/container_helper.h"
#include "space/elements/container_subview_photo_and_text.h"
#include "space/elements/furniture_highlight_view.h"
#include "space/elements/interact_component.h"
#include "space/elements/interact_container_builder.h"
#include "space/elements/kuakua_view.h"
#include "space/elements/music_wall_view.h"
#include "space/elements/prop_conf_component.h"
#include "space/elements/space_audio_ability.h"
#include "space/elements/wall_ornament_abilities.h"
#include "space/elements/wall_ornament_builder.h"
#include "space/elements/wall_ornament_view.h"
#include "space/grid/views/furniture_outline_view.h"
#include "support/root/root_test.h"
#include "support/web/web_server.h"

namespace diorama {
namespace {

using Slots = ContainerSubviewPhotoAndText;
using Content = HostApi::ContentService;

// An ornament's kind follows from its asset id: the tests below get different views for
// kPraiseBoard and kMusicWall, and WallOrnamentType_None for an id of neither kind, such as
// 999999999999999999.
constexpr std::string_view kPhotoWall = "305734565580976201";
constexpr std::string_view kPraiseBoard = "305734565580976202";
constexpr std::string_view kMusicWall = "305734565580976203";

class WallViewsTest : public test::RootTest {
protected:
    WallViewsTest() {
        // The contexts go on the room before anything is built under it, so builders and helpers
        // can find them there. The id "7" comes back in the page parameters that the later tests
        // compare.
        room->AddContext<SpaceTransformContext>()->SpaceTransform = room->Transform();
        room->AddContext<SpaceIdContext>()->SpaceId = "7";
        room->Active(true);
    }
    // The body runs before the members are torn down, so the room is destroyed while the web
    // server is still up.
    ~WallViewsTest() override { room->Destroy(); }

    // The address comes from the running server, so tests compare a slot with the post's own
    // image_url and not with a literal. The picture is named without its .png ending.
    Ref<new_content_info> Post(std::string id, std::string picture) {
        const auto post = New<new_content_info>();
        post->content_id = std::move(id);
        post->images.push_back({.image_url = web.Url("/host/photos/" + picture + ".png")});
        return post;
    }

    /// A photo wall whose model its furniture view has loaded, with an empty list.
    Ref<CObject> PhotoWall() {
        const auto model = New<SpaceFurnitureModel>();
        model->AssetId = std::string(kPhotoWall);
        ::Asset::WallTypeInfo type;
        type.set_container_wall_type(::Asset::ContainerWallType_PhotoWall);
        const auto wall = CSO::CreateWithParent<InteractContainerBuilder>(room, "", {model, type});
        // EXPECT is used because the ASSERT macros return without a value, which a function
        // returning a Ref cannot do.
        EXPECT_TRUE(RunUntil([&] { return wall->GetComp<CreateCompleteComponent>()->Value(); }));
        EXPECT_NE(wall->GetComp<SceneObjectComponent>()->SceneObj(), nullptr);
        // The empty list is set explicitly and given two frames, so the view has settled on its
        // placeholder before a test adds the first post.
        wall->GetComp<FeedContentInfoComponent>()->SetValue({});
        RunFrames(2);
        return wall;
    }

    /// Waits for the pictures.
    void Settle() { RunSeconds(1); }

    // Reads a slot through the name of its texture, which is the address the picture was loaded
    // from. A slot without a texture is not dereferenced and gives an empty name.
    static std::string Shown(const Ref<CObject>& wall, std::string_view slot) {
        const auto texture = wall->GetView<Slots>()->Material()->GetTexture(slot);
        return texture ? texture->Name() : "";
    }

    // Runs no frames, unlike PhotoWall: views and abilities are there on return, but the model may
    // still be loading, so a test that needs it has to wait.
    Ref<CObject> Ornament(std::string_view assetId) {
        const auto ornament = New<SpaceWallOrnament>();
        ornament->AssetId = std::string(assetId);
        return CSO::CreateWithParent<WallOrnamentBuilder>(
            room, "ornament", {ornament, Ref<SpaceElementModel>(), true});
    }

    // Members are built in this order and destroyed in reverse, so the server outlives the room.
    test::WebServer web{test::SamplePackFolder()};
    Ref<CObject> room = CSO::Create("room");
};

// The view keeps two texture slots. A new picture goes into the slot that is not showing and the
// blend then moves to it, so successive top posts alternate between B and A. A blend value of 0
// shows slot A alone.
TEST_F(WallViewsTest, APhotoWallShowsTheNewestPostAndCrossFades) {
    const auto wall = PhotoWall();
    const auto view = wall->GetView<Slots>();
    const auto contents = wall->GetComp<FeedContentInfoComponent>();
    const auto placeholder =
        wall->GetComp<SceneObjectComponent>()->SceneObj()->FindDeep("Defaultcontent");
    ASSERT_NE(view->Material(), nullptr);
    EXPECT_TRUE(placeholder->ActiveSelf());

    // The first post comes into slot B.
    const auto sea = Post("1", "sea");
    contents->ContentInsert(sea, 0);
    Settle();
    EXPECT_FALSE(placeholder->ActiveSelf());
    EXPECT_TRUE(view->IsShowBImage());
    EXPECT_EQ(Shown(wall, Slots::imageBName), sea->images[0].image_url);

    // A newer one at the top fades to slot A; one below the top changes nothing.
    const auto hills = Post("2", "hills");
    contents->ContentInsert(hills, 0);
    // With hills at 0 and sea at 1, index 2 is the end of the list, so the top post stays hills
    // and no fade may start.
    contents->ContentInsert(Post("3", "night"), 2);
    Settle();
    EXPECT_FALSE(view->IsShowBImage());
    EXPECT_EQ(Shown(wall, Slots::imageAName), hills->images[0].image_url);
    EXPECT_EQ(Shown(wall, Slots::imageBName), sea->images[0].image_url);

    // The same list again, with the address's query changed, keeps the picture.
    ContentList again = contents->Value();
    // A separate record carries the changed address, because hills is still compared with below
    // and has to keep the address without the query. Had the picture been loaded again, the
    // texture's name would end in ?size=2.
    const auto moved = Post("2", "hills");
    moved->images[0].image_url += "?size=2";
    again[0] = moved;
    contents->SetValue(again);
    Settle();
    EXPECT_EQ(Shown(wall, Slots::imageAName), hills->images[0].image_url);
    EXPECT_EQ(view->Material()->GetFloat(Slots::mapLerpName), 0);

    // Deleting them all shows the invitation, with both slots empty.
    for (const char* id : {"2", "1", "3"}) contents->ContentDeleted(id);
    Settle();
    EXPECT_TRUE(placeholder->ActiveSelf());
    EXPECT_EQ(Shown(wall, Slots::imageAName), "");
    EXPECT_EQ(Shown(wall, Slots::imageBName), "");
}

TEST_F(WallViewsTest, DeletingTheShownPostOfTwoShowsTheOther) {
    const auto wall = PhotoWall();
    const auto view = wall->GetView<Slots>();
    const auto contents = wall->GetComp<FeedContentInfoComponent>();
    contents->ContentAdded(Post("1", "sea"));
    Settle();
    const auto night = Post("2", "night");
    contents->ContentAdded(night);
    Settle();
    // ContentAdded leaves the earlier post on top, unlike ContentInsert at 0, so sea is still
    // showing in slot B and post 1 is the one to delete.
    ASSERT_TRUE(view->IsShowBImage());

    // With one post left, no switch animation plays for slot A, so the view moves the blend.
    contents->ContentDeleted("1");
    Settle();
    EXPECT_FALSE(view->IsShowBImage());
    EXPECT_EQ(Shown(wall, Slots::imageAName), night->images[0].image_url);
    // The blend is checked apart from IsShowBImage: the flag could flip while the material still
    // showed the emptied slot.
    EXPECT_EQ(view->Material()->GetFloat(Slots::mapLerpName), 0);
}

TEST_F(WallViewsTest, ADeactivatedWallDropsThePictureOnItsWay) {
    const auto wall = PhotoWall();
    wall->GetComp<FeedContentInfoComponent>()->ContentAdded(Post("1", "sea"));
    // No frame has passed since the post was added, so its picture cannot have arrived yet. Slot B
    // is where it would have landed, as for any first post.
    wall->Active(false);
    Settle();
    EXPECT_EQ(Shown(wall, Slots::imageBName), "");
    EXPECT_FALSE(wall->GetView<Slots>()->IsShowBImage());
}

TEST_F(WallViewsTest, OrnamentsGetTheViewsOfTheirKind) {
    const auto board = Ornament(kPraiseBoard);
    // These checks need no waiting, since the build itself attaches the views and abilities of the
    // kind.
    EXPECT_TRUE(board->HasView<KuaKuaViewComponent>());
    EXPECT_TRUE(board->HasView<KuaKuaTitleViewComponent>());
    EXPECT_TRUE(board->HasAbility<WallOrnamentKuaKuaAbility>());
    EXPECT_FALSE(board->HasView<MusicWallViewComponent>());
    const auto music = Ornament(kMusicWall);
    EXPECT_TRUE(music->HasView<MusicWallViewComponent>());
    EXPECT_TRUE(music->HasAbility<WallOrnamentMusicWallAbility>());
    const auto plain = Ornament("999999999999999999");
    EXPECT_EQ(plain->GetComp<WallOrnamentTypeComponent>()->Value(), ::Asset::WallOrnamentType_None);
    EXPECT_FALSE(plain->HasView<OrnamentViewComponent>());

    // Nothing to show still completes it.
    RunFrames(5);
    EXPECT_TRUE(plain->GetComp<CreateCompleteComponent>()->Value());
    EXPECT_EQ(plain->GetView<WallOrnamentViewComponent>()->WallOrnamentGo(), nullptr);
}

TEST_F(WallViewsTest, AnOrnamentLoadsOneModelAndNoneOnceRemoved) {
    const auto board = Ornament(kPraiseBoard);
    // The id changes before any frame has run, so the praise board's model is not in place yet.
    // One child after ten frames means the superseded load left nothing behind.
    board->GetComp<AssetIdComponent>()->SetAssetId(std::string(kMusicWall));
    RunFrames(10);
    EXPECT_EQ(board->Transform()->ChildCount(), 1);
    EXPECT_TRUE(board->GetView<WallOrnamentViewComponent>()->IsLoaded());

    const auto music = Ornament(kMusicWall);
    RunFrames(1);
    // The check holds wherever the load stands after one frame: a model already attached has to
    // leave with its view, and one that arrives later must not be attached.
    music->RemoveView<WallOrnamentViewComponent>();
    RunFrames(10);
    EXPECT_EQ(music->Transform()->ChildCount(), 0);
}

TEST_F(WallViewsTest, APraiseBoardScrollsItsFirstFive) {
    Json praises = Json::array();
    // Seven records are two more than the board shows, so the limit of five can be told from
    // showing everything.
    for (int i = 0; i < 7; ++i) {
        praises.push_back(
            {{"content_id", std::to_string(i)}, {"text", "好看"}, {"bg_color", "#F7917F"}});
    }
    host->Answer(Content::kGetFeedContents, praises);
    // The friend lookup fails on purpose: the cards must still appear and scroll without its
    // answer.
    host->Fail(HostApi::FriendService::kGetFriendInfo, {.code = 500});
    const auto board = Ornament(kPraiseBoard);
    // A plain ornament in the same room must not bring a request of its own, as exactly one is
    // expected below.
    Ornament("999999999999999999");
    room->AddAbility<SpaceWallOrnamentAbility>()->LoadKuaKuaContent();
    RunSeconds(1);
    ASSERT_EQ(host->Sent(Content::kGetFeedContents).size(), 1);
    EXPECT_EQ(host->Sent(Content::kGetFeedContents)[0]["feed_type"], 4);

    const auto marquee = board->GetView<KuaKuaTitleViewComponent>();
    const auto canvas = board->GetView<KuaKuaViewComponent>()->Canvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->ActiveSelf());
    // The canvas and this effect node exclude each other: one is active while there is praise, the
    // other when the list is empty.
    EXPECT_FALSE(board->Transform()->FindDeep("vfx_gr_container05_01")->ActiveSelf());
    ASSERT_TRUE(marquee->IsPlaying());

    // Five records, repeated until the row is wide enough: one set of them, and another.
    const auto row = marquee->Row()->GetNode();
    int shown = 0;
    // Inactive card nodes are left out of the count. Ten or fifteen active cards pass; fourteen,
    // which is two sets of all seven records, fails because 14 % 5 is 4.
    for (const auto& card : row->Children()) shown += card->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown % 5, 0);
    EXPECT_GE(shown, 10);

    // It scrolls left at 0.25 a second, and jumps back after one set and 0.5.
    const float start = marquee->Row()->AnchoredPosition().x;
    RunSeconds(1);
    // At 0.25 a second the tolerance of 0.02 allows for 0.08 seconds of frame rounding.
    EXPECT_NEAR(marquee->Row()->AnchoredPosition().x, start - 0.25f, 0.02f);
    float lowest = 0;
    bool jumped = false;
    // A jump shows as a position greater than the last one. For -1.00, -1.01, 0 the third frame
    // sets jumped, and lowest stays -1.01. The bound of -10 ends the loop if the row never jumps
    // back.
    for (float last = start; !jumped && lowest > -10;) {
        RunFrames(1);
        const float x = marquee->Row()->AnchoredPosition().x;
        jumped = x > last;
        lowest = std::min(lowest, last = x);
    }
    EXPECT_TRUE(jumped);
    EXPECT_NEAR(lowest, -marquee->MaxPlayOffsetX(), 0.01f);

    // Emptied, it shows its placeholder.
    board->GetComp<FeedContentInfoComponent>()->SetValue({});
    RunFrames(3);
    EXPECT_FALSE(canvas->ActiveSelf());
    EXPECT_TRUE(board->Transform()->FindDeep("vfx_gr_container05_01")->ActiveSelf());
    EXPECT_FALSE(marquee->IsPlaying());
}

TEST_F(WallViewsTest, TheMusicWallNamesThePlayingTrack) {
    // Added before the wall is built, and to the app's root rather than to the room.
    const auto audio = MyApp::Root()->AddAbility<SpaceAudioAbilityComponent>();
    host->AnswerWith(HostApi::AudioService::kPlay,
                     [](const Json&) { return Json{{"sessionId", "s"}}; });
    host->Answer(HostApi::AudioService::kStop);
    host->Answer(HostApi::DownloadService::kDownloadTask);
    host->Answer(
        Content::kGetFeedContents,
        Json::array({{{"content_id", "m"},
                      {"space_id", "7"},
                      {"music", {{{"music_name", "晚风"}, {"music_url", "http://m/1.mp3"}}}}}}));
    const auto wall = Ornament(kMusicWall);
    // Playback is requested by marking an action on the wall, not by calling the audio ability;
    // the second that follows covers fetching the content and starting the track.
    wall->GetComp<ContainerActionComponent>()->SetActionDirty(
        ContainerActionComponent::ActionName::InitPlayMusic);
    RunSeconds(1);
    const auto title = wall->Transform()->FindDeep("Title")->GetComponent<engine::Text3D>();
    EXPECT_EQ(title->GetText(), "晚风");
    EXPECT_TRUE(wall->Transform()->FindDeep("PlayMusicEffect")->ActiveSelf());

    audio->StopAll();
    RunFrames(2);
    EXPECT_EQ(title->GetText(), "一起听歌+");
    EXPECT_FALSE(wall->Transform()->FindDeep("PlayMusicEffect")->ActiveSelf());

    // The list page gets no current content while nothing plays.
    host->Answer(HostApi::PageRouterService::kPush);
    Await(WallOrnamentHelper::OpenMusicWallNaPage(room, wall));
    const Json pushed = host->Sent(HostApi::PageRouterService::kPush).at(0);
    EXPECT_EQ(pushed["routePath"], "music_list_page");
    // The comparison covers the keys too, so current_content has to be present with a null value
    // and not left out.
    EXPECT_EQ(pushed["params"],
              (Json{{"user_id", "7"}, {"space_id", "7"}, {"current_content", nullptr}}));
    // The audio ability does not hang under the room, so destroying the room in the fixture would
    // not clear its audio.
    audio->DestroyAllAudio();
}

TEST_F(WallViewsTest, TheBoardHistoryIsOpenedForTheSpace) {
    host->Answer(HostApi::PageRouterService::kPush);
    // The reload checked at the end sends this request, so an answer has to be ready even though
    // no praise is shown.
    host->Answer(Content::kGetFeedContents, Json::array());
    const auto board = Ornament(kPraiseBoard);
    Await(WallOrnamentHelper::OpenKuaKuaNaPage(room, board));
    RunFrames(2);
    const Json pushed = host->Sent(HostApi::PageRouterService::kPush).at(0);
    EXPECT_EQ(pushed["routePath"], "space_boast_board_history_page");
    // This page takes userId and spaceId, while the music list takes user_id and space_id; the
    // spellings are not interchangeable.
    EXPECT_EQ(pushed["params"], (Json{{"userId", "7"}, {"spaceId", "7"}}));
    EXPECT_EQ(host->Tracked("clickWidget").at(0)["page"], "PageLounge");
    EXPECT_EQ(host->Sent(Content::kGetFeedContents).size(), 1);  // The reload.
}

/// A sofa with two seats, as its model comes.
Ref<engine::Node> TwoSeats() {
    const auto model = engine::Node::Create("sofa");
    const auto traps = engine::Node::Create("Traps", model);
    for (const char* seat : {"Seat0", "Seat1"}) {
        // The inner call runs first and makes the seat, which becomes the parent of its zuowei
        // node. Seats are created in order, so Child(0) is Seat0 and Child(1) is Seat1.
        engine::Node::Create("zuowei", engine::Node::Create(seat, traps));
    }
    return model;
}

TEST_F(WallViewsTest, ASeatShowsOneMarker) {
    const auto sofa = CSO::CreateWithParent(room, "sofa");
    const auto interact = sofa->AddComp<FurnitureInteractComponent>();
    // No builder runs here, so the interact component and the model are put in place by hand
    // before the view is added.
    sofa->AddComp<SceneObjectComponent>()->SetSceneObj(TwoSeats());
    const auto highlight = sofa->AddView<FurnitureHighlightView>();
    const auto holder = [&](int seat) {
        return highlight->Object()->Find("Traps")->Child(seat)->Find("zuowei");
    };

    // Two quick calls load one marker.
    highlight->ShowSitPlace(1);
    highlight->ShowSitPlace(1);
    RunFrames(10);
    EXPECT_EQ(holder(1)->ChildCount(), 1);
    EXPECT_TRUE(holder(1)->ActiveSelf());
    EXPECT_FALSE(holder(0)->ActiveSelf());

    // The index is set before the flag, so seat 0 is already chosen when showing is turned on.
    interact->SetShowSitIndex(0);
    interact->SetShowSitView(true);
    RunFrames(10);
    EXPECT_TRUE(holder(0)->ActiveSelf());
    EXPECT_FALSE(holder(1)->ActiveSelf());
    // Moving to another seat hides the old marker by its holder and keeps it loaded, so the count
    // stays 1.
    EXPECT_EQ(holder(1)->ChildCount(), 1);

    interact->SetShowSitView(false);
    RunFrames(2);
    EXPECT_FALSE(holder(0)->ActiveSelf());
    EXPECT_FALSE(holder(1)->ActiveSelf());
    // The test never adds this component itself; it has to come along with what was added above.
    EXPECT_NE(sofa->GetComp<FurnitureOutlineViewComponent>(), nullptr);
}

}  // namespace
}  // namespace diorama
