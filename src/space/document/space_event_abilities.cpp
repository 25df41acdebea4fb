#include "space/document/space_event_abilities.h"

#include "bridge/native_manager.h"
#include "kit/messenger.h"
#include "space/document/element_components.h"
#include "space/document/space_evt.h"

namespace diorama {

void SpaceEventAbility::OnActive(bool active) {
    const EventHandler handler{this, &SpaceEventAbility::OnAddNote};
    NativeManager::RemoveNativeEvent(HostEvent::kAddSpaceNoteNotification, handler);
    if (active) NativeManager::AddNativeEvent(HostEvent::kAddSpaceNoteNotification, handler);
}

void SpaceEventAbility::OnAddNote(const Json& body) {
    const auto note = FromJson<NoteMessage>(body);
    cso->GetAbilityByBaseClass<ISpaceNoteSender>()->SendNote(note.NoteContent, note.BgColorString);
}

void PersonalZoneMessageAbility::OnStart() {
    listening_ = Messenger::Connect(CSOSpaceEvt::PersonalZoneOnVisible,
                                    {this, &PersonalZoneMessageAbility::OnPersonalZoneOnVisible});
}

void PersonalZoneMessageAbility::OnPersonalZoneOnVisible() {
    for (const auto& element : cso->GetCollection<ZoneOnVisibleMsgComponent>()->ObjectList()) {
        element->GetComp<ZoneOnVisibleMsgComponent>()->ForceDirty();
    }
}

}  // namespace diorama
