#pragma once

#include <string>

#include "features/zone/components.h"
#include "support/zone/zone_app_test.h"

namespace test {

/// The host's path of a zone record.
inline constexpr char kGetSpace[] = "api/proxy/userspace/zone/get_space";

/// The app against the development host, where 10001 is signed in, 10002 is a friend with a room
/// and 10007 a stranger without one.
class ZoneTest : public ZoneAppTest {
protected:
    ZoneTest() { Boot(); }

    void OpenZone(const std::string& userId, int cameraFovType = 0) {
        Open("SpaceScene", {{"userId", userId}, {"cameraFovType", cameraFovType}});
    }

    static diorama::SpaceState StateCode() {
        return Zone()->GetComp<diorama::PersonalZoneStateDataComponent>()->SpaceState;
    }
};

}  // namespace test
