#pragma once

#include <string>

#include "base/math.h"
#include "engine/input/input.h"
#include "support/app/app_test.h"

namespace diorama {
class CObject;
class HiveModuleEntry;
}  // namespace diorama

namespace test {

/// The whole app against the development host, with the group apartment that it shows at hand.
class HiveAppTest : public AppTest {
protected:
    HiveAppTest();

    /// Opens the group's apartment and runs until its zone shows the rooms or gives up.
    void OpenHive(const std::string& groupId);

    static base::Ref<diorama::HiveModuleEntry> Module();
    /// The zone of the open hive module, or null.
    static base::Ref<diorama::CObject> Zone();
    /// The zone's room "HiveSpace<slot>", or null.
    static base::Ref<diorama::CObject> Room(int slot);
    /// The zone's camera entity, "HiveZoneCamera".
    static base::Ref<diorama::CObject> Camera();

    /// Sends the host's page message and runs frames until the library answers it.
    host::Reply Message(const std::string& type, host::Json params);

    /// Marks the first-visit notices as read, so that none covers the apartment.
    static void SkipNotices();
    /// Where a world point shows through the hive camera, in pixels.
    static base::Vector2 ScreenOf(const base::Vector3& world);
    /// A bare spot of the room's floor, near its right wall.
    static base::Vector2 FloorOf(int slot);
    /// The middle of the entity's first collider.
    static base::Vector2 ScreenOfCollider(const base::Ref<diorama::CObject>& entity);

    void Touch(engine::TouchPhase phase, const base::Vector2& at);
    void Tap(const base::Vector2& at);
    /// Holds long enough for a brush, moves in steps to `to` and lets go.
    void LongPress(const base::Vector2& from, const base::Vector2& to);
    /// Runs until no camera flight runs.
    [[nodiscard]] bool UntilRest();
    /// The zone's camera state, as its number.
    static int CameraState();
};

}  // namespace test
