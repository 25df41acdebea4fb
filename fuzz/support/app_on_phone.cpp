/*
 * Runs the engine against a simulated phone, one fixed step at a time. RunFrame carries the host's
 * frames into the library, while the engine's static calls come back through CallHost. Open, Call,
 * Message and SendIm share one pattern: start something on the phone, then spin RunUntil until a
 * callback or a journal record shows it done. Fail aborts the process, which libFuzzer reports as
 * a crash.
 */
#include "support/app_on_phone.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "base/log.h"
#include "bridge/native_manager.h"
#include "engine/scene/assets.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "support/phone_call/host_calls.h"

namespace fuzz {
namespace {

// The phone and the engine's clock advance by this same step, so 600 frames are 20 simulated
// seconds and 1800 are 60.
constexpr double kFrameSeconds = 1.0 / 30;

[[noreturn]] void Fail(const std::string& problem) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    std::abort();
}

/// A folder of its own for the device's storage.
std::filesystem::path DeviceFolder() {
    // mkdtemp overwrites the six X's in place, hence a mutable string.
    std::string pattern = std::filesystem::temp_directory_path() / "diorama-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) Fail("cannot make a folder for the device");
    return pattern;
}

}  // namespace

AppOnPhone::AppOnPhone(bool draws)
    : phone({.pack = PACK_FOLDER, .wallClock = 1'714'536'000'000}), draws_(draws) {
    if (draws_) context_.emplace(64, 64);
    const std::filesystem::path device = DeviceFolder();
    options_.platform.folders = {phone.Pack() / "builtin/Resources", phone.Pack() / "builtin",
                                 device / "persistent", device / "cache"};
    // The lambda keeps this, so the object must stay where it is until engine::Stop.
    options_.platform.hostCall = [this](auto, auto method, auto arguments) {
        return CallHost(method, arguments);
    };
    options_.clock = {kFrameSeconds, 1'714'536'000'000, [](std::int64_t) { return 8 * 3600; }};
    engine::Start(options_);
    engine::Scene::Load("AppBootScene",
                        engine::BuiltInResources().Load<engine::Node>("Scenes/AppBootScene"));
    if (!RunUntil([&] {
            return phone.journal.Claim(
                {{"reply", "AppColdLaunchService/unityApplicationInitFinish"}}, claimed_);
        })) {
        Fail("the cold start did not end");
    }
}

AppOnPhone::~AppOnPhone() {
    // Members are destroyed only after this body, so the engine stops while phone and context_
    // still exist.
    engine::Stop();
    phone.Disconnect();
}

bool AppOnPhone::Open(const std::string& scene, Json params) {
    phone.pages.OpenScene(scene, std::move(params));
    return RunUntil([&] {
        return phone.journal.Claim(
            {{"call", "SceneUIMessageService/onSceneActived"}, {"options", {{"sceneName", scene}}}},
            claimed_);
    });
}

bool AppOnPhone::Show(const std::string& scene, const Json& params) {
    // Lets moving pages come to rest before Top is read. The result is ignored: after 600 frames
    // it goes on with whatever is there.
    RunUntil([&] { return phone.pages.Idle(); });
    if (Top() == scene) return true;
    CloseAll();
    return Open(scene, params);
}

void AppOnPhone::CloseAll() {
    while (!phone.pages.Pages().empty()) {
        phone.pages.Close();
        if (!RunUntil([&] { return phone.pages.Idle(); })) Fail("a page does not close");
    }
}

void AppOnPhone::RunFrames(int count) {
    while (count-- > 0) RunFrame();
}

bool AppOnPhone::RunUntil(const std::function<bool()>& done, int maxFrames) {
    // The condition is tested before each frame and once after the last: with maxFrames 2 that is
    // three tests and two frames. One that already holds costs no frame.
    for (; !done(); RunFrame()) {
        if (maxFrames-- == 0) return false;
    }
    return true;
}

