/*
 * Picks a list of camera framings by the screen's shape and answers look-ups by framing type. Wake
 * parses the built-in table, selects a profile and keeps its list; without one, GetCameraParam
 * returns null and GetNativePercent its default. A separate query projects a point above the
 * avatars' anchor through controlCamera to tell how much of the screen lies above it.
 */
#include "features/chat/camera/camera_scene_view.h"

#include "engine/platform/platform.h"
#include "entity/entity.h"
#include "features/chat/avatars/avatar_scene_views.h"
#include "features/chat/chat_module.h"
#include "features/chat/states/chat_builder.h"
#include "services/modules/module_mgr.h"

namespace diorama {
namespace {

// Each range starts where the one before it ends, so ratios from 1.333 up to 999 have no gap.
// "LIST" is a placeholder that WholeConfig fills in.
constexpr char kBuiltInConfig[] = R"({"DeviceList": [
    {"name": "4:3", "aspectRatioRange": {"min": 1.333, "max": 1.777}, "cameraList": "LIST"},
    {"name": "16:9", "aspectRatioRange": {"min": 1.777, "max": 2.166}, "cameraList": "LIST"},
    {"name": "19.5:9", "aspectRatioRange": {"min": 2.166, "max": 2.222}, "cameraList": "LIST"},
    {"name": "20:9", "aspectRatioRange": {"min": 2.222, "max": 999.0}, "cameraList": "LIST"}]})";

// Every profile has the same framings.
constexpr char kCameraList[] = R"([
    {"cameraType": 0, "size": 5, "position": {"x": 0.0, "y": 6.1, "z": -6.31},
     "nativePercent": 0.58, "securitySizeMax": 0.0},
    {"cameraType": 1, "size": 4.8, "position": {"x": 0.0, "y": 2.85, "z": -6.0},
     "nativePercent": 0.32, "securitySizeMax": 0.0},
    {"cameraType": 2, "size": 4.8, "position": {"x": 0.0, "y": 3.6, "z": -6},
     "nativePercent": 0.39, "securitySizeMax": 0.0},
    {"cameraType": 3, "size": 4.8, "position": {"x": 0.0, "y": 4.59, "z": -6},
     "nativePercent": 0.49, "securitySizeMax": 0.0},
    {"cameraType": 4, "size": 6.6, "position": {"x": 0.0, "y": 7.65, "z": -6.31},
     "nativePercent": 0.5788177, "securitySizeMax": 0.0}])";

std::string WholeConfig() {
    std::string text = kBuiltInConfig;
    // The six characters replaced include the quotes, which turns a JSON string into an array. The
    // search restarts from the beginning each time and ends because kCameraList does not contain
    // the placeholder.
    for (auto at = text.find("\"LIST\""); at != std::string::npos; at = text.find("\"LIST\"")) {
        text.replace(at, 6, kCameraList);
    }
    return text;
}

}  // namespace

REGISTER_TYPE(ChatIMCameraConfig);
REGISTER_TYPE(ChatIMCameraSceneView);

const char* ChatIMCameraSceneView::BuiltInConfig() {
    // Built on the first call and kept, so the returned pointer stays valid afterwards.
    static const std::string text = WholeConfig();
    return text.c_str();
}

const DeviceParam* ChatIMCameraSceneView::SelectProfile(const ChatIMCameraConfig& config,
                                                        float ratio) {
    for (const DeviceParam& profile : config.DeviceList) {
        // The upper bound is excluded, so a ratio on a border belongs to the next profile. For
        // example, 1920 over 1080 is about 1.7778, which is past 1.777 and selects "16:9"; a
        // landscape 1080 over 1920 is 0.5625 and selects none.
        if (profile.aspectRatioRange.min <= ratio && ratio < profile.aspectRatioRange.max) {
            return &profile;
        }
    }
    return nullptr;
}

void ChatIMCameraSceneView::Wake() {
    if (!chatImCameraConfig || chatImCameraConfig->DeviceList.empty()) return;
    ddd_ = BuiltInConfig();
    const auto config = FromJsonText<Ref<ChatIMCameraConfig>>(ddd_);
    const auto& screen = engine::Platform::Get().screen;
    if (screen.width <= 0) return;
    const float ratio = static_cast<float>(screen.height) / static_cast<float>(screen.width);
    if (const DeviceParam* profile = SelectProfile(*config, ratio)) {
        // The list is copied because `profile` points into `config`, which goes away when Wake
        // returns.
        cameraParamList_ = profile->cameraList;
    }
}

const CameraParam* ChatIMCameraSceneView::GetCameraParam(int type) const {
    if (!cameraParamList_) return nullptr;
    for (const auto& entry : *cameraParamList_) {
        // Empty entries are skipped. The pointer refers into cameraParamList_, so it must not
        // outlive this behaviour.
        if (entry && entry->cameraType == type) return &*entry;
    }
    return nullptr;
}

float ChatIMCameraSceneView::GetNativePercent(int fovType) const {
    const CameraParam* param = GetCameraParam(fovType);
    return param ? param->nativePercent : kDefaultNativePercent;
}

float ChatIMCameraSceneView::GetActiveTimeLineRootTopCamereaPercent() const {
    const auto module = ModuleMgr::Instance()->CurrentModule<PrivateChatModule>();
    const auto chat = module ? module->GetIMCObject() : nullptr;
    if (!chat || !controlCamera) return 0;
    const auto scene = chat->GetContext<ChatIMSceneContext>();
    const auto manager = scene ? scene->ChatImAvatarSceneViewMgr() : nullptr;
    if (!manager || !manager->activeTimelineRoot) return 0;
    const Vector3 top = manager->activeTimelineRoot->Position() + Vector3(0, 2, 0);
    const float height = static_cast<float>(engine::Platform::Get().screen.height);
    if (height <= 0) return 0;
    // Turns a height measured from the bottom into the share above it: y = 1800 on a screen 2400
    // high gives 1 - 0.75 = 0.25.
    return 1 - controlCamera->WorldToScreenPoint(top).y / height;
}

}  // namespace diorama
