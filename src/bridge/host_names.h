/*
 * Compile-time texts that name what crosses the bridge between the app and its host. A call to the
 * host takes a HostAction from HostApi, which NativeManager::SendNativeService splits into service
 * and action. A call from the host arrives under a name in AppService, and its handler compares
 * the action text, as NativeIMManager does. HostEvent holds names for the event functions of
 * NativeManager, and HostRoute values travel inside the payload of a page router call. There is no
 * state and no order of calls; the views point at literals, which live as long as the program, so
 * they can be copied and kept.
 */
#pragma once

#include <string_view>

// The vocabulary that we share with the host. The texts are the protocol, misspellings and all.

namespace diorama {

/// One action of one of the host's services.
struct HostAction {
    // Both fields are views, so a HostAction built at run time needs its texts to outlive it.
    // Order matters as well: the constants below fill the pair by position, service first.
    std::string_view service;
    std::string_view action;
};

/// The host's services, for NativeManager::SendNativeService.
namespace HostApi {

// kName has to come first, because an in-class static initializer sees only the members declared
// above it. Each action then carries its service along: kGetEnv alone is the pair
// "AppColdLaunchService" and "getEnv", so a caller need not put the two together.
struct AppColdLaunchService {
    static constexpr std::string_view kName = "AppColdLaunchService";
    static constexpr HostAction kGetEnv{kName, "getEnv"};
    static constexpr HostAction kGetFirstSceneData{kName, "getFirstSceneData"};
    static constexpr HostAction kUnityApplicationInitFinish{kName, "unityApplicationInitFinish"};
    static constexpr HostAction kUnityFirstSceneLoadFinish{kName, "unityFirstSceneLoadFinish"};
    static constexpr HostAction kUnityFirstSceneReady{kName, "unityFirstSceneReady"};
};

struct AppConfig {
    static constexpr std::string_view kName = "AppConfig";
    // GlobalSettingService has an action of the same text. Only the service name keeps the two
    // pairs apart, so one constant can't stand in for the other.
    static constexpr HostAction kGetServerTime{kName, "getServerTime"};
};

struct AudioService {
    static constexpr std::string_view kName = "AudioService";
    static constexpr HostAction kPause{kName, "pause"};
    static constexpr HostAction kPlay{kName, "play"};
    static constexpr HostAction kReplay{kName, "replay"};
    static constexpr HostAction kResume{kName, "resume"};
    static constexpr HostAction kSeekto{kName, "seekto"};
    static constexpr HostAction kState{kName, "state"};
    static constexpr HostAction kStop{kName, "stop"};
};

struct BasicService {
    static constexpr std::string_view kName = "BasicService";
    static constexpr HostAction kGetAppInfo{kName, "getAppInfo"};
    static constexpr HostAction kOpenMarket{kName, "openMarket"};
    static constexpr HostAction kRestartApp{kName, "restartApp"};
};

struct ContentService {
    static constexpr std::string_view kName = "ContentService";
    static constexpr HostAction kGetContentRead{kName, "getContentRead"};
    static constexpr HostAction kGetFeedContents{kName, "getFeedContents"};
    static constexpr HostAction kGetSpaceContents{kName, "getSpaceContents"};
    static constexpr HostAction kGetSquareContents{kName, "getSquareContents"};
    static constexpr HostAction kSetContentRead{kName, "setContentRead"};
};

struct DownloadService {
    static constexpr std::string_view kName = "DownloadService";
    // Capitalized, unlike "getEnv" or "uploadImage". NativeManager passes the text on as it
    // stands, so the case must be right here.
    static constexpr HostAction kDownloadTask{kName, "DownloadTask"};
};

struct ExceptionReportService {
    static constexpr std::string_view kName = "ExceptionReportService";
    static constexpr HostAction kUnityReport{kName, "unityReport"};
};

struct FriendService {
    static constexpr std::string_view kName = "FriendService";
    static constexpr HostAction kGetFriendInfo{kName, "getFriendInfo"};
    static constexpr HostAction kGetSquareFriends{kName, "getSquareFriends"};
};

struct GlobalSettingService {
    static constexpr std::string_view kName = "GlobalSettingService";
    static constexpr HostAction kGetServerTime{kName, "getServerTime"};
};

struct GroupChatInfoService {
    static constexpr std::string_view kName = "GroupChatInfoService";
    static constexpr HostAction kGetGroupInfo{kName, "getGroupInfo"};
    static constexpr HostAction kInviteToMiniGroup{kName, "inviteToMiniGroup"};
};

struct ImageService {
    static constexpr std::string_view kName = "ImageService";
    static constexpr HostAction kUploadImage{kName, "uploadImage"};
};

struct MembershipService {
    static constexpr std::string_view kName = "MembershipService";
    static constexpr HostAction kGetVipType{kName, "getVipType"};
    static constexpr HostAction kQueryInfo{kName, "queryInfo"};
    static constexpr HostAction kRefreshVipInfo{kName, "refreshVipInfo"};
    static constexpr HostAction kShowOpenVipAlert{kName, "showOpenVipAlert"};
};

struct NAServerReq {
    static constexpr std::string_view kName = "NAServerReq";
    // HttpRequest sends GET and POST alike through this one action, with path and parameters in
    // the payload and the method in the options. A GET of "a/b" without parameters is payload
    // {"path": "a/b", "parameters": null} with options {"method": "GET"}.
    static constexpr HostAction kRequest{kName, "request"};
};

struct NativeAccountService {
    static constexpr std::string_view kName = "NativeAccountService";
    static constexpr HostAction kGetLocalUserInfo{kName, "getLocalUserInfo"};
};

struct NSceneLifecycleService {
    static constexpr std::string_view kName = "NSceneLifecycleService";
    // SceneUIMessageService has an action of the same text, spelling included, so a search for
    // "onSceneActived" finds both; choose by service.
    static constexpr HostAction kOnSceneActived{kName, "onSceneActived"};
};

struct PageRouterService {
    static constexpr std::string_view kName = "PageRouterService";
    static constexpr HostAction kOpenPage{kName, "openPage"};
    static constexpr HostAction kPop{kName, "pop"};
    static constexpr HostAction kPush{kName, "push"};
};

struct PuppetShowService {
    static constexpr std::string_view kName = "PuppetShowService";
    static constexpr HostAction kPuppetDataCallBack{kName, "puppetDataCallBack"};
};

struct PurseService {
    static constexpr std::string_view kName = "PurseService";
    static constexpr HostAction kFetchWalletInfo{kName, "fetchWalletInfo"};
    static constexpr HostAction kPursePromptDialog{kName, "pursePromptDialog"};
};

struct RedDotService {
    static constexpr std::string_view kName = "RedDotService";
    static constexpr HostAction kGetRedDot{kName, "getRedDot"};
};

struct SceneUIMessageService {
    static constexpr std::string_view kName = "SceneUIMessageService";
    // UnitySceneStackService::kOnMessage has the same text for the other direction. That one is a
    // bare text to compare with a request, this one a pair to send.
    static constexpr HostAction kOnMessage{kName, "onMessage"};
    static constexpr HostAction kOnSceneActived{kName, "onSceneActived"};
};

struct ShareService {
    static constexpr std::string_view kName = "ShareService";
    static constexpr HostAction kShareHomepage{kName, "shareHomepage"};
};

struct StaticService {
    static constexpr std::string_view kName = "StaticService";
    static constexpr HostAction kPerformanceTrack{kName, "performanceTrack"};
    static constexpr HostAction kTrack{kName, "track"};
};

struct ToastService {
    static constexpr std::string_view kName = "ToastService";
    // Keep "hid" as it is: with an "e" added it would be a different action name from the one
    // shared with the host.
    static constexpr HostAction kHidWindowLoading{kName, "hidWindowLoading"};
    static constexpr HostAction kShowNormalDialog{kName, "showNormalDialog"};
    static constexpr HostAction kShowToast{kName, "showToast"};
    static constexpr HostAction kShowWindowLoading{kName, "showWindowLoading"};
};

struct UnityImService {
    static constexpr std::string_view kName = "UnityImService";
    static constexpr HostAction kUnitySendMessage{kName, "unitySendMessage"};
};

struct UnityItemShopService {
    static constexpr std::string_view kName = "UnityItemShopService";
    static constexpr HostAction kCreditCheck{kName, "creditCheck"};
};

struct VibrationService {
    static constexpr std::string_view kName = "VibrationService";
    static constexpr HostAction kVibration{kName, "Vibration"};
};

struct WidgetService {
    static constexpr std::string_view kName = "WidgetService";
    // These texts can't be derived from the constants' names by one rule: kInputWidget is plain
    // snake case, but kVideoPlayerWidget is "videoPlayer_widget", not "video_player_widget".
    static constexpr HostAction kDialogWidget{kName, "dialog_widget"};
    static constexpr HostAction kFullScreenLoadingWidget{kName, "full_screen_loading_widget"};
    static constexpr HostAction kInputWidget{kName, "input_widget"};
    static constexpr HostAction kVideoPlayerWidget{kName, "videoPlayer_widget"};
};

struct XEvent {
    // The name that is sent is lower case and differs from the struct's name, so use kName and
    // don't spell out the type. UnityXEvent, for the other direction, does likewise.
    static constexpr std::string_view kName = "xevent";
    static constexpr HostAction kPostEvent{kName, "postEvent"};
};

/// Its actions are named by the caller.
struct SceneUiUpdateService {
    // With no HostAction to pass, a caller gives this name and its own action text to the
    // string_view overload of SendNativeService. An empty action yields null and sends nothing, so
    // test the result where the text may be empty.
    static constexpr std::string_view kName = "SceneUiUpdateService";
};

}  // namespace HostApi

/// The services that we register for the host to call, and the actions that each tells apart.
namespace AppService {

// The actions here are bare texts, not pairs: a handler is registered under kName, so only the
// action is left to tell its calls apart. A request with "onPause" matches kOnPause and no other
// constant of this struct. Comparing string_views is exact, letter case included.
struct UnitySceneStackService {
    static constexpr std::string_view kName = "UnitySceneStackService";
    static constexpr std::string_view kOnCreate = "onCreate";
    static constexpr std::string_view kOnPreResume = "onPreResume";
    static constexpr std::string_view kOnResume = "onResume";
    static constexpr std::string_view kOnPause = "onPause";
    static constexpr std::string_view kOnFinish = "onFinish";
    static constexpr std::string_view kOnBack = "onBack";
    static constexpr std::string_view kOnMessage = "onMessage";
};

struct UnityColdLaunchService {
    static constexpr std::string_view kName = "UnityColdLaunchService";
    static constexpr std::string_view kFirstSceneDataReady = "firstSceneDataReady";
};

struct AvatarService {
    static constexpr std::string_view kName = "AvatarService";
    static constexpr std::string_view kIsDefaultAvatar = "isDefaultAvatar";
};

// Compare the whole action text in a handler. "getAssetList" and "getImChatAssetList" are separate
// actions, and a looser test for "AssetList" would take both.
struct ResourceDataService {
    static constexpr std::string_view kName = "ResourceDataService";
    static constexpr std::string_view kGetAssetBeginMenu = "getAssetBeginMenu";
    static constexpr std::string_view kGetAssetMenu = "getAssetMenu";
    static constexpr std::string_view kGetImChatMenu = "getImChatMenu";
    static constexpr std::string_view kGetAssetList = "getAssetList";
    static constexpr std::string_view kGetImChatAssetList = "getImChatAssetList";
};

struct APMMonitorNa2UnityService {
    static constexpr std::string_view kName = "APMMonitorNa2UnityService";
    static constexpr std::string_view kAPMCheckUnityAnr = "APMCheckUnityAnr";
};

struct UnityIM {
    static constexpr std::string_view kName = "UnityIM";
    // The one action that NativeIMManager relays. A request with a different action ends there
    // before a receiver sees it.
    static constexpr std::string_view kAllType = "AllType";
};

struct UnityXEvent {
    static constexpr std::string_view kName = "unityxevent";
};

struct InteractiveZoneService {
    // The action texts start with a capital here, where UnitySceneStackService has "onCreate".
    // Each constant is its text with a "k" in front, so kStartPrivateChat is "StartPrivateChat".
    static constexpr std::string_view kName = "InteractiveZoneService";
    static constexpr std::string_view kStartPrivateChat = "StartPrivateChat";
    static constexpr std::string_view kChangePrivateChatCameraFov = "ChangePrivateChatCameraFov";
    static constexpr std::string_view kChatInputStateChange = "ChatInputStateChange";
    static constexpr std::string_view kChatShowDoWhat = "ChatShowDoWhat";
    static constexpr std::string_view kChatClearDoWhat = "ChatClearDoWhat";
    static constexpr std::string_view kPlayPrivateChatEvent = "PlayPrivateChatEvent";
    static constexpr std::string_view kPrivateChatBackgroundAction = "PrivateChatBackgroundAction";
};

struct SnapshotService {
    static constexpr std::string_view kName = "SnapshotService";
    static constexpr std::string_view kSnapshot = "Snapshot";
    // Mind the inner capital of "SnapShot", against "Snapshot" just above; UnityDressEditService
    // has a third form, "SnapShoot". An exact comparison keeps the three apart.
    static constexpr std::string_view kSpaceReportSnapShot = "SpaceReportSnapShot";
};

struct DollStickerService {
    static constexpr std::string_view kName = "DollStickerService";
    static constexpr std::string_view kRawData = "RawData";
    static constexpr std::string_view kFinishScreenshot = "FinishScreenshot";
};

struct UnityDressEditService {
    static constexpr std::string_view kName = "UnityDressEditService";
    static constexpr std::string_view kInitSprite = "InitSprite";
    static constexpr std::string_view kSetDressupItemAction = "SetDressupItemAction";
    static constexpr std::string_view kRemoveAllClothesAction = "RemoveAllClothesAction";
    static constexpr std::string_view kSaveCollocation = "SaveCollocation";
    static constexpr std::string_view kUpdateCollocation = "UpdateCollocation";
    static constexpr std::string_view kDeleteCollocation = "DeleteCollocation";
    static constexpr std::string_view kNewSaveDress = "NewSaveDress";
    static constexpr std::string_view kSnapShoot = "SnapShoot";
    static constexpr std::string_view kLookAtHead = "LookAtHead";
    static constexpr std::string_view kLookAtBody = "LookAtBody";
    // This text is a prefix of the next one, so a starts-with test for "FullScreen" would also
    // take "FullScreenToBefore". Compare the whole text.
    static constexpr std::string_view kFullScreen = "FullScreen";
    static constexpr std::string_view kFullScreenToBefore = "FullScreenToBefore";
    static constexpr std::string_view kSetQxModelSwitch = "SetQxModelSwitch";
};

}  // namespace AppService

namespace HostEvent {

// To the host.
inline constexpr std::string_view kUnityInitFinish = "UnityInitFinish";
// Differs only by "Unity2Na" from kSpaceNoteEditCloseNotification below, which runs the opposite
// way. This one is for SendNativeEvent, that one for AddNativeEvent or ConnectNativeEvent.
inline constexpr std::string_view kSpaceNoteEditCloseUnity2NaNotification =
    "kSpaceNoteEditCloseUnity2NaNotification";

// From the host.
inline constexpr std::string_view kLoginSuccessNotification = "LoginSuccessNotification";
inline constexpr std::string_view kLogoutSuccessNotification = "LogoutSuccessNotification";
// The dot is part of a single event name. Events are sent and registered by one text, while
// service calls take service and action apart, so this must not be split into "FriendService" and
// "modifyFriend".
inline constexpr std::string_view kFriendServiceModifyFriend = "FriendService.modifyFriend";
inline constexpr std::string_view kMembershipVipStatusUpdate = "MembershipVipStatusUpdate";
inline constexpr std::string_view kContentServiceModifyContent = "ContentService.modifyContent";
inline constexpr std::string_view kContentServiceReadContent = "ContentService.readContent";
inline constexpr std::string_view kUpdateGlobalConfigNotification =
    "UpdateGlobalConfigNotification";
inline constexpr std::string_view kTLApplicationWillResignActive = "TLApplicationWillResignActive";
inline constexpr std::string_view kTLApplicationDidBecomeActive = "TLApplicationDidBecomeActive";
// The leading "k" is inside the text here, while the text of kLoginSuccessNotification has none.
// The constant's name doesn't show which form applies, so read the literal when matching a name.
inline constexpr std::string_view kGoodsPurchaseFinishNotification =
    "kGoodsPurchaseFinishNotification";
inline constexpr std::string_view kNAKeyboardWillShowNotification =
    "NAKeyboardWillShowNotification";
inline constexpr std::string_view kNAKeyboardWillHideNotification =
    "NAKeyboardWillHideNotification";
inline constexpr std::string_view kInputWidgetMaxLimitNotification =
    "kInputWidgetMaxLimitNotification";
inline constexpr std::string_view kAudioStateChange = "AudioStateChange";
inline constexpr std::string_view kAddSpaceNoteNotification = "kAddSpaceNoteNotification";
inline constexpr std::string_view kXPlaySpaceAudio = "xPlaySpaceAudio";
inline constexpr std::string_view kXStopSpaceAudio = "xStopSpaceAudio";
inline constexpr std::string_view kContentPublishNotification = "kContentPublishNotification";
inline constexpr std::string_view kContentDeleteNotification = "kContentDeleteNotification";
inline constexpr std::string_view kContentTopNotification = "kContentTopNotification";
inline constexpr std::string_view kUpdateMusicNotification = "kUpdateMusicNotification";
inline constexpr std::string_view kSpaceNoteHistoryCloseNotification =
    "kSpaceNoteHistoryCloseNotification";
inline constexpr std::string_view kSpaceNoteEditCloseNotification =
    "kSpaceNoteEditCloseNotification";
inline constexpr std::string_view kSpaceNoteDetailsCloseNotification =
    "kSpaceNoteDetailsCloseNotification";
inline constexpr std::string_view kSpaceGiftDetailCloseNotification =
    "kSpaceGiftDetailCloseNotification";
inline constexpr std::string_view kChargeSuccessNotification = "chargeSuccessNotification";
inline constexpr std::string_view kSpaceGiftDetailPutDown = "kSpaceGiftDetailPutDown";
inline constexpr std::string_view kMinGroupJoinEditCloseNotification =
    "kMinGroupJoinEditCloseNotification";

}  // namespace HostEvent

/// The host's pages: the "routePath" of a call of its page router.
namespace HostRoute {

// Routes are plain string_views like the event and service names, so the compiler won't notice if
// one of those is passed in place of a route. This text is camel case, where "feed_page" and
// others use underscores.
inline constexpr std::string_view kUnityContainerPage = "unityContainerPage";
inline constexpr std::string_view kOpenImagePreviewPage = "open_image_preview_page";
inline constexpr std::string_view kRechargeCoinPage = "recharge_coin_page";
inline constexpr std::string_view kShoppingCartPage = "shopping_cart_page";
inline constexpr std::string_view kMusicListPage = "music_list_page";
inline constexpr std::string_view kSpaceBoastBoardHistoryPage = "space_boast_board_history_page";
inline constexpr std::string_view kFeedPage = "feed_page";
inline constexpr std::string_view kSpaceContentPublishPage = "space_content_publish_page";
inline constexpr std::string_view kAppealPage = "appeal_page";
inline constexpr std::string_view kConversationPage = "conversation_page";
inline constexpr std::string_view kEditSpaceNotePage = "edit_space_note_page";
// There is no "_page" at the end, nor in "view_intimacy_info", so the suffix can't be added by
// rule.
inline constexpr std::string_view kHalfProfile = "half_profile";
inline constexpr std::string_view kSpaceGiftDetailPage = "space_gift_detail_page";
inline constexpr std::string_view kSpaceNoteDetailsPage = "space_note_details_page";
inline constexpr std::string_view kSpaceNoteHistoryPage = "space_note_history_page";
inline constexpr std::string_view kViewIntimacyInfo = "view_intimacy_info";
inline constexpr std::string_view kVisitorHistoryPage = "visitor_history_page";
inline constexpr std::string_view kVirtualImageEditPage = "virtual_image_edit_page";
// Written "min" here and in kMinGroupJoinEditCloseNotification, though GroupChatInfoService has
// "inviteToMiniGroup"; a search for "MinGroup" misses that one.
inline constexpr std::string_view kMinGroupJoinEditPage = "min_group_join_edit_page";
inline constexpr std::string_view kProfilePage = "profile_page";
inline constexpr std::string_view kRemarkFriendPage = "remarkFriend_page";
inline constexpr std::string_view kSearchPage = "search_page";

}  // namespace HostRoute

}  // namespace diorama
