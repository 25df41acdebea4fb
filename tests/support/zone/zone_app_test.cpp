/*
 * Finds the current zone and room afresh on each call instead of caching them, so tests follow the
 * app when it replaces either, and runs frames until a zone shows or a message is answered.
 */
#include "support/zone/zone_app_test.h"

#include "entity/entity.h"
#include "features/zone/loading/load_zone_data_state.h"
#include "features/zone/states/create_space_state.h"
#include "features/zone/zone_module.h"
#include "services/modules/module_mgr.h"
#include "space/document/element_components.h"

namespace test {

using namespace diorama;

Ref<CObject> ZoneAppTest::Zone() {
    const auto module = ModuleMgr::Instance()->CurrentModule<PersonalZoneModuleEntry>();
    return module ? module->GetMyZoneCSO() : nullptr;
}

Ref<CObject> ZoneAppTest::Room() {
    const auto zone = Zone();
    if (!zone) return nullptr;
    // The collection can still list a destroyed room, so the first live one is taken.
    for (const auto& room : zone->GetCollection<SpaceIdDataComponent>()->ObjectList()) {
        if (!room->Destroyed()) return room;
    }
    return nullptr;
}

bool ZoneAppTest::UntilShown() {
    return RunUntil([] {
        const auto zone = Zone();
        // A zone that has no state yet would pass both negative checks, so it is ruled out first.
        return zone && zone->GetCurState() && !zone->IsInState<PersonalZoneLoadZoneDataState>() &&
               !zone->IsInState<PersonalZoneCreateSpaceState>();
    });
}

host::Reply ZoneAppTest::Message(const std::string& type, host::Json params) {
    // Empty until the callback runs, so even a blank reply counts as an answer; a timeout fails
    // the test and yields a default reply.
    std::optional<host::Reply> reply;
    phone.pages.SendMessage(type, std::move(params), [&](const host::Reply& r) { reply = r; });
    EXPECT_TRUE(RunUntil([&] { return reply.has_value(); }));
    return reply.value_or(host::Reply{});
}

}  // namespace test
