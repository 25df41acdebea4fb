#include "engine/platform/platform.h"

#include "support/engine_test.h"

namespace engine {
namespace {

using PlatformTest = test::EngineTest;

TEST_F(PlatformTest, AStaticCallReachesTheHostAndItsAnswerIsChecked) {
    Platform& platform = Platform::Get();
    // With no host function set, a call throws instead of giving an empty answer.
    EXPECT_THROW(platform.CallHost("Device", "Battery"), Error);

    std::string heard;
    platform.hostCall = [&](std::string_view hostClass, std::string_view method,
                            std::span<const HostValue> arguments) -> HostValue {
        heard = std::string(hostClass) + "." + std::string(method) + "/" +
                std::to_string(arguments.size());
        if (method == "Battery") return 87;
        if (method == "Uptime") return std::int64_t{1} << 40;
        if (method == "Model") return std::string("Pixel");
        if (method == "Echo") return arguments.back();
        // An empty answer holds std::monostate, which the messages call NONE.
        return {};
    };

    EXPECT_EQ(platform.CallHost<std::string>("Device", "Echo", {true, 2, 0.5f, "Pixel"}), "Pixel");
    EXPECT_EQ(heard, "Device.Echo/4");
    // An INT answer is accepted where a float is asked for.
    EXPECT_EQ(platform.CallHost<float>("Device", "Battery"), 87);
    // 2^40 doesn't fit in 32 bits, so this fails if the answer is narrowed on the way.
    EXPECT_EQ(platform.CallHost<std::int64_t>("Device", "Uptime"), std::int64_t{1} << 40);
    // The second parameter only supplies T. Errors other than InvalidCastError pass through and
    // fail the test.
    const auto refusal = [&]<class T>(std::string_view method, T) {
        try {
            platform.CallHost<T>("Device", method);
        } catch (const InvalidCastError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(refusal("Battery", false),
              "the host answered the static call Device.Battery with INT, where BOOL was expected");
    EXPECT_EQ(refusal("Model", 0),
              "the host answered the static call Device.Model with TEXT, "
              "where INT or LONG was expected");
    EXPECT_EQ(refusal("Vibrate", 0.5f),
              "the host answered the static call Device.Vibrate with "
              "NONE, where FLOAT, INT or LONG was expected");
    // Without a type argument nothing is expected of the answer, so NONE is returned as it is.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(platform.CallHost("Device", "Vibrate")));
}

}  // namespace
}  // namespace engine
