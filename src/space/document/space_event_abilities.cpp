/*
 * Turns outside events into actions on the space's entities. One ability passes notes from the
 * host to whichever ability can send them, and listens just while active; the other listens from
 * its start and marks the elements that want to know when the personal zone is visible again.
 */
#include "space/document/space_event_abilities.h"

#include "base/log.h"
#include "bridge/native_manager.h"
#include "bridge/service_params.h"
#include "kit/messenger.h"
#include "space/document/element_components.h"
#include "space/document/space_evt.h"

namespace diorama {

void SpaceEventAbility::OnActive(bool active) {
    // Deactivation replaces the held connection with an empty one.
    notes_ = active ? NativeManager::ConnectNativeEvent(HostEvent::kAddSpaceNoteNotification,
                                                        {this, &SpaceEventAbility::OnAddNote})
                    : Connection();
}

void SpaceEventAbility::OnAddNote(const Json& body) {
    const auto sender = cso->GetAbilityByBaseClass<ISpaceNoteSender>();
    // Checked before the body, so without a sender even a malformed note is dropped with no
    // refusal.
    if (!sender) return;
    // Refused in the reply, as a note that cannot be read is lost to its writer otherwise.
    if (!body.is_object()) RefuseParam("body", body, "a note");
    const auto note = ReadHostParams<NoteMessage>(body);
    sender->SendNote(note.NoteContent, note.BgColorString);
}

void PersonalZoneMessageAbility::OnStart() {
    listening_ = Messenger::Connect(CSOSpaceEvt::PersonalZoneOnVisible,
                                    {this, &PersonalZoneMessageAbility::OnPersonalZoneOnVisible});
}

void PersonalZoneMessageAbility::OnPersonalZoneOnVisible() {
    for (const auto& element : cso->GetCollection<ZoneOnVisibleMsgComponent>()->ObjectList()) {
        // The component's value does not change, so the announcement has to be forced.
        element->GetComp<ZoneOnVisibleMsgComponent>()->ForceDirty();
    }
}

}  // namespace diorama
