#pragma once

#include "base/log.h"
#include "engine/scene/behaviour.h"

namespace diorama {

/// The first scene's frame pump: for the whole run it steps the bridge and the kit's queues. The
/// app's version, which it loads, is in RunningApp.
class AppBoot final : public engine::Behaviour {
public:
    /// Null before it has woken.
    static Ref<AppBoot> Instance();

    /// Posts a line to a developer's machine, if the host's preferences name one and ask for that.
    static void ReportDeveloper(std::string_view msg, std::string_view trace, LogKind type);

    bool FirstSceneReady = false;

    /// From the host's preferences.
    bool isReportIpActive = false;
    bool isDebugHotfix = false;
    std::string reportIp;

    Event<float> mUpdateEntry;  ///< Raised each frame, with its length in seconds.
    Event<> ScreenResolutionChange;

private:
    void Wake() override;
    void Start() override;
    void Update() override;
    void WatchScreenWidth();

    std::optional<int> curScreenWidth_;
};

}  // namespace diorama
