#include "services/users/dress_messages.h"

namespace diorama {

void BaseMessage::VisitFields(FieldVisitor& visit) {
    visit("dataParseList", dataParseList);
}

}  // namespace diorama
