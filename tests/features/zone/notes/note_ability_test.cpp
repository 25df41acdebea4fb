/*
 * Plays the host's part through phone, sending events and replies, and reads back the room's
 * objects, the queue and the journal of calls. A visitor's note hangs first and gets its content
 * id once the host answers; in the own room the unread notes of the feed are hung. Notes that find
 * no place wait in the ability's queue, and a closing note page draws on that queue before another
 * page is asked for. The work spans frames, so a test opens a zone, waits for a condition or a
 * journal record, and then checks.
 */
#include "features/zone/notes/note_ability.h"

#include "bridge/native_manager.h"
#include "features/zone/states/edit_state.h"
#include "services/users/content_info.h"
#include "space/document/placement_components.h"
#include "space/elements/furniture_move_tween_options.h"
#include "space/elements/gift_components.h"
#include "space/elements/prop_conf_component.h"
#include "support/zone/visit_test.h"

namespace diorama {
namespace {

constexpr char kAdd[] = "api/proxy/content-feed/content/add";
constexpr char kList[] = "api/proxy/content-feed/feed/query_list";
constexpr char kSetRead[] = "api/proxy/content-feed/content/set_read";

/// On the development host 10001's room has four unread notes, 7014 and 7023 to 7025.
class NoteAbilityTest : public test::VisitTest {
protected:
    static Ref<PersonalZoneSpaceNoteAbility> Notes() {
        return Room()->GetAbility<PersonalZoneSpaceNoteAbility>();
    }
    // Collects the notes that still hang. One being destroyed may stay in the collection for a
    // while, so it is left out, and a note counts as gone from the moment its removal begins.
    static std::vector<Ref<CObject>> NoteObjects() {
        std::vector<Ref<CObject>> notes;
        for (const auto& obj : Room()->GetCollection<PropConfComponent>()->ObjectList()) {
            if (!obj->Destroying() && obj->GetComp<PropConfComponent>()->IsNote()) {
                notes.push_back(obj);
            }
        }
        return notes;
    }
    // Finds a note by its content id alone, so a visitor's note cannot be found this way until the
    // host has answered. The result is null when no note has the id, and the tests use that as the
    // sign of removal.
    static Ref<CObject> NoteOf(const std::string& contentId) {
        return Zone()->GetChildByKey<ContentIdComponent>(contentId);
    }
    // Copies the ids in queue order, so that a test can keep the list and compare it with a later
    // one.
    static std::vector<std::string> QueuedIds() {
        std::vector<std::string> ids;
        for (const auto& note : Notes()->UnreadNotes()) ids.push_back(note->content_id);
        return ids;
    }
    /// A feed page of `count` notes, "p<first>" on, and whether more follow.
    static host::Json FeedPage(int first, int count, bool more) {
        // FeedPage(0, 3, false) gives p0, p1 and p2, with last_id p2 and has_more 0. A count of 0
        // gives no records, yet still a last_id, p-1.
        host::Json records = host::Json::array();
        for (int index = first; index < first + count; ++index) {
            records.push_back({{"content_id", "p" + std::to_string(index)},
                               {"feed_type", 3},
                               {"bg_color", "#FFE3B3"}});
        }
        return {{"last_id", "p" + std::to_string(first + count - 1)},
                {"has_more", more ? 1 : 0},
                {"records", records}};
    }
    // The event always names 10002 as the room's owner, so a test that writes a note this way has
    // to open that zone.
    void WriteNote(const std::string& text, const std::string& color) {
        phone.SendEvent("kAddSpaceNoteNotification",
                        {{"noteContent", text}, {"bgColor", color}, {"userId", "10002"}});
    }
};

TEST_F(NoteAbilityTest, AVisitorsNoteHangsAtOnceAndDropsInOncePosted) {
    OpenZone("10002", 1);
    RunFrames(5);
    // The room may hold notes of its own, so the tests compare with this count and not with zero.
    const std::size_t before = NoteObjects().size();
    // Holding the answer back leaves a stretch in which the note hangs without a content id.
    // Without it the reply could come before the checks below.
    phone.Delay(kAdd, 0.5, 1);
    WriteNote("早安🌞", "#FFD6E0");
    ASSERT_TRUE(RunUntil([&] { return NoteObjects().size() == before + 1; }));
    Ref<CObject> note;
    for (const auto& obj : NoteObjects()) {
        // The content id comes with the host's answer, so the note that lacks one is the note just
        // written.
        if (!obj->HasComp<ContentIdComponent>()) note = obj;
    }
    ASSERT_TRUE(note);
    // The text colour is read as hex pairs: FF is 255, D6 is 214 and E0 is 224. The text gives no
    // alpha, so the note is opaque.
    EXPECT_EQ(ToJson(note->GetComp<ColorParamComponent>()->Value()),
              (host::Json{{"r", 255}, {"g", 214}, {"b", 224}, {"a", 255}}));
    // The note belongs to the visitor who wrote it, 10001, and not to the room's owner, 10002.
    EXPECT_EQ(note->GetComp<OwnerUidComponent>()->Value(), "10001");
    EXPECT_TRUE(note->GetComp<SpacePlacementComponent>()->IsEventColider());

    ASSERT_TRUE(RunUntilRecord({{"reply", kAdd}}));
    const auto posts = phone.journal.Find({{"call", kAdd}});
    // The note shows before it is posted, and that must not lead to a second request.
    ASSERT_EQ(posts.size(), 1u);
    const auto& body = posts[0]["params"];
    EXPECT_EQ(body["text"], "早安🌞");
    EXPECT_EQ(body["content_type"], 1);
    EXPECT_EQ(body["publish_scene"], 2);
    EXPECT_EQ(body["bg_color"], "#FFD6E0");
    EXPECT_EQ(body["space_id"], "10002");
    EXPECT_EQ(body["content_id"], "") << "a whole record, defaults written";

    EXPECT_TRUE(RunUntilRecord({{"event", "kSpaceNoteEditCloseUnity2NaNotification"},
                                {"params", {{"body", {{"userId", "10002"}}}}}}));
    const auto added = phone.journal.Find({{"reply", kAdd}});
    // The id is taken from the reply in the journal, since the steps that follow must carry
    // whatever id the host gave.
    const std::string id = added.at(0)["result"]["content_id"];
    EXPECT_TRUE(RunUntilRecord(
        {{"params",
          {{"event", "clickWidget"},
           {"params", {{"card", "postNoteSend_card"}, {"remark", 4}, {"content_id", id}}}}}}));
    EXPECT_TRUE(RunUntilRecord(
        {{"call", "UnityImService/unitySendMessage"},
         {"params",
          {{"messageType", "QX:NoteMessage"},
           {"messageContent",
            {{"noteId", id}, {"noteContent", "早安🌞"}, {"receiverId", "10002"}}}}}}));
    // The answer gives its id to the object that already hangs; no second note is made in its
    // place. The drop-in tween is therefore looked for on the same object.
    EXPECT_EQ(NoteOf(id), note);
    EXPECT_EQ(note->GetComp<FurnitureMoveTweenOptions>()->TweenType(),
              FurnitureMoveTweenType::Note);
    EXPECT_TRUE(note->GetComp<FurnitureMoveTweenOptions>()->WithTween());
    EXPECT_EQ(Zone()->GetComp<PersonalZoneBehaviorRecordDataComponent>()->Value(),
              PersonalZoneBehaviorRecord::Note);
}

TEST_F(NoteAbilityTest, ARefusedNoteToastsAndIsTakenDown) {
    OpenZone("10002", 1);
    RunFrames(5);
    const std::size_t before = NoteObjects().size();
    WriteNote("敏感的话", "#CDB8EC");
    ASSERT_TRUE(RunUntilRecord({{"toast", "可能含有敏感内容，请重新输入"}}));
    RunFrames(3);
    // The note had been hung before the refusal came, so an unchanged count means that it was
    // taken down again.
    EXPECT_EQ(NoteObjects().size(), before);
    // The owner gets the message only for a note that was posted, so a refusal must send none.
    EXPECT_EQ(Count({{"call", "UnityImService/unitySendMessage"}}), 0u);
}

TEST_F(NoteAbilityTest, ANoteIsBoundInCharactersNotBytes) {
    OpenZone("10002", 1);
    RunFrames(5);
    std::string longest;
    // The emoji takes four bytes in UTF-8, so the longest text has 200 characters in 800 bytes. A
    // limit counted in bytes would refuse it.
    for (std::size_t i = 0; i < PersonalZoneSpaceNoteAbility::kMaxNoteCharacters; ++i)
        longest += "😀";
    // The first text is one character over, 201 in all. The second has 1,048,576 characters, far
    // past the limit, and must get the same plain answer.
    for (const std::string& tooLong : {longest + "!", std::string(1 << 20, 'a')}) {
        // Declared inside the loop, so that the answer to the first text cannot pass for an answer
        // to the second.
        std::optional<host::Reply> reply;
        phone.SendEvent("kAddSpaceNoteNotification",
                        {{"noteContent", tooLong}, {"bgColor", "#FFD6E0"}, {"userId", "10002"}},
                        [&](const host::Reply& answer) { reply = answer; });
        RunFrames(3);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->code, host::Reply::kUnreadable);
        EXPECT_THAT(reply->msg, testing::HasSubstr("more than the 200 characters"));
        // Exactly one error is expected in each round, so those of the round before must have been
        // taken out.
        EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr(
                                      "more than the 200 characters that a note may have")));
    }
    // And so is a note whose text is no text.
    std::optional<host::Reply> refused;
    phone.SendEvent("kAddSpaceNoteNotification", {{"noteContent", 5}, {"bgColor", "#FFD6E0"}},
                    [&](const host::Reply& answer) { refused = answer; });
    RunFrames(3);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->msg, "noteContent: expected a text, found 5");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("noteContent: expected")));
    // Three texts were refused up to here, and none of them may have reached the host.
    EXPECT_EQ(Count({{"call", kAdd}}), 0u);
    WriteNote(longest, "#FFD6E0");
    ASSERT_TRUE(RunUntilRecord({{"reply", kAdd}}));
    // The text at the limit goes out whole, with nothing cut off its end.
    EXPECT_EQ(phone.journal.Find({{"call", kAdd}}).at(0)["params"]["text"], longest);
}

