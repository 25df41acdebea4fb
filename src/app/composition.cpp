/*
 * Ties the boot to the features by naming the concrete types here, so the caller needs only the
 * header. AddRootAbilities and RegisterModules fill an object that the caller hands in, while
 * InitManagers, ReadTables and WarmUp work on shared singletons. GetHomeBackgrounds returns a list
 * of asset ids with a callback that picks an index by the clock. The functions do not call one
 * another and keep no state here, so running them at the right stage is up to the caller.
 */
#include "app/composition.h"

#include "avatar/model/actor_pool.h"
#include "bridge/engine_anr_check_ability.h"
#include "bridge/native_im_manager.h"
#include "bridge/upload_exception_ability.h"
#include "engine/platform/clock.h"
#include "features/chat/actions/chat_conf.h"
#include "features/chat/chat_module.h"
#include "features/dressup/dressup_module.h"
#include "features/hive/hive_module.h"
#include "features/home/home_module.h"
#include "features/home/match/match_ability.h"
#include "features/home/stage/load_view.h"
#include "features/portraits/bake/bake_animation_ability.h"
#include "features/portraits/poses/snap_actor_ability.h"
#include "features/portraits/service/snap_shot_net_servier_ability.h"
#include "features/portraits/stickers/doll_sticker_helper.h"
#include "features/portraits/stickers/doll_sticker_net_ability.h"
#include "features/zone/zone_module.h"
#include "services/data/avatar_service_ability.h"
#include "services/data/data_center.h"
#include "services/memory/asset_handle_pool_ability.h"
#include "services/menus/menu_item_net_ability.h"
#include "services/modules/module_mgr.h"
#include "services/quality/quality_setting_ability.h"
#include "services/root/app_cold_launch_lift_cycle_ability.h"
#include "services/root/app_config_ability.h"
#include "services/root/host_abilities.h"
#include "services/root/im_ability.h"
#include "services/root/my_app.h"
#include "services/root/my_app_context.h"
#include "space/elements/environment_abilities.h"
#include "space/elements/space_audio_ability.h"
#include "space/elements/space_factory_ability.h"

namespace diorama::Composition {

// The order of these lines is the order of start. An ability that looks up another while it starts
// must stand below it; one that can wait until it becomes active may stand anywhere.
void AddRootAbilities(CObject& root) {
    // The spaces' sound, and their factory.
    root.AddAbility<SpaceAudioAbilityComponent>();
    root.AddAbility<SpaceFactoryAbilityComponent>();

    // The launch, and the app's health.
    root.AddContext<MyAppContext>();
    // MyAppContext is on the root by now, so this ability and the ones below can find it as they
    // start. The two above the context cannot.
    root.AddAbility<AppColdLaunchLiftCycleAbility>();
    root.AddAbility<UploadExceptionAbility>();
    root.AddAbility<EngineANRCheckAbility>();
    root.AddAbility<AssetHandlePoolAbility>();

    // Clients of the host.
    root.AddAbility<RechargeAbility>();
    root.AddAbility<ShareAbility>();
    root.AddAbility<RedDotAbility>();
    root.AddAbility<IMAbility>();
    root.AddAbility<ToastAbility>();
    root.AddAbility<VibrationAbility>();

    // Snapshots, themes, stickers and menus.
    root.AddAbility<SnapShotNetServierAbility>();
    root.AddAbility<SpaceThemeAbility>();
    root.AddAbility<MenuItemNetAbility>();

    // Quality, and then what draws by it: baked animations and portraits.
    root.AddAbility<QualitySettingAbility>();
    root.AddAbility<BakeAnimationAbility>();
    root.AddAbility<SnapActorAbility>();
    root.AddAbility<DollStickerNetAbility>();

    // The host app itself.
    root.AddAbility<ImagePreviewAbility>();
    root.AddAbility<AppConfigAbility>();
    root.AddAbility<NAOperationAbility>();
    root.AddAbility<AvatarServiceAbility>();
}

// Meant to be called once: += adds a handler, so a second call would send the Delete notice twice
// for one logout. The handler captures nothing and so depends on no object's lifetime.
void InitManagers() {
    NativeIMManager::Instance()->Init();
    // A user's doll stickers go with the user.
    DataCenter::Instance()->LoggedOut +=
        [] { DollStickerHelper::NotifyAllExcelData(DollStickerHelper::NotifyType::Delete); };
}

// The boot and empty scenes take their names from ModuleStack; a feature's name comes from its own
// entry class, so changing it there needs no edit here.
void RegisterModules(ModuleMgr& modules) {
    modules.RegisterModule<AppBootModuleEntry>(ModuleStack::kAppBootScene);
    modules.RegisterModule<EmptyModuleEntry>(ModuleStack::kEmptyScene);
    modules.RegisterModule<PersonalZoneModuleEntry>(PersonalZoneModuleEntry::kSceneName);
    modules.RegisterModule<PrivateChatModule>(PrivateChatModule::kSceneName);
    modules.RegisterModule<HomeModuleEntry>(HomeModuleEntry::kSceneName);
    modules.RegisterModule<HiveModuleEntry>(HiveModuleEntry::kSceneName);
    modules.RegisterModule<ActorDressupModuleEntry>(ActorDressupModuleEntry::kSceneName);
}

HomeBackgrounds GetHomeBackgrounds() {
    HomeBackgrounds backgrounds;
    for (const std::string_view id : HomeMatchLoadView::BgAssetIds) {
        backgrounds.assetIds.emplace_back(id);
    }
    // A callback and not a number, so the local time is read when the index is asked for, not when
    // the list is built. The enum's value serves as the index: value 0 stands for the first id, so
    // BgAssetIds must keep the order of the enum.
    backgrounds.indexForNow = [] {
        return static_cast<int>(HomeMatchAbility::CalcTimeZoneType(engine::Time::LocalNow()));
    };
    return backgrounds;
}

void ReadTables() {
    ChatIMChatConfMgr::Instance()->ReadConfig();
}

// Returns nothing to wait on, so a caller cannot tell from here when the pool is full.
void WarmUp() {
    ActorPool::Instance()->Warmup();
}

}  // namespace diorama::Composition
