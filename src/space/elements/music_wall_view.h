#pragma once

#include "services/users/content_info.h"
#include "space/elements/wall_ornament_view.h"

namespace diorama {

/// A music wall: the title of the track that its space plays, or "一起听歌+", and a playing effect.
/// Once its model is there it hands the space's playlist to the space audio.
class MusicWallViewComponent : public OrnamentViewComponent {
public:
    static constexpr std::string_view IdleTitle = "一起听歌+";

    /// Null when nothing plays.
    void RefreshPlayingMusic(const Ref<new_content_info>& track);
    Task<> InitPlayMusic();

    bool IsComplete() const { return isComplete_; }

protected:
    void OnStart() override;
    void OnContainerActionComponent(const Ref<ContainerActionComponent>& comp) override;
    void ZoneOnVisible(const Ref<ZoneOnVisibleMsgComponent>& comp) override;

private:
    Task<> OnViewLoadComplete();
    void SetTitle(const std::string& title) const;
    void SetEffectShowed(bool show) const;

    bool isComplete_ = false;
};

}  // namespace diorama
