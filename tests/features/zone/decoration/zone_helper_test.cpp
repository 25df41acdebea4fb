/*
 * Flies a gift node along a curve to an avatar and checks it before, during and after the flight.
 * The landing point is worked out beforehand from the avatar's own head and body data, so the test
 * does not depend on fixed coordinates for it. Simulated time is then run in two parts, the second
 * ending just past the flight.
 */
#include "features/zone/decoration/zone_helper.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "entity/entity.h"
#include "space/interaction/avatar_components.h"
#include "support/engine_test.h"

namespace diorama {
namespace {

class ZoneHelperTest : public test::EngineTest {};

TEST_F(ZoneHelperTest, AFlightComesDownOntoAPointAheadOfTheAvatarsHead) {
    const auto zone = CSO::Create("zone");
    zone->Active(true);
    const auto avatar = CSO::CreateWithParent(zone, "avatar");
    const auto body = engine::Node::Create("Body");
    body->SetPosition({2, 0, 3});
    body->SetLocalEulerAngles({0, 90, 0});
    const auto head = engine::Node::Create("Head", body);
    head->SetLocalPosition({0, 1.5f, 0});
    const auto posInfo = avatar->AddComp<AvatarPosInfoComponent>();
    posInfo->SetBodyTr(body);
    posInfo->SetHeadTr(head);
    const Vector3 end = posInfo->GetHeadPoint() + 0.5f * posInfo->GetBodyFoward();

    const auto gift = engine::Node::Create("Gift");
    bool arrived = false;
    const auto flight =
        ZoneHelper::BezierMove(gift, {0, 0, 0}, {0, 2, 0}, 1.5f, avatar, [&] { arrived = true; });
    EXPECT_EQ(gift->Position(), Vector3(0));
    // Half of the 1.5 s flight, so the callback must not have run yet; the 0.8 s further down
    // bring the total to 1.55 s, just past the end.
    RunSeconds(0.75);
    EXPECT_FALSE(arrived);
    // Halfway along the curve it is above both ends.
    EXPECT_GT(gift->Position().y, end.y);
    RunSeconds(0.8);
    EXPECT_TRUE(arrived);
    EXPECT_NEAR(glm::distance(gift->Position(), end), 0, 1e-4);
    EXPECT_FALSE(flight->IsActive());
    zone->Destroy();
    body->Destroy();
    gift->Destroy();
}

}  // namespace
}  // namespace diorama
