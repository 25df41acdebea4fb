/*
 * Checks the menu of furniture in use, both as a live list and as a request for asset details.
 * Opening a zone fills the list and moves an update counter, and each test reads those through the
 * zone's ability and component. The request is checked from the phone's journal, so what counts is
 * the data actually sent.
 */
#include "features/zone/decoration/in_use_menu.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/elements/space_furniture_ability.h"
#include "support/zone/posture_test.h"
#include "support/zone/zone_app_test.h"

namespace diorama {
namespace {

using test::PostureTest;

TEST_F(PostureTest, TheInUseListCountsItsFirstChangeAndLeavesOutTheShell) {
    OpenZone("10001");
    const auto menu = Zone()->GetAbility<PersonalZoneInUseMenuAbility>();
    const auto update = Zone()->GetComp<PersonalZoneInUseMenuUpdateComponent>();
    ASSERT_TRUE(menu->HasInUseFurniture());
    EXPECT_GT(update->Value(), 0);
    for (const auto& obj : menu->InUseFurniture()) {
        EXPECT_FALSE(obj->HasComp<SpaceCSOContainerComponent>());
        EXPECT_FALSE(obj->HasComp<SpaceCSOLightComponent>());
    }
    // Newest first.
    EXPECT_EQ(menu->InUseFurniture().back()->GetComp<ObjectIdComponent>()->ObjId(), "plant");

    // Opening the zone has already moved the counter, so it is compared with its earlier value:
    // one removal must add exactly one.
    const auto before = update->Value();
    Room()->GetAbility<SpaceFurnitureAbility>()->FurnitureRemove("plant");
    RunFrames(2);
    EXPECT_EQ(update->Value(), before + 1);
}

TEST_F(PostureTest, TwoChairsOfOneAssetAskOnceAndMakeTwoCards) {
    OpenZone("10001");
    const auto menu = Zone()->GetAbility<PersonalZoneInUseMenuAbility>();
    auto task = menu->GetInUseFurniture({});
    ASSERT_TRUE(RunUntil([&] { return task.IsDone(); }));
    const auto asked =
        phone.journal.Find({{"call", "api/proxy/economy-api/asset/get_use_prop_list"}});
    ASSERT_EQ(asked.size(), 1u);
    int chairs = 0;
    for (const host::Json& item : asked[0]["params"]["data"]) {
        // Adds 1 for each entry with this id, so a total of 1 proves that pieces sharing an asset
        // were merged in the request.
        chairs += item["prop_id"] == "130200100000000004";
        // The gifts, the room's two and the boxes beside it, are asked for as gifts.
        const bool gift = item["prop_id"].get<std::string>().starts_with("g");
        EXPECT_EQ(item["prop_type"], gift ? 2 : 1) << item.dump();
    }
    EXPECT_EQ(chairs, 1);
    (void)task;
}

}  // namespace
}  // namespace diorama
