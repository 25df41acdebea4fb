/*
 * Sends batches of room ops through the phone's chat and counts, in the call journal, how often
 * the list of unviewed gifts is requested from its start. The count is never reset, so each
 * expectation includes the requests before it.
 */
#include "features/zone/zone_module.h"
#include "kit/compress_utility.h"
#include "space/elements/zone_gift_components.h"
#include "support/zone/relay_envelope.h"
#include "support/zone/zone_app_test.h"
#include "support/zone/zone_test.h"

namespace diorama {
namespace {

using ::test::StatusMessage;

using ::test::ZoneTest;

TEST_F(ZoneTest, AChangedGiftInTheZoneChannelReloadsTheGiftsUnlessSomeWait) {
    constexpr char kUnviewList[] = "api/proxy/assets/gift/get_unview_diy_list";
    const auto reloads = [&] {
        return phone.journal.Find({{"call", kUnviewList}, {"params", {{"last_id", 0}}}}).size();
    };
    OpenZone("10001");
    ASSERT_TRUE(UntilShown());
    ASSERT_TRUE(RunUntilRecord({{"params", {{"event", "exposePage"}}}}));
    const host::Json batch = {
        {"space_id", "10001"},
        {"opt_list", {{{"opt_type", 18}}, {{"opt_type", "2"}}, {{"opt_type", "18"}}}}};
    // The oldest of the eight gifts waits for a box: it is fetched again once one is free.
    phone.SendIm(StatusMessage(batch));
    EXPECT_TRUE(RunUntilRecord({{"reply", "UnityIM/AllType"}}));
    EXPECT_EQ(reloads(), 1u);

    // With no unread gift left waiting, the same batch now has its effect.
    Zone()->GetComp<PersonalZoneDIYGiftDataComponent>()->UnreadGift.clear();
    phone.SendIm(StatusMessage(batch));
    EXPECT_TRUE(RunUntilRecord({{"reply", "UnityIM/AllType"}}));
    // Two more than before: the batch holds op 18 twice, as a number and as a string, and each
    // reloads the gifts. The "2" adds none.
    EXPECT_EQ(reloads(), 3u);
    phone.SendIm(StatusMessage(batch, "QX:OtherMessage"));
    EXPECT_TRUE(RunUntilRecord({{"reply", "UnityIM/AllType"}}));
    EXPECT_EQ(reloads(), 3u);
}

}  // namespace
}  // namespace diorama
