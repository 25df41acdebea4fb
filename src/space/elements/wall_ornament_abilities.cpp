/*
 * Fills praise boards and music walls with their content, and opens the host page that belongs to
 * each. A tap goes through OpenNaPageOfKind to one of the two page coroutines, which waits in
 * PushPage and then asks the ornament's own ability to load again. The space id doubles as the
 * user id throughout, both in requests and in page parameters.
 */
#include "space/elements/wall_ornament_abilities.h"

#include "bridge/business_track_helper.h"
#include "bridge/engine_to_native.h"
#include "bridge/native_manager.h"
#include "catalog/pavra_schema.pb.h"
#include "services/data/content_notices.h"
#include "services/data/data_center.h"
#include "services/root/my_app.h"
#include "space/document/kind_markers.h"
#include "space/document/space_contexts.h"
#include "space/elements/container_components.h"
#include "space/elements/container_helper.h"
#include "space/elements/cso_faster.h"
#include "space/elements/space_audio_ability.h"
#include "space/elements/wall_ornament_builder.h"

namespace diorama {
namespace {

// The message gets its own copy of `route`. Callers await the task at once, so the view stays
// valid until that copy is made.
Task<> PushPage(std::string_view route, Json params) {
    co_await NativeManager::SendNativeService(
        HostApi::PageRouterService::kPush,
        PageRouterObjParams{std::string(route), std::move(params)});
}

}  // namespace

void WallOrnamentKuaKuaAbility::LoadContent() const {
    WallOrnamentHelper::LoadKuaKuaContent(WallOrnamentHelper::SpaceIdOf(cso), cso);
}

// Does nothing without the space audio. The space id is read before the wait and reused after it.
Task<> WallOrnamentMusicWallAbility::LoadContent() {
    const auto audio = MyApp::GetAbility<SpaceAudioAbilityComponent>();
    if (!audio) co_return;
    const std::string spaceId = WallOrnamentHelper::SpaceIdOf(cso);
    const auto list = co_await AttachTaskToComp(audio->RequestMusicList(spaceId));
    // The ornament may have been removed while the list was on its way, so this is checked before
    // `cso` is used again.
    if (IsCanceled() || !Added()) co_return;
    // A request without a result hands over an empty list.
    audio->SetMusic(spaceId, cso, list.value_or(ContentList()));
}

// Goes through everything in the room that has a type, and passes over other elements and other
// kinds of ornament. Each board is loaded by its own space id.
void SpaceWallOrnamentAbility::LoadKuaKuaContent(const Ref<SpaceMetaModel>& /*metaModel*/) const {
    for (const auto& element : cso->GetCollection<SpaceCSOTypeComponent>()->ObjectList()) {
        if (Fast(element).SpaceCSOType()->CSOType() != CSOType::WallOrnament) continue;
        const auto kind = element->GetComp<WallOrnamentTypeComponent>();
        if (kind && kind->Value() == ::Asset::WallOrnamentType_Kuakua) {
            WallOrnamentHelper::LoadKuaKuaContent(WallOrnamentHelper::SpaceIdOf(element), element);
        }
    }
}

// Does not wait for the page: the call returns while it may still be open. An ornament without a
// kind opens nothing.
void WallOrnamentHelper::OpenNaPageOfKind(const Ref<CObject>& space, const Ref<CObject>& ornament) {
    const auto type = FastWallOrnament(ornament).WallOrnamentType();
    if (!type) return;
    switch (type->Value()) {
        case ::Asset::WallOrnamentType_Music: OpenMusicWallNaPage(space, ornament); break;
        case ::Asset::WallOrnamentType_Kuakua: OpenKuaKuaNaPage(space, ornament); break;
        default: break;
    }
}

std::string WallOrnamentHelper::SpaceIdOf(const Ref<CObject>& element) {
    return ContainerHelper::SpaceIdOf(element);
}

void WallOrnamentHelper::LoadKuaKuaContent(const std::string& userId,
                                           const Ref<CObject>& ornament) {
    ContainerHelper::LoadFeedContents(userId, FeedContentType::KuaKua, ornament);
}

// Both refs are taken by value, so the coroutine keeps them for as long as the page is open.
Task<> WallOrnamentHelper::OpenKuaKuaNaPage(Ref<CObject> space, Ref<CObject> ornament) {
    const std::string spaceId = SpaceIdOf(space);
    const bool isMe = DataCenter::Instance()->IsMe(spaceId);
    // Reported for any space, with the page name telling the user's own from another's.
    BusinessTrackHelper::ClickWidget(BusinessTrackHelper::Builder()
                                         .SetPage(isMe ? "PageMyLounge" : "PageLounge")
                                         .SetCard("postKuaKua_card"));
    co_await PushPage(HostRoute::kSpaceBoastBoardHistoryPage,
                      {{"userId", spaceId}, {"spaceId", spaceId}});
    // Holding the ref does not stop the entity from being destroyed during the wait, hence the
    // test for both.
    if (!ornament || ornament->Destroying()) co_return;
    if (const auto ability = FastWallOrnament(ornament).WallOrnamentKuaKuaAbility())
        ability->LoadContent();
}

Task<> WallOrnamentHelper::OpenMusicWallNaPage(Ref<CObject> space, Ref<CObject> ornament) {
    const std::string spaceId = SpaceIdOf(space);
    Json current;
    const auto audio = MyApp::GetAbility<SpaceAudioAbilityComponent>();
    // Only a track that is playing now is passed on; otherwise `current` goes to the page as it
    // was constructed.
    if (audio && audio->IsPlaying() && audio->CurPlaySpaceAudio()) {
        if (const auto content = audio->CurPlaySpaceAudio()->GetCurrMusicContentInfo()) {
            current = ToJson(content);
        }
    }
    // Unlike the praise board, this click is reported only in the user's own space.
    if (DataCenter::Instance()->IsMe(spaceId)) {
        BusinessTrackHelper::ClickWidget(
            BusinessTrackHelper::Builder().SetPage("PageMyLounge").SetCard("musicPlaylist_card"));
    }
    co_await PushPage(HostRoute::kMusicListPage,
                      {{"user_id", spaceId}, {"space_id", spaceId}, {"current_content", current}});
    if (!ornament || ornament->Destroying()) co_return;
    if (const auto ability = FastWallOrnament(ornament).WallOrnamentMusicWallAbility()) {
        // Not awaited, so this coroutine ends while the playlist is still loading; LoadContent
        // does its own check after its wait.
        ability->LoadContent();
    }
}

}  // namespace diorama
