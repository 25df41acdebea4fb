#pragma once

#include "entity/builder.h"
#include "entity/data_component.h"

namespace diorama {

class ChatIMAvatarSceneViewMgr;
class ChatIMCameraSceneView;
class ChatIMWhatsUpMgr;
class UITips2d;

/// The chat scene's three behaviours, as the chat object found them in the loaded scene; each may
/// be missing, and then what needs it does nothing.
struct ChatIMSceneContext final : CSOContextComponent<> {
    Ref<ChatIMCameraSceneView> ChatImCameraSceneView() const { return camera_.Lock(); }
    Ref<ChatIMAvatarSceneViewMgr> ChatImAvatarSceneViewMgr() const { return avatars_.Lock(); }
    Ref<ChatIMWhatsUpMgr> ChatImWhatsUpMgr() const { return whatsUp_.Lock(); }

    void SetSceneView(const Ref<ChatIMCameraSceneView>& camera,
                      const Ref<ChatIMAvatarSceneViewMgr>& avatars,
                      const Ref<ChatIMWhatsUpMgr>& whatsUp);

private:
    Weak<ChatIMCameraSceneView> camera_;
    Weak<ChatIMAvatarSceneViewMgr> avatars_;
    Weak<ChatIMWhatsUpMgr> whatsUp_;
};

/// The chat's 2D tips root, made on first use on the chat camera and destroyed with the context.
class ChatIMTipContext final : public CSOContextComponent<> {
public:
    ~ChatIMTipContext() override;

    Weak<CObject> ChatImCso;

    /// Null when the chat has no camera to put it on.
    const Ref<UITips2d>& Tips2d();

private:
    Ref<UITips2d> tips2d_;
};

/// Builds the chat object under the module's root. Argument: the module's
/// `Ref<ChatIMModuleParams>`. The object starts in its Init state with the background and the
/// camera, and waits there for the host's start record.
class ChatIMBuilder final : public ICSOBuilder {
public:
    void OnBuild(const Ref<CObject>& cso, const Args& args) override;
};

}  // namespace diorama
