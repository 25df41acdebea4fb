/*
 * Names the server's endpoints as compile-time constants, grouped by feature and HTTP method. The
 * method stands only in the group comments: a string_view carries none, so the caller has to pick
 * GET or POST to match. Being inline, a constant is one object however many sources include the
 * header. The views point at string literals, so they stay valid for the whole run and can be kept
 * without a copy.
 */
#pragma once

#include <string_view>

/// The paths of the server's API, for HttpRequest. Some begin with "/" and some do not, and the
/// host gets them as they stand.
namespace diorama::ServerPath {

// Zone: GET.
inline constexpr std::string_view kGetSpace = "api/proxy/userspace/zone/get_space";
// Starts with the whole of kGetSpace, so a test by prefix would take this path for that one;
// compare whole paths.
inline constexpr std::string_view kGetSpaceByOp = "api/proxy/userspace/zone/get_space_by_op";
inline constexpr std::string_view kOnlineList = "api/proxy/userspace/zone/online_list";
// The one path of this group with a leading "/", so a group tells nothing about the form of its
// paths.
inline constexpr std::string_view kSampleDetail = "/api/proxy/userspace/zone/sample_detail";

// Zone: POST.
inline constexpr std::string_view kZoneInteract = "/api/proxy/userspace/zone/interact";
inline constexpr std::string_view kSpaceReset = "api/proxy/userspace/zone/space_reset";
inline constexpr std::string_view kSnapshotUpload = "api/proxy/userspace/zone/snapshot_upload";
inline constexpr std::string_view kVisitUpload = "api/proxy/userspace/zone/visit_upload";
inline constexpr std::string_view kOnOffLine = "api/proxy/userspace/zone/on_off_line";
inline constexpr std::string_view kSaveDecoration = "/api/proxy/userspace/zone/save_decoration";
inline constexpr std::string_view kSampleSave = "api/proxy/userspace/zone/sample_save";
inline constexpr std::string_view kSampleDel = "api/proxy/userspace/zone/sample_del";

// Hive: GET.
inline constexpr std::string_view kGetHive = "api/proxy/userspace/zone/get_hive";
// Lies under group/v3, while kGetHive beside it lies under userspace/zone: a group here need not
// share a prefix.
inline constexpr std::string_view kGetGroupActivityContentList =
    "api/proxy/group/v3/get_group_activity_content_list";

// Match: GET.
inline constexpr std::string_view kMatchPoll = "api/proxy/group/match/poll";

// Match: POST.
inline constexpr std::string_view kMatchStart = "api/proxy/group/match/start";
// Shares its prefix with kMatchPoll, which is a GET, so the method cannot be derived from the
// directory.
inline constexpr std::string_view kMatchQuit = "api/proxy/group/match/quit";

// Space contents: POST.
inline constexpr std::string_view kGetSpaceContent = "api/proxy/userspace/get_space_content";

// Gifts: GET.
inline constexpr std::string_view kGetUnviewDiyList = "api/proxy/assets/gift/get_unview_diy_list";
inline constexpr std::string_view kGetUnviewEffectList =
    "api/proxy/assets/gift/get_unview_effect_list";

// Gifts: POST.
inline constexpr std::string_view kGiveGift = "api/proxy/assets/gift/give_gift";
inline constexpr std::string_view kSetGiftView = "api/proxy/assets/gift/set_gift_view";
// The same path as kSetGiftView but for the leading "/": 36 characters against 35. The two compare
// unequal, so a lookup keyed by path has to know both.
inline constexpr std::string_view kSetGiftViewRooted = "/api/proxy/assets/gift/set_gift_view";

// Notes: POST.
inline constexpr std::string_view kFeedQueryList = "api/proxy/content-feed/feed/query_list";
inline constexpr std::string_view kContentAdd = "api/proxy/content-feed/content/add";
inline constexpr std::string_view kContentSetRead = "api/proxy/content-feed/content/set_read";

// Decoration: GET.
inline constexpr std::string_view kGetSpaceSuitDetail =
    "/api/proxy/economy-api/asset/getspacesuitdetailv2";

// Decoration: POST.
inline constexpr std::string_view kSetAssetsLay = "/api/proxy/assets/assets/set_assets_lay";
// A POST although its last segment begins with "get"; go by the group, not by the name.
inline constexpr std::string_view kGetUsePropList = "api/proxy/economy-api/asset/get_use_prop_list";

// Catalogue menus: GET.
inline constexpr std::string_view kGetSpaceMenu = "api/proxy/economy-api/asset/getspacemenuv2";
inline constexpr std::string_view kGetSpaceAsset = "api/proxy/economy-api/asset/getspaceassetv2";
// The version is part of the last segment, and the spelling varies: underscores here, none in
// getspacemenuv2. Copy a path whole rather than building it from another.
inline constexpr std::string_view kGetSpaceActionMenu =
    "api/proxy/economy-api/asset/get_space_action_menuv2";
inline constexpr std::string_view kGetSpaceActionAsset =
    "api/proxy/economy-api/asset/get_space_action_assetv2";
// This menu and its asset list carry no "v2", and lie under economy-api/gift, apart from the
// assets/gift paths above.
inline constexpr std::string_view kGetSpaceGiftMenu =
    "api/proxy/economy-api/gift/get_space_gift_menu";
inline constexpr std::string_view kGetSpaceGiftAsset =
    "api/proxy/economy-api/gift/get_space_gift_asset";

// Host-requested menus: GET.
inline constexpr std::string_view kGetDressMenu = "api/proxy/economy-api/asset/getdressmenuv2";
inline constexpr std::string_view kGetDressAsset = "api/proxy/economy-api/asset/getdressassetv2";
inline constexpr std::string_view kGetNewUserDressMenu =
    "api/proxy/economy-api/asset/getnewuserdressmenu";
// Both single-chat paths begin with "/", unlike the dress paths of the same group.
inline constexpr std::string_view kGetImSingleChatMenu =
    "/api/proxy/economy-api/asset/getimsinglechatmenuv2";
inline constexpr std::string_view kGetImSingleChatAsset =
    "/api/proxy/economy-api/asset/getimsinglechatassetv2";

// Dress-up: POST.
inline constexpr std::string_view kSaveCollocation =
    "api/proxy/economy-api/dress/usercollocation/savev2";
// Differs from kSaveCollocation only in the last segment, so a mix-up of the two still compiles
// and looks plausible in a log.
inline constexpr std::string_view kUpdateCollocation =
    "api/proxy/economy-api/dress/usercollocation/updatev2";
inline constexpr std::string_view kSaveDressProfile = "api/proxy/user/info/savedressprofile";

// Appeal: GET.
inline constexpr std::string_view kGetAppealStatus = "api/proxy/user/user/report/getappealstatus";

// Assets: GET.
inline constexpr std::string_view kGetMaterialVersionTarget =
    "api/proxy/economy-api/material/get_material_version_target";

// Assets: POST.
inline constexpr std::string_view kCheckAssetIdExistEffectVersion =
    "api/proxy/economy-api/material/check_assetid_exist_effectversion";

}  // namespace diorama::ServerPath
