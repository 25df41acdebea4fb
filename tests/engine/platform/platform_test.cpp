#include "engine/platform/platform.h"

#include "support/engine_test.h"

namespace engine {
namespace {

using PlatformTest = test::EngineTest;

TEST_F(PlatformTest, AStaticCallReachesTheHostAndItsAnswerIsChecked) {
    Platform& platform = Platform::Get();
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
        return {};
    };

    EXPECT_EQ(platform.CallHost<std::string>("Device", "Echo", {true, 2, 0.5f, "Pixel"}), "Pixel");
    EXPECT_EQ(heard, "Device.Echo/4");
    EXPECT_EQ(platform.CallHost<float>("Device", "Battery"), 87);
    EXPECT_EQ(platform.CallHost<std::int64_t>("Device", "Uptime"), std::int64_t{1} << 40);
    EXPECT_THROW(platform.CallHost<bool>("Device", "Battery"), InvalidCastError);
    EXPECT_THROW(platform.CallHost<int>("Device", "Model"), InvalidCastError);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(platform.CallHost("Device", "Vibrate")));
}

}  // namespace
}  // namespace engine
