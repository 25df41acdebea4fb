/*
 * Follows the choice of a quality tier from its sources to the settings in use. A table shipped
 * with the app is consulted by device name, and a separate rating works from processor, memory and
 * graphics figures. Stored preferences are applied on top when they lie in range. Configuration
 * sent by the host fills per-tier records in the global model. The helper restarts the app for
 * each table, as the tier is settled during start-up.
 */
#include "engine/render/quality_settings.h"
#include "kit/local_storage.h"
#include "services/quality/quality_sample.h"
#include "services/quality/quality_setting_ability.h"
#include "services/root/my_app_context.h"
#include "support/host/host_test.h"
#include "support/root/root_test.h"

namespace diorama {
namespace {

using enum QualityLevel;

class QualityTest : public test::HostTest {
protected:
    /// Starts afresh with that table of devices, and gives the tier.
    QualityLevel Choose(std::optional<std::string> table) {
        // The order matters. The device is described before `Restart`, and the table is written
        // before the services are built and initialised, because initialising reads it. Without a
        // table no file is written at all. Local storage carries over from one call to the next,
        // which the case on stored values relies on.
        options.platform.device.model = "Maker Phone 9";
        options.platform.device.processorCount = 8;
        Restart();
        const Path file =
            options.platform.folders.streaming / "DevicesQualityData/DevicesReview_Android.json";
        if (table) WriteFileAtomically(file, *table);
        test::BuildServiceRoot();
        Await(MyApp::QualitySettingAbility()->InitAsync());
        return MyApp::QualitySettingAbility()->QualityLevel();
    }
};

TEST_F(QualityTest, ADeviceIsRatedByItsFigures) {
    const struct {
        int cores, megahertz, megabytes, gpu;
        QualityLevel level;
    } cases[] = {
        {8, 2700, 6000, 0, B},  {8, 3150, 10500, 0, S},     {8, 3149, 10500, 0, APlus},
        {8, 5200, 8000, 0, B},  {8, 4400, 7001, 0, APlus},  {8, 4400, 7000, 0, C},
        {4, 3200, 12000, 0, D}, {0, 0, 3700, 0, B},         {8, 2400, 0, 0, C},
        {8, 0, 0, 0, None},     {8, 3200, 12000, 32902, C},
    };
    for (const auto& [cores, megahertz, megabytes, gpu, level] : cases) {
        EXPECT_EQ(QualitySample::SampleFromDevice({.processorCount = cores,
                                                   .processorMegahertz = megahertz,
                                                   .memoryMegabytes = megabytes,
                                                   .gpuVendorId = gpu}),
                  level)
            << megahertz << " MHz, " << megabytes << " MB";
    }
}

TEST_F(QualityTest, TheTableComesFirstAndAMissingOrEmptyNameMatchesNothing) {
    // A missing table and an empty one differ: the first gives A, the second B. Names match by
    // containment, so `Phone 9` finds `Maker Phone 9`. An empty name is contained in any text and
    // would match every device, hence the S rows that must be passed over.
    EXPECT_EQ(Choose(std::nullopt), A);
    EXPECT_EQ(Choose("[]"), B);
    EXPECT_EQ(Choose(R"([{"Level": "S", "Model": ""}, {"Level": "C", "Model": "Phone 9"},
                         {"Level": "D", "DeviceModel": "Maker"}])"),
              C);
    EXPECT_EQ(
        Choose(R"([{"Level": "S", "DeviceModel": ""}, {"Level": "D", "DeviceModel": "Maker"}])"), D)
        << "a row without a model is still found by the other name";
}

TEST_F(QualityTest, ABrokenTableStoresNothing) {
    // One table is not a list; the other has a matching row with an unknown tier. In both cases a
    // tier is still chosen, but it is not cached, so the failure is not carried into the next
    // start.
    for (const char* table : {"{}", R"([{"Level": "Z", "Model": "Phone"}])"}) {
        EXPECT_EQ(Choose(table), APlus);
        EXPECT_FALSE(LocalStorage::Contains("QualitySettingCached"));
    }
}

TEST_F(QualityTest, StoredValuesOutOfRangeAreNotApplied) {
    // The first call starts the app so that there is a storage to write to; the second starts it
    // again to read the three bad values.
    Choose(std::nullopt);
    LocalStorage::SetFloat("QualitySettingRenderScale", 5);
    LocalStorage::SetInt("QualitySettingTextureQuality", 9);
    LocalStorage::SetInt("QualitySettingShadowResolution", 300);
    Choose(std::nullopt);

    // Taken from a freshly made `QualitySettings`, so it holds the untouched figures for
    // comparison with those in use.
    const engine::PipelineSettings own = engine::QualitySettings().levels[3].pipeline;
    const engine::PipelineSettings& used = engine::QualitySettings::Get().Pipeline();
    EXPECT_EQ(used.renderScale, own.renderScale);
    EXPECT_EQ(used.mainLightShadowResolution, own.mainLightShadowResolution);
    EXPECT_EQ(MyApp::QualitySettingAbility()->TextureQuality(), 3);
}

TEST_F(QualityTest, TheHostsRecordsAreTakenUpToTheDevicesOwn) {
    test::BuildServiceRoot();
    // The rows are read in order and reading ends at the device's own model. `Another` is skipped,
    // `high` sets tier A to 0.3 and `Mine` sets the special record to 0.4. The `medium` row comes
    // after that, so tier B keeps 0.8. The row with both a model and the alias `low` leaves tier C
    // at 0.8 as well.
    host->SendEvent(HostEvent::kUpdateGlobalConfigNotification, ParseJson(R"({
        "Global": {"global": {"ormely_quality_settings": [
            {"deviceModel": "Another", "renderScale": 0.1},
            {"deviceModel": "IOS_1", "deviceModelAlias": "low", "renderScale": 0.2},
            {"deviceModelAlias": "high", "renderScale": 0.3},
            {"deviceModel": "Mine", "renderScale": 0.4},
            {"deviceModel": "medium", "renderScale": 0.5}]}},
        "DeviceInfo": {"deviceModel": "Mine"}, "EnvInfo": {"serverEnv": "qa"}})"));

    const GlobalModel& model = MyApp::MyAppContext()->GlobalModel;
    EXPECT_EQ(model.TierSettings(C).renderScale, 0.8f);
    EXPECT_EQ(model.TierSettings(A).renderScale, 0.3f);
    EXPECT_EQ(model.specialQualitySettings.renderScale, 0.4f);
    EXPECT_EQ(model.TierSettings(B).renderScale, 0.8f);
    // The host's `qa` is stored under the name `test`.
    EXPECT_EQ(LocalStorage::GetString("serverEnv"), "test");
}

}  // namespace
}  // namespace diorama