// A host whose editor let a stray byte through: its frame reaches the library as it is, and the
// note is posted with the byte read as U+FFFD, never dropped.
TEST_F(NoteAbilityTest, ANoteOfBytesThatAreNoUtf8IsPostedMended) {
    OpenZone("10002", 1);
    RunFrames(5);
    // The frame is written out by hand because the bad byte has to arrive raw. Its body is JSON
    // within a JSON string, hence the escaped quotes. The byte stands in an ordinary literal
    // between raw ones, since a raw literal would keep the escape as four characters. FF occurs
    // nowhere in valid UTF-8.
    NativeManager::NativeCallEngine(
        R"({"ver":"2.0","type":"invokeService","seq":"9001","count":1,"index":0,"body":)"
        R"("{\"name\":\"unityxevent\",\"params\":{\"action\":\"postEvent\",\"params\":)"
        R"({\"name\":\"kAddSpaceNoteNotification\",\"body\":{\"noteContent\":\"早)"
        "\xFF"
        R"(安\",)"
        R"(\"bgColor\":\"#FFD6E0\",\"userId\":\"10002\"}},\"options\":{}}}"})");
    ASSERT_TRUE(RunUntilRecord({{"reply", kAdd}}));
    // One bad byte becomes one U+FFFD, and the characters on both sides stay intact.
    EXPECT_EQ(phone.journal.Find({{"call", kAdd}}).at(0)["params"]["text"], "早\uFFFD安");
    // The log entry names the frame by its seq, 9001, so that the mended frame can be traced.
    EXPECT_THAT(Logged(), testing::Contains(testing::Field(
                              &base::LogEntry::text, testing::HasSubstr("\"9001\" as U+FFFD"))));
}

