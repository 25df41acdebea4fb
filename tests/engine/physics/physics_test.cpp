/*
 * Casts rays and overlap boxes at three colliders of different shapes and compares the hits with
 * distances worked out by hand. The fixture creates the farthest collider first, so hits that come
 * nearest first can't merely follow the order of creation.
 */
#include "engine/physics/physics.h"

#include "support/engine_test.h"
#include "support/near.h"

namespace engine {
namespace {

using test::Near;
using testing::ElementsAre;

/// Along +z: a box on its edge at 10, a doubled sphere at 20, and a capsule lying along x at 30.
class PhysicsTest : public test::EngineTest {
protected:
    PhysicsTest() {
        // Turned by 45 degrees, the unit box points an edge at the origin, 0.71 nearer than its
        // centre: 10 - 0.71 = 9.29.
        box->GetNode()->SetEulerAngles({0, 45, 0});
        sphere->GetNode()->SetLocalScale(Vector3(2));
        capsule->direction = 0;
        capsule->height = 6;
    }

    template <class T>
    static Ref<T> Place(float z) {
        const auto node = Node::Create();
        node->SetPosition({0, 0, z});
        return node->AddComponent<T>();
    }

    static std::vector<float> Distances(const Ray& ray) {
        std::vector<float> distances;
        for (const auto& hit : Physics::RaycastAll(ray)) {
            distances.push_back(std::round(hit.distance * 100) / 100);
        }
        return distances;
    }

    Ref<CapsuleCollider> capsule = Place<CapsuleCollider>(30);
    Ref<BoxCollider> box = Place<BoxCollider>(10);
    Ref<SphereCollider> sphere = Place<SphereCollider>(20);
};

TEST_F(PhysicsTest, RaysMeetEachShapeNearestFirst) {
    EXPECT_THAT(Distances({}), ElementsAre(9.29f, 19, 29.5f));
    // This ray starts inside the sphere, which is not reported. The capsule's surface is at 29.5,
    // hence 9.5.
    EXPECT_THAT(Distances({{0, 0, 20}}), ElementsAre(9.5f));
    // The capsule's round end is centred at x = 2.5. At 0.3 beside that, the surface is sqrt(0.25
    // - 0.09) = 0.4 before the axis.
    EXPECT_THAT(Distances({{2.8f, 0, 0}}), ElementsAre(29.6f));
    EXPECT_THAT(Distances({{-9, 0, 30}, kRight}), ElementsAre(6));
    EXPECT_THAT(Distances({{0, 1.1f, 0}}), ElementsAre());
    EXPECT_THAT(Physics::Raycast({{0, 5, 10}, -kUp})->normal, Near(kUp));
    // The limit of 9 ends just short of the box's edge at 9.29.
    EXPECT_FALSE(Physics::Raycast({}, LayerMask::Everything(), 9));
}

TEST_F(PhysicsTest, OnlyActiveCollidersOnTheLayersCount) {
    box->GetNode()->SetLayer(NameToLayer("Ignore Raycast"));
    sphere->GetNode()->SetActive(false);
    EXPECT_EQ(Physics::Raycast({})->collider, capsule);
    EXPECT_EQ(Physics::Raycast({}, LayerMask::Of({"Ignore Raycast", "unknown"}))->collider, box);
}

TEST_F(PhysicsTest, OverlapsRespectRotationAndRoundness) {
    const auto at = [](Vector3 center) { return Physics::OverlapBox({center, Vector3(0.1f)}); };
    EXPECT_THAT(at({0.75f, 0, 10}), ElementsAre(box));
    // Inside the turned box's upright bounds, which reach 0.71 each way, but outside its slanted
    // faces.
    EXPECT_THAT(at({0.55f, 0, 10.55f}), ElementsAre());
    EXPECT_THAT(at({0.9f, 0.9f, 20}), ElementsAre());
    // So far from the centre, the capsule is met only because it lies along x.
    EXPECT_THAT(at({1.5f, 0.55f, 30}), ElementsAre(capsule));
}

}  // namespace
}  // namespace engine
