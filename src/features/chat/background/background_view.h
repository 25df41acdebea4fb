#pragma once

#include <string>

#include "base/connection.h"
#include "entity/ability.h"

namespace diorama {

class ResLoadResult;

/// Shows the friend's background under the chat scene's "BgObj": it loads the one that the
/// friendship record names whenever the record changes, replaces the last one when it has come,
/// and has the fire view light the fire at the new background's "huolu".
class ChatIMBackgroundViewComponent final : public CSOViewComponent {
public:
    const std::string& CurrentBgId() const { return currBackGroudId_; }
    const std::string& DownloadingBgId() const { return downloadingBgId_; }
    const Ref<engine::Node>& CurrentBackground() const { return currBackGround_; }

    /// The sideways shift that keeps the background behind the pair.
    void SetBackGroundX(float offset);

private:
    void OnStart() override;
    void OnRemove() override;

    void OnFireInfoDataDirty();
    void OnChatBackground();
    void CancelDownload();
    Task<> DownloadChatBg(std::string bgId);
    void OnChatBgDownloadComplete(const Ref<ResLoadResult>& result);

    Ref<engine::Node> bgSpriteGo_;
    std::string downloadingBgId_;
    std::optional<CancellationSource> source_;
    std::string currBackGroudId_;
    Ref<engine::Node> currBackGround_;
    Ref<ResLoadResult> currBackGroundRes_;  ///< What the shown background was made from.
    float offset_ = 0;
    Connection fireRecord_;
};

}  // namespace diorama