TEST_F(NoteAbilityTest, ANoteTakenDownBeforeTheAnswerStillTellsTheOwner) {
    OpenZone("10002", 1);
    RunFrames(5);
    // The note has to be taken down while its request is still under way, so the answer is held
    // back.
    phone.Delay(kAdd, 0.5, 1);
    WriteNote("晚安", "#B4E3CC");
    ASSERT_TRUE(RunUntil([] { return !NoteObjects().empty(); }));
    for (const auto& note : NoteObjects()) {
        // Notes with an id were posted earlier and are left alone; the one without is the note
        // whose answer is pending.
        if (note->HasComp<ContentIdComponent>()) continue;
        note->GetComp<SpacePlacementComponent>()->OnEvent(note, Room());  // Something lands on it.
    }
    RunFrames(2);
    // Holds for an empty room too: what matters is that no note without an id is left.
    EXPECT_TRUE(std::ranges::all_of(
        NoteObjects(), [](const Ref<CObject>& n) { return n->HasComp<ContentIdComponent>(); }));
    // The answer comes after the object has gone, so whatever handles it must not depend on the
    // note still being there.
    EXPECT_TRUE(RunUntilRecord({{"call", "UnityImService/unitySendMessage"}}));
}

TEST_F(NoteAbilityTest, TheOwnRoomHangsItsUnreadNotesAndMarksOneReadWhenOpened) {
    OpenZone("10001", 1);
    ASSERT_TRUE(RunUntilRecord({{"reply", kList}}));
    RunFrames(5);
    const auto pages = phone.journal.Find({{"call", kList}});
    ASSERT_EQ(pages.size(), 1u);
    // The whole object is compared, so an additional field fails the test as well as a wrong one.
    // An empty last_id asks for the first page.
    EXPECT_EQ(pages[0]["params"], (host::Json{{"target_userid", "10001"},
                                              {"last_id", ""},
                                              {"page_size", 45},
                                              {"unread", 1},
                                              {"feed_type", 3}}));
    for (const char* id : {"7014", "7023", "7024", "7025"}) EXPECT_TRUE(NoteOf(id)) << id;
    EXPECT_EQ(ToJson(NoteOf("7024")->GetComp<ColorParamComponent>()->Value())["r"], 0xCD);

    Page()->TryToOpenNoteDetailPage("7023");
    // Opening a note's page does two things: the host is told that the note was read, and the note
    // then leaves the wall.
    ASSERT_TRUE(RunUntilRecord({{"call", kSetRead}, {"params", {{"content_id_list", {"7023"}}}}}));
    RunFrames(2);
    EXPECT_FALSE(NoteOf("7023"));

    // A deleted note goes by its content id.
    phone.SendEvent("kContentDeleteNotification",
                    {{"content_id", "7024"}, {"space_id", "10001"}, {"publish_scene", 2}});
    ASSERT_TRUE(RunUntil([] { return !NoteOf("7024"); }));
    // So does one that something is placed over.
    const auto note = NoteOf("7025");
    note->GetComp<SpacePlacementComponent>()->OnEvent(note, Room());
    RunFrames(2);
    EXPECT_FALSE(NoteOf("7025"));
}

