/*
 * Checks the counting of references to a load and the handles that stand for it. A handle takes
 * over one reference, forwards completion and validity from its load, and gives the reference back
 * through Release, softly when disposed and hard when destroyed without that. Load is finished by
 * hand and records the mode of each release, so the tests control the timing and see which path
 * was taken.
 */
#include "kit/ref_count_callback_wait.h"

#include <thread>

#include "kit/ref_count_resource.h"
#include "support/base_test.h"

namespace diorama {
namespace {

/// A load that its test finishes by hand, and that notes its releases.
class Load final : public RefCountCallbackWait {
public:
    bool IsDone() const override { return done; }
    bool IsValid() const override { return valid; }
    // Noted and counted down before the throw, so a failing release still shows in both the list
    // and the count.
    void Release(bool hardMode) override {
        releases.push_back(hardMode);
        RefCountCallbackWait::Release(hardMode);
        if (failRelease) throw Error("the load is gone");
    }
    void Finish() {
        // Set before the callbacks run, so one that asks IsDone gets true.
        done = true;
        CallAll();
    }

    bool done = false;
    bool valid = true;
    bool failRelease = false;
    std::vector<bool> releases;
};

class Handle final : public RefCountResource<Load> {};

class Picture final : public EngineResource<Load> {
public:
    std::string Name() const override { return "picture"; }
    Ref<Load> Target() override { return data; }
    // Overriding this form hides the base's others, so the using line below brings them back; the
    // test needs the one that takes a Ref<Object>.
    bool TryGetTarget(Ref<Load>& target) override {
        target = data;
        return static_cast<bool>(target);
    }
    using EngineResource::TryGetTarget;
};

Ref<Handle> HandleOf(const Ref<Load>& load) {
    // Taken for the handle, whose release gives it back. Without it the count would not balance.
    load->Reference();
    auto handle = New<Handle>();
    handle->data = load;
    return handle;
}

class RefCountTest : public test::BaseTest {};

TEST_F(RefCountTest, TheLastReleaseUnlocksAndNotesTheTime) {
    const auto load = New<Load>();
    load->Reference();
    load->Reference();
    load->Release(false);
    EXPECT_TRUE(load->Locked());
    // The first release takes the count from 2 to 1, so the load stays locked and the unlock time
    // keeps its unset value, in 1970.
    EXPECT_EQ(load->LastUnlock().year, 1970);
    load->Release(false);
    EXPECT_FALSE(load->Locked());
    EXPECT_GE(load->LastUnlock().year, 2024);
}

TEST_F(RefCountTest, AHandleForwardsTheCompletion) {
    const auto load = New<Load>();
    const auto handle = HandleOf(load);
    int called = 0;
    handle->AddCompleted([&called] { ++called; });
    EXPECT_FALSE(handle->IsDone());
    EXPECT_TRUE(handle->IsValid());
    load->Finish();
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(handle->IsDone());
    // Gives the reference back softly; left to its destruction, the handle would release hard.
    handle->Dispose();
}

TEST_F(RefCountTest, AnEmptyHandleIsDoneInvalidAndCallsAtOnce) {
    const auto handle = New<Handle>();
    int called = 0;
    handle->AddCompleted([&called] { ++called; });
    // With no load to wait for, the callback runs inside AddCompleted.
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(handle->IsDone());
    EXPECT_FALSE(handle->IsValid());
    handle->RemoveCompleted([] {});
}

TEST_F(RefCountTest, DisposingTwiceReleasesOnce) {
    const auto load = New<Load>();
    const auto handle = HandleOf(load);
    handle->Dispose();
    handle->Dispose();
    EXPECT_EQ(load->releases, std::vector<bool>{false});
    EXPECT_EQ(load->RefCount(), 0);
}

TEST_F(RefCountTest, AHandleDestroyedUndisposedReleasesHard) {
    const auto load = New<Load>();
    // The returned handle is a temporary, destroyed at the end of this statement without a
    // Dispose.
    HandleOf(load);
    EXPECT_EQ(load->releases, std::vector<bool>{true});

    load->failRelease = true;
    // Here the release throws during the handle's destruction. The error has to be caught and
    // reported there, since one that leaves a destructor normally ends the program.
    HandleOf(load);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("the load is gone")));
}

TEST_F(RefCountTest, AnEngineResourceHasNoHadTarget) {
    const auto load = New<Load>();
    const auto picture = New<Picture>();
    load->Reference();
    picture->data = load;
    Ref<Object> target;
    EXPECT_TRUE(picture->TryGetTarget(target));
    EXPECT_EQ(target, picture->TargetObject());
    EXPECT_THROW(picture->HadTarget(), NotImplementedError);
    picture->Dispose();
}

TEST_F(RefCountTest, ReferencesFromManyThreadsBalance) {
    const auto load = New<Load>();
    Load& counted = *load;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&counted] {
            for (int i = 0; i < 10000; ++i) {
                counted.Reference();
                // Names the base's version to bypass the override, whose vector has no lock. The 8
                // threads make 80000 pairs in all, and the count must come back to 0.
                counted.RefCountCallbackWait::Release(false);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(load->RefCount(), 0);
    EXPECT_FALSE(load->Locked());
}

}  // namespace
}  // namespace diorama
