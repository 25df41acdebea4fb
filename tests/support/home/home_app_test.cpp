/*
 * Boots the app at a chosen time of day, opens the home scene and lets a test wait for it, send it
 * messages or run host commands. Module, Home and Stage form a chain in which a missing link gives
 * null, so they can be polled while the scene still loads.
 */
#include "support/home/home_app_test.h"

#include "base/date_time.h"
#include "entity/entity.h"
#include "features/home/components.h"
#include "features/home/home_module.h"
#include "features/home/match/match_ability.h"
#include "features/home/stage/load_view.h"
#include "kit/local_storage.h"
#include "services/modules/module_mgr.h"

namespace test {

using namespace diorama;

Ref<HomeModuleEntry> HomeAppTest::Module() {
    return ModuleMgr::Instance()->CurrentModule<HomeModuleEntry>();
}

Ref<CObject> HomeAppTest::Home() {
    const auto module = Module();
    return module ? module->ModuleObj() : nullptr;
}

Ref<HomeMatchLoadView> HomeAppTest::Stage() {
    const auto home = Home();
    return home ? home->GetView<HomeMatchLoadView>() : nullptr;
}

void HomeAppTest::BootAt(int hour, int minute, int second) {
    // The time is meant as local time at UTC+8, so 15:00 becomes 07:00 UTC. It is set before
    // Restart so that the app starts with this clock.
    options.clock.unixMilliseconds =
        DateTime{
            .year = 2024, .month = 5, .day = 1, .hour = hour, .minute = minute, .second = second}
            .ToUnixMilliseconds(8 * 3600);
    Restart();
    Boot();
}

void HomeAppTest::OpenHome(host::Json params) {
    Open(HomeModuleEntry::kSceneName, std::move(params));
}

bool HomeAppTest::UntilLoaded() {
    return RunUntil([] {
        const auto home = Home();
        // A missing home or component counts as not loaded yet, so the wait goes on.
        const auto loaded = home ? home->GetComp<HomeModuleLoadFinishComponent>() : nullptr;
        return loaded && loaded->Value();
    });
}

bool HomeAppTest::OpenForMatch(bool interestsSeen) {
    BootAt(15, 0);
    // Written after the restart and before the scene opens, so that the home finds it from its
    // start.
    diorama::SharePreference::SaveBoolean(diorama::HomeMatchAbility::HasInterestViewShownKey,
                                          interestsSeen);
    OpenHome();
    return UntilLoaded();
}

host::Reply HomeAppTest::Message(const std::string& type, host::Json params) {
    std::optional<host::Reply> reply;
    phone.pages.SendMessage(
        type, std::move(params), [&](const host::Reply& r) { reply = r; },
        HomeModuleEntry::kSceneName);
    // Without an answer the test is marked as failed and an empty reply is returned.
    EXPECT_TRUE(RunUntil([&] { return reply.has_value(); }));
    return reply.value_or(host::Reply{});
}

void HomeAppTest::CoverAndUncover() {
    // Another scene goes on top and is closed again. The wait ends when the journal shows the home
    // scene reported as active.
    Open("Empty");
    phone.pages.Close();
    ASSERT_TRUE(RunUntilRecord({{"call", "SceneUIMessageService/onSceneActived"},
                                {"options", {{"sceneName", HomeModuleEntry::kSceneName}}}}));
}

std::size_t HomeAppTest::Count(const host::Json& pattern) const {
    return phone.journal.Find(pattern).size();
}

void HomeAppTest::Script(const std::string& command, const host::Json& params) {
    const auto* action = phone.services.FindCommand(command);
    // Stops here for an unregistered command and prints its name, before the null pointer would be
    // called.
    ASSERT_TRUE(action) << command;
    (*action)(params);
}

}  // namespace test
