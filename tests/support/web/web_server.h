#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/files.h"

namespace httplib {
class Server;
}

namespace test {

/// A web server on a free loopback port. It serves a folder, with ranges, and answers a POST with
/// its "file_name" header and its body.
class WebServer {
public:
    explicit WebServer(base::Path folder);
    ~WebServer();

    /// "http://127.0.0.1:<port>", then `path`.
    std::string Url(std::string_view path = {}) const;

    /// Has the next file's connection break after this many bytes.
    void CutNextAfter(std::size_t bytes);

    /// The paths asked for since the last call, each followed by its range if it had one.
    std::vector<std::string> TakeRequests();

private:
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::mutex mutex_;
    std::size_t cutAfter_ = SIZE_MAX;
    std::vector<std::string> requests_;
    std::thread thread_;
};

}  // namespace test
