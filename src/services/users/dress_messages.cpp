/*
 * Visits the fields of BaseMessage here, with the cards included, because the header only
 * forward-declares the type of assetItem.
 */
#include "services/users/dress_messages.h"

#include "services/cards/avatar_cards.h"

namespace diorama {

void BaseMessage::VisitFields(FieldVisitor& visit) {
    visit("assetItem", assetItem);
    visit("dataParseList", dataParseList);
}

}  // namespace diorama
