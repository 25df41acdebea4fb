/*
 * Runs an HTTP server on its own thread that collects batches of frames and stores uploaded files
 * in the web server. The request handlers append to two lists under mutex_, and TakeFrames and
 * TakeUploads empty them under the same lock. The constructor returns once the server is running;
 * the destructor stops it and then joins the thread.
 */
#include "host/peer/debug_server.h"

#include <fmt/format.h>
#include <httplib.h>

#include <algorithm>
#include <cctype>

namespace host {
namespace {

/// One component of a path: no separator, no "." or "..", nothing a shell or a URL would read.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 200) return false;
    return std::ranges::all_of(name, [](char c) {
        // isalnum is undefined for negative values, which a plain char can hold for bytes above
        // 127, hence the cast.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

// The outcome travels in the body's code, 0 for success and 1 for a refusal, and the HTTP status
// is left alone.
void Answer(httplib::Response& response, int code, const Json& result, const std::string& msg) {
    response.set_content(Dump(Json{{"code", code}, {"result", result}, {"msg", msg}, {"tips", ""}}),
                         "application/json");
}

}  // namespace

std::optional<std::string> DecodeBase64(std::string_view text) {
    while (!text.empty() && text.back() == '=') text.remove_suffix(1);
    // One character left over carries only 6 bits, too few for a byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3 + 2);
    std::uint32_t group = 0;
    int bits = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= 'A' && c <= 'Z') digit = c - 'A';
        if (c >= 'a' && c <= 'z') digit = c - 'a' + 26;
        if (c >= '0' && c <= '9') digit = c - '0' + 52;
        if (c == '+') digit = 62;
        if (c == '/') digit = 63;
        if (digit < 0) return std::nullopt;
        // Digits enter from the right and a byte leaves once 8 bits are waiting. For "TWE=" the
        // digits 19, 22 and 4 give 18 bits: "M" after the second digit, "a" after the third, and
        // the last 2 bits are dropped. Older bits shift out of the top of group unnoticed.
        group = (group << 6) | static_cast<std::uint32_t>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((group >> bits) & 0xFF);
        }
    }
    return bytes;
}

DebugServer::DebugServer(const std::string& address, WebServer& web)
    : server_(std::make_unique<httplib::Server>()) {
    // Stopping waits for idle connections to time out, so none is kept.
    server_->set_keep_alive_max_count(1);
    server_->Post("/UnityCall", [this](const httplib::Request& request, auto& response) {
        try {
            // The body arrives URL-encoded. Passing false keeps a plus sign as it is and does not
            // turn it into a space.
            const Json batch = Json::parse(httplib::detail::decode_url(request.body, false));
            if (!batch.is_array()) throw std::runtime_error("a batch is a list");
            const std::scoped_lock lock(mutex_);
            for (const Json& frame : batch) frames_.push_back(Text(frame));
            response.set_content("[]", "text/plain");
        } catch (const std::exception& error) {
            response.status = 400;
            response.set_content(fmt::format("not a batch of frames: {}", error.what()),
                                 "text/plain");
        }
    });
    server_->Post("/uploadFiles", [this, &web](const httplib::Request& request, auto& response) {
        const std::string name = request.get_header_value("file_name");
        const std::string folder = request.get_header_value("file_path");
        // The names come from outside and become a path of the web server.
        if (!IsPlainName(name) || !IsPlainName(folder)) {
            return Answer(response, 1, nullptr, "file_name and file_path must be plain names");
        }
        std::optional<std::string> bytes = DecodeBase64(request.body);
        if (!bytes) return Answer(response, 1, nullptr, "the body is no Base64 text");
        // The size is taken here because the bytes are moved away on the next line.
        Upload upload{.name = name, .folder = folder, .bytes = bytes->size()};
        upload.url = web.Store(folder + "/" + name, std::move(*bytes));
        // The reply copies the address before upload is moved into the list. It is sent only after
        // this handler returns, so a client that has its answer can count on the upload being
        // listed.
        Answer(response, 0, upload.url, "success");
        const std::scoped_lock lock(mutex_);
        uploads_.push_back(std::move(upload));
    });
    // Binding happens here and not on the thread, so a port already in use reaches the caller as
    // an exception.
    if (!server_->bind_to_port(address, kPort)) {
        throw std::runtime_error(fmt::format(
            "the debug server cannot listen on {}:{}; does another run use it?", address, kPort));
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A server that is not running yet would ignore being stopped.
    while (!server_->is_running()) std::this_thread::yield();
}

DebugServer::~DebugServer() {
    // Stopping makes listen_after_bind return; without it the join would wait for ever.
    server_->stop();
    thread_.join();
}

std::vector<std::string> DebugServer::TakeFrames() {
    const std::scoped_lock lock(mutex_);
    // Handing over and emptying happen under one lock, so a frame that arrives meanwhile is
    // neither lost nor returned twice.
    return std::exchange(frames_, {});
}

std::vector<DebugServer::Upload> DebugServer::TakeUploads() {
    const std::scoped_lock lock(mutex_);
    return std::exchange(uploads_, {});
}

}  // namespace host
