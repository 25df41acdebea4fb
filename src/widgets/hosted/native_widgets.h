#pragma once

#include "base/task.h"
#include "bridge/json_payload.h"
#include "kit/singleton.h"

namespace diorama {

/// A widget's rectangle on the screen, in the host's points.
struct InputFrameConfig {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    FIELDS(left, top, width, height)
};

struct InputFontConfig {
    std::optional<std::string> color;
    int size = 0;

    FIELDS(color, size)
};

/// What an input widget is made with. What the alignments mean is the host's.
struct InputPropertiesConfig {
    std::optional<std::string> input_text;
    std::optional<InputFrameConfig> frame;
    std::optional<InputFontConfig> font;
    std::optional<std::string> text_alignment;
    int num_line = 0;
    int max_length = 0;
    std::optional<std::string> backgroundColor;
    std::optional<std::string> placeholder;
    bool canWrap = false;
    bool textVerticalAlignment = false;

    FIELDS(input_text, frame, font, text_alignment, num_line, max_length, backgroundColor,
           placeholder, canWrap, textVerticalAlignment)
};

/// Text inputs that the host draws over the scene, with the device keyboard. Ids count up from
/// 1001; the properties a widget was made with are kept, even after it is deleted. Only
/// GetWidgetText waits for the host.
class NativeInputWidget final : public Singleton<NativeInputWidget> {
public:
    using KeyboardListener = Action<bool, float>;  ///< (shown, the keyboard's height)

    int CreateInputWidget(const InputFrameConfig& frameConfig, const InputFontConfig& fontConfig,
                          bool showKeyboard, std::string inputText, std::string textAlignment,
                          int numLine, int maxLength, std::string backgroundColor,
                          std::string placeholder, bool canWrap, bool textVerticalAlignment);

    /// Sends the properties the widget was made with: empty ones for an id never made.
    void SetKeyboardShown(int id, bool showKeyboard);
    void UpdateKeyboardPostion(int id, const InputPropertiesConfig& propertiesConfig);
    void SetInputWidgetVisible(int id, bool showKeyboard);

    /// The typed text, or "" when the host fails.
    Task<> GetWidgetText(int id, Action<std::string> callback);
    void DeleteWidget(int id);
    InputPropertiesConfig GetConfig(int id) const;

    /// Listeners are called in the order they were added, and may come and go during a call.
    void registerKeyboardEvent(KeyboardListener callback) { keyboard_ += std::move(callback); }
    void unRegisterKeyboardEvent(const KeyboardListener& callback) { keyboard_ -= callback; }
    void RegisterInputMaxNotification(Action<> callback) { maxLength_ += std::move(callback); }
    void UnRegisterInputMaxNotification(const Action<>& callback) { maxLength_ -= callback; }

private:
    void InitInstance() override;
    void OnKeyboard(const Json& body, bool shown);

    int lastid_ = 1000;
    std::map<int, InputPropertiesConfig> configsCache_;
    Event<bool, float> keyboard_;
    Event<> maxLength_;
};

/// Full-screen loading overlays that the host draws. Ids count up from 1000.
class NativeLoadingWidget final : public Singleton<NativeLoadingWidget> {
public:
    /// `backgroundAlpha` from 0 (clear) to 1.
    int ShowLoading(bool isCancelableOnTouch, std::string backgroundColor, float backgroundAlpha);
    int ShowLoading() { return ShowLoading(false, "#000000", 0.8f); }
    void HideLoading(int id);

private:
    int lastid_ = 1000;
};

/// What a video player is made with. The corners are always rounded by 2.
struct VideoPropertiesConfig {
    std::optional<std::string> videoUrl;
    std::optional<InputFrameConfig> frame;
    std::optional<std::string> coverImageUrl;
    bool isMuted = false;
    float cornerRadius = 0;

    FIELDS(videoUrl, frame, coverImageUrl, isMuted, cornerRadius)
};

/// Video players that the host draws. Ids count up from 1001, apart from the input widgets'. A
/// success callback means only that the request was sent.
class NativeVideoWidget final : public Singleton<NativeVideoWidget> {
public:
    /// Calls `succesAction` with the id before the properties are kept; `failAction` is never
    /// called.
    int CreateInputWidget(const InputFrameConfig& frameConfig, std::string url, bool isMuted,
                          std::string coverUrl, Action<int> succesAction, Action<> failAction = {});

    /// Plays another address; an id never made sends and calls nothing. The kept address stays.
    void UpdateWidget(int id, std::string url, Action<> onSuccesAction = {});
    void ShowWidget(int id);
    void HideWidget(int id);
    void DeleteWidget(int id);
    VideoPropertiesConfig GetConfig(int id) const;

private:
    int lastid_ = 1000;
    std::map<int, VideoPropertiesConfig> configsCache_;
};

}  // namespace diorama
