#include "features/zone/hooks.h"
#include "features/zone/zone_module.h"
#include "kit/compress_utility.h"
#include "zone_support/relay_envelope.h"
#include "zone_support/zone_app_test.h"
#include "zone_support/zone_test.h"

namespace diorama {
namespace {

using ::test::StatusMessage;

using ::test::ZoneTest;

TEST_F(ZoneTest, AChangedGiftInTheZoneChannelReloadsTheGifts) {
    int reloads = 0;
    ZoneHooks::Get().ReloadGifts.Function = [&](const Ref<CObject>&) { ++reloads; };
    OpenZone("10001");
    ASSERT_TRUE(UntilShown());
    const host::Json batch = {
        {"space_id", "10001"},
        {"opt_list", {{{"opt_type", 18}}, {{"opt_type", "2"}}, {{"opt_type", "18"}}}}};
    phone.SendIm(StatusMessage(batch));
    EXPECT_TRUE(RunUntilRecord({{"reply", "UnityIM/AllType"}}));
    EXPECT_EQ(reloads, 2);
    phone.SendIm(StatusMessage(batch, "QX:OtherMessage"));
    EXPECT_TRUE(RunUntilRecord({{"reply", "UnityIM/AllType"}}));
    EXPECT_EQ(reloads, 2);
    ZoneHooks::Get().ReloadGifts.Function = nullptr;
}

}  // namespace
}  // namespace diorama
