/*
 * Gives the debug console a page of options and opens the console from a scene component. The page
 * is a single shared object whose constructor registers the options, and the callbacks reach it
 * through Current() or static methods.
 */
#include "services/root/debug_options_page.h"

#include "base/global.h"
#include "base/log.h"
#include "engine/canvas/debug_console.h"
#include "engine/platform/clock.h"
#include "kit/app_entry.h"
#include "kit/local_storage.h"

namespace diorama {
namespace {

constexpr std::string_view kPage = "DebugOptionsPage";

}  // namespace

REGISTER_TYPE(DebugConsoleOpener);

DebugOptionsPage& DebugOptionsPage::Current() {
    return Global<DebugOptionsPage>::Get();
}

DebugOptionsPage::DebugOptionsPage() {
    std::vector<engine::DebugOption> options;
    // The callback fetches the page when it is called, so the console shows the present value and
    // not a copy from registration.
    options.push_back(
        {.category = "Args", .name = "Args1", .getText = [] { return Current().Args1; }});
    options.push_back(
        {.category = "Args", .name = "Args2", .getText = [] { return Current().Args2; }});
    options.push_back({.category = "Tools",
                       .name = "TimeScale",
                       .displayName = {"Time Scale"},
                       .getNumber = [] { return double(TimeScale()); },
                       .setNumber = [](double scale) { SetTimeScale(float(scale)); },
                       .range = {.Max = 1.5, .Min = 0.1},
                       .increment = {0.1}});
    options.push_back({.category = "UserInfo",
                       .name = "ClearCache",
                       .displayName = {"Clear Cache"},
                       .action = &DebugOptionsPage::ClearCache});
    engine::DebugConsole::Get().AddOptionContainer(std::string(kPage), std::move(options));
}

float DebugOptionsPage::TimeScale() {
    return engine::Time::Scale();
}

void DebugOptionsPage::SetTimeScale(float scale) {
    engine::Time::SetScale(scale);
    Current().OnPropertyChanged("TimeScale");
}

// This wipes the stored quality settings as well, so the next start chooses and applies a tier as
// on a first run.
void DebugOptionsPage::ClearCache() {
    LocalStorage::DeleteAll();
    Log::Info("清除缓存成功");
    AppEntry::Quit();
}

void DebugOptionsPage::OnPropertyChanged(std::string_view name) {
    PropertyChanged(*this, name);
}

void DebugConsoleOpener::Start() {
    // Called for its effect: the first use builds the page, which adds its options before the
    // console opens.
    DebugOptionsPage::Current();
    engine::DebugConsole::Get().Open();
}

}  // namespace diorama
