#include "bridge/server_time.h"
#include "bridge/service_bus.h"
#include "egl/offscreen_context.h"
#include "engine/render/camera.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_context.h"
#include "engine/render/render_pass.h"
#include "engine/render/render_pipeline.h"
#include "services/assets/boot_strap_settings.h"
#include "services/assets/service_asset_mgr.h"
#include "services/boot/app_boot.h"
#include "services/boot/cold_start_pipeline.h"
#include "services/data/data_center.h"
#include "services/quality/quality_setting_ability.h"
#include "services/root/app_cold_launch_lift_cycle_ability.h"
#include "services/root/my_app_context.h"
#include "support/allocations.h"
#include "support/app/app_test.h"

namespace diorama {
namespace {

using engine::QualitySettings;
using testing::ElementsAre;
using testing::HasSubstr;

/// Notes the size of what each camera draws into, after the render scale.
class TargetSizeProbe final : public engine::RendererFeature {
public:
    Vector2Int size;

    void AddRenderPasses(std::vector<Ref<engine::RenderPass>>& passes, engine::Camera&) override {
        passes.push_back(pass_);
    }

private:
    class Pass final : public engine::RenderPass {
    public:
        explicit Pass(Vector2Int& size) : size_(size) {}
        void Execute(engine::RenderContext& context) override { size_ = context.TargetSize(); }

    private:
        // Refers to the probe's own field, so the pass must not run once the probe is gone.
        Vector2Int& size_;
    };

    Ref<Pass> pass_ = New<Pass>(size);
};

class ColdStartTest : public test::AppTest {
protected:
    // Returns the launch lines in the order of the journal, each cut after the prefix. A record
    // that matches the pattern must contain the whole prefix, as the cut is measured from where it
    // is found.
    std::vector<std::string> LaunchLog() const {
        constexpr std::string_view kPrefix = "tag: [AppLaunch] log: ";
        std::vector<std::string> lines;
        for (const auto& record : phone.journal.Find({{"log", "*[AppLaunch]*"}})) {
            const std::string line = record["log"];
            lines.push_back(line.substr(line.find(kPrefix) + kPrefix.size()));
        }
        return lines;
    }

    // Starts the app anew with the present options and sample data, then runs twelve more frames
    // before the test looks at the outcome.
    void Reboot() {
        Restart();
        Boot();
        RunFrames(12);
    }

    // Replaces the host's quality records with the given JSON array. A running app is not told, so
    // a Reboot has to follow.
    void SetQualityRecords(std::string_view records) {
        phone.Sample("env")["Global"]["global"]["ormely_quality_settings"] =
            host::Json::parse(records);
    }

    // Model and processor count are fixed, so that only clock speed and memory differ between
    // tests.
    void UseDevice(int megahertz, int megabytes) {
        options.platform.device = {.model = "Unlisted",
                                   .processorCount = 8,
                                   .processorMegahertz = megahertz,
                                   .memoryMegabytes = megabytes};
    }
};

TEST_F(ColdStartTest, ReportsItsMilestonesInOrderThoughTheAccountNeverComes) {
    // Holds back the host's answer well beyond the boot.
    phone.Delay("AppColdLaunchService/getFirstSceneData", 1000);
    Boot();

    // The whole list must match, in this order. The account request has a start and no end, yet
    // the pipeline finishes, so the start does not wait for the account. AssetConf ends only after
    // the preload and the second group of managers.
    EXPECT_THAT(LaunchLog(),
                ElementsAre("UnityEngineInit|End", "UnityAppInit|Start", "ColdStartPipeline|Start",
                            "InitMgrs1Star|这是AppStart时初始化的Managers  Start",
                            "InitMgrs1End|这是AppStart时初始化的Managers End",
                            "[AppLaunch]|RequestAcountInfo Start", "UnityAppInit|AssetInit|Start",
                            "UnityAppInit|StrapInfo|Start", "UnityAppInit|StrapInfo|End",
                            "UnityAppInit|AssetInit|End", "UnityAppInit|AssetConf|Start",
                            "UnityAppInit|AssetPreload|Start", "UnityAppInit|AssetPreload|End",
                            "UnityAppInit|InitMgrs2|Start", "UnityAppInit|InitMgrs2|End",
                            "UnityAppInit|AssetConf|End", "[AppLaunch]|TaskSchemaToolInit End",
                            "ColdStartPipeline|End", "UnityAppInit|End", "UnityFirstScene|Start"));

    EXPECT_EQ(phone.journal.Find({{"event", "UnityInitFinish"}}).size(), 1);
    EXPECT_NEAR(ServerTimeTool::GetServerTimeByMilliSecond(), phone.WallClock(), 500);
    EXPECT_FALSE(MyApp::MyAppContext()->AppInfo.appid.empty());
    EXPECT_EQ(ServiceBusCaller::Uqid(), "development-phone-1");
}

TEST_F(ColdStartTest, WithoutPackagesTheHostIsNeverToldAndTheFailureIsLoggedOnce) {
    options.platform.folders.streaming = TempFolder() / "nothing";
    Restart();
    Launch();
    RunSeconds(3);

    // The engine's own event is still sent; what must be absent is the call that tells the host
    // the app is ready.
    EXPECT_TRUE(RunUntilRecord({{"event", "UnityInitFinish"}}));
    EXPECT_FALSE(RunUntilRecord({{"call", "*/unityApplicationInitFinish"}}, 1));
    EXPECT_FALSE(ColdStartPipeline::Instance()->Started());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("StrapInfo.json")));
    EXPECT_TRUE(RunUntilRecord({{"call", "ExceptionReportService/unityReport"}}));
    phone.journal.TakeErrors();
}

