/*
 * Checks the two ways a zone is pictured: the cover that the room ability takes and uploads, and
 * the examine task behind the host's snapshot call. The cover waits in START until the zone's
 * elements are complete, then registers once and goes to END. Both paths are also cut short, by
 * closing the page or by a step that throws, to show that they still come to an end.
 */
#include "features/zone/snapshots/snapshot_abilities.h"
#include "entity/cso.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "support/zone/visit_test.h"
#include "support/zone/zone_app_test.h"

namespace diorama {
namespace {

using test::VisitTest;

constexpr char kSnapshotUpload[] = "api/proxy/userspace/zone/snapshot_upload";

TEST_F(VisitTest, TheCoverWaitsForTheRoomAndIsRegisteredOnce) {
    OpenZone("10001", 1);
    const auto zone = Zone();
    // An element still being made holds the cover back.
    const auto pending = CSO::CreateWithParent(zone, "Pending");
    const auto flag = pending->AddComp<CreateCompleteComponent>();
    const auto cover = zone->GetAbility<PersonalZoneSnapshotRoomAbility>();
    cover->SpaceSnapshot();
    RunFrames(10);
    // Still START after ten frames: the request is waiting and has not been dropped.
    EXPECT_EQ(cover->State(), SpaceSnapState::START);
    EXPECT_EQ(Count({{"call", kSnapshotUpload}}), 0u);

    flag->SetValue(true);
    ASSERT_TRUE(RunUntilRecord(
        {{"call", kSnapshotUpload}, {"params", {{"space_id", "10001"}, {"snapshot", "*"}}}}));
    EXPECT_EQ(cover->State(), SpaceSnapState::END);
    const host::Json body = phone.journal.Find({{"call", kSnapshotUpload}}).back()["params"];
    EXPECT_TRUE(body.contains("bg_color")) << body;
    // Further frames give a repeated upload the chance to show itself.
    RunFrames(10);
    EXPECT_EQ(Count({{"call", kSnapshotUpload}}), 1u);

    // Without a background the body has the room and the picture only.
    for (const auto& background :
         zone->GetCollection<SpaceCSOBackgroundComponent>()->ObjectList()) {
        background->Destroy();
    }
    cover->SpaceSnapshot();
    ASSERT_TRUE(RunUntilRecord({{"call", kSnapshotUpload}}));
    EXPECT_FALSE(
        phone.journal.Find({{"call", kSnapshotUpload}}).back()["params"].contains("bg_color"));
    phone.journal.TakeErrors();
}

TEST_F(VisitTest, ACoverOfAZoneThatGoesFirstIsNeverTaken) {
    OpenZone("10001", 1);
    // The reference outlives the page, so the zone can still be asked whether it is destroyed.
    const auto zone = Zone();
    CSO::CreateWithParent(zone, "Pending")->AddComp<CreateCompleteComponent>();
    const auto cover = zone->GetAbility<PersonalZoneSnapshotRoomAbility>();
    cover->SpaceSnapshot();
    RunFrames(3);
    phone.pages.Close();
    ASSERT_TRUE(RunUntil([&] { return zone->Destroyed(); }));
    RunFrames(10);
    // END says that the attempt is over, not that a cover exists; neither upload was called.
    EXPECT_EQ(cover->State(), SpaceSnapState::END);
    EXPECT_EQ(Count({{"call", kSnapshotUpload}}), 0u);
    EXPECT_EQ(Count({{"call", "ImageService/uploadImage"}}), 0u);
}

TEST_F(VisitTest, TheHostIsAnsweredWhateverTheExamineGives) {
    OpenZone("10002", 1);
    const auto examine = Zone()->GetAbility<PersonalZoneSnapshotExaineAbility>();

    // A step that throws still ends the task with its failure.
    bool failed = false;
    // The first callback is the step that throws, the second is told of the failure.
    examine->SnapshotExamineTask([](const std::vector<std::string>&) { throw Error("broken"); },
                                 [&] { failed = true; });
    EXPECT_TRUE(RunUntil([&] { return failed; }));
    TakeErrors();

    // With the zone gone while the uploads wait, the host gets no value.
    phone.Delay("ImageService/uploadImage", 1);
    std::optional<host::Reply> reply;
    phone.CallLibrary("SnapshotService/SpaceReportSnapShot", host::Json::object(),
                      [&](const host::Reply& r) { reply = r; });
    RunFrames(2);
    phone.pages.Close();
    ASSERT_TRUE(RunUntil([&] { return reply.has_value(); }));
    EXPECT_TRUE(reply->result.is_null()) << reply->result;
    phone.journal.TakeErrors();
}

TEST_F(VisitTest, WithoutAZoneTheSnapshotServiceAnswersEmpty) {
    // No zone is opened in this test. The call still succeeds, with null as its result.
    const host::Reply reply = CallLibrary("SnapshotService/SpaceReportSnapShot");
    EXPECT_TRUE(reply.Ok());
    EXPECT_TRUE(reply.result.is_null()) << reply.result;
}

}  // namespace
}  // namespace diorama