TEST_F(NoteAbilityTest, PagesGoOnWhileMoreFollowTenAtMost) {
    // Empty pages that promise more never fill the room, so nothing but the limit on pages can end
    // the loop.
    phone.Override(kList, {.result = FeedPage(0, 0, true)});
    OpenZone("10001", 1);
    ASSERT_TRUE(RunUntil([&] { return Count({{"reply", kList}}) >= 10; }));
    // Gives an eleventh request time to show itself before the calls are counted.
    RunFrames(30);
    EXPECT_EQ(Count({{"call", kList}}), 10u);
}

TEST_F(NoteAbilityTest, AFullRoomQueuesTheRestOfThePageInOrderAndAsksNoMore) {
    // More notes than the room has places for.
    constexpr int kNotes = 400;
    // The page says that more follow, so a single request later on shows that the full room
    // stopped the fetching.
    phone.Override(kList, {.result = FeedPage(0, kNotes, true)});
    OpenZone("10001", 1);
    ASSERT_TRUE(RunUntilRecord({{"reply", kList}}));
    RunFrames(30);
    const std::size_t requests = Count({{"call", kList}});
    const std::vector<std::string> queued = QueuedIds();
    int placed = 0;
    // Counts the notes that hang. Together with the queue they must make up the page, so that no
    // note is lost or kept twice.
    for (int index = 0; index < kNotes; ++index) {
        placed += NoteOf("p" + std::to_string(index)) ? 1 : 0;
    }
    ASSERT_FALSE(queued.empty());
    EXPECT_EQ(requests, 1u);
    ASSERT_EQ(placed + queued.size(), static_cast<std::size_t>(kNotes));
    for (std::size_t index = 0; index < queued.size(); ++index) {
        // The notes that hang must be the first ones of the page. Had 100 found a place, the queue
        // would have to start at p100 and go on without a gap.
        EXPECT_EQ(queued[index], "p" + std::to_string(placed + index));
    }

    // A note's page closing hangs one note at most, the first that waits, where one went.
    Notes()->RemoveNote("p0");
    RunFrames(2);
    phone.SendEvent("kSpaceNoteDetailsCloseNotification");
    ASSERT_TRUE(RunUntil([&] { return QueuedIds().size() == queued.size() - 1; }));
    // A second note hung by the same event would show within these frames and shorten the queue
    // further.
    RunFrames(5);
    EXPECT_TRUE(NoteOf(queued.front()));
    EXPECT_EQ(QueuedIds().size(), queued.size() - 1);
    // While notes still wait in the queue, closing a page must not ask the host for more.
    EXPECT_EQ(Count({{"call", kList}}), requests);
}

