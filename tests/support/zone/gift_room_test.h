#pragma once

#include <string>

#include "entity/entity.h"
#include "features/zone/gifts/gift_ability.h"
#include "features/zone/gifts/gift_view.h"
#include "space/elements/gift_components.h"
#include "space/elements/zone_gift_components.h"
#include "support/zone/zone_app_test.h"

namespace test {

/// The app against the development host, where 10001 has eight unopened gifts from 10002 and
/// 10003, g1 to g8 oldest first, and keeps a wrapped cake (g21) and an opened rocking chair (g22)
/// in the room; the friend 10002 has two, g9 and g10.
class GiftRoomTest : public ZoneAppTest {
protected:
    GiftRoomTest() { Boot(); }

    /// Opens the zone full screen and runs until its gifts are laid out and their boxes loaded.
    void OpenZone(const std::string& userId) {
        Open("SpaceScene", {{"userId", userId}, {"cameraFovType", 1}});
        ASSERT_TRUE(UntilShown());
        ASSERT_TRUE(RunUntilRecord({{"params", {{"event", "exposePage"}}}}));
        RunFrames(2);
    }

    static base::Ref<diorama::PersonalZoneGiftAbility> Gifts() {
        return Zone()->GetAbility<diorama::PersonalZoneGiftAbility>();
    }
    static base::Ref<diorama::PersonalZoneGiftView> View() {
        return Zone()->GetView<diorama::PersonalZoneGiftView>();
    }
    static base::Ref<diorama::PersonalZoneDIYGiftDataComponent> Slots() {
        return Zone()->GetComp<diorama::PersonalZoneDIYGiftDataComponent>();
    }
    static base::Ref<diorama::CObject> GiftObject(const std::string& giftId) {
        return Zone()->GetChildByKey<diorama::GiftIdComponent>(giftId);
    }
    static base::Ref<diorama::CObject> Box(int slot) { return Slots()->GiftBoxList.at(slot).box; }
    /// The gift id in the slot, or "" for an empty one.
    static std::string GiftIn(int slot) {
        return Box(slot) ? Box(slot)->GetComp<diorama::GiftIdComponent>()->GiftID() : "";
    }
    static base::Ref<diorama::PersonalZoneFurnitureGiftStatusDataComponent> Status(
        const std::string& giftId) {
        return GiftObject(giftId)->GetComp<diorama::PersonalZoneFurnitureGiftStatusDataComponent>();
    }

    std::size_t Count(const host::Json& pattern) const {
        return phone.journal.Find(pattern).size();
    }
};

}  // namespace test