TEST_F(ColdStartTest, TheFirstSceneIsReportedEachTime) {
    Boot();
    const auto launch = MyApp::AppColdLaunchLiftCycleAbility();
    EXPECT_FALSE(launch->IsFirstSceneReady());
    launch->UnityFirstSceneLoadFinish();
    EXPECT_TRUE(launch->IsFirstSceneReady());
    EXPECT_TRUE(RunUntilRecord({{"call", "*/unityFirstSceneReady"}}));

    // The same success is passed twice, because this report must not be limited to the first load.
    for (int time = 0; time < 2; ++time) {
        launch->UnityApplicationLoadZorspaceFinish("success", "SpaceScene");
        EXPECT_TRUE(RunUntilRecord(
            {{"call", "*/unityFirstSceneLoadFinish"},
             {"params", {{"cp_status", "success"}, {"service_name", "SpaceScene"}}}}));
    }
}

TEST_F(ColdStartTest, ThePumpAllocatesNothingAndSeesAChangeOfWidthOnce) {
    Boot();
    // Lets the work that follows a boot die down, so that its allocations are not counted as the
    // pump's.
    RunSeconds(2);
    int changes = 0;
    AppBoot::Instance()->ScreenResolutionChange += [&changes] { ++changes; };

    // One of two frames is free of the bridge's heartbeat.
    const auto frame = [] { engine::RunFrame(false); };
    // Taking the smaller count drops the frame with the heartbeat, whichever of the two it is.
    EXPECT_EQ(std::min(test::CountAllocations(frame), test::CountAllocations(frame)), 0);

    engine::Platform::Get().screen.width += 100;
    // Several frames see the new width, but only the first of them may raise the event.
    RunFrames(3);
    EXPECT_EQ(changes, 1);
}

TEST_F(ColdStartTest, AnUpdateIsUsedFromTheNextStart) {
    const auto version = [] { return PackageVersionHelper::GetRecentVersion("ResourcePackage"); };
    const auto notice = [] {
        return ServiceAssetMgr::Instance()->Instantiate("Assets/ExportRemote/samples/notice");
    };
    (*phone.services.FindCommand("publishUpdate"))(nullptr);

    // This start still uses version 12, although the update is already published. It is ready for
    // the start after, which uses 13.
    Reboot();
    EXPECT_EQ(version(), "12");
    EXPECT_TRUE(notice()->FindDeep("Shipped"));

    Reboot();
    EXPECT_EQ(version(), "13");
    EXPECT_TRUE(notice()->FindDeep("Updated"));
}

TEST_F(ColdStartTest, AnUnlistedDeviceRatesItselfAndItsSettingsStay) {
    // Without records from the host, the rating has to come from the device's own figures.
    SetQualityRecords("[]");
    UseDevice(2700, 6000);
    Reboot();
    EXPECT_EQ(MyApp::QualitySettingAbility()->QualityLevel(), QualityLevel::B);
    EXPECT_EQ(QualitySettings::Get().Level(), 2);
    EXPECT_EQ(QualitySettings::Get().Pipeline().renderScale, 0.8f);

    // The camera is rendered by hand below, outside the frame loop, so a context is made first and
    // kept until the end of the test.
    const tools::OffscreenContext context(64, 64);
    const auto probe = New<TargetSizeProbe>();
    engine::RenderPipeline::Get().features.push_back(probe);
    const auto camera = engine::Node::Create()->AddComponent<engine::Camera>();
    camera->Render();
    const Vector2Int screen = camera->PixelArea().Size();
    // The probe sees the scaled target, rounded to whole pixels: a side of 64 would give 51.2 and
    // so 51.
    EXPECT_EQ(probe->size, Vector2Int(glm::round(Vector2(screen) * 0.8f)));
}

TEST_F(ColdStartTest, TheHostsRecordsApplyAtTheNextStart) {
    SetQualityRecords("[]");
    UseDevice(2900, 8000);
    Reboot();

    SetQualityRecords(R"([{"deviceModel": "high", "renderScale": 0.5}])");
    Reboot();
    // The record names 0.5, but the start that first receives it still runs at 0.9.
    EXPECT_EQ(QualitySettings::Get().Pipeline().renderScale, 0.9f);

    SetQualityRecords(R"([{"deviceModelAlias": "development", "pipelineAssetLevel": 5}])");
    Reboot();
    // The present record gives only a level, and yet the scale is 0.5, the number that the record
    // before it named.
    EXPECT_EQ(MyApp::QualitySettingAbility()->RenderScale(), 0.5f);
    EXPECT_EQ(QualitySettings::Get().Level(), 5);
}

TEST_F(ColdStartTest, TheAccountsSecretsAreNeverLogged) {
    host::Json& account = phone.Sample("account");
    // The values are distinctive, so that a search of the log cannot find them by chance.
    account["cookie"] = "cookie-4f1c9a";
    account["mobile"] = "13800004321";
    phone.Sample("device")["logLevel"] = 0;  // Everything, down to the debug lines.
    Boot();
    RunFrames(10);
    (*phone.services.FindCommand("login"))(nullptr);
    RunFrames(10);
    Open("Empty");

    // Shows that the cookie really reached the app. Without this, finding nothing in the log would
    // prove nothing.
    ASSERT_EQ(DataCenter::Instance()->DataCenterData->cookie, "cookie-4f1c9a");
    for (const char* secret : {"*cookie-4f1c9a*", "*13800004321*"}) {
        EXPECT_THAT(phone.journal.Find({{"log", secret}}), testing::IsEmpty()) << secret;
    }
}

}  // namespace
}  // namespace diorama
