#pragma once

#include <string>

#include "app_support/app_test.h"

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
};

}  // namespace test
