#pragma once

#include "support/app/app_test.h"

namespace diorama {
class CObject;
class HomeMatchLoadView;
class HomeModuleEntry;
}  // namespace diorama

namespace test {

/// The whole app against the development host, with the home screen that it shows at hand.
class HomeAppTest : public AppTest {
protected:
    static base::Ref<diorama::HomeModuleEntry> Module();
    /// The home object of the current resume, destroyed or not; null before the first.
    static base::Ref<diorama::CObject> Home();
    static base::Ref<diorama::HomeMatchLoadView> Stage();

    /// Starts the app anew with the local clock at that time of 2024-05-01, UTC+8, and boots it.
    void BootAt(int hour, int minute, int second = 0);

    /// Opens the home screen as the app's first page, and runs frames until the host hears that
    /// its scene is active.
    void OpenHome(host::Json params = {{"FirstScreen", true}});

    /// Runs frames until the stage has loaded and taken host messages.
    [[nodiscard]] bool UntilLoaded();
    /// Boots at 15:00 with the match's interest page seen or not, opens the home screen and runs
    /// frames until the stage has loaded. With the page seen, the entry check's one diversion is
    /// passed, whatever the sample's tags and clothes.
    [[nodiscard]] bool OpenForMatch(bool interestsSeen = true);

    /// Sends the host's page message, to the home screen even under another page, and runs frames
    /// until the library answers it.
    host::Reply Message(const std::string& type, host::Json params = nullptr);

    /// Opens an empty page over the home screen and closes it again, each waited for.
    void CoverAndUncover();

    /// How many records of the bridge so far match the pattern.
    std::size_t Count(const host::Json& pattern) const;

    /// Gives the development host's server a command, as a scenario step would.
    void Script(const std::string& command, const host::Json& params);
};

}  // namespace test
