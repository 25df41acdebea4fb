/*
 * Runs HTTP transfers through one curl multi handle on a background thread. Start hands a shared
 * State to NetworkThread, whose loop wraps it in an Exchange; that object sets up the curl handle,
 * gathers the reply in memory or in a file and, when destroyed, marks the State done. The caller
 * polls, waits or aborts through the same State. SendWebRequest adds a task on top, which stays in
 * a list until PumpWebRequests completes it.
 */
#include "engine/platform/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <fstream>
#include <mutex>
#include <thread>

#include "base/global.h"
#include "engine/platform/clock.h"

namespace engine {

/// Until `done` is set, the network thread alone touches what is not atomic.
struct WebTransfer::State {
    WebRequest request;
    WebResponse response;
    std::atomic<std::uint64_t> downloaded = 0;
    std::atomic<bool> aborted = false;
    std::atomic<bool> done = false;
};

namespace {

using SharedState = std::shared_ptr<WebTransfer::State>;

constexpr long kPartialContent = 206;
constexpr long kFirstErrorStatus = 400;

/// One transfer as the network thread sees it. The transfer is done when this is destroyed.
class Exchange {
public:
    Exchange(CURLM* multi, SharedState state) : multi_(multi), state_(std::move(state)) {
        const WebRequest& request = state_->request;
        Set(CURLOPT_URL, request.url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, 8L);
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        Set(CURLOPT_CONNECTTIMEOUT, long{request.timeout});
        // Less than 1 byte a second for `timeout` seconds counts as stalled. The total time has no
        // limit, so a slow but steady download is not cut off.
        Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        Set(CURLOPT_LOW_SPEED_TIME, long{request.timeout});
        Set(CURLOPT_ERRORBUFFER, curlError_.data());
        Set(CURLOPT_WRITEDATA, this);
        // Returning 0 for bytes that were given makes curl end the transfer with a write error,
        // which is how Receive stops it.
        Set(
            CURLOPT_WRITEFUNCTION, +[](char* data, std::size_t, std::size_t size, void* self) {
                return static_cast<Exchange*>(self)->Receive({data, size}) ? size : 0;
            });
        if (request.method != "GET") {
            // curl does not copy the body; the pointer stays good because the State holds the
            // request. This option also makes the request a POST, so another method, such as PUT,
            // has to replace the verb afterwards.
            Set(CURLOPT_POSTFIELDS, request.body.data());
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            if (request.method != "POST") Set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
        }

        // A header without a value removes curl's own, which could hold a larger body back to wait
        // for the server's go-ahead.
        AddHeader("Expect:");
        for (const auto& [name, value] : request.headers) AddHeader(name + ": " + value);
        std::error_code missing;
        // With 1000 bytes already in the file, this asks for "bytes=1000-" and starts the count at
        // 1000. A missing file sets the error code, and everything is requested.
        if (const auto size = file_size(request.saveTo, missing); request.resume && !missing) {
            state_->downloaded = size;
            AddHeader(fmt::format("Range: bytes={}-", size));
        }
        Set(CURLOPT_HTTPHEADER, headers_);
        curl_multi_add_handle(multi_, easy_);
    }

    Exchange(const Exchange&) = delete;

    // The order matters: the easy handle leaves the multi handle before it is cleaned up, and the
    // header list outlives the handle that points at it. `done` comes last, because another thread
    // may read the response from then on.
    ~Exchange() {
        curl_multi_remove_handle(multi_, easy_);
        curl_easy_cleanup(easy_);
        curl_slist_free_all(headers_);
        file_.close();
        if (!finished_) Fail("the request was aborted");
        state_->done = true;
        state_->done.notify_all();
    }

    bool Is(const CURL* easy) const { return easy == easy_; }
    bool Over() const { return finished_ || state_->aborted; }

    void Finish(CURLcode result) {
        finished_ = true;
        state_->response.status = static_cast<int>(Status());
        // The status is checked first, since curl by default reports CURLE_OK for a 404 as well.
        // If Receive has already failed, its reason stands and curl's resulting write error is not
        // recorded.
        if (Status() >= kFirstErrorStatus) {
            Fail(fmt::format("HTTP status {}", Status()));
        } else if (result != CURLE_OK) {
            Fail(curlError_[0] ? curlError_.data() : curl_easy_strerror(result));
        } else if (!state_->request.saveTo.empty()) {
            Save({});  // An empty reply makes a file too.
        }
    }

private:
    template <class Value>
    void Set(CURLoption option, Value value) {
        curl_easy_setopt(easy_, option, value);
    }

    void AddHeader(std::string line) {
        // A line break in a value would start a header of the sender's choosing.
        std::erase_if(line, [](char each) { return each == '\r' || each == '\n'; });
        headers_ = curl_slist_append(headers_, line.c_str());
    }

    long Status() const {
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        return status;
    }

    /// The first reason stands.
    bool Fail(std::string_view reason) {
        if (state_->response.Ok()) state_->response.error = reason;
        return false;
    }

