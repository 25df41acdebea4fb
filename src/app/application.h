#pragma once

#include <string>
#include <vector>

#include "base/connection.h"
#include "bridge/native_signal.h"
#include "diorama.h"

namespace diorama {

/// One run of the library, from diorama_start to diorama_stop.
class Application {
public:
    /// Starts the engine, with no scene yet. Throws ArgumentError, or Error.
    explicit Application(const DioramaConfig& config);
    ~Application();

    /// Loads the built-in resource Scenes/<name>, whose behaviours set everything else going. An
    /// empty name stands for the scene that boots the app.
    void LoadFirstScene(std::string_view name);

    /// Keeps a bridge frame until the next RunFrame.
    void Deliver(std::string_view frame) { inbox_.emplace_back(frame); }

    void RunFrame(bool draw);

private:
    void ReadInbox();

    base::Connection logging_;
    std::vector<std::string> inbox_;
    Weak<NativeSignal> receiver_;
};

}  // namespace diorama
