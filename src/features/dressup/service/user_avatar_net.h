#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "base/routine.h"
#include "bridge/service_bus.h"

namespace diorama {

class DressUpUIItemInfo;
class UserAvatarDressup;

/// "UnityDressEditService", the host page's way into the dress-up scene, served from construction
/// to `Dispose`. Every action that ends normally is answered with code 0; one that lacks what it
/// needs throws, and so is answered with code 1. An unknown action, or a known one in other letter
/// case, gets an empty reply. It also sends the scene's analytics.
class UserAvatarNet final : public Object {
public:
    static constexpr std::string_view DressupNetService = "UnityDressEditService";
    static constexpr std::string_view SetDressupItemAction = "SetDressupItemAction";
    static constexpr std::string_view LookAtHead = "LookAtHead";
    static constexpr std::string_view LookAtBody = "LookAtBody";
    static constexpr std::string_view FullScreen = "FullScreen";
    static constexpr std::string_view FullScreenToBefore = "FullScreenToBefore";
    static constexpr std::string_view InitSprite = "InitSprite";
    static constexpr std::string_view SnapShoot = "SnapShoot";
    static constexpr std::string_view SaveCollocation = "SaveCollocation";
    static constexpr std::string_view SetQxModelSwitch = "SetQxModelSwitch";
    static constexpr std::string_view DeleteCollocation = "DeleteCollocation";
    static constexpr std::string_view UpdateCollocation = "UpdateCollocation";
    static constexpr std::string_view NewSaveDress = "NewSaveDress";
    static constexpr std::string_view RemoveAllClothesAction = "RemoveAllClothesAction";

    static constexpr std::string_view TrackPage = "PageSetVitualImage";

    /// Registers the service for `dressupCtrl`, which it does not keep alive.
    explicit UserAvatarNet(const Ref<UserAvatarDressup>& dressupCtrl);

    void Dispose();

    // Analytics

    /// "clickCard" for the card's goods, when it has one.
    static void SelectItemBusinessTrack(const DressUpUIItemInfo* info, int menu_id);
    /// The card's own id for a suit or an outfit, else its first asset's; "" without assets.
    static std::string GetFinalId(const DressUpUIItemInfo& info);
    /// "clickWidget" as a save starts ("click") or is done ("save"); either clears the doll
    /// stickers, which show the old dress.
    static void SaveDressBusinessTrack(const std::vector<std::string>& ids, bool isGlossy,
                                       bool isSaved, bool isRegister);
    static void OpcpDressSaveCP1(const std::string& sessionId);
    static void OpcpDressSaveCP2(const std::string& sessionId);

private:
    Routine OnEquipmentNetService(ServiceRequest request, Ref<ServiceResult> result);

    Weak<UserAvatarDressup> dressupCtrl_;
    bool serving_ = false;
};

}  // namespace diorama
