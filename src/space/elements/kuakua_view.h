#pragma once

#include <string>

#include "engine/canvas/forward.h"
#include "services/users/content_info.h"
#include "space/elements/wall_ornament_view.h"

namespace diorama {

class FeedContentInfoComponent;

/// A praise board: a placeholder effect while it is empty, else a title canvas with a marquee of
/// its first five praises.
class KuaKuaViewComponent : public OrnamentViewComponent {
public:
    /// The canvas template, by asset path.
    static constexpr std::string_view TitlePath =
        "Assets/LocalShare/ExportBundle/ui/ab_ui_panel/csoPanel/KuaKua/KuaKuaTitle.prefab";
    static constexpr std::string_view PlaceholderName = "vfx_gr_container05_01";
    static constexpr int MaxShown = 5;

    const Ref<engine::Node>& Canvas() const { return kuakuaCanvas_; }
    bool IsComplete() const { return isComplete_; }

protected:
    void OnStart() override;
    void OnActive(bool active) override;
    void OnDestroyView() override;
    void ZoneOnVisible(const Ref<ZoneOnVisibleMsgComponent>& comp) override;

private:
    Task<> OnViewLoadComplete();
    Task<> Refresh();
    void OnKuaKuaContentNotify(ValueDirtyType type, const ContentList& items);
    void OnKuaKuaContentDirty(const Ref<CSODirtyComponent<>>& /*comp*/) { OnViewLoadComplete(); }

    Ref<engine::Node> kuakuaCanvas_;
    Ref<FeedContentInfoComponent> kuaKuaContentComponent_;
    bool isComplete_ = false;
    std::vector<Connection> listSubscriptions_;
};

/// The marquee of a praise board: a row of cards, repeated until it is wide enough to scroll
/// without a gap, that moves left and jumps back after one set of cards.
class KuaKuaTitleViewComponent : public OrnamentViewComponent {
public:
    static constexpr float MinRowWidth = 3.75f;
    static constexpr std::string_view boardName = "Board";
    static constexpr std::string_view titleName = "Layout/Text";
    static constexpr std::string_view iconName = "Layout/DefaultIcon/MaskIcon/Icon";

    float speed = 0.25f;  ///< Units a second.

    void Play(const Ref<engine::Node>& canvas, ContentList records);
    void StopPlay();

    bool IsPlaying() const { return isPlaying_; }
    float MaxPlayOffsetX() const { return maxPlayOffsetX_; }
    const Ref<engine::RectTransform>& Row() const { return content_; }

protected:
    void OnUpdate() override;

private:
    void StartPlay();
    /// The fewest repetitions of the records that make the row wider than MinRowWidth; at most 11.
    int GetMinLoopNum();
    void EnsureCards(int count) const;
    void HideAllCards() const;
    float LaidOutWidth() const;
    void FillCard(const Ref<engine::Node>& card, const Ref<new_content_info>& record,
                  bool withIcon);
    Task<> LoadIcon(Ref<engine::Node> icon, std::string userId);

    bool isPlaying_ = false;
    float maxPlayOffsetX_ = 0;
    ContentList kuakuaContentDatas_;
    Ref<engine::Node> titleCanvas_;
    Ref<engine::RectTransform> content_;
};

}  // namespace diorama
