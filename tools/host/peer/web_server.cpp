#include "host/peer/web_server.h"

#include <fmt/format.h>
#include <httplib.h>

#include <charconv>
#include <fstream>
#include <sstream>

namespace host {
namespace {

constexpr char kLoopback[] = "127.0.0.1";
constexpr std::string_view kUploads = "uploads/";

/// `relative` as a path below its folder, or none if it would leave it.
std::optional<Path> Below(const std::string& relative) {
    const Path path = Path(relative).lexically_normal();
    if (path.empty() || path.is_absolute() || *path.begin() == ".." || !path.has_filename()) {
        return std::nullopt;
    }
    return path;
}

/// The largest number that names a file of the folder, or 0.
std::int64_t LastNumbered(const Path& folder) {
    std::int64_t last = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string stem = entry.path().stem().string();
        std::int64_t number = 0;
        const auto [end, problem] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
        if (problem == std::errc() && end == stem.data() + stem.size()) {
            last = std::max(last, number);
        }
    }
    return last;
}

}  // namespace

WebServer::WebServer(const Path& folder, Path uploads)
    : server_(std::make_unique<httplib::Server>()), uploadsFolder_(std::move(uploads)) {
    if (!uploadsFolder_.empty()) {
        // What a killed run was writing never became an upload.
        std::filesystem::remove_all(Partial());
        std::filesystem::create_directories(uploadsFolder_);
        lastUpload_ = LastNumbered(uploadsFolder_);
    }
    server_->set_mount_point("/", folder.string());
    // Stopping waits for idle connections to time out, so none is kept.
    server_->set_keep_alive_max_count(1);
    server_->Get("/uploads/(.+)", [this](const auto& request, httplib::Response& response) {
        const std::scoped_lock lock(mutex_);
        if (auto found = FindUpload(request.matches[1])) {
            response.set_content(std::move(*found), "application/octet-stream");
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
    const std::string relative = fmt::format("{}{}", ++lastUpload_, extension);
    Keep(relative, std::move(bytes));
    return Url(std::string(kUploads) + relative);
}

std::string WebServer::Store(const std::string& path, std::string bytes) {
    if (!Below(path)) throw std::runtime_error("an upload may not leave its folder: " + path);
    const std::scoped_lock lock(mutex_);
    Keep(path, std::move(bytes));
    return Url(std::string(kUploads) + path);
}

std::optional<std::string> WebServer::Uploaded(std::string_view url) {
    const std::string root = Url(kUploads);
    if (!url.starts_with(root)) return std::nullopt;
    const std::scoped_lock lock(mutex_);
    return FindUpload(std::string(url.substr(root.size())));
}

void WebServer::Keep(const std::string& relative, std::string bytes) {
    if (uploadsFolder_.empty()) {
        uploads_[relative] = std::move(bytes);
        return;
    }
    const Path file = uploadsFolder_ / *Below(relative);
    std::filesystem::create_directories(file.parent_path());
    // Written beside the folder, so that no upload is served half written nor shares its name.
    std::filesystem::create_directories(Partial());
    const Path fresh = Partial() / std::to_string(++partials_);
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out << bytes;
        out.close();
        if (!out) throw std::runtime_error("cannot write " + fresh.string());
    }
    std::filesystem::rename(fresh, file);
}

std::optional<std::string> WebServer::FindUpload(const std::string& relative) const {
    if (uploadsFolder_.empty()) {
        const auto found = uploads_.find(relative);
        if (found == uploads_.end()) return std::nullopt;
        return found->second;
    }
    const auto below = Below(relative);
    if (!below) return std::nullopt;
    std::error_code error;
    const Path file = uploadsFolder_ / *below;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    return ReadFile(file);
}

}  // namespace host
