#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/peer/web_server.h"

namespace httplib {
class Server;
}

namespace host {

/// What a developer runs beside a desktop build whose debug controller is switched on: the debug
/// transport's server, on port 8801 of one loopback address. Such a build posts its bridge frames
/// here in batches, in place of the static call, and the pictures of its debug upload; the frames
/// for it still go by the usual way, so each batch is answered with an empty list. The pictures
/// are kept on the phone's web server under "uploads/" + their folder and name.
///
/// Requests are served on a thread of the server's own; the phone takes what they brought
/// between two frames of the library.
class DebugServer {
public:
    static constexpr int kPort = 8801;

    /// A picture that the debug upload has stored.
    struct Upload {
        std::string name;    ///< "file_name"
        std::string folder;  ///< "file_path"
        std::size_t bytes = 0;
        std::string url;  ///< Where the web server serves it.
    };

    /// `web` must outlive the server. Throws std::runtime_error if it cannot listen.
    DebugServer(const std::string& address, WebServer& web);
    ~DebugServer();
    DebugServer(const DebugServer&) = delete;
    DebugServer& operator=(const DebugServer&) = delete;

    /// The frames posted since the last call, in the order they were written.
    std::vector<std::string> TakeFrames();
    /// The pictures stored since the last call.
    std::vector<Upload> TakeUploads();

private:
    std::unique_ptr<httplib::Server> server_;
    std::mutex mutex_;
    std::vector<std::string> frames_;
    std::vector<Upload> uploads_;
    std::thread thread_;
};

/// The bytes of Base64 text, padded or not; none if it holds anything else.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace host
