/*
 * Joins a running engine to the development host. Static calls go straight to the phone, while its
 * messages to the library are delivered before each frame, ahead of the bridge's own step. The
 * waiting helpers run frames until the phone has what they look for.
 */
#include "support/phone/phone_test.h"

#include "bridge/native_manager.h"
#include "support/phone_call/host_calls.h"

namespace test {

PhoneTest::PhoneTest()
    : phone({.pack = PACK_FOLDER, .wallClock = *options.clock.unixMilliseconds}) {
    options.platform.folders.streaming = phone.Pack() / "builtin";
    options.platform.folders.resources = phone.Pack() / "builtin/Resources";
    options.platform.hostCall = [this](auto, auto method, auto arguments) {
        return CallHost(method, arguments);
    };
    // The base fixture's engine started before the options named the phone and its pack, so it is
    // started again with them.
    Restart();
}

// The engine stops here, while there still is a phone for it to call.
PhoneTest::~PhoneTest() {
    engine::Stop();
    EXPECT_THAT(phone.journal.TakeErrors(), testing::IsEmpty());
}

bool PhoneTest::RunUntilRecord(const host::Json& pattern, int maxFrames) {
    std::size_t position = 0;
    return RunUntil([&] { return phone.journal.Claim(pattern, position); }, maxFrames);
}

host::Reply PhoneTest::CallLibrary(const std::string& name, host::Json params) {
    // Shared with the callback, since the phone may still reply after the wait below has given up
    // and this function has returned.
    const auto answer = std::make_shared<std::optional<host::Reply>>();
    phone.CallLibrary(name, std::move(params),
                      [answer](const host::Reply& reply) { *answer = reply; });
    EXPECT_TRUE(RunUntil([&] { return answer->has_value(); })) << name << " was not answered";
    return answer->value_or(host::Reply{host::Reply::kFailed, "no reply"});
}

void PhoneTest::BeforeFrame() {
    for (const std::string& frame :
         phone.Update(options.clock.frameSeconds.value_or(kFrameSeconds))) {
        diorama::NativeManager::NativeCallEngine(frame);
    }
    if (pumpsBridge) diorama::NativeManager::Update();
}

engine::HostValue PhoneTest::CallHost(std::string_view method,
                                      std::span<const engine::HostValue> arguments) {
    return test::CallPhoneStatic(phone, method, arguments);
}

}  // namespace test
