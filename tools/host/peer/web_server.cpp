#include "host/peer/web_server.h"

#include <fmt/format.h>
#include <httplib.h>

#include <fstream>
#include <sstream>

namespace host {
namespace {

constexpr char kLoopback[] = "127.0.0.1";

}  // namespace

WebServer::WebServer(const Path& folder) : server_(std::make_unique<httplib::Server>()) {
    server_->set_mount_point("/", folder.string());
    // Stopping waits for idle connections to time out, so none is kept.
    server_->set_keep_alive_max_count(1);
    server_->Get("/(uploads/.+)", [this](const auto& request, httplib::Response& response) {
        const std::scoped_lock lock(mutex_);
        if (const auto found = uploads_.find(request.matches[1]); found != uploads_.end()) {
            response.set_content(found->second, "application/octet-stream");
        } else {
            response.status = 404;
        }
    });
    // A picture's address may carry the size it is wanted in after its path, as "&mid=1", which
    // the phone's image server reads and ignores here.
    server_->Get(R"(/(host/[^&?]+)&[^/]*)", [folder](const auto& request, auto& response) {
        const Path relative = Path(std::string(request.matches[1])).lexically_normal();
        std::ifstream file(folder / relative, std::ios::binary);
        if (relative.empty() || *relative.begin() == ".." || !file) {
            response.status = 404;
            return;
        }
        std::ostringstream bytes;
        bytes << file.rdbuf();
        response.set_content(
            bytes.str(), relative.extension() == ".png" ? "image/png" : "application/octet-stream");
    });
    port_ = server_->bind_to_any_port(kLoopback);
    if (port_ < 0) throw std::runtime_error("the web server cannot listen on the loopback address");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A server that is not running yet would ignore being stopped.
    while (!server_->is_running()) std::this_thread::yield();
}

WebServer::~WebServer() {
    server_->stop();
    thread_.join();
}

std::string WebServer::Url(std::string_view path) const {
    return fmt::format("http://{}:{}/{}", kLoopback, port_, path);
}

std::string WebServer::Upload(std::string bytes, std::string_view extension) {
    const std::scoped_lock lock(mutex_);
    const std::string path = fmt::format("uploads/{}{}", uploads_.size() + 1, extension);
    uploads_[path] = std::move(bytes);
    return Url(path);
}

std::string WebServer::Store(const std::string& path, std::string bytes) {
    const std::scoped_lock lock(mutex_);
    const std::string kept = "uploads/" + path;
    uploads_[kept] = std::move(bytes);
    return Url(kept);
}

std::optional<std::string> WebServer::Uploaded(std::string_view url) {
    const std::string root = Url("");
    if (!url.starts_with(root)) return std::nullopt;
    const std::scoped_lock lock(mutex_);
    const auto found = uploads_.find(std::string(url.substr(root.size())));
    if (found == uploads_.end()) return std::nullopt;
    return found->second;
}

}  // namespace host
