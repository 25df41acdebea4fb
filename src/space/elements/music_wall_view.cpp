/*
 * Hands a space's playlist to the space audio and shows what that audio reports. The loaded model
 * triggers the playlist request, whose end sets isComplete_; playing and content loading wait for
 * that flag. Titles and the effect are then driven by actions that arrive through the
 * ContainerActionComponent.
 */
#include "space/elements/music_wall_view.h"

#include "engine/canvas/text_3d.h"
#include "engine/scene/waits.h"
#include "services/root/my_app.h"
#include "space/elements/container_components.h"
#include "space/elements/container_view.h"
#include "space/elements/cso_faster.h"
#include "space/elements/space_audio_ability.h"
#include "space/elements/wall_ornament_abilities.h"

namespace diorama {

void MusicWallViewComponent::OnStart() {
    OrnamentViewComponent::OnStart();
    if (const auto model = ModelView()) {
        model->ViewLoadComplete = {this, [this] { OnViewLoadComplete(); }};
    }
}

Task<> MusicWallViewComponent::OnViewLoadComplete() {
    // The effect stays off until a track is reported.
    SetEffectShowed(false);
    const auto audio = MyApp::GetAbility<SpaceAudioAbilityComponent>();
    if (!audio) co_return;
    const std::string spaceId = WallOrnamentHelper::SpaceIdOf(cso);
    const auto list = co_await AttachTaskToComp(audio->RequestMusicList(spaceId));
    // The request may outlast the view or its object, so both are checked before the playlist is
    // handed over.
    if (IsCanceled() || !Added() || cso->Destroying()) co_return;
    // A request without a result counts as an empty playlist and still completes the wall, so a
    // waiting InitPlayMusic isn't held up.
    audio->SetMusic(spaceId, cso, list.value_or(ContentList()));
    isComplete_ = true;
}

void MusicWallViewComponent::OnContainerActionComponent(const Ref<ContainerActionComponent>& comp) {
    using enum ContainerActionComponent::ActionName;
    // Other action names are ignored here.
    if (comp->CurActionName == InitPlayMusic) {
        this->InitPlayMusic();
    } else if (comp->CurActionName == RefreshPlayingMusic) {
        this->RefreshPlayingMusic(comp->CurContentInfo);
    }
}

Task<> MusicWallViewComponent::InitPlayMusic() {
    // The wait outlives a cancelled task, so it must not hold on to a removed view.
    co_await AttachTaskToComp(engine::WaitUntil([view = Weak<MusicWallViewComponent>(this)] {
        const auto alive = view.Lock();
        return !alive || alive->isComplete_;
    }));
    if (IsCanceled() || !Added() || cso->Destroying()) co_return;
    if (const auto audio = MyApp::GetAbility<SpaceAudioAbilityComponent>()) {
        audio->Play(WallOrnamentHelper::SpaceIdOf(cso));
    }
}

void MusicWallViewComponent::RefreshPlayingMusic(const Ref<new_content_info>& track) {
    // A track with no music entry gets the idle title, and front() is never called on an empty
    // list.
    const bool playing = track && !track->music.empty();
    SetTitle(playing ? track->music.front().music_name : std::string(IdleTitle));
    SetEffectShowed(track != nullptr);
}

void MusicWallViewComponent::SetTitle(const std::string& title) const {
    const auto holder = Transform()->FindDeep("TitleContent");
    if (!holder) return;
    // Inactive nodes are searched too, so the title can be set while its text is hidden.
    const auto text = holder->GetComponentInChildren<engine::Text3D>(engine::Inactive::Include);
    if (text) ContainerView::SetShaderText(text->GetNode(), title, false);
}

void MusicWallViewComponent::SetEffectShowed(bool show) const {
    if (!Added()) return;
    if (const auto effect = Transform()->FindDeep("PlayMusicEffect")) effect->SetActive(show);
}

void MusicWallViewComponent::ZoneOnVisible(const Ref<ZoneOnVisibleMsgComponent>& /*comp*/) {
    // An inactive wall, or one whose playlist isn't handed over yet, asks for no content.
    if (!Actived() || !isComplete_) return;
    if (const auto ability = FastWallOrnament(cso).WallOrnamentMusicWallAbility())
        ability->LoadContent();
}

}  // namespace diorama
