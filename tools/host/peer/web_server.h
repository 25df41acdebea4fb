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
/// and pictures that the library downloads by itself, and what is uploaded to it below "uploads/".
/// Uploads are kept in files of their own folder, where a later server on the same folder serves
/// them again, or without one for as long as the server runs. A file is written beside the folder
/// and renamed in, and what a killed server left half written is removed at the next start. The
/// constructor throws if it cannot listen.
class WebServer {
public:
    explicit WebServer(const Path& folder, Path uploads = {});
    ~WebServer();

    /// The address of a file or folder, given relative to the served folder.
    std::string Url(std::string_view path) const;

    /// Keeps `bytes` under a number of their own that no earlier upload to the folder had, and
    /// returns their address.
    std::string Upload(std::string bytes, std::string_view extension);
    /// The same under "uploads/" + `path`, which replaces what was kept there. Throws
    /// std::runtime_error for a path that leaves the folder.
    std::string Store(const std::string& path, std::string bytes);
    /// What is kept at an address that `Upload` or `Store` gave, or an earlier server on the same
    /// folder; none for any other.
    std::optional<std::string> Uploaded(std::string_view url);

private:
    /// "uploads/" + `relative`, or none. Called with `mutex_` held.
    std::optional<std::string> FindUpload(const std::string& relative) const;
    /// Called with `mutex_` held.
    void Keep(const std::string& relative, std::string bytes);
    /// Where uploads are written before they are renamed into their folder.
    Path Partial() const { return Path(uploadsFolder_).concat(".partial"); }

    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::mutex mutex_;
    Path uploadsFolder_;  ///< Empty: uploads live in `uploads_`.
    std::map<std::string, std::string> uploads_;
    std::int64_t lastUpload_ = 0;
    std::int64_t partials_ = 0;
    std::thread thread_;
};

}  // namespace host