TEST_F(NoteAbilityTest, AClosedPageWithNothingQueuedFetchesTheNextPage) {
    OpenZone("10001", 1);
    ASSERT_TRUE(RunUntilRecord({{"reply", kList}}));
    RunFrames(5);
    ASSERT_TRUE(QueuedIds().empty());
    // The host says more follow: the next page is fetched, and its first new note hung.
    phone.Override(kList, {.result = FeedPage(0, 3, false)}, 1);
    // Set by hand because closing the page fetches only when more notes are said to follow.
    Room()->GetComp<PersonalZoneSpaceNoteDataComponent>()->HasMore = true;
    phone.SendEvent("kSpaceNoteDetailsCloseNotification");
    ASSERT_TRUE(RunUntil([] { return NoteOf("p0") != nullptr; }));
    // One closing hangs one note, even from a fresh page: p0 goes up, and p1 and p2 wait.
    EXPECT_EQ(QueuedIds(), (std::vector<std::string>{"p1", "p2"}));
}

TEST_F(NoteAbilityTest, DecoratingTakesTheNotesDownAndAReloadStartsOver) {
    OpenZone("10001", 1);
    ASSERT_TRUE(RunUntilRecord({{"reply", kList}}));
    RunFrames(5);
    ASSERT_TRUE(NoteOf("7014"));
    // The flag is a request; the zone changes state in a later frame, hence the wait.
    Zone()->GetComp<PersonalZoneStateFlagDataComponent>()->enterEditState = true;
    ASSERT_TRUE(RunUntil([] { return Zone()->IsInState<PersonalZoneEditState>(); }));
    EXPECT_TRUE(NoteObjects().empty());

    Notes()->LoadNotes(true);
    ASSERT_TRUE(RunUntil([] { return NoteOf("7014") != nullptr; }));
    const auto pages = phone.journal.Find({{"call", kList}});
    // Starting over drops the place reached in the feed, so the last request asks from the
    // beginning again.
    EXPECT_EQ(pages.back()["params"]["last_id"], "");
    // The same page again hangs no note twice.
    Notes()->LoadNotes(false);
    RunFrames(20);
    // The four are 7014 and 7023 to 7025. A note that already hangs is known by its content id and
    // passed over.
    EXPECT_EQ(NoteObjects().size(), 4u);
}

}  // namespace
}  // namespace diorama
