/*
 * Compares what a zone needs with what this build has, and shows the outcome. The checks go from
 * cheap to costly: document format and API version first, then the local status of each asset, and
 * a remote query only for assets not found locally. They are static and return a notice without
 * touching the dialog. SetVersionNotice stores such a notice, and VersionCheck opens or closes the
 * dialog to match it.
 */
#include "features/zone/loading/version_check_ability.h"

#include <array>
#include <string>
#include <vector>

#include "base/task.h"
#include "base/text.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/components.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/records.h"
#include "features/zone/states/create_space_state.h"
#include "services/assets/service_asset_mgr.h"
#include "services/root/host_abilities.h"
#include "services/root/my_app.h"
#include "services/root/my_app_context.h"
#include "widgets/dialogs/confirm_panel.h"
#include "widgets/dialogs/update_resource_panel.h"

namespace diorama {

namespace {

/// The first code point of each run of ten decimal digits that Unicode knows, in the planes that
/// a user id or an asset id can hold.
constexpr std::array<char32_t, 37> kDigitZeros = {
    0x30,   0x660,  0x6F0,  0x7C0,  0x966,  0x9E6,  0xA66,  0xAE6,  0xB66,  0xBE6,
    0xC66,  0xCE6,  0xD66,  0xDE6,  0xE50,  0xED0,  0xF20,  0x1040, 0x1090, 0x17E0,
    0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50, 0x1BB0, 0x1C40, 0x1C50, 0xA620,
    0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10};

// Each entry covers ten code points from its zero: 0x660 takes in 0x669 but not 0x66A.
bool IsDecimalDigit(char32_t codePoint) {
    for (const char32_t zero : kDigitZeros) {
        if (codePoint >= zero && codePoint < zero + 10) return true;
    }
    return false;
}

}  // namespace

Task<VersionCompatibilityNotice> PersonalZoneVersionCheckAbility::VersionCheckAsync(
    Ref<ZoneDataModel> zone) {
    using enum VersionCompatibilityNotice;
    if (!zone) co_return SUCCESS;
    // A document of version 3 passes and one of version 4 asks for a newer app. A zone without a
    // room document skips this test.
    if (zone->sf_space && zone->sf_space->DataVersion > kMaxDataVersion) co_return UPGRADE_APP;
    const auto context = MyApp::MyAppContext();
    // Without an app context the version is empty text, which sorts before any minimum and so
    // gives UPGRADE_APP. If the document sets no minimum either, the two are equal and the check
    // goes on.
    const std::string apiVersion = context ? context->AppInfo.api_version : "";
    const std::string minApi =
        zone->sf_space && zone->sf_space->MinApiVersion ? *zone->sf_space->MinApiVersion : "";
    // Compared as text, as stored documents expect: "1.10" comes before "1.9".
    if (apiVersion < minApi) co_return UPGRADE_APP;
    std::vector<std::string> missing;
    for (const auto& id : zone->GetAllAssetIds()) {
        // Ids with anything but digits are left out of the check and cannot cause a notice.
        if (!IsDigitsOnly(id)) continue;
        switch (ServiceAssetMgr::Instance()->GetResourceStatus(id, BusinessType::PersonalRoom)) {
            // Ends the search at once, even if missing assets were already collected: the need for
            // a newer app outranks a resource update.
            case ResourceStatus::ResourceNotSupport: co_return UPGRADE_APP;
            case ResourceStatus::ResourceNotFound: missing.push_back(id); break;
            case ResourceStatus::ResourceValid: break;
        }
    }
    if (missing.empty()) co_return SUCCESS;
    // One query covers all the missing ids. A false reply counts as SUCCESS, so the zone is then
    // shown without an update notice.
    const bool known = co_await ServiceAssetMgr::Instance()->RemoteAssetIdExist(missing);
    co_return known ? UPDATE_RESOURCE : SUCCESS;
}

// The same asset test for a single id, without the digit filter and the document checks.
Task<VersionCompatibilityNotice> PersonalZoneVersionCheckAbility::CheckAssetIdVersion(
    std::string assetId) {
    using enum VersionCompatibilityNotice;
    switch (ServiceAssetMgr::Instance()->GetResourceStatus(assetId, BusinessType::PersonalRoom)) {
        case ResourceStatus::ResourceValid: co_return SUCCESS;
        case ResourceStatus::ResourceNotSupport: co_return UPGRADE_APP;
        case ResourceStatus::ResourceNotFound: break;
    }
    // The list is a local of the coroutine, so it stays alive until the reply is in.
    std::vector<std::string> ids{assetId};
    const bool known = co_await ServiceAssetMgr::Instance()->RemoteAssetIdExist(ids);
    co_return known ? UPDATE_RESOURCE : SUCCESS;
}

Task<bool> PersonalZoneVersionCheckAbility::CheckAssetIdVersionWithToast(std::string assetId) {
    const auto notice = co_await CheckAssetIdVersion(std::move(assetId));
    if (notice == VersionCompatibilityNotice::SUCCESS) co_return true;
    // Both kinds of notice lead to this one question. The result is false as soon as the panel has
    // been opened; it does not wait for the user's choice, and accepting only opens the market.
    MyApp::UI()->Open<CSOCommonConfirmPanel>(
        {std::string("检测到有资源更新"), Action<>([] {
             if (const auto market = MyApp::NAOperationAbility()) market->OpenMarket();
         }),
         nullptr, std::string("更新资源"), std::string("再想想"), nullptr,
         std::string("需要更新版本后即可使用")});
    co_return false;
}

void PersonalZoneVersionCheckAbility::SetVersionNotice(VersionCompatibilityNotice notice) {
    // Stored first, because VersionCheck reads the notice from the field.
    versionNotice_ = notice;
    VersionCheck();
}

void PersonalZoneVersionCheckAbility::VersionCheck() {
    // While the room is being created nothing is shown or closed. The notice stays stored, so a
    // later call to VersionCheck can still act on it.
    if (cso->IsInState<PersonalZoneCreateSpaceState>()) return;
    const auto ui = MyApp::UI();
    if (versionNotice_ == VersionCompatibilityNotice::SUCCESS) {
        ui->Close<CSOUpdateResourcePanel>();
        return;
    }
    // A panel that is already open is used again, so repeated checks do not stack dialogs.
    auto panel = ui->GetFirst<CSOUpdateResourcePanel>();
    if (!panel) {
        panel = ui->Open<CSOUpdateResourcePanel>(
            {Ref<CObject>(cso), versionNotice_ == VersionCompatibilityNotice::UPDATE_RESOURCE});
    }
    if (!panel) return;
    const auto params = FastPersonalZone(cso).PersonalZoneModuleData()->Params();
    // True only when there are parameters and their cameraFovType is 0; missing parameters give
    // false.
    panel->SetPanelStyle(params && params->cameraFovType == 0);
}

// PopCodePoint shortens the local view from the front, so the loop ends and the caller's text is
// unchanged. "12" gives true, while "12a" fails at its third character.
bool PersonalZoneVersionCheckAbility::IsDigitsOnly(std::string_view text) {
    if (text.empty()) return false;
    while (!text.empty()) {
        if (!IsDecimalDigit(PopCodePoint(text))) return false;
    }
    return true;
}

}  // namespace diorama
