/*
 * Works the debug page through the on-screen console and checks the effects on engine time, local
 * storage and the running app.
 */
#include "services/root/debug_options_page.h"

#include "engine/canvas/debug_console.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform.h"
#include "kit/local_storage.h"
#include "support/host/host_test.h"

namespace diorama {
namespace {

using DebugOptionsPageTest = test::HostTest;

TEST_F(DebugOptionsPageTest, TheConsoleStepsTimeAndClearsTheStorage) {
    std::vector<std::string> changed;
    DebugOptionsPage::Current().PropertyChanged +=
        [&](DebugOptionsPage&, std::string_view name) { changed.emplace_back(name); };
    engine::DebugConsole& console = engine::DebugConsole::Get();
    console.Step("TimeScale", -1);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.9f);
    // A step is 0.1, so twenty steps up from 0.9 would reach 2.9; the scale stops at its upper
    // limit of 1.5.
    for (int step = 0; step < 20; ++step) console.Step("TimeScale", +1);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 1.5f);
    EXPECT_EQ(changed.front(), "TimeScale");

    LocalStorage::SetString("somebody", "x");
    console.Invoke("ClearCache");
    // Clearing removes keys the page knows nothing of and then asks the app to quit.
    EXPECT_FALSE(LocalStorage::Contains("somebody"));
    EXPECT_TRUE(engine::Platform::Get().quitRequested);
}

}  // namespace
}  // namespace diorama