    // At the first bytes, a status other than 206 means that the whole file is coming, so the
    // count restarts from 0. The limit includes what a resumed file already had: with 1000 bytes
    // there and a maxBytes of 1500, 500 more may come. The body of an error reply is kept in
    // memory, so it does not end up in `saveTo`.
    bool Receive(std::string_view bytes) {
        if (!std::exchange(receiving_, true) && Status() != kPartialContent) state_->downloaded = 0;
        if ((state_->downloaded += bytes.size()) > state_->request.maxBytes) {
            return Fail(fmt::format("the reply is longer than {} bytes", state_->request.maxBytes));
        }
        if (!state_->request.saveTo.empty() && Status() < kFirstErrorStatus) return Save(bytes);
        state_->response.body += bytes;
        return true;
    }

    // The file is opened at the first write, when the status is known: 206 appends to it, any
    // other status replaces it. Flushing each piece shows a write failure at once.
    bool Save(std::string_view bytes) {
        const Path& path = state_->request.saveTo;
        if (!file_.is_open()) {
            std::error_code ignored;
            create_directories(path.parent_path(), ignored);
            file_.open(path, Status() == kPartialContent ? std::ios::app : std::ios::trunc);
        }
        return file_.write(bytes.data(), std::ssize(bytes)).flush() ||
               Fail("cannot write " + path.string());
    }

    CURLM* multi_;
    SharedState state_;
    CURL* easy_ = curl_easy_init();
    curl_slist* headers_ = nullptr;
    std::array<char, CURL_ERROR_SIZE> curlError_{};
    std::ofstream file_;
    bool receiving_ = false;
    bool finished_ = false;
};

/// Runs every transfer, so that none waits for a frame. It starts with the first request.
class NetworkThread {
public:
    NetworkThread() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, 8L);
        thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
    }

    ~NetworkThread() {
        thread_.request_stop();
        Wake();
        thread_.join();
        curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }

    void Add(SharedState state) {
        const std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(state));
        Wake();
    }

    // curl allows this call from other threads while the handle is in use. A wake sent before the
    // poll begins makes that poll return at once, so it is not lost.
    void Wake() { curl_multi_wakeup(multi_); }

private:
    void Run(const std::stop_token& stop) {
        std::vector<std::unique_ptr<Exchange>> exchanges;
        while (true) {
            // Read before the queue is taken, so that requests added before the stop still become
            // exchanges in the last round. Destroying those marks them done, without which a
            // caller in Wait would block for good.
            const bool stopping = stop.stop_requested();
            for (SharedState& state : TakeIncoming()) {
                exchanges.push_back(std::make_unique<Exchange>(multi_, std::move(state)));
            }
            if (stopping) return;

            int count = 0;
            curl_multi_perform(multi_, &count);
            while (const CURLMsg* message = curl_multi_info_read(multi_, &count)) {
                for (const auto& exchange : exchanges) {
                    if (exchange->Is(message->easy_handle)) exchange->Finish(message->data.result);
                }
            }
            // This waits until the messages are read, because removing a handle invalidates the
            // message that curl returned.
            std::erase_if(exchanges, [](const auto& exchange) { return exchange->Over(); });
            curl_multi_poll(multi_, nullptr, 0, /*timeout_ms=*/1000, nullptr);
        }
    }

    std::vector<SharedState> TakeIncoming() {
        const std::lock_guard lock(mutex_);
        return std::exchange(incoming_, {});
    }

    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    std::vector<SharedState> incoming_;
    std::jthread thread_;
};

struct AwaitedTransfer {
    Ref<WebTransfer> transfer;
    TaskSource<WebResponse> source;
};

using AwaitedTransfers = Global<std::vector<AwaitedTransfer>>;

}  // namespace

Ref<WebTransfer> WebTransfer::Start(WebRequest request) {
    const auto state = std::make_shared<State>();
    state->request = std::move(request);
    Global<NetworkThread>::Get().Add(state);
    return New<WebTransfer>(state);
}

bool WebTransfer::IsDone() const {
    return state_->done;
}

std::uint64_t WebTransfer::DownloadedBytes() const {
    return state_->downloaded;
}

const WebResponse& WebTransfer::Wait() const {
    state_->done.wait(false);
    return state_->response;
}

void WebTransfer::Abort() {
    state_->aborted = true;
    if (auto* thread = Global<NetworkThread>::Peek()) thread->Wake();
}

Task<WebResponse> SendWebRequest(WebRequest request) {
    const AwaitedTransfer awaited{WebTransfer::Start(std::move(request))};
    AwaitedTransfers::Get().push_back(awaited);
    return awaited.source.GetTask();
}

// In simulated time every listed transfer is due and Wait blocks for its reply, so the frame in
// which a task completes does not depend on the network's speed. Finished entries leave the list
// before any result is set, so code that runs in response can add new requests.
void PumpWebRequests() {
    auto* all = AwaitedTransfers::Peek();
    if (!all) return;
    std::vector<AwaitedTransfer> finished;
    std::erase_if(*all, [&](const AwaitedTransfer& each) {
        const bool due = Time::IsSimulated() || each.transfer->IsDone();
        if (due) finished.push_back(each);
        return due;
    });
    for (const auto& [transfer, source] : finished) source.SetResult(transfer->Wait());
}

std::string EscapeUrl(std::string_view text) {
    // Given a length of 0, curl would measure the text with strlen, but a string_view need not end
    // in a null.
    if (text.empty()) return {};
    const std::unique_ptr<char, void (*)(void*)> escaped(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free);
    return escaped.get();
}

}  // namespace engine
