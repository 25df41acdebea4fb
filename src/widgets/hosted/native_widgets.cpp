/*
 * Turns calls on host-drawn text inputs, loading overlays and video players into JSON messages of
 * one shape: an `id`, a `type` naming the command and often a `properties` object. The creating
 * methods choose the id themselves and return it without waiting for the host. Inputs and videos
 * also keep their creation properties by id, and some later commands read them back. Traffic the
 * other way comes as keyboard and length-limit events, which InitInstance subscribes to and passes
 * on to listeners, and as the reply that GetWidgetText awaits.
 */
#include "widgets/hosted/native_widgets.h"

#include "bridge/native_manager.h"

namespace diorama {

using Input = HostApi::WidgetService;

namespace {

/// Every video player has corners of this radius, in the host's points.
constexpr float kVideoCornerRadius = 2.0f;

void Send(HostAction action, Json payload) {
    NativeManager::SendNativeService(action, std::move(payload));
}

}  // namespace

// ---- Inputs

void NativeInputWidget::InitInstance() {
    // Showing and hiding share one handler and differ only in the flag it gets.
    NativeManager::AddNativeEvent(HostEvent::kNAKeyboardWillShowNotification,
                                  {this, [this](const Json& body) { OnKeyboard(body, true); }});
    NativeManager::AddNativeEvent(HostEvent::kNAKeyboardWillHideNotification,
                                  {this, [this](const Json& body) { OnKeyboard(body, false); }});
    // The event's body is dropped, so listeners learn that a limit was reached but not by which
    // input.
    NativeManager::AddNativeEvent(HostEvent::kInputWidgetMaxLimitNotification,
                                  {this, [this](const Json&) { maxLength_(); }});
}

// A body that is no object, or that has no numeric height, still reaches the listeners, with a
// height of 0.
void NativeInputWidget::OnKeyboard(const Json& body, bool shown) {
    const Json* height =
        body.is_object() && body.contains("keybord_height") ? &body.at("keybord_height") : nullptr;
    const float points = height && height->is_number() ? height->get<float>() : 0;
    keyboard_(shown, points);
}

int NativeInputWidget::CreateInputWidget(const InputFrameConfig& frameConfig,
                                         const InputFontConfig& fontConfig, bool showKeyboard,
                                         std::string inputText, std::string textAlignment,
                                         int numLine, int maxLength, std::string backgroundColor,
                                         std::string placeholder, bool canWrap,
                                         bool textVerticalAlignment) {
    const int id = ++lastid_;
    InputPropertiesConfig properties{.input_text = std::move(inputText),
                                     .frame = frameConfig,
                                     .font = fontConfig,
                                     .text_alignment = std::move(textAlignment),
                                     .num_line = numLine,
                                     .max_length = maxLength,
                                     .backgroundColor = std::move(backgroundColor),
                                     .placeholder = std::move(placeholder),
                                     .canWrap = canWrap,
                                     .textVerticalAlignment = textVerticalAlignment};
    // Sent before the move below, which leaves the strings in `properties` unspecified.
    Send(Input::kInputWidget, {{"id", id},
                               {"type", "alloc"},
                               {"keybord_show", showKeyboard},
                               {"properties", ToJson(properties)}});
    configsCache_[id] = std::move(properties);
    return id;
}

void NativeInputWidget::SetKeyboardShown(int id, bool showKeyboard) {
    // The whole set of creation properties goes out with the command, so changes sent through
    // UpdateKeyboardPostion are not in it.
    Send(Input::kInputWidget, {{"id", id},
                               {"type", showKeyboard ? "showKeybord" : "hideKeybord"},
                               {"keybord_show", showKeyboard},
                               {"properties", ToJson(GetConfig(id))}});
}

// Sends the given properties without storing them: GetConfig, and so SetKeyboardShown, go on using
// those from creation.
void NativeInputWidget::UpdateKeyboardPostion(int id,
                                              const InputPropertiesConfig& propertiesConfig) {
    Send(Input::kInputWidget, {{"id", id},
                               {"type", "update"},
                               {"keybord_show", true},
                               {"properties", ToJson(propertiesConfig)}});
}

void NativeInputWidget::SetInputWidgetVisible(int id, bool showKeyboard) {
    // The id alone names the widget here, so the cache is not read. One flag picks both the
    // command and `keybord_show`.
    Send(Input::kInputWidget, {{"id", id},
                               {"type", showKeyboard ? "show" : "hide"},
                               {"keybord_show", showKeyboard},
                               {"properties", nullptr}});
}

Task<> NativeInputWidget::GetWidgetText(int id, Action<std::string> callback) {
    // The coroutine is suspended here until the host replies. `callback` is taken by value, so it
    // lives on in the coroutine's frame.
    const auto reply = co_await NativeManager::SendNativeService(
        Input::kInputWidget, {{"id", id}, {"type", "get_text"}});
    std::string text;
    // A failed reply, a result that is no object and a missing or non-string field all leave the
    // text empty. The callback still runs, so its receiver cannot tell these cases from an empty
    // input.
    if (reply->IsValid()) {
        const Json& result = reply->Result();
        if (result.is_object() && result.contains("input_text") &&
            result.at("input_text").is_string()) {
            text = result.at("input_text").get<std::string>();
        }
    }
    if (callback) callback(std::move(text));
}

void NativeInputWidget::DeleteWidget(int id) {
    Send(Input::kInputWidget, {{"id", id}, {"type", "delete"}});
}

InputPropertiesConfig NativeInputWidget::GetConfig(int id) const {
    // Looked up with `find`, since indexing the map would add an entry for an unknown id. The
    // result is a copy, so changing it leaves the cache alone.
    const auto found = configsCache_.find(id);
    return found == configsCache_.end() ? InputPropertiesConfig() : found->second;
}

// ---- Loading overlays

int NativeLoadingWidget::ShowLoading(bool isCancelableOnTouch, std::string backgroundColor,
                                     float backgroundAlpha) {
    // Incremented after use, unlike the ids of inputs and videos, so the first overlay gets the
    // starting value itself.
    const int id = lastid_++;
    Send(Input::kFullScreenLoadingWidget, {{"type", "show"},
                                           {"id", id},
                                           {"properties",
                                            {{"isCancelableOnTouch", isCancelableOnTouch},
                                             {"backgroundColor", std::move(backgroundColor)},
                                             {"backgroundAlpha", ToJson(backgroundAlpha)}}}});
    return id;
}

// No record of shown overlays is kept, so whatever id comes in is sent as it is.
void NativeLoadingWidget::HideLoading(int id) {
    Send(Input::kFullScreenLoadingWidget, {{"type", "hide"}, {"id", id}});
}

// ---- Videos

int NativeVideoWidget::CreateInputWidget(const InputFrameConfig& frameConfig, std::string url,
                                         bool isMuted, std::string coverUrl,
                                         Action<int> succesAction, Action<> /*failAction*/) {
    const int id = ++lastid_;
    VideoPropertiesConfig properties{.videoUrl = std::move(url),
                                     .frame = frameConfig,
                                     .coverImageUrl = std::move(coverUrl),
                                     .isMuted = isMuted,
                                     .cornerRadius = kVideoCornerRadius};
    // The order is send, callback, store. The callback runs inside this call, so the id arrives
    // there before it arrives as the return value.
    Send(Input::kVideoPlayerWidget,
         {{"id", id}, {"type", "alloc"}, {"properties", ToJson(properties)}});
    // Before the properties are kept, so an update from inside it finds none.
    if (succesAction) succesAction(id);
    configsCache_[id] = std::move(properties);
    return id;
}

void NativeVideoWidget::UpdateWidget(int id, std::string url, Action<> onSuccesAction) {
    const auto found = configsCache_.find(id);
    if (found == configsCache_.end()) return;
    // Works on a copy: the frame, cover, mute flag and radius from creation go out again with the
    // new address. A second update starts from the creation properties too, not from the first
    // update.
    VideoPropertiesConfig properties = found->second;
    properties.videoUrl = std::move(url);
    Send(Input::kVideoPlayerWidget,
         {{"id", id}, {"type", "update"}, {"properties", ToJson(properties)}});
    if (onSuccesAction) onSuccesAction();
}

void NativeVideoWidget::ShowWidget(int id) {
    Send(Input::kVideoPlayerWidget, {{"id", id}, {"type", "show"}});
}

void NativeVideoWidget::HideWidget(int id) {
    Send(Input::kVideoPlayerWidget, {{"id", id}, {"type", "hide"}});
}

// The entry stays in the cache, so UpdateWidget on a deleted id still finds it, sends the update
// and calls its callback.
void NativeVideoWidget::DeleteWidget(int id) {
    Send(Input::kVideoPlayerWidget, {{"id", id}, {"type", "delete"}});
}

// An unknown id gives default properties, whose radius is 0 and not that of a created player.
VideoPropertiesConfig NativeVideoWidget::GetConfig(int id) const {
    const auto found = configsCache_.find(id);
    return found == configsCache_.end() ? VideoPropertiesConfig() : found->second;
}

}  // namespace diorama
