/*
 * Chooses a quality tier for the device, stores the settings that belong to it, and applies stored
 * settings to the engine's current preset. InitAsync applies an existing cache first, then rates
 * the device from the bundled table. The table and the host's data arrive in either order, so each
 * sets its own flag and calls CheckAndUpdateSettings, which does nothing until the table has been
 * read. Values reach the engine by way of LocalStorage: UpdateCache writes them and
 * ApplyCachedSettings reads them back with range checks. OnUpdate then passes the resulting
 * switches to the shaders.
 */
#include "services/quality/quality_setting_ability.h"

#include <bit>

#include "engine/platform/clock.h"
#include "engine/render/property_block.h"
#include "engine/render/quality_settings.h"
#include "kit/local_storage.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "services/quality/device_info.h"
#include "services/quality/file_handler.h"
#include "services/quality/quality_sample.h"
#include "services/root/my_app_context.h"

namespace diorama {
namespace {

using engine::PropertyId;
using engine::QualitySettings;

constexpr std::string_view kDeviceTable = "DevicesQualityData/DevicesReview_Android.json";
constexpr int kTallScreen = 2301;  // Pixels.
constexpr int kDefaultLevel = 3;
constexpr int kLevelCheckFrames = 10;

// By texture quality.
constexpr MakeupResolution kMakeupResolutions[] = {{512, 256}, {512, 256},  {512, 256},
                                                   {512, 512}, {1024, 512}, {1024, 512}};

namespace Key {
// These strings name values that outlive a run, so after a rename the next start finds nothing
// under the new name and uses the fallback given at the read.
constexpr std::string_view kCached = "QualitySettingCached";
constexpr std::string_view kLevel = "QualitySettingPipelineAssetLevel";
constexpr std::string_view kRenderScale = "QualitySettingRenderScale";
constexpr std::string_view kMsaa = "QualitySettingMsaa";
constexpr std::string_view kSkinWeights = "QualitySettingSkinWeights";
constexpr std::string_view kTextureQuality = "QualitySettingTextureQuality";
constexpr std::string_view kLodBias = "QualitySettingLODBias";
constexpr std::string_view kCastShadows = "QualitySettingMainLightCastShadows";
constexpr std::string_view kAdditionalLights = "QualitySettingAdditionalLights";
constexpr std::string_view kSoftShadows = "QualitySettingSoftShadows";
constexpr std::string_view kShadowResolution = "QualitySettingShadowResolution";
constexpr std::string_view kPostProcessing = "QualitySettingPostProcessing";
constexpr std::string_view kFxaa = "QualitySettingFxaa";
constexpr std::string_view kMakeupBatches = "QualitySettingMakeupBatches";
constexpr std::string_view kSelfShadow = "QualitySettingSelfShadow";
constexpr std::string_view kStaticBatch = "KeyQSMStaticBatchEnable";
constexpr std::string_view kFurMaxOverdraw = "QualitySettingFurMaxOverdraw";
}  // namespace Key

// The shaders find these globals by name, so each string must match the name used in the shader
// code.
const PropertyId kFxaaToggle = "_FXAA_Toggle";
const PropertyId kPostprocessing = "enablePostprocessingCustom";
const PropertyId kSelfShadow = "_Ormel_Enable_Self_Shadow";
const PropertyId kLowQuality = "_QualityLevel_Low";
const PropertyId kClockTime = "_ClockTime";

// Kept in a Global because ModifyQualitySettings and CurrentQualityLevel are static and have no
// instance to hold it. It stays -1 until a level is set.
struct AppliedLevel {
    int level = -1;
};

// Both ends count as inside. A float that is not a number fails the comparisons and so is
// rejected.
template <class T>
bool Within(T value, T low, T high) {
    return value >= low && value <= high;
}

bool IsLevel(int value) {
    return Within(value, 0, QualitySettings::kLevelCount - 1);
}

// A missing value and one outside the engine's levels both give 3, which is tier A, so callers can
// use the result as a level without checking it.
int CachedLevel(std::string_view key) {
    const int level = LocalStorage::GetInt(key, kDefaultLevel);
    return IsLevel(level) ? level : kDefaultLevel;
}

// `Row` supplies the table's format, its way of finding the device by model and its conversion of
// the rating. A device that is not listed, or whose rating converts to None, is rated by its own
// figures instead.
template <class Row>
QualityLevel LevelFromTable(std::string_view text) {
    const auto rows = FromJsonText<std::vector<Row>>(text);
    const Row* row = Row::GetCurrenDevice(engine::Platform::Get().device.model, rows);
    const QualityLevel listed = row ? row->ConvertRateNum() : QualityLevel::None;
    return listed == QualityLevel::None ? QualitySample::SampleFromDevice() : listed;
}

// Without a table the tier is A and the device is not rated at all. If neither the table nor the
// device's figures tell anything, the screen decides: a height of 2301 gives A and 2300 gives B.
// The result is thus never None.
QualityLevel ChooseLevel(const std::optional<std::string>& table) {
    if (!table) return QualityLevel::A;
    const QualityLevel rated = QualitySettingAbility::CalculateQualityLevelAndroid(*table);
    if (rated != QualityLevel::None) return rated;
    return engine::Platform::Get().screen.height >= kTallScreen ? QualityLevel::A : QualityLevel::B;
}

// The level comes separately from the record because UpdateCache may have refused the record's own
// pipelineAssetLevel.
void WriteCache(QualityLevel level, const DynamicQualitySettings& record) {
    LocalStorage::SetInt(Key::kLevel, static_cast<int>(level));
    LocalStorage::SetFloat(Key::kRenderScale, record.renderScale);
    LocalStorage::SetBool(Key::kMsaa, record.msaa);
    LocalStorage::SetInt(Key::kSkinWeights, record.skinWeights);
    LocalStorage::SetBool("QualitySettingBakeMesh", false);
    LocalStorage::SetInt(Key::kTextureQuality, record.textureQuality);
    LocalStorage::SetFloat(Key::kLodBias, record.LODBias);
    LocalStorage::SetBool("QualitySettingDynamicMeshCombiner", record.dynamicMeshCombiner);
    LocalStorage::SetBool(Key::kCastShadows, record.mainLightCastShadows);
    LocalStorage::SetInt(Key::kAdditionalLights, record.additionalLights);
    LocalStorage::SetBool(Key::kSoftShadows, record.softShadows);
    LocalStorage::SetInt(Key::kShadowResolution, record.shadowResolution);
    LocalStorage::SetBool(Key::kPostProcessing, record.postProcessing);
    LocalStorage::SetBool(Key::kFxaa, record.fxaa);
    LocalStorage::SetBool(Key::kMakeupBatches, record.makeupBatches);
    LocalStorage::SetFloat("QualitySettingPeopleNumberOneScreen", record.peopleNumberOneScreen);
    LocalStorage::SetBool(Key::kSelfShadow, record.selfShadow);
    LocalStorage::SetBool(Key::kStaticBatch, record.staticBatchEnable);
    LocalStorage::SetBool("QualitySettingHDR", record.HDR);
    LocalStorage::SetFloat(Key::kFurMaxOverdraw, record.furMaxOverdraw);
    // Once this is set, InitAsync applies the stored values at start, and CheckAndUpdateSettings
    // no longer applies what it writes.
    LocalStorage::SetBool(Key::kCached, true);
    LocalStorage::Save();
}

}  // namespace

Task<> QualitySettingAbility::InitAsync() {
    if (settingState_ != State::NoInit) co_return;
    // Set before the first co_await, so a second call made while the table is being read returns
    // at once.
    settingState_ = State::Initing;
    if (LocalStorage::GetBool(Key::kCached)) ApplyCachedSettings();
    // Subscribed before the wait below, so an event sent while the file is being read still sets
    // initialedByNet_.
    Messenger::AddListener(MsgType::EngineInitDataFinishEvent,
                           {this, &QualitySettingAbility::OnInitDataFinish});

    const auto table = co_await FileHandler::GetTextFromStreamingAssets(kDeviceTable);
    try {
        qualityLevel_ = ChooseLevel(table);
    } catch (const Error& error) {
        Log::Warning("{}: {}", kDeviceTable, error.what());
        // ChooseLevel threw before the assignment, so qualityLevel_ is unchanged. As
        // initialedByJson_ stays false, a later host event writes nothing to the cache either.
        co_return;
    }
    // Must follow the choice of tier, because CheckAndUpdateSettings may store qualityLevel_
    // straight away.
    initialedByJson_ = true;
    CheckAndUpdateSettings();
}

int QualitySettingAbility::TextureQuality() {
    if (textureQuality_ < 0) textureQuality_ = CachedLevel(Key::kTextureQuality);
    return textureQuality_;
}

// The index is not checked here. It relies on CachedLevel's range, so the table above needs a row
// for each of the engine's levels.
MakeupResolution QualitySettingAbility::GetMakeupResolution() {
    return kMakeupResolutions[TextureQuality()];
}

bool QualitySettingAbility::MakeupBatches() const {
    return LocalStorage::GetBool(Key::kMakeupBatches, true);
}

// D gives "Level5" and B gives "Level3", while APlus and S share "Level1".
std::string QualitySettingAbility::GetAssetQualityLevelStr() const {
    return DetailNameOf(qualityLevel_);
}

std::string QualitySettingAbility::ModifyQualitySettings(int level) {
    QualitySettings::Get().SetLevel(level);
    Global<AppliedLevel>::Get().level = level;
    // Read after SetLevel, so the name is that of the new level.
    return QualitySettings::Get().Current().name;
}

int QualitySettingAbility::CurrentQualityLevel() {
    return Global<AppliedLevel>::Get().level;
}

QualityLevel QualitySettingAbility::CalculateQualityLevelAndroid(std::string_view text) {
    return LevelFromTable<DeviceInfoAndroid>(text);
}

QualityLevel QualitySettingAbility::CalculateQualityLevelIos(std::string_view text) {
    return LevelFromTable<DeviceInfoIos>(text);
}

void QualitySettingAbility::OnUpdate() {
    auto& globals = engine::ShaderGlobals::Get();
    globals.SetFloat(kFxaaToggle, fxaa_ ? 1 : 0);
    globals.SetFloat(kPostprocessing, enablePostprocessing_ ? 1 : 0);
    globals.SetFloat(kSelfShadow, static_cast<float>(enableSelfShadow_));
    // The tiers are ordered numbers, so C and D count as low and B and above do not.
    globals.SetFloat(kLowQuality, qualityLevel_ <= QualityLevel::C ? 1 : 0);

    // On frames whose number divides by 10 the engine is put back to qualityLevel_, whatever level
    // was set in between.
    if (engine::Time::FrameCount() % kLevelCheckFrames == 0) {
        QualitySettings::Get().SetLevel(static_cast<int>(qualityLevel_));
    }

    const DateTime now = engine::Time::LocalNow();
    // At 14:30:05 the shaders get (14, 30, 5, 0).
    globals.SetVector(kClockTime, Vector4(now.hour, now.minute, now.second, 0));
}

void QualitySettingAbility::OnInitDataFinish() {
    initialedByNet_ = true;
    CheckAndUpdateSettings();
    // Names the same object and method as the subscription in InitAsync, so that this handler is
    // the one taken off.
    Messenger::RemoveListener(MsgType::EngineInitDataFinishEvent,
                              {this, &QualitySettingAbility::OnInitDataFinish});
}

// Runs once after the table and once after the host's event. On a first run where the table comes
// first, the first call stores and applies the tier's settings, and the second stores them again
// with the host's data.
void QualitySettingAbility::CheckAndUpdateSettings() {
    if (!initialedByJson_) return;
    if (!LocalStorage::GetBool(Key::kCached)) {
        UpdateCache();
        // With a cache already present, new values are only stored, and they take effect when a
        // later start applies them. Before the host's data arrives the old cache is left alone.
        ApplyCachedSettings();
    } else if (initialedByNet_) {
        UpdateCache();
        settingState_ = State::Initialed;
    }
}

// A device that the host marks as special gets its own record in place of its tier's. That
// record's level also replaces qualityLevel_, which OnUpdate uses, but only if it is valid: -1
// keeps the tier already chosen.
void QualitySettingAbility::UpdateCache() {
    const GlobalModel& model = cso->GetContext<MyAppContext>()->GlobalModel;
    if (!model.specialModel) return WriteCache(qualityLevel_, model.TierSettings(qualityLevel_));

    const DynamicQualitySettings& special = model.specialQualitySettings;
    if (IsLevel(special.pipelineAssetLevel)) {
        qualityLevel_ = static_cast<diorama::QualityLevel>(special.pipelineAssetLevel);
    }
    WriteCache(qualityLevel_, special);
}

// A stored value that is out of range leaves the level's own in force.
void QualitySettingAbility::ApplyCachedSettings() {
    // The level has to be set first, because Current() gives the preset of the level in force and
    // the references below write into that preset.
    ModifyQualitySettings(CachedLevel(Key::kLevel));
    engine::QualityPreset& preset = QualitySettings::Get().Current();
    engine::PipelineSettings& pipeline = preset.pipeline;

    const float scale = LocalStorage::GetFloat(Key::kRenderScale, 0.9f);
    if (Within(scale, 0.1f, 2.0f)) renderScale_ = pipeline.renderScale = scale;
    // One sample per pixel means no multisampling.
    pipeline.msaaSampleCount = LocalStorage::GetBool(Key::kMsaa) ? 2 : 1;

    const int weights = LocalStorage::GetInt(Key::kSkinWeights, 2);
    // A stored 3 lies between valid values but is not a count on offer, so the preset keeps its
    // own.
    if (weights == 1 || weights == 2 || weights == 4) preset.skinWeights = weights;
    const float bias = LocalStorage::GetFloat(Key::kLodBias, 1);
    if (Within(bias, 0.1f, 2.0f)) preset.lodBias = bias;

    pipeline.mainLightCastShadows = LocalStorage::GetBool(Key::kCastShadows, true);
    const int lights = LocalStorage::GetInt(Key::kAdditionalLights, 2);
    if (Within(lights, 0, 10)) pipeline.maxAdditionalLights = lights;
    pipeline.softShadows = LocalStorage::GetBool(Key::kSoftShadows, true);
    const int resolution = LocalStorage::GetInt(Key::kShadowResolution, 1024);
    // The side must be a power of two: 1024 has a single bit set and passes, while 1000 has
    // several and is refused. The range check comes first, so the cast never sees a negative
    // number.
    if (Within(resolution, 256, 4096) && std::has_single_bit(static_cast<unsigned>(resolution))) {
        pipeline.mainLightShadowResolution = resolution;
    }

    // The three switches from here on take effect through OnUpdate, which sends them to the
    // shaders.
    enablePostprocessing_ = LocalStorage::GetBool(Key::kPostProcessing, true);
    fxaa_ = LocalStorage::GetBool(Key::kFxaa);
    enableSelfShadow_ = LocalStorage::GetInt(Key::kSelfShadow, 1);
    staticBatchIsEnable_ = LocalStorage::GetBool(Key::kStaticBatch, true);
    furMaxOverdraw_ = LocalStorage::GetFloat(Key::kFurMaxOverdraw);
}

}  // namespace diorama
