#pragma once

#include <any>
#include <memory>
#include <optional>
#include <typeindex>

#include "host/peer/debug_server.h"
#include "host/peer/journal.h"
#include "host/peer/kept_files.h"
#include "host/peer/link.h"
#include "host/peer/native_objects.h"
#include "host/peer/page_stack.h"
#include "host/peer/pipe.h"
#include "host/peer/service_table.h"
#include "host/peer/toasts.h"
#include "host/peer/web_server.h"

namespace host {

struct PhoneOptions {
    Path pack;                   ///< The sample pack: its folder host/ has the sample data.
    std::uint64_t seed = 1;      ///< Of the links' faults.
    std::int64_t wallClock = 0;  ///< At the start, in milliseconds since 1970.
    /// Where the server keeps what users change, such as their rooms and the pictures uploaded to
    /// it (in its folder "uploads"), between runs; none keeps nothing.
    Path serverData;
};

/// The development host without its screen: the host app and the server behind it, as the library
/// meets them. Whoever owns it passes on the library's static calls and calls `Update` between
/// frames. It depends neither on the library nor on a window, so tests can hold one too.
class Phone {
public:
    explicit Phone(PhoneOptions options);
    Phone(const Phone&) = delete;
    Phone& operator=(const Phone&) = delete;

    ServiceTable services;
    PageStack pages{*this};
    Journal journal;
    Link fromLibrary;
    Link toLibrary;

    /// The host's key-value store, which the library reaches by static calls.
    Json storage = Json::object();
    /// What the library holds of the host's objects through its native-call interface.
    NativeObjects nativeObjects;
    /// The toasts, notices and self-answered dialogs that the screen shows now.
    Toasts toasts;

    // Driving it

    /// A static call of the library. Throws std::exception for one that a host does not have.
    Json CallStatic(std::string_view method, const Json& arguments);

    /// Lets time pass, answers what has arrived, and returns the frames to give to the library.
    std::vector<std::string> Update(double seconds);

    /// The library has stopped. Open calls, timers and pages go; all that is stored stays.
    void Disconnect();

    // Calling the library

    /// `name` is "Service/action". Without `onReply`, a reply that is no success is an error.
    void CallLibrary(const std::string& name, Json params = nullptr, ReplyHandler onReply = {},
                     Json options = Json::object());
    void SendEvent(const std::string& name, Json body = nullptr, ReplyHandler onReply = {});

    /// Relays an instant message. What the envelope lacks of "messageId" and "sentStatus" is filled
    /// in, and a "content" that is no text is written as one.
    void SendIm(Json envelope, ReplyHandler onReply = {});

    /// How many of these calls are still unanswered.
    std::size_t OpenCalls() const { return pipe_->OpenRequests(); }

    // Changing answers. `name` is a Call's; `times` is negative for all calls from now on.

    /// Answers with `reply` instead of asking the table.
    void Override(const std::string& name, Reply reply, int times = -1);
    void Delay(const std::string& name, double seconds, int times = -1);
    void Restore(const std::string& name);

    // For topics

    /// What an earlier run kept of it (see `Keep`), or else the pack's host/<name>.json, read on
    /// first use. Changes last as long as the phone, so this is also the server's database. Throws
    /// std::runtime_error if it cannot be read.
    Json& Sample(const std::string& name);

    /// Writes the sample as it is now where the next run's `Sample` reads it first, if the phone
    /// keeps server data. The file is replaced whole. Addresses of the phone's web server are kept
    /// apart from its port, which the next run's server has anew.
    void Keep(const std::string& name) { Keep({name}); }
    /// The same for several samples that one answer changed, as one: the next run reads them all
    /// as they are now, or all as they were before, however this run ends.
    void Keep(std::initializer_list<std::string> names);

    /// The phone's one `T`, made on first use: for what topics share or keep between calls.
    template <class T>
    T& State() {
        std::any& slot = states_[typeid(T)];
        return slot.has_value() ? std::any_cast<T&>(slot) : slot.emplace<T>();
    }

    /// Serves the pack folder: packages are below Url("server"), pictures below Url("host"). It
    /// starts on first use.
    WebServer& Web();

    /// Starts the desktop debug transport's server on that loopback address, in place of one that
    /// runs. What a library posts to it is taken as if it had come by the static call, and each
    /// picture of its debug upload is recorded. Throws std::runtime_error if it cannot listen.
    void ServeDebugTransport(const std::string& address);

    const Path& Pack() const { return options_.pack; }

    /// Seconds since the phone was made, and milliseconds since 1970.
    double Time() const { return time_; }
    std::int64_t WallClock() const;
    void SetWallClock(std::int64_t now) { options_.wallClock += now - WallClock(); }

    void After(double seconds, std::function<void()> action);

    /// Records what a phone would draw, as {kind: text}: a "toast", a "dialog", a "page". A toast,
    /// a notice and a dialog also show for a while among `toasts`.
    void Show(const std::string& kind, const std::string& text, const Json& params = nullptr);

    /// Records an error, which fails a scenario or a test that does not expect it.
    void Fail(const std::string& problem);

    /// Runs a handler. If it throws, `respond` gets the Refusal, or else the failure is an error.
    void Attempt(const std::string& name, const ReplyHandler& respond,
                 const std::function<void()>& handler);

private:
    template <class T>
    struct Rule {
        T value;
        int times;
    };

    void OnRequest(const std::string& seq, const Json& request);
    void TakeDebugTransport();
    void Dispatch(const Call& call, const ReplyHandler& respond);

    PhoneOptions options_;
    KeptFiles kept_;
    std::optional<Pipe> pipe_;
    int connection_ = 0;
    double time_ = 0;
    std::int64_t messages_ = 0;
    std::multimap<double, std::function<void()>> timers_;
    std::map<std::string, Rule<Reply>> overrides_;
    std::map<std::string, Rule<double>> delays_;
    std::map<std::string, Json> samples_;
    std::map<std::type_index, std::any> states_;
    std::unique_ptr<WebServer> web_;
    std::unique_ptr<DebugServer> debug_;  ///< After `web_`, which it stores in.
};

}  // namespace host
