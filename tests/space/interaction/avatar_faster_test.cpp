#include "space/interaction/avatar_faster.h"

#include <gtest/gtest.h>

#include "space/interaction/interaction_fixture.h"
#include "support/parts.h"

namespace diorama {
namespace {

class AvatarFasterTest : public test::InteractionTest {};

// Each property fetches its part the way the builder adds it, so a wrong type or a data component
// asked for as an ability shows here as a null.
TEST_F(AvatarFasterTest, AnswersEveryPartTheBuilderAdds) {
    const auto avatar = AddAvatar("1001", {2, 0, 2});
    const auto parts = FastAvatar(avatar);
    DIORAMA_AVATAR_PARTS(DIORAMA_EXPECT_PART)
    EXPECT_EQ(FastAvatar(avatar).AvatarUserId(), avatar->GetComp<AvatarUserIdComponent>());
    EXPECT_EQ(Fast(avatar).ObjectId(), FastAvatar(avatar).ObjectId());
}

}  // namespace
}  // namespace diorama
