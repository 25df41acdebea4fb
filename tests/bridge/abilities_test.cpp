/*
 * Adds abilities to a root entity and checks what they send to the host or answer to it. Reports
 * are read from what the host recorded, and the hang probe is a call made by the host.
 */
#include "bridge/engine_anr_check_ability.h"
#include "bridge/upload_exception_ability.h"
#include "entity/cso.h"
#include "support/host/host_test.h"

namespace diorama {
namespace {

using testing::HasSubstr;
using testing::SizeIs;

constexpr HostAction kReport = HostApi::ExceptionReportService::kUnityReport;

struct Faulty : CSOAbilityComponent {
    void OnStart() override { throw Error("cannot start"); }
};

class AbilitiesTest : public test::HostTest {
protected:
    Ref<CObject> root = CSO::Create("root");
};

TEST_F(AbilitiesTest, EachExceptionIsReportedOnceAndAPlainErrorNever) {
    root->AddAbility<UploadExceptionAbility>();
    // Logged but not thrown, so it must not add a third report to the two expected below.
    Log::Error("only an error");
    root->AddAbility<Faulty>();
    Guarded([] { throw Error("logged"); });

    const auto reports = host->Sent(kReport);
    ASSERT_THAT(reports, SizeIs(2));
    EXPECT_THAT(TextOf(reports[0].at("reason")), HasSubstr("cannot start"));
    EXPECT_NE(TextOf(reports[0].at("stackTrace")), "");
    EXPECT_EQ(reports[1].at("reason"), "Error: logged");

    // With no way to reach the host, reporting must not let the exception escape: Guarded still
    // returns false.
    engine::Platform::Get().hostCall = nullptr;
    EXPECT_FALSE(Guarded([] { throw Error("with no host to tell"); }));
    TakeErrors();
}

TEST_F(AbilitiesTest, TheHangProbeIsAnsweredAsItArrives) {
    root->AddAbility<EngineANRCheckAbility>();
    const auto probe = host->Call("APMMonitorNa2UnityService", "APMCheckUnityAnr");
    // No frame runs between the call and this check, so the answer must be complete when the call
    // returns. A null result counts as valid.
    EXPECT_TRUE(probe->IsDone() && probe->IsValid() && probe->Result().is_null());
}

}  // namespace
}  // namespace diorama
