/*
 * Checks that preferences survive a restart with their types, and that a save which fails midway
 * leaves the earlier file readable.
 */
#include "engine/platform/preferences.h"

#include <sys/resource.h>

#include <csignal>

#include "support/engine_test.h"

namespace engine {
namespace {

using PreferencesTest = test::EngineTest;

TEST_F(PreferencesTest, ValuesKeepTheirTypeAcrossARestart) {
    Preferences::Get().SetInt("count", 2);
    Preferences::Get().SetFloat("scale", 1);
    Preferences::Get().SetString("name", "小屋");
    Restart();

    const Preferences& stored = Preferences::Get();
    EXPECT_EQ(stored.GetInt("count"), 2);
    EXPECT_EQ(stored.GetFloat("scale"), 1);
    EXPECT_EQ(stored.GetString("name"), "小屋");
    // The float 1 has a whole value, yet must not come back as an int, so the default is returned.
    EXPECT_EQ(stored.GetInt("scale", -1), -1);
}

TEST_F(PreferencesTest, AWriteThatIsCutOffLosesNoEarlierValue) {
    const Path file = TempFolder() / "preferences.json";
    Preferences preferences(file);
    preferences.SetInt("count", 2);
    preferences.Save();

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit drops; the untouched hard limit lets it be raised again.
    const rlimit tiny{100, usual.rlim_max};
    // By default this signal ends the process. Ignored, it lets the write fail with an error
    // instead.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    preferences.SetString("long", std::string(1000, 'x'));
    preferences.Save();
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_EQ(TakeErrors().size(), 1);
    EXPECT_EQ(Preferences(file).GetInt("count"), 2);
    preferences.Save();
    EXPECT_TRUE(Preferences(file).HasKey("long"));
}

}  // namespace
}  // namespace engine
