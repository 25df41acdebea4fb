/*
 * Drives the hive scene as a user and the host would, by opening it, sending page messages and
 * delivering touches, with frames run in between so that the app can react. Module, Zone, Room and
 * Camera look their objects up afresh at each call and give null while these are missing. The
 * position and camera state helpers use the results unchecked, so OpenHive must have succeeded
 * first.
 */
#include "support/hive/hive_app_test.h"

#include <optional>

#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "entity/entity.h"
#include "features/hive/camera/zone_camera.h"
#include "features/hive/components.h"
#include "features/hive/hive_module.h"
#include "features/hive/preview/preview_panel.h"
#include "features/hive/states/zone_states.h"
#include "kit/local_storage.h"
#include "services/modules/module_mgr.h"
#include "space/camera/space_camera_abilities.h"
#include "space/document/placement.h"
#include "space/document/space_contexts.h"

namespace test {

using namespace diorama;

HiveAppTest::HiveAppTest() {
    Restart();
    Boot();
}

void HiveAppTest::OpenHive(const std::string& groupId) {
    Open(HiveModuleEntry::kSceneName, {{"groupId", groupId}, {"applySource", 2}});
    // Either state ends the wait. A failed ASSERT only leaves this method, so the test itself runs
    // on unless it checks for the failure.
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
        // A room being destroyed may still be listed under its name, so it is passed over. Slot 3
        // is found as "HiveSpace3".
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
    // EXPECT, since ASSERT cannot be used in a method that returns a value. If no answer comes,
    // the test fails and the caller gets an empty reply.
    EXPECT_TRUE(RunUntil([&] { return reply.has_value(); }));
    return reply.value_or(host::Reply{});
}

void HiveAppTest::SkipNotices() {
    // False is the value that stands for a notice already read.
    LocalStorage::SetBool(kHostFirstHiveNotice, false);
    LocalStorage::SetBool(kMemberFirstHiveNotice, false);
}

Vector2 HiveAppTest::ScreenOf(const Vector3& world) {
    const auto camera = Zone()->GetAbility<HiveZoneCreateCameraAbility>()->Camera();
    return Vector2(camera->WorldToScreenPoint(world));
}

Vector2 HiveAppTest::FloorOf(int slot) {
    const Vector3 corner =
        Room(slot)->GetContext<SpaceTransformContext>()->SpaceTransform->Position();
    // 13 grid units along x and 3 along z from the room's position; y stays 0, at the height of
    // that position.
    return ScreenOf(corner + Vector3(13, 0, 3) * kGridUnit);
}

Vector2 HiveAppTest::ScreenOfCollider(const Ref<CObject>& entity) {
    const auto collider = entity->Transform()->GetComponentInChildren<engine::Collider>();
    return ScreenOf(collider->WorldBounds().center);
}

void HiveAppTest::Touch(engine::TouchPhase phase, const Vector2& at) {
    // Frames run after each phase, so that the app meets a press and its release one after the
    // other. It is always finger 0.
    engine::Input::Deliver(0, phase, at);
    RunFrames();
}

void HiveAppTest::Tap(const Vector2& at) {
    Touch(engine::TouchPhase::Began, at);
    Touch(engine::TouchPhase::Ended, at);
    // A click is told apart from a double click after a tenth of a second.
    RunSeconds(0.15);
}

void HiveAppTest::LongPress(const Vector2& from, const Vector2& to) {
    Touch(engine::TouchPhase::Began, from);
    for (int frame = 0; frame < 15; ++frame) Touch(engine::TouchPhase::Stationary, from);
    for (int step = 1; step <= 6; ++step) {
        // The float division matters: whole numbers would give 0 until the last step. From x = 0
        // to 60 the finger passes 10, 20 and so on, and reaches `to` before it lifts.
        Touch(engine::TouchPhase::Moved, from + (to - from) * (float(step) / 6));
    }
    Touch(engine::TouchPhase::Ended, to);
    // The release reaches the brush on the next poll.
    RunFrames(2);
}

bool HiveAppTest::UntilRest() {
    // Gives a flight that was just asked for the chance to start; otherwise the wait could end
    // before it begins.
    RunFrames();
    return RunUntil([] {
        const auto zone = Zone();
        return zone && !zone->GetComp<HiveZoneCameraStateDataComponent>()->IsMoving();
    });
}

int HiveAppTest::CameraState() {
    return static_cast<int>(Zone()->GetComp<HiveZoneCameraStateDataComponent>()->Value());
}

}  // namespace test
