/*
 * Runs the gift timeline of a zone end to end against a simulated host: tests open the zone, send
 * the messages the host would send, and read back the journal of calls and messages. The shared
 * state is the timeline data component, where a list reply puts the current page, the unread total
 * and the cursor for the next page, and where a change message sets the current gift. Making an
 * unread gift current posts it as viewed, and the count drops once that is accepted. Replies
 * arrive in later frames, so tests wait for the count or for a journal record before they act on
 * it.
 */
#include "features/zone/gifts/gift_timeline_ability.h"

#include "features/zone/gifts/timeline_gift_view.h"
#include "features/zone/states/check_state_ability.h"
#include "features/zone/touch/gesture_ability.h"
#include "space/elements/zone_gift_components.h"
#include "support/zone/visit_test.h"

namespace diorama {
namespace {

constexpr char kEffectList[] = "api/proxy/assets/gift/get_unview_effect_list";
constexpr char kSetGiftView[] = "api/proxy/assets/gift/set_gift_view";

/// 10001 has three unviewed effect gifts on the development host, e1 to e3, two to a page.
class GiftTimelineTest : public test::VisitTest {
protected:
    static Ref<PersonalZoneGiftTimeLineDataComponent> Data() {
        return Zone()->GetComp<PersonalZoneGiftTimeLineDataComponent>();
    }
    static Ref<PersonalZoneGiftTimeLineAbility> Timeline() {
        return Zone()->GetAbility<PersonalZoneGiftTimeLineAbility>();
    }
    // Reads the page's click flag, which a load for an opened gift turns off and its showing turns
    // on again.
    static bool InputOn() { return Page()->IsCanClick; }
    /// The ids of the last page, in order.
    static std::vector<std::string> PageIds() {
        std::vector<std::string> ids;
        // An entry without an id turns into an empty string instead of being skipped, so a
        // comparison of the whole page also notices a missing id.
        for (const auto& gift : Data()->EffectListDatas) ids.push_back(gift->GiftID.value_or(""));
        return ids;
    }
};

TEST_F(GiftTimelineTest, TheOwnVisitPageCountsTheUnviewedGiftsOncePerEntry) {
    OpenZone("10001", 1);
    ASSERT_TRUE(RunUntilRecord({{"call", kEffectList}}));
    ASSERT_TRUE(RunUntil([] { return PageView() && PageView()->viewRef->GiftUnpackNumTxt; }));
    // A few more frames let the reply reach the label and the data, and give a duplicate request
    // time to show up in the count below.
    RunFrames(5);
    const auto requests = phone.journal.Find({{"call", kEffectList}});
    ASSERT_EQ(requests.size(), 1u);
    // The whole object is compared, so a stray top_gift_id in a plain visit would fail here.
    EXPECT_EQ(requests[0]["params"], (host::Json{{"target_userid", "10001"}, {"last_id", 0}}));
    const auto& widgets = *PageView()->viewRef;
    EXPECT_TRUE(widgets.EffectGiftTimelineBtn->GetNode()->ActiveSelf());
    EXPECT_EQ(widgets.GiftUnpackNumTxt->GetText(), "3个新礼物未签收");
    // The total covers every unviewed gift while the page holds two, so it can't be taken from the
    // page's size.
    EXPECT_EQ(Data()->unreadNum, 3);
    EXPECT_EQ(PageIds(), (std::vector<std::string>{"e1", "e2"}));
    // This cursor goes out as last_id when the next page is asked for; 0 asks from the start.
    EXPECT_EQ(Data()->LastId, 2);

    // A second check in the same visit loads nothing; after home, the next visit loads again.
    Zone()->GetAbility<PersonalZoneCheckStateAbility>()->CheckState();
    RunFrames(5);
    EXPECT_EQ(Count({{"call", kEffectList}}), 1u);
    Zone()->GetComp<PersonalZoneStateFlagDataComponent>()->enterHomeState = true;
    ASSERT_TRUE(RunUntil([] { return Zone()->IsInState<PersonalZoneHomeState>(); }));
    EnterPreview();
    ASSERT_TRUE(RunUntilRecord({{"call", kEffectList}}));
    RunFrames(5);
    EXPECT_EQ(Count({{"call", kEffectList}}), 2u);

    // A friend's zone has no timeline.
    OpenZone("10002", 1);
    // Nothing can be waited for when no call is expected, so frames are run and the count must
    // still be the 2 from the own zone.
    RunFrames(20);
    EXPECT_EQ(Count({{"call", kEffectList}}), 2u);
}

TEST_F(GiftTimelineTest, AZoneOpenedOnOneGiftShowsTheTimelineOnItAtOnce) {
    // The slow reply leaves a stretch in which the call is out and the input still held; without
    // it the reply could land before the check on input.
    phone.Delay(kEffectList, 0.5, 1);
    OpenZone("10001", 1, {{"state", 2}, {"giftId", "e2"}});
    ASSERT_TRUE(RunUntilRecord({{"call", kEffectList}}));
    EXPECT_FALSE(InputOn()) << "the load holds the page's input";
    ASSERT_TRUE(RunUntilRecord({{"message", "giftTimeLineShow"}}));
    const auto requests = phone.journal.Find({{"call", kEffectList}});
    ASSERT_EQ(requests.size(), 1u);
    // The wanted gift is named in the request, and the page then begins with e2, where a plain
    // visit begins with e1.
    EXPECT_EQ(requests[0]["params"]["top_gift_id"], "e2");
    const auto shows = phone.journal.Find({{"message", "giftTimeLineShow"}});
    ASSERT_EQ(shows.size(), 1u);
    const auto& shown = shows[0]["params"];
    EXPECT_EQ(shown["isLoadMoreData"], false);
    EXPECT_EQ(shown["last_id"], 2);
    ASSERT_EQ(shown["list"].size(), 2u);
    const auto& first = shown["list"][0];
    EXPECT_EQ(first["gift_id"], "e2");
    for (const char* key :
         {"from_userid", "gift_id", "asset_id", "give_words", "nickname", "profile"}) {
        EXPECT_TRUE(first.contains(key)) << key;
    }
    // The read mark is kept on this side and is not part of what the host is told.
    EXPECT_FALSE(first.contains("IsReaded"));
    // The host's driver makes the first gift current at once, and input is back.
    ASSERT_TRUE(RunUntil([] { return Data()->CurrentEffectID == "e2"; }));
    ASSERT_TRUE(RunUntil([] { return InputOn(); }));
}

TEST_F(GiftTimelineTest, StateTwoWithoutAGiftLoadsNothing) {
    OpenZone("10001", 1, {{"state", 2}});
    // Frames are run first, so that a request made a little late would still be counted.
    RunFrames(30);
    EXPECT_EQ(Count({{"call", kEffectList}}), 0u);
    EXPECT_TRUE(InputOn());
}

TEST_F(GiftTimelineTest, SteppingThroughMarksEachGiftViewedOnceAndPagesOn) {
    OpenZone("10001", 1);
    ASSERT_TRUE(RunUntil([] { return Data()->unreadNum == 3; }));
    Timeline()->ShowTimeLine(nullptr);
    // No change message is sent by hand here: showing the list leads the host's driver to make e1
    // current, and that in turn posts the view.
    ASSERT_TRUE(RunUntil([] { return Data()->CurrentEffectID == "e1"; }));
    ASSERT_TRUE(RunUntilRecord({{"call", kSetGiftView}, {"params", {{"gift_id", "e1"}}}}));
    ASSERT_TRUE(RunUntil([] { return Data()->unreadNum == 2; }));
    EXPECT_TRUE(Data()->GetEffectDataById("e1")->IsReaded);
    EXPECT_TRUE(Data()->HasEffectGiftReaded()) << "one record, seen through both lists";

    // The same id again, and a gift read before, post nothing.
    Message("giftTimeLineChange", {{"id", "e1"}});
    RunFrames(5);
    EXPECT_EQ(Count({{"call", kSetGiftView}}), 1u);

    // Steps on to e2, which is posted as the second view and takes the count from 2 to 1.
    phone.services.FindCommand("timeline_next")->operator()(host::Json::object());
    ASSERT_TRUE(RunUntil([] { return Data()->unreadNum == 1; }));
    Message("giftTimeLineChange", {{"id", "e1"}});
    RunFrames(5);
    EXPECT_EQ(Data()->CurrentEffectID, "e1");
    // Going back to e1 makes it current again, but it is already read, so the two posts are still
    // those of e1 and e2.
    EXPECT_EQ(Count({{"call", kSetGiftView}}), 2u);

    // Past the page: the host asks for more, and the next page comes as more data.
    phone.services.FindCommand("timeline_next")->operator()(host::Json::object());
    ASSERT_TRUE(
        RunUntilRecord({{"message", "giftTimeLineShow"}, {"params", {{"isLoadMoreData", true}}}}));
    // Matching on last_id picks out the paging request alone: the first request carried 0, and
    // this one hands back the 2 that came with the first page.
    EXPECT_EQ(Count({{"call", kEffectList}, {"params", {{"last_id", 2}}}}), 1u);
    EXPECT_TRUE(InputOn()) << "paging leaves input alone";

    // Closing hides the button at 0, or shows what is left.
    Message("giftTimeLineDisappear", host::Json::object());
    RunFrames(3);
    EXPECT_TRUE(Data()->CurrentEffectID.empty());
    // The longer list is emptied on closing, whereas the last page stays cached, as the reopening
    // test relies on.
    EXPECT_TRUE(Data()->AllEffectListDatas.empty());
    EXPECT_EQ(Data()->DirtyType, EffectGiftTimelineDirtyType::Hiden);
}

TEST_F(GiftTimelineTest, ARefusedMarkLeavesTheGiftUnreadAndItStillPlays) {
    OpenZone("10001", 1);
    ASSERT_TRUE(RunUntil([] { return Data()->unreadNum == 3; }));
    phone.Override(kSetGiftView, {.code = 500, .msg = "down"}, 1);
    Message("giftTimeLineChange", {{"id", "e2"}});
    // Waits for the reply and not just the call: before the refusal has arrived the gift is unread
    // anyway, and the checks below would prove nothing.
    ASSERT_TRUE(RunUntilRecord({{"reply", kSetGiftView}}));
    RunFrames(3);
    EXPECT_FALSE(Data()->GetEffectDataById("e2")->IsReaded);
    EXPECT_EQ(Data()->unreadNum, 3);
    // Becoming current does not depend on the mark being accepted, so a failed post doesn't stop
    // the gift from playing.
    EXPECT_EQ(Data()->CurrentEffectID, "e2");
}

TEST_F(GiftTimelineTest, ReopeningRefetchesOnlyAfterAView) {
    OpenZone("10001", 1);
    ASSERT_TRUE(RunUntil([] { return Data()->unreadNum == 3; }));

    // Nothing viewed: the cached page shows with no request, and its gifts still play.
    Message("giftTimeLineDisappear", host::Json::object());
    // Nothing was marked as viewed since the list was loaded, so the cached page is still right
    // and can be sent to the host as it is.
    Timeline()->ShowTimeLine(nullptr);
    ASSERT_TRUE(RunUntilRecord({{"message", "giftTimeLineShow"}}));
    // The one call is the one made when the zone opened.
    EXPECT_EQ(Count({{"call", kEffectList}}), 1u);
    ASSERT_TRUE(RunUntil([] { return Data()->CurrentEffectID == "e1"; }));
    ASSERT_TRUE(RunUntilRecord({{"call", kSetGiftView}, {"params", {{"gift_id", "e1"}}}}));
    ASSERT_TRUE(RunUntil([] { return Data()->unreadNum == 2; }));

    // After a view: the list comes again from the start first.
    phone.services.FindCommand("timeline_close")->operator()(host::Json::object());
    RunFrames(3);
    bool done = false;
    // The callback reports that the showing is through, which here includes the new request, so
    // the page data can be read once it has run.
    Page()->OnShowTimeline([&] { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }));
    const auto requests = phone.journal.Find({{"call", kEffectList}});
    ASSERT_EQ(requests.size(), 2u);
    // A refetch starts over from 0 and does not go on from the cursor 2 of the earlier page.
    EXPECT_EQ(requests[1]["params"]["last_id"], 0);
    // With e1 viewed, two unviewed gifts remain and fit on one page, so e2 moves up to the front
    // and the cursor is -1, with no further page to ask for.
    EXPECT_EQ(PageIds(), (std::vector<std::string>{"e2", "e3"}));
    EXPECT_EQ(Data()->LastId, -1);
}

TEST_F(GiftTimelineTest, AnEmptyListChangesNothing) {
    // The reply contradicts itself on purpose: a total of 0 next to a cursor of 7 and one entry.
    // The total decides, so neither the cursor nor the entry may be taken over.
    phone.Override(kEffectList, {.result = {{"last_id", 7},
                                            {"unview_total", 0},
                                            {"list", host::Json::array({{{"gift_id", "x"}}})}}});
    OpenZone("10001", 1);
    // The data starts out with these same values, so the checks mean something only after the
    // reply has come in.
    ASSERT_TRUE(RunUntilRecord({{"reply", kEffectList}}));
    RunFrames(5);
    EXPECT_EQ(Data()->LastId, 0);
    EXPECT_TRUE(Data()->EffectListDatas.empty());
    EXPECT_EQ(Data()->unreadNum, 0);
    EXPECT_FALSE(PageView()->viewRef->EffectGiftTimelineBtn->GetNode()->ActiveSelf());
    EXPECT_TRUE(InputOn());
}

TEST_F(GiftTimelineTest, HidingAsksTheHostOnlyWhileAGiftShows) {
    OpenZone("10001", 1);
    ASSERT_TRUE(RunUntil([] { return Data()->unreadNum == 3; }));
    // The list is loaded at this point but no gift is current, so loaded data alone must not cause
    // a message to the host.
    Timeline()->HidenTimeline();
    RunFrames(3);
    EXPECT_EQ(Count({{"message", "giftTimeLineHid"}}), 0u);
    Message("giftTimeLineChange", {{"id", "e1"}});
    Timeline()->HidenTimeline();
    ASSERT_TRUE(RunUntilRecord({{"message", "giftTimeLineHid"}}));
}

}  // namespace
}  // namespace diorama
