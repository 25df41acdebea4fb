/*
 * Checks that a lower behaviour set after a higher one is ignored until Default clears the record.
 */
#include "features/zone/components.h"

namespace diorama {
namespace {

TEST(ZoneRecordTest, TheHighestBehaviourIsKeptUntilAReset) {
    PersonalZoneBehaviorRecordDataComponent record;
    record.SetValue(PersonalZoneBehaviorRecord::Note);
    record.SetValue(PersonalZoneBehaviorRecord::AvatarShow);
    EXPECT_EQ(record.Value(), PersonalZoneBehaviorRecord::Note);
    // Without this reset the next AvatarShow would lose to Note again.
    record.SetValue(PersonalZoneBehaviorRecord::Default);
    record.SetValue(PersonalZoneBehaviorRecord::AvatarShow);
    EXPECT_EQ(record.Value(), PersonalZoneBehaviorRecord::AvatarShow);
}

}  // namespace
}  // namespace diorama
