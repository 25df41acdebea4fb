/*
 * Tests DataCenter, the shared store of accounts, friends, statuses and contents, against a
 * scripted host. The fixture signs in user "1" and answers friend requests with one user per
 * requested id. Tests then push events or replies from the host and read the result back through
 * the center, running a few frames where the reply is handled later. Requests that the host has
 * recorded show what came from the cache.
 */
#include "services/data/data_center.h"

#include <gmock/gmock.h>

#include "engine/platform/clock.h"
#include "entity/entity.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "services/data/avatar_service_ability.h"
#include "services/data/data_center_tool.h"
#include "support/host/host_test.h"

namespace diorama {
namespace {

using testing::ElementsAre;
using Ids = DataCenter::Ids;
using Content = HostApi::ContentService;
constexpr HostAction kGetFriendInfo = HostApi::FriendService::kGetFriendInfo;

// The id is JSON so that a test can send a number; User(2) is read back as the id "2".
Json User(const Json& id, std::string_view nickname = "友") {
    return {{"userinfos", {{"userid", id}, {"nickname", nickname}}}};
}

class DataCenterTest : public test::HostTest {
protected:
    DataCenterTest() {
        Center();
        SignIn({{"userid", "1"}, {"nickname", "我"}, {"sex", "2"}, {"status", 200}});
        // The reply mirrors the request, so a user in the answer that was never asked for must
        // have come from the cache.
        host->AnswerWith(kGetFriendInfo, [](const Json& param) {
            Json users = Json::array();
            for (const Json& id : param["userIds"]) users.push_back(User(id));
            return users;
        });
    }

    static Ref<DataCenter> Center() { return DataCenter::Instance(); }

    void SignIn(const Json& account) {
        Finish(host->Call("UnityColdLaunchService", "firstSceneDataReady", account));
    }

