#include "host/peer/web_server.h"

#include <fmt/format.h>
#include <httplib.h>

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

}  // namespace host
