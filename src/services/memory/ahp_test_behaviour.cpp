/*
 * Each frame the code gathers the pool's figures as strings and writes them into an overlay that
 * is built on first use. A separate routine walks the packages' templates, instantiating one after
 * another, and shares with the overlay only the load counter. The ability is looked up once and
 * held weakly, so its figures stop when it goes. Lines and Draw agree by position: entry N goes to
 * the label named "LineN".
 */
#include "services/memory/ahp_test_behaviour.h"

#include "base/log.h"
#include "engine/canvas/text.h"
#include "engine/packages/package_system.h"
#include "engine/platform/clock.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_reader.h"
#include "services/assets/asset_handle_pool.h"
#include "services/assets/asset_loading.h"
#include "services/memory/asset_handle_pool_ability.h"
#include "services/memory/asset_un_loader_monitor.h"
#include "services/root/my_app.h"

namespace diorama {
namespace {

constexpr std::string_view kTemplateExtension = ".prefab";
// Matches the number of strings that Lines returns. A string added there without raising this gets
// no label, because Draw stops at the smaller of the two counts.
constexpr int kLineCount = 15;

std::string_view YesNo(bool value) {
    return value ? "True" : "False";
}

}  // namespace

REGISTER_TYPE(AHPTest);

void AHPTest::Wake() {
    engine::Scene::Persistent()->Add(GetNode());
}

std::vector<std::string> AHPTest::Lines() {
    // The exchange makes this block run on the first call only, so a missing ability is logged
    // once and not every frame. An ability that appears later is not picked up.
    if (!std::exchange(lookedUp_, true)) {
        assetHandlePoolAbility_ = MyApp::GetAbility<AssetHandlePoolAbility>();
        if (!assetHandlePoolAbility_) Log::Error("AssetHandlePoolAbility is null");
    }
    const auto ability = assetHandlePoolAbility_.Lock();
    if (!ability) return {};
    const AssetHandlePool& pool = AssetHandlePool::Get();
    std::string history;
    // Each sample is followed by a comma, so 512 and 520 read "512,520,".
    for (const std::int64_t used : ability->MemoryHistory()) history += fmt::format("{},", used);
    // The last line shows this on a 12-hour clock: hour 0 and hour 12 both give 12, and hour 15
    // gives 03.
    const DateTime now = engine::Time::LocalNow();
    return {
        "1",
        "1",
        fmt::format("Pool Enable: {}", YesNo(pool.Enable)),
        fmt::format("Release count: {}/{}", ability->ReleaseHalfCount, ability->ReleaseAllCount),
        fmt::format("unload count: {}", AssetUnLoaderMonitor::Instance()->ExecuteUnloadCount()),
        fmt::format("version: {}", ability->Version()),
        fmt::format("hash: {}", ability->Uqid()),
        fmt::format("Mem: {}/{} {}/{}/", ability->UsedMMemory, ability->TotalMemory,
                    YesNo(ability->MemValid), history),
        fmt::format("Release Mem: {}/{}", ability->ReleseHalfMemory, ability->ReleseAllMemory),
        fmt::format("channel: {}", ability->Channel()),
        fmt::format("AppFocus: {} {}", YesNo(ability->AppFocused), ability->AppFocusedChangedCount),
        fmt::format("FetchMemTime: {}", ability->FectchUsedMemTime),
        fmt::format("LoadCount: {}", LoadCount),
        fmt::format("PoolCount: {}", pool.Size()),
        fmt::format("TimeStamp: {:02}:{:02}:{:02}:{:03}", now.hour % 12 == 0 ? 12 : now.hour % 12,
                    now.minute, now.second, now.millisecond)};
}

void AHPTest::Update() {
    Draw(Lines());
}

void AHPTest::OnDisable() {
    if (overlay_) overlay_->Destroy();
    // The null makes the next Draw build a new overlay, so the component can be enabled again.
    overlay_ = nullptr;
}

void AHPTest::Draw(const std::vector<std::string>& lines) {
    // An overlay that already exists keeps its last text when the ability is gone.
    if (lines.empty()) return;
    if (!overlay_) {
        Json labels = Json::array();
        for (int line = 0; line < kLineCount; ++line) {
            labels.push_back(
                {{"name", fmt::format("Line{}", line)},
                 {"rect", {{"height", 72}}},
                 {"text",
                  {{"text", ""}, {"size", 60}, {"color", "#00FF00"}, {"align", "Center"}}}});
        }
        // The page is described in code and read like a template file; the import only supplies
        // the context that the reader asks for.
        const Json page = {
            {"name", "AHPTest"},
            {"canvas", {{"renderMode", "Overlay"}, {"sortingOrder", 900}}},
            {"children",
             Json::array({{{"name", "Lines"}, {"column", 0}, {"children", std::move(labels)}}})}};
        engine::Import import(engine::BuiltInResources(), "AHPTest.json", "",
                              TypeOf<engine::Node>());
        overlay_ = engine::ReadTemplate(page, import)->Instantiate(GetNode());
    }
    for (int line = 0; line < kLineCount && line < std::ssize(lines); ++line) {
        const auto label = overlay_->FindDeep(fmt::format("Line{}", line));
        if (const auto text = label ? label->GetComponent<engine::Text>() : nullptr) {
            text->SetText(lines[line]);
        }
    }
}

void AHPTest::startLoadAsset() {
    loading_ = true;
    StartRoutine(LoadLoop());
}

base::Routine AHPTest::LoadLoop() {
    for (const auto& package : engine::PackageSystem::Get().Packages()) {
        const engine::PackageManifest* manifest = package->ActiveManifest();
        // A package without an active manifest has nothing to list and is passed over.
        if (!manifest) continue;
        for (const engine::PackageAsset& asset : manifest->assets) {
            if (!asset.address.ends_with(kTemplateExtension)) continue;
            const Ref<AssetHandle> handle = LoadAssetSyncEx<engine::Node>(asset.address);
            while (handle && !handle->IsDone()) co_yield base::WaitForNextFrame{};
            // Leaves each object on screen for a moment; it counts real time, so a changed time
            // scale does not alter the pace.
            co_yield base::WaitForRealSeconds{0.07f};
            // The previous object goes only after the next asset has loaded, so the two loads
            // overlap. A failed load leaves null here and still counts.
            if (lastObject_) lastObject_->Destroy();
            lastObject_ = handle ? handle->InstantiateSync() : nullptr;
            ++LoadCount;
            // Tested after the asset is shown and counted, so a stop takes effect between assets.
            if (!loading_) co_return;
        }
    }
}

}  // namespace diorama