host::Reply AppOnPhone::Call(const std::string& name, Json params) {
    std::optional<host::Reply> answer;
    // The callback writes to a local by reference. This function waits for the answer or aborts in
    // Fail, so it never returns with the reply still due. Message and SendIm rely on the same.
    phone.CallLibrary(name, std::move(params), [&](const host::Reply& reply) { answer = reply; });
    if (!RunUntil([&] { return answer.has_value(); }, 1800)) Fail(name + " was not answered");
    return *answer;
}

host::Reply AppOnPhone::Message(const std::string& scene, const std::string& type, Json params) {
    std::optional<host::Reply> answer;
    phone.pages.SendMessage(
        type, std::move(params), [&](const host::Reply& reply) { answer = reply; }, scene);
    if (!RunUntil([&] { return answer.has_value(); }, 1800)) Fail(type + " was not answered");
    return *answer;
}

void AppOnPhone::Do(const std::string& command, const Json& params) {
    const auto* action = phone.services.FindCommand(command);
    if (!action) Fail("the host has no command " + command);
    (*action)(params);
}

host::Reply AppOnPhone::SendIm(Json envelope) {
    std::optional<host::Reply> answer;
    phone.SendIm(std::move(envelope), [&](const host::Reply& reply) { answer = reply; });
    if (!RunUntil([&] { return answer.has_value(); }, 1800)) Fail("an IM was not answered");
    return *answer;
}

void AppOnPhone::Settle(int maxFrames) {
    // If the failure reports 0 calls, it was the pages that never came to rest.
    if (!RunUntil([&] { return phone.OpenCalls() == 0 && phone.pages.Idle(); }, maxFrames)) {
        Fail(std::to_string(phone.OpenCalls()) + " calls of the host are still unanswered");
    }
}

void AppOnPhone::Forget() {
    // Errors that the input provoked are dropped here, not treated as failures.
    phone.journal.TakeErrors();
    phone.journal.Forget(phone.journal.End());
    // Moves on with the journal, so that the next claim does not start from a position among the
    // dropped records.
    claimed_ = phone.journal.End();
}

std::string AppOnPhone::Top() const {
    const auto& pages = phone.pages.Pages();
    return pages.empty() ? std::string() : pages.back().name;
}

void AppOnPhone::RunFrame() {
    // The host goes first, so what it sends is handed over before the engine's frame of the same
    // step.
    for (const std::string& frame : phone.Update(kFrameSeconds)) {
        diorama::NativeManager::NativeCallEngine(frame);
    }
    engine::RunFrame(draws_);
}

engine::HostValue AppOnPhone::CallHost(std::string_view method,
                                       std::span<const engine::HostValue> arguments) {
    return test::CallPhoneStatic(phone, method, arguments);
}

host::Json JsonOrText(std::string_view input) {
    // With exceptions off, bad input gives a discarded value. Thus 42 becomes a number, while an
    // empty input becomes an empty string.
    host::Json parsed = host::Json::parse(input, nullptr, false);
    return parsed.is_discarded() ? host::Json(std::string(input)) : parsed;
}

host::Json ImEnvelope(std::string_view input, const ImDefaults& defaults, host::Json content) {
    host::Json parsed = JsonOrText(input);
    // Only the key's presence counts, so {"objectName": 5} passes through unchanged and content
    // goes unused.
    if (parsed.is_object() && parsed.contains("objectName")) return parsed;
    return {{"objectName", defaults.objectName},
            {"senderUserId", defaults.senderUserId},
            {"targetId", defaults.targetId},
            {"conversationType", defaults.conversationType},
            {"content", std::move(content)}};
}

std::pair<std::string, std::string> FirstLine(std::string_view input) {
    // "a\nb\nc" gives "a" and "b\nc"; without a line break the rest is empty.
    const std::size_t end = input.find('\n');
    if (end == std::string_view::npos) return {std::string(input), {}};
    return {std::string(input.substr(0, end)), std::string(input.substr(end + 1))};
}

}  // namespace fuzz
