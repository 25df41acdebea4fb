#pragma once

#include <map>
#include <memory>
#include <mutex>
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

private:
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, std::string> uploads_;
    std::thread thread_;
};

}  // namespace host
