/*
 * Boots the app once per test, opens a group's apartment and hands out its live objects. The
 * lookups build on each other: Room and Camera go through Zone, and Zone through Module, so each
 * gives null while the module or its zone is missing. Nothing is cached, so a test sees the
 * current objects on every call.
 */
#include "hive_support/hive_app_test.h"

#include <optional>

#include "entity/entity.h"
#include "features/hive/components.h"
#include "features/hive/hive_module.h"
#include "features/hive/states/zone_states.h"
#include "services/modules/module_mgr.h"
#include "space/camera/space_camera_abilities.h"

namespace test {

using namespace diorama;

HiveAppTest::HiveAppTest() {
    Restart();
    Boot();
}

void HiveAppTest::OpenHive(const std::string& groupId) {
    Open(HiveModuleEntry::kSceneName, {{"groupId", groupId}, {"applySource", 2}});
    // A failed ASSERT returns from this function only; the calling test runs on.
    ASSERT_TRUE(RunUntil([] {
        const auto zone = Zone();
        return zone &&
               (zone->IsInState<HiveZonePreviewState>() || zone->IsInState<HiveZoneSpecialState>());
    }));
}

Ref<HiveModuleEntry> HiveAppTest::Module() {
    return ModuleMgr::Instance()->CurrentModule<HiveModuleEntry>();
}

Ref<CObject> HiveAppTest::Zone() {
    const auto module = Module();
    return module ? module->GetMyZoneCSO() : nullptr;
}

Ref<CObject> HiveAppTest::Room(int slot) {
    const auto zone = Zone();
    if (!zone) return nullptr;
    for (const auto& child : zone->GetCollection<HiveZonePosIndexDataComponent>()->ObjectList()) {
        // A room being destroyed can still be listed under its name, so it is passed over.
        if (!child->Destroying() && child->Name() == "HiveSpace" + std::to_string(slot)) {
            return child;
        }
    }
    return nullptr;
}

Ref<CObject> HiveAppTest::Camera() {
    const auto zone = Zone();
    return zone ? FindZoneCamera(zone) : nullptr;
}

host::Reply HiveAppTest::Message(const std::string& type, host::Json params) {
    std::optional<host::Reply> reply;
    phone.pages.SendMessage(type, std::move(params), [&](const host::Reply& r) { reply = r; });
    EXPECT_TRUE(RunUntil([&] { return reply.has_value(); }));
    return reply.value_or(host::Reply{});
}

}  // namespace test
