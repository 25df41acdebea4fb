#pragma once

#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "entity/ability.h"
#include "space/elements/container_view.h"

namespace diorama {

class ContainerView;

/// The picture of a photo wall: the newest post's first image on the model's picture material,
/// which holds two slots and a blend between them, "_MapLerp" from A (0) to B (1). A newer post
/// loads into the other slot and the catalogue's switch animation cross-fades to it; with no post
/// the model's "Defaultcontent" shows. Each loaded texture is named for its URL, which is how the
/// view knows what a slot holds.
class ContainerSubviewPhotoAndText : public CSOViewComponent, public IContainerSubviewComponent {
public:
    static constexpr std::string_view imageAName = "_BaseMap";
    static constexpr std::string_view imageBName = "_SecondMap";
    static constexpr std::string_view mapLerpName = "_MapLerp";

    void Init(const Ref<engine::Node>& root) override;
    void SetData(const ContentList& info) override;
    void OnDataAdded(int changedCount) override;
    void OnDataDeleted() override;
    void OnSwitchContentAniFinish(int /*unitIndex*/) override {}
    void OnUpdate() override {}
    void ZoneOnVisible(const Ref<ZoneOnVisibleMsgComponent>& comp) override;

    void SetMat(std::string_view mapName, const Ref<engine::Texture>& t) const;
    void SetMapLerp(float val) const;
    /// Showing it clears both slots.
    void SetDefaultContentShowed(bool isShow) const;
    /// Equal up to their queries, and neither empty.
    static bool IsSameImageUrl(std::string_view url1, std::string_view url2);
    /// None if the load fails or the view is cancelled first.
    Task<Ref<engine::Texture>> DownloadImage(std::string imageUrl);
    /// Shows the current post in that slot once its picture is there, unless a newer post has
    /// taken its place by then.
    Task<> SwitchTo(bool showBImage);

    bool IsShowBImage() const { return isShowBImage_; }
    bool IsComplete() const { return isComplete_; }
    const Ref<engine::Material>& Material() const { return ctlMaterial_; }

protected:
    void OnActive(bool active) override;

private:
    const ContentList& Contents() const;
    void SwitchToFirst();
    static std::string FirstImageUrl(const Ref<new_content_info>& content);

    Ref<new_content_info> currContainerInfo_;
    Ref<engine::Node> defaultGobj_;
    Ref<engine::Material> ctlMaterial_;
    Ref<engine::MeshRenderer> ctlRenderer_;
    std::vector<std::string> switchContentAnim_;  // Animation ids: to B, then to A.
    Weak<ContainerView> containerView_;
    bool isShowBImage_ = false;
    bool isComplete_ = false;
};

}  // namespace diorama
