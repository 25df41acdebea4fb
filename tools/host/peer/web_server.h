#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "host/peer/json.h"

namespace httplib {
class Server;
}

namespace host {

/// Serves a folder over HTTP, with ranges, on a free port of the loopback interface: the packages
/// and pictures that the library downloads by itself. The constructor throws if it cannot listen.
class WebServer {
public:
    explicit WebServer(const Path& folder);
    ~WebServer();

    /// The address of a file or folder, given relative to the served folder.
    std::string Url(std::string_view path) const;

    /// Keeps `bytes` for as long as the server runs, and returns their address.
    std::string Upload(std::string bytes, std::string_view extension);
    /// The same under "uploads/" + `path`, which replaces what was kept there.
    std::string Store(const std::string& path, std::string bytes);
    /// What is kept at an address that `Upload` or `Store` gave; none for any other.
    std::optional<std::string> Uploaded(std::string_view url);

private:
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, std::string> uploads_;
    std::thread thread_;
};

}  // namespace host
