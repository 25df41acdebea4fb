/*
 * Runs tweens, sequences and curves against a simulated clock and compares the values they reach
 * with ones worked out by hand. The fixture's slides are linear and last one second, so x at a
 * given moment is simple arithmetic. XAfter moves the clock on before it reads, so successive
 * calls in a test add up.
 */
#include "engine/tween/node_tweens.h"
#include "support/allocations.h"
#include "support/engine_test.h"
#include "support/near.h"

namespace engine {
namespace {

using test::Near;

class TweenTest : public test::EngineTest {
protected:
    Ref<Tween> SlideTo(float x) { return TweenMove(node, Axis::X, x, 1)->SetEase(Ease::Linear); }

    // Rounding to hundredths absorbs the error of stepping by frames, so results can be compared
    // with EXPECT_EQ.
    float XAfter(double seconds) {
        RunSeconds(seconds);
        return std::round(node->Position().x * 100) / 100;
    }

    Ref<Node> node = Node::Create();
    std::string calls;
};

TEST(EaseTest, ShapesAndCurvesPassThroughKnownPoints) {
    EXPECT_FLOAT_EQ(Eased(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_NEAR(Eased(Ease::InOutSine, 0.25f), 0.1464f, 1e-4);
    EXPECT_NEAR(Eased(Ease::OutBounce, 0.5f), 0.7656f, 1e-4);
    EXPECT_LT(Eased(Ease::InBack, 0.4f), 0);

    // Keys of two numbers join in a straight line: a quarter of the way from 0 to 4 is 1. Keys
    // with zero slopes ease: at 2.5, a quarter of the way from 0 to 2, 2 * (3/16 - 2/64) = 0.3125.
    // Past the last key its value holds.
    const auto curve = FromJsonText<Curve>("[[0, 0], [1, 4], [2, 0, 0, 0], [4, 2, 0, 0]]");
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.5f), 0.3125f);
    EXPECT_FLOAT_EQ(curve.Evaluate(9), 2);
    EXPECT_THROW(FromJsonText<Curve>("[[1, 0], [0, 1]]"), JsonError);
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndYoyosHome) {
    const auto tween = SlideTo(10)->SetDelay(1)->SetLoops(2, LoopType::Yoyo);
    tween->OnComplete([&] { calls += "done"; });
    const auto finished = tween->Finished();
    // Moved after the tween is made but within its delay, so the slide runs from 2: halfway is 6,
    // and 0.2 into the way back is 10 - 8 * 0.2 = 8.4.
    node->SetPosition({2, 0, 0});

    EXPECT_EQ(XAfter(1.5), 6);
    EXPECT_EQ(XAfter(0.7), 8.4f);
    EXPECT_EQ(test::CountAllocations([&] { RunFrames(); }), 0);
    Await(finished);
    EXPECT_EQ(XAfter(1), 2);
    EXPECT_EQ(calls, "done");
    EXPECT_FALSE(tween);
}

TEST_F(TweenTest, KillingStopsWithoutCompletingAndReleasesWaiters) {
    // The node is known only to the inner slide and the id only to the sequence around it; either
    // must stop both. Destroying the node comes last because the loop reuses it.
    const std::function<void()> killers[] = {[&] { Tween::KillTarget(node); },
                                             [&] { Tween::KillId("slide"); },
                                             [&] { node->DestroyNow(); }};
    for (const auto& kill : killers) {
        node->SetPosition({});
        const auto tween = Sequence::Create()->Append(SlideTo(10))->SetId("slide");
        const auto finished = tween->OnComplete([&] { calls += "done"; })->Finished();
        RunSeconds(0.5);
        kill();
        EXPECT_EQ(XAfter(1), 5);
        EXPECT_TRUE(finished.IsDone());
    }
    EXPECT_EQ(calls, "");
}

TEST_F(TweenTest, ALoopingSequenceReplaysItsPartsAndCallbacks) {
    Sequence::Create()
        ->Append(SlideTo(10))
        ->Join(TweenScale(node, Vector3(3), 0.5f))
        ->AppendCallback([&] { calls += 'c'; })
        ->Append(SlideTo(20))
        ->SetLoops(2);

    EXPECT_EQ(XAfter(1.5), 15);
    EXPECT_THAT(node->LocalScale(), Near({3, 3, 3}));
    // At 2.2 seconds the second round is 0.2 in, and its first slide starts from 0 again, not from
    // 20.
    EXPECT_EQ(XAfter(0.7), 2);
    EXPECT_EQ(XAfter(2), 20);
    EXPECT_EQ(calls, "cc");
}

TEST_F(TweenTest, TurnsTheShortWayAndFollowsAPathAtAnEvenSpeed) {
    node->SetEulerAngles({0, 350, 0});
    // From 350 to 30 the short way is 40 degrees, so halfway is 10; the long way would give 190.
    TweenRotate(node, Vector3(0, 30, 0), 1)->SetEase(Ease::Linear);
    RunSeconds(0.5);
    EXPECT_THAT(node->EulerAngles(), Near({0, 10, 0}, 0.01f));

    Tween::KillTarget(node, /*complete=*/true);
    // From the origin the path is 1 + 3 = 4 long. Half of it ends 1 into the second leg, not at
    // the middle point.
    TweenPath(node, {{0, 0, 1}, {3, 0, 1}}, 1, {.smooth = false, .faceAhead = true})
        ->SetEase(Ease::Linear);
    RunSeconds(0.5);
    EXPECT_THAT(node->Position(), Near({1, 0, 1}));
    EXPECT_THAT(node->Forward(), Near(kRight));
}

}  // namespace
}  // namespace engine
