/*
 * Opens zone 10001 and uses the tip bubble of the new-user ability to check that a reset clears
 * only the vertical offset, and that a tap opens no page once the container elements are gone.
 */
#include "features/zone/guide/new_user_tips.h"

#include "engine/canvas/rect_transform.h"
#include "features/zone/guide/new_user_ability.h"
#include "space/elements/container_components.h"
#include "space/tips/ui_tips.h"
#include "support/zone/visit_test.h"

namespace diorama {
namespace {

using NewUserTipsTest = test::VisitTest;

TEST_F(NewUserTipsTest, ABubbleComesBackToRestAndWithoutAPhotoWallATapDoesNothing) {
    OpenZone("10001", 1);
    RunFrames(20);
    const auto tip = Zone()->GetAbility<PersonalZoneNewUserAbility>()->ContainerTip();
    ASSERT_TRUE(tip && tip->AnimationRootRectTransform);
    const auto& rect = tip->AnimationRootRectTransform;
    rect->SetAnchoredPosition({12, 9});
    tip->ResetPosition();
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(12, 0));

    for (const auto& wall : Zone()->GetCollection<ContainerTypeDataComponent>()->ObjectList()) {
        wall->Destroy();
    }
    RunFrames(2);
    // Opening the zone may already have pushed pages, so the test compares against this count and
    // not against zero.
    const std::size_t pages = Count({{"call", "PageRouterService/push"}});
    tip->viewRef->Content->onClick();
    RunFrames(3);
    EXPECT_EQ(Count({{"call", "PageRouterService/push"}}), pages);
    EXPECT_EQ(PersonalZoneNewUserAbility::StoredProgress(), 0);
}

}  // namespace
}  // namespace diorama
