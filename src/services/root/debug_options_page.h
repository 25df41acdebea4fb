#pragma once

#include "base/event.h"
#include "engine/scene/behaviour.h"

namespace diorama {

/// The developers' page of the debug console: two free texts, the speed of time, and clearing
/// the device's storage. It registers with the console when it is first made.
class DebugOptionsPage {
public:
    static DebugOptionsPage& Current();

    /// Free texts of the category "Args"; nothing reads them.
    std::string Args1;
    std::string Args2;

    /// The engine's time scale: tools, 0.1 to 1.5 by 0.1.
    static float TimeScale();
    static void SetTimeScale(float scale);

    /// Deletes every preference key, logs so and asks the host to end the app.
    static void ClearCache();

    void OnPropertyChanged(std::string_view name);

    Event<DebugOptionsPage&, std::string_view> PropertyChanged;

    DebugOptionsPage();
};

/// For a test scene: opens the debug console with the developers' page when it starts.
class DebugConsoleOpener final : public engine::Behaviour {
private:
    void Start() override;
};

}  // namespace diorama
