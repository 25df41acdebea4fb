#pragma once

#include <string>
#include <string_view>

#include "base/ordered_map.h"
#include "base/record.h"
#include "engine/canvas/forward.h"
#include "engine/render/forward.h"
#include "engine/scene/behaviour.h"
#include "engine/tween/curve.h"
#include "features/chat/gifs/receive_whatsup.h"

namespace diorama {

class Actor;
class ChatIMSendWhatsUp;

/// Tuning of the send side's counter, in seconds and scale factors. Nothing reads it.
struct SendGifConfigModel {
    float TextBeginSeconds = 0.3f;
    float TextBiggerDuration = 0.05f;
    float TextBiggerEndValue = 1.2f;
    float TextDisappearDuration = 0.2f;
    engine::Curve TextCurve;

    FIELDS(TextBeginSeconds, TextBiggerDuration, TextBiggerEndValue, TextDisappearDuration,
           TextCurve)
};

/// Tuning of the receive side's counter. Nothing reads it.
struct ReceiveGifConfigModel {
    float TextBeginSeconds = 0.2f;
    float ScaleDuration = 0.3f;
    float TextScaleFactor = 0.1f;
    float TextMaxScaleValue = 3;
    engine::Curve TextCurve;

    FIELDS(TextBeginSeconds, ScaleDuration, TextScaleFactor, TextMaxScaleValue, TextCurve)
};

/// What would ask the host to open its camera from the receive side. Nothing builds or sends it.
struct U2NOpenWhatsUpCamera {
    std::string actionType;
    std::string operateId;

    FIELDS(actionType, operateId)
};

/// The gif counter effect of the chat scene: a burst of gifs over the friend's head with a rising
/// counter on the sending side, one send root per friend, and a gif with a counter and a camera
/// button on the receiving side. It owns the routines of the send roots, which end with it. No
/// flow starts it.
class ChatIMWhatsUpMgr final : public engine::Behaviour {
public:
    /// The template of a send root, which carries a ChatIMSendWhatsUp; inactive in the scene.
    Ref<engine::Node> SendRoot;
    Ref<engine::Node> ReceiveRoot;
    SendGifConfigModel sendGifConfig;
    ReceiveGifConfigModel receiveGifConfig;

    FIELDS(SendRoot, ReceiveRoot, sendGifConfig, receiveGifConfig,
           (receiveWhatsUp_, "_receiveWhatsUp"))

    /// Shows the gifs from the friend's last counter up to `count` over the friend's head. Nothing
    /// without a body, a head or a user id.
    void PlaySendGif(int count, const Ref<Actor>& friendActor);
    /// Does nothing.
    void PlayReceiveGif(int /*count*/, int /*fromType*/) {}
    void HideWhatsUp();
    /// Writes every live send root's counter, then the receive side's.
    void SaveWhatsUpLastCount();

    /// Always the zero vector.
    static Vector3 GetHeadUIPos(const Vector3& /*head*/) { return Vector3(0); }
    /// A world point as a point of the rectangle, through the manager's camera; z is 0.
    Vector3 GetUIPos(const Ref<engine::RectTransform>& rect, const Vector3& world);
    /// The camera for world-to-screen conversion: the one set, or the main one when it is none or
    /// disabled.
    Ref<engine::Camera> Camera();
    void SetCamera(const Ref<engine::Camera>& camera) { curCamera_ = camera; }

    const Ref<ChatIMReceiveWhatsUp>& ReceiveWhatsUp() const { return receiveWhatsUp_; }
    /// The send root of that friend, if one is alive.
    Ref<ChatIMSendWhatsUp> SendRootOf(std::string_view friendId) const;

private:
    void Wake() override;

    Ref<ChatIMSendWhatsUp> GetOrMakeSendRoot(const std::string& friendId);

    Ref<ChatIMReceiveWhatsUp> receiveWhatsUp_;
    OrderedMap<std::string, Ref<ChatIMSendWhatsUp>> sendWhatsUpGifDic_;
    Weak<engine::Camera> curCamera_;
};

}  // namespace diorama
