#pragma once

#include <string>

#include "base/delegate.h"
#include "entity/forward.h"
#include "space/tips/ui_tips_view.h"
#include "widgets/bindings/chat_bindings.h"

namespace engine {
class AssetHandle;
}

namespace diorama {

/// A guide bubble over an avatar of the chat: a text, an icon of the chat's sprites and an action
/// for a tap on it. Opened with [the chat object]; the tips ability refreshes it.
class CSOIMBubbleTip final : public UITipsView<CSOIMBubbleTipRef> {
public:
    static constexpr std::string_view GUDIE_ICON_PATH =
        "Assets/LocalShare/ExportBundle/ui/ui_sprites/ab_cso_im_sprite/";

    void OnOpen(const Args& args) override;
    /// Shows the text and the icon of that file in the folder above, and keeps the action. The
    /// icon shown before is released first, unless it is the same.
    void OnRefresh(const std::string& text, const std::string& path, Action<> callback);

    /// What a tap on the bubble does.
    void OnClick();

    /// The icon's handle, null before the first refresh or when it was not found.
    const Ref<engine::AssetHandle>& Icon() const { return pavraCoinIcon_; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnViewDestroy() override;
    void ReleaseIcon();

    Weak<CObject> imCobject_;
    std::string iconPath_;
    Ref<engine::AssetHandle> pavraCoinIcon_;
    Action<> callBack_;
};

}  // namespace diorama
