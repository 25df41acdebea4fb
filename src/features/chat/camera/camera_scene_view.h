#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/record.h"
#include "engine/render/camera.h"
#include "engine/scene/behaviour.h"

namespace diorama {

/// A profile applies to a screen whose height over width is in [min, max).
struct Range {
    float min = 0;
    float max = 0;

    FIELDS(min, max)
};

/// A vector as the camera table writes it, {"x", "y", "z"}.
struct CameraPosition {
    float x = 0;
    float y = 0;
    float z = 0;

    FIELDS(x, y, z)
};

/// One framing of the chat camera.
struct CameraParam {
    int cameraType = 0;  ///< A ChatCameraType.
    float size = 5;      ///< The orthographic size, in world units.
    CameraPosition position;
    float nativePercent = 0;  ///< The share of the screen height that the host's chat area takes.
    float securitySizeMax = 0;

    FIELDS(cameraType, size, position, nativePercent, securitySizeMax)
};

/// The framings for one range of screen shapes.
struct DeviceParam {
    std::string name;  ///< A label such as "16:9".
    Range aspectRatioRange;
    std::vector<std::optional<CameraParam>> cameraList;

    FIELDS(name, aspectRatioRange, cameraList)
};

/// An asset of the chat scene. Its own list only has to be there and not be empty: the framings
/// used are the built-in ones.
struct ChatIMCameraConfig final : Object {
    std::vector<DeviceParam> DeviceList;

    FIELDS(DeviceList)
};

/// The scene behaviour that holds the chat camera and answers the framing look-ups. The profile is
/// chosen by the screen's shape when it wakes, and kept for the scene's life.
class ChatIMCameraSceneView final : public engine::Behaviour {
public:
    /// What the host is answered for a framing that no profile has.
    static constexpr float kDefaultNativePercent = 0.36945814f;

    Ref<engine::Camera> controlCamera;
    Ref<ChatIMCameraConfig> chatImCameraConfig;

    FIELDS(controlCamera, chatImCameraConfig)

    /// The first framing of that type in the chosen profile; none without a profile or a match.
    const CameraParam* GetCameraParam(int type) const;
    float GetNativePercent(int fovType) const;

    /// The share of the screen height above the point 2 units over the avatars' anchor; 0 unless
    /// the current module is the private chat with a chat object.
    float GetActiveTimeLineRootTopCamereaPercent() const;

    /// The built-in table: four profiles of the same five framings.
    static const char* BuiltInConfig();

    /// The profile for a screen of that height over width; none below the first range.
    static const DeviceParam* SelectProfile(const ChatIMCameraConfig& config, float ratio);

private:
    void Wake() override;

    std::optional<std::vector<std::optional<CameraParam>>> cameraParamList_;
    std::string ddd_;  ///< The text that was parsed.
};

}  // namespace diorama
