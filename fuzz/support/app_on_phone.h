#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "egl/offscreen_context.h"
#include "engine/scene/frame.h"
#include "host/peer/phone.h"

namespace fuzz {

/// The whole app against the development host, for the targets whose input reaches a scene or a
/// service of the root. It boots once and lives as long as the process, since a boot takes longer
/// than thousands of inputs; each input then meets the app in whatever state the last left it,
/// which the target brings back to the scene it needs.
class AppOnPhone {
public:
    using Json = host::Json;

    /// Starts the engine, loads the first scene and runs until the cold start is over. Aborts if
    /// it does not end. With `draws`, frames are drawn on the software rasteriser, which the
    /// render services need; without, a frame is all but its drawing, which is many times faster.
    explicit AppOnPhone(bool draws = false);
    ~AppOnPhone();

    host::Phone phone;

    /// Has the host open a page over whatever is open; true once its scene is reported active.
    bool Open(const std::string& scene, Json params);
    /// Opens the page unless it is already the top one.
    bool Show(const std::string& scene, const Json& params);
    /// Closes every page.
    void CloseAll();

    void RunFrames(int count);
    /// Runs frames until `done`, and tells whether it came within `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600);

    /// Calls "Service/action" of the library and runs until it is answered. Aborts if it is not:
    /// every request of the host gets its reply.
    host::Reply Call(const std::string& name, Json params);
    /// Sends the host's message to the scene and runs until it is answered; aborts if it is not.
    host::Reply Message(const std::string& scene, const std::string& type, Json params);
    /// Runs the development host's command, as a scenario's "do" step does.
    void Do(const std::string& command, const Json& params);
    /// Relays the instant message and runs until the relay has answered it; aborts if it does not.
    host::Reply SendIm(Json envelope);
    /// Runs until the library has answered every call of the host; aborts if it does not.
    void Settle(int maxFrames = 900);

    /// Forgets the records so far, which would otherwise grow with every input.
    void Forget();

    /// The top page's name, or "".
    std::string Top() const;

private:
    void RunFrame();
    engine::HostValue CallHost(std::string_view method,
                               std::span<const engine::HostValue> arguments);

    std::optional<tools::OffscreenContext> context_;
    engine::StartOptions options_;
    std::size_t claimed_ = 0;
    bool draws_;
};

/// The input as JSON, or else as the text it is.
host::Json JsonOrText(std::string_view input);

/// Who sends a scene's instant message, and where, when the input is not a whole envelope.
struct ImDefaults {
    std::string_view objectName;
    std::string_view senderUserId;
    std::string_view targetId;
    int conversationType = 1;
};

/// The input as an instant message's envelope when it is one (an object with "objectName"); else
/// the message of `defaults` that carries `content`.
host::Json ImEnvelope(std::string_view input, const ImDefaults& defaults, host::Json content);

/// The input's first line and the rest.
std::pair<std::string, std::string> FirstLine(std::string_view input);

}  // namespace fuzz
