#pragma once

#include "services/root/my_app.h"
#include "support/phone/phone_test.h"

namespace test {

/// The whole app against the development host, with nothing drawn.
///
///     Boot();
///     Open("SpaceScene", {{"userId", "10001"}});
class AppTest : public PhoneTest {
protected:
    AppTest() { pumpsBridge = false; }

    /// Loads the first scene, and runs no frame.
    void Launch();

    /// Launches, and runs frames until the host has heard that the cold start is over.
    void Boot();

    /// Has the host open a page, and runs frames until its scene is reported active.
    void Open(const std::string& sceneName, host::Json params = host::Json::object());
};

}  // namespace test