    /// The ids that the callback gets; nothing if there is no callback.
    std::optional<Ids> Fetch(const Ids& ids) {
        std::optional<Ids> answered;
        Finish(Center()->GetUserInfos(ids, [&](const UserList& users, int) {
            answered.emplace();
            for (const auto& user : users) answered->push_back(user->UserId());
        }));
        return answered;
    }
};

TEST_F(DataCenterTest, AUserIsFreshForTenSecondsAndTheOwnOneForEver) {
    // The own user comes first although "2" was asked for first, so callers can't rely on the
    // order of their request.
    EXPECT_EQ(Fetch({"2", "1"}), Ids({"1", "2"}));
    const float stale = Center()->GetUserInfo("2")->cacheEndTime;
    EXPECT_FLOAT_EQ(stale, engine::Time::Now() + 10);

    // At 9.9 seconds the cached user still serves and the request count stays at 1. Once the clock
    // reaches the end time, a second request goes out. Both ask for "2" alone, since the own user
    // never goes stale.
    RunSeconds(9.9);
    Fetch({"1", "2"});
    EXPECT_EQ(host->Sent(kGetFriendInfo).size(), 1);

    ASSERT_TRUE(RunUntil([&] { return engine::Time::Now() >= stale; }));
    Fetch({"1", "2"});
    EXPECT_THAT(host->Sent(kGetFriendInfo), testing::Each(ParseJson(R"({"userIds": ["2"]})")));
    EXPECT_EQ(host->Sent(kGetFriendInfo).size(), 2);
}

TEST_F(DataCenterTest, AFetchThatGivesNoListMakesNoCallback) {
    // None of these replies holds a usable user: some are not lists, and the last is a list whose
    // entry has no user info.
    for (const char* reply : {"null", "7", R"("x")", "{}", R"([{"userinfos": []}])"}) {
        host->Answer(kGetFriendInfo, ParseJson(reply));
        EXPECT_FALSE(Fetch({"2"})) << reply;
    }
    host->Fail(kGetFriendInfo, {.code = 500});
    EXPECT_FALSE(Fetch({"2"}));

    // A null entry beside a good one is skipped and does not discard the list.
    host->Answer(kGetFriendInfo, Json::array({nullptr, User(2)}));
    EXPECT_EQ(Fetch({"2"}), Ids{"2"});
}

TEST_F(DataCenterTest, AnAccountWithoutAnIdIsRejectedOnBothPaths) {
    // The host can push the account, or the center can request it. Both paths deliver a nickname
    // without an id here, and the name and sex from the fixture's sign-in must survive.
    SignIn({{"nickname", "无名"}});
    host->Answer(HostApi::AppColdLaunchService::kGetFirstSceneData, {{"nickname", "无名"}});
    Center()->RequestAcountInfo();
    RunFrames(2);
    EXPECT_EQ(Center()->GetMyName(), "我");
    EXPECT_EQ(Center()->GetUserSex("1"), 2);
}

TEST_F(DataCenterTest, ALogoutForgetsAllButTheContentsOfSpaces) {
    Center()->SpaceContentAdd(FromJsonText<Ref<new_content_info>>(R"({"space_id": "s"})"));
    EXPECT_TRUE(Center()->IsMuzzled());
    std::string leaving;
    // The listener records the id during the event and still finds "1", so the data is cleared
    // only after listeners have run. Code that handles a logout may rely on that.
    Messenger::AddListener(MsgType::UserLogOutEvent, [&] { leaving = Center()->MyUserId; });

    host->SendEvent(HostEvent::kLogoutSuccessNotification);
    EXPECT_EQ(leaving, "1");
    EXPECT_EQ(Center()->MyUserId, "");
    EXPECT_FALSE(Center()->IsMuzzled());
    // A forgotten user has sex 0, even the one who was signed in.
    EXPECT_EQ(Center()->GetUserSex("1"), 0);
    EXPECT_EQ(Center()->GetLocalSpaceContent("s").size(), 1);
}

TEST_F(DataCenterTest, FriendEventsSkipCancelledAccountsAndDeleteEachIdOnce) {
    int deletions = 0;
    Messenger::AddListener<Ref<asset_user_info>>(MsgType::DC_DeleteFriend,
                                                 [&](const auto&) { ++deletions; });
    const auto send = [&](int type, const Ids& ids, const Json& infos) {
        host->SendEvent(HostEvent::kFriendServiceModifyFriend,
                        {{"type", type}, {"userIds", ids}, {"infos", infos}});
    };

    // Of the five entries, only "2" and "4" become friends: the null, the account whose nickname
    // marks it as cancelled, and the empty object are dropped.
    send(1, {}, {User(2), nullptr, User(3, "已注销用户3"), User(4), Json::object()});
    EXPECT_THAT(Center()->GetFriendUids(), ElementsAre("2", "4"));
    EXPECT_TRUE(Center()->GetUserAvatarInfo("2")->unreadFriend);

    // The repeated id gives one deletion message, not two. The event of type 5 for "4" neither
    // deletes that friend nor raises the count.
    send(2, {"2", "2"}, nullptr);
    send(5, {"4"}, Json::array({User(4)}));
    TakeErrors();
    EXPECT_EQ(deletions, 1);
    EXPECT_THAT(Center()->GetFriendUids(), ElementsAre("4"));
}

TEST_F(DataCenterTest, AStatusBecomesABubble) {
    // The content decides the type in a fixed precedence: a repost wins over a video, and a video
    // over images. Text with images makes a note, and one image alone a photo. With audit status 1
    // the user's own text still shows, while 2 hides it.
    const std::tuple<const char*, StatusType, const char*> cases[] = {
        {R"({"text": "a"})", StatusType::Text, "text_msg"},
        {R"({"text": "a", "userid": "2", "audit_status": 1.5})", StatusType::Invalid, "others"},
        {R"({"text": "a", "userid": "1", "audit_status": 1})", StatusType::Text, "text_msg"},
        {R"({"text": "a", "userid": "1", "audit_status": 2})", StatusType::Invalid, "others"},
        {R"({"images": [{}]})", StatusType::Photo, "image_msg"},
        {R"({"text": "a", "images": [{}, {}]})", StatusType::Note, "mix_msg"},
        {R"({"videos": [{}], "images": [{}, {}]})", StatusType::Video, "video_msg"},
        {R"({"videos": [{}], "repost_content_id": "9"})", StatusType::Repost, "others"},
    };
    for (const auto& [json, type, docType] : cases) {
        const auto conf =
            DataCenterTool::GetStatusInfo(FromJsonText<Ref<new_content_info>>(json)).statusConf;
        EXPECT_EQ(conf.state_type, type) << json;
        EXPECT_EQ(conf.docType, docType) << json;
        // Compares two conditions, so the default flag must be set for invalid statuses and for no
        // others.
        EXPECT_EQ(conf.isDefault == 1, type == StatusType::Invalid) << json;
    }
}

TEST_F(DataCenterTest, ADeletedStatusDoesNotComeBack) {
    host->Answer(Content::kGetSquareContents, {{"1", {{"content_id", "c"}, {"text", "嗨"}}}});
    // The host returns content "c" all three times. After the event of type 2 has removed it, the
    // next event of type 1 must leave the idea empty, so the center has to remember the deleted
    // id.
    for (const auto& [type, idea] : {std::pair(1, "嗨"), std::pair(2, ""), std::pair(1, "")}) {
        Center()->OnSquareContentModify({{"type", type}, {"userid", "1"}, {"contentId", "c"}});
        RunFrames(2);
        EXPECT_EQ(Center()->GetMyAvatarInfo()->statusInfo.statusConf.idea, idea);
    }
}

TEST_F(DataCenterTest, TheLatestContentIsTheFirstWithTheGreatestTime) {
    // Adds one content and returns the id that is then the latest, or an empty string. Time 0
    // never counts as latest. Posting "a" again with time 9 changes nothing because its id is
    // known. Then "b" wins with 5, and "c" with the same 5 does not replace it.
    const auto post = [&](const char* id, int time) {
        const Json json = {{"content_id", id}, {"created_time", time}, {"userid", "2"}};
        Center()->SpaceContainerAdd({FromJson<Ref<new_content_info>>(json)}, false);
        const auto latest = Center()->GetLocalLatestContainerContent("2", "");
        return latest ? latest->content_id : "";
    };
    EXPECT_EQ(post("a", 0), "");
    EXPECT_EQ(post("a", 9), "") << "a known id is skipped";
    EXPECT_EQ(post("b", 5), "b");
    EXPECT_EQ(post("c", 5), "b");
}

TEST_F(DataCenterTest, ReadMarksKeepTheirWireForms) {
    // The two overloads send different shapes: a single id goes out as an array, several as one
    // string joined by commas.
    Center()->SetBubbleRead(std::string("a"));
    Await(Center()->SetBubbleRead(Ids{"a", "b", "c"}));
    EXPECT_EQ(Json(host->Sent(Content::kSetContentRead)),
              ParseJson(R"([{"ids": ["a"]}, {"ids": "a,b,c"}])"));
    // With no answer prepared, a bubble counts as read.
    EXPECT_TRUE(Await(Center()->GetBubbleReadStatus(std::string("a")))) << "the call fails";
}

TEST_F(DataCenterTest, RightsOutlastTheMembership) {
    host->Answer(HostApi::MembershipService::kQueryInfo,
                 {{"vip_type", 1}, {"vip_rights_expire_at", 9'000'000'000'000}});
    Center()->GetVIPInfo();
    RunFrames(2);
    EXPECT_TRUE(Center()->IsVip());

    // The event changes the membership type but says nothing about the rights, so the expiry from
    // the first reply still stands. IsVip and IsRightsVip therefore differ from here on.
    host->SendEvent(HostEvent::kMembershipVipStatusUpdate, {{"vipType", "2"}});
    EXPECT_FALSE(Center()->IsVip());
    EXPECT_TRUE(Center()->IsRightsVip());
}

TEST_F(DataCenterTest, TheAvatarServiceAlwaysAnswers) {
    const auto root = CSO::Create("root");
    root->AddAbility<AvatarServiceAbility>();
    root->Active(true);
    const auto ask = [&] { return Finish(host->Call("AvatarService", "isDefaultAvatar")); };
    EXPECT_EQ(ask()->Result(), ParseJson(R"({"isDefaultAvatar": true})"));

    // Without cached data the service has to ask the host. An empty list becomes an Unknown error,
    // and a host error keeps its code, so the caller gets a reply in either case.
    Center()->ClearData();
    host->Answer(kGetFriendInfo, Json::array());
    EXPECT_EQ(ask()->Error().code, ErrorCode::Unknown);
    host->Fail(kGetFriendInfo, {.code = 500});
    EXPECT_EQ(ask()->Error().code, 500);
}

}  // namespace
}  // namespace diorama
