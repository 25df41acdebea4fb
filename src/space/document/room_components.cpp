/*
 * Copies what a room needs from its document into two of its components, which must both exist on
 * the room. StoreRoomDocument updates them together so that the lists and the versions describe
 * the same document.
 */
#include "space/document/room_components.h"

#include "entity/cobject.h"

namespace diorama {

void PersonalZoneSpaceMetaDataComponent::SetValue(const Ref<ZoneSpaceModel>& document) {
    if (document) meta_ = New<diorama::SpaceMetaModel>(document);
}

void PersonalZoneSpaceVersionDataComponent::SetValue(const Ref<ZoneSpaceModel>& document) {
    // Reads the document directly, so it must not be null here, although the meta component
    // accepts null.
    DataVersion = document->DataVersion;
    MinCodeVersion = document->MinCodeVersion;
    MinApiVersion = document->MinApiVersion;
}

void StoreRoomDocument(const Ref<CObject>& room, const Ref<ZoneSpaceModel>& document) {
    room->GetComp<PersonalZoneSpaceMetaDataComponent>()->SetValue(document);
    room->GetComp<PersonalZoneSpaceVersionDataComponent>()->SetValue(document);
}

}  // namespace diorama
