#pragma once

#include "support/app/app_test.h"

namespace diorama {
class CObject;
}

namespace test {

/// The whole app against the development host, with the personal zone that it shows at hand.
class ZoneAppTest : public AppTest {
protected:
    /// The zone of the open zone module, or null.
    static base::Ref<diorama::CObject> Zone();

    /// The zone's room that is not being destroyed, or null.
    static base::Ref<diorama::CObject> Room();

    /// Runs frames until the zone has left its loading and creating states.
    [[nodiscard]] bool UntilShown();

    /// Sends the host's page message and runs frames until the library answers it.
    host::Reply Message(const std::string& type, host::Json params);
};

}  // namespace test
