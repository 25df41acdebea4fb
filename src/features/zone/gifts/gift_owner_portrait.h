#pragma once

#include <string>

#include "entity/forward.h"
#include "space/tips/ui_tips_view.h"
#include "widgets/bindings/zone_bindings.h"

namespace engine {
class AssetHandle;
}

namespace diorama {

/// The sender's face over a wrapped gift, on the zone's 2D tips. It is opened with [the picture's
/// address, which may be empty; the gift's furniture], and a tap on the face asks the gift to open.
/// The pin shows only once its face has loaded: until then, and for ever when the picture cannot
/// be had, it stays hidden, so that no blank disc hangs over a box.
class GiftOwnerPortrait final : public UITipsView<GiftOwnerPortraitRef> {
public:
    /// The size class and the query with which the picture is asked for.
    static constexpr char kMiddleSizeQuery[] = "&mid=1";

    void OnOpen(const Args& args) override;
    /// Shows or hides the face, but not the tip; a face not yet loaded stays hidden.
    void SetVisible(bool visible) override;
    bool HasFace() const { return hasFace_; }

    const std::string& AvatarUrl() const { return avatarUrl_; }

private:
    void OnAwake() override;
    void OnViewDestroy() override;

    Task<> LoadPicture();
    void ShowPicture();
    void ShowRoot();
    void OnGiftClick();

    std::string avatarUrl_;
    Weak<CObject> furniture_;
    Ref<engine::AssetHandle> imageHandle_;
    bool destroyed_ = false;
    bool wanted_ = true;           // What the tip's owner last asked for.
    bool hasFace_ = false;         // The picture is on the image.
    bool pictureArrived_ = false;  // The picture's load has ended, well or not.
};

}  // namespace diorama
