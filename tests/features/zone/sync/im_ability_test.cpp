
#include "features/zone/hooks.h"
#include "features/zone/zone_module.h"
#include "kit/compress_utility.h"
#include "zone_support/zone_app_test.h"
#include "zone_support/zone_test.h"

namespace diorama {
namespace {

using ::test::ZoneTest;

/// A status message of the zone's channel that carries `batch`.
host::Json StatusMessage(const host::Json& batch,
                         const char* objectName = "QX:ServerToUnityStatusIMMessage") {
    const host::Json inner = {{"msgName", "UserSpaceOnTheFly"},
                              {"gzip_data", CompressUtility::GZipCompressStr(batch.dump())}};
    return {{"objectName", objectName},
            {"senderUserId", "10002"},
            {"content", host::Json{{"content", inner.dump()}}.dump()}};
}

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
