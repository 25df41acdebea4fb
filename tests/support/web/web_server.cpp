/*
 * Serves files from a folder over loopback on a thread of its own, and notes each GET for the test
 * to collect. The handlers run on the server's threads while the test calls in from its own, so
 * the request list and the pending cut are shared under the mutex.
 */
#include "support/web/web_server.h"

#include <httplib.h>

#include <utility>

namespace test {

WebServer::WebServer(base::Path folder) : server_(std::make_unique<httplib::Server>()) {
    server_->set_keep_alive_max_count(1);
    server_->Post(".*", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.get_header_value("file_name") + request.body, "text/plain");
    });
    server_->Get("/(.*)", [this, folder](const httplib::Request& request, auto& response) {
        const std::lock_guard lock(mutex_);
        const std::string range = request.get_header_value("Range");
        // Noted before the file is looked up, so a 404 is listed too: "/a.bin" with a range gives
        // "/a.bin bytes=5-".
        requests_.push_back(request.path + (range.empty() ? "" : " ") + range);

        const auto bytes = base::TryReadFile(folder / request.matches[1].str());
        if (!bytes) {
            response.status = 404;
            return;
        }
        // Taking the limit resets it, so one file is cut and the next is whole; a 404 has returned
        // by now and leaves it pending.
        const std::size_t limit = std::exchange(cutAfter_, SIZE_MAX);
        response.set_content_provider(
            bytes->size(), "application/octet-stream",
            [bytes, limit](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                // With a limit of 100 and 250 bytes due, 100 are written and the false result
                // drops the connection; with 80 due, all are sent.
                sink.write(bytes->data() + offset, std::min(length, limit));
                return length <= limit;
            });
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ < 0) throw base::Error("cannot listen on the loopback address");
    // The port is bound already, and waiting for the server to run means that an early request is
    // accepted and the destructor's stop has a running server to end.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::yield();
}

WebServer::~WebServer() {
    server_->stop();
    thread_.join();
}

std::string WebServer::Url(std::string_view path) const {
    return fmt::format("http://127.0.0.1:{}{}", port_, path);
}

void WebServer::CutNextAfter(std::size_t bytes) {
    const std::lock_guard lock(mutex_);
    cutAfter_ = bytes;
}

std::vector<std::string> WebServer::TakeRequests() {
    const std::lock_guard lock(mutex_);
    return std::exchange(requests_, {});
}

}  // namespace test
