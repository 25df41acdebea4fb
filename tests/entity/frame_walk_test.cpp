#include "entity/frame_walk.h"

#include <stdexcept>

#include "entity_test.h"

namespace diorama {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Updated through the virtual table whatever its neighbours are, since the walk may not name it.
class Quiet : public CSOAbilityComponent {
    void OnUpdate() override { Note("quiet"); }
};

// Made under the name of the class it derives from.
struct Louder : Script<> {
    Louder() : Script([] {}) {}
    void OnUpdate() override { Note("louder"); }
};

struct Pacing : CSOState {
    void OnUpdate() override { Note("state update"); }
};

class FrameWalkTest : public EntityTest {
protected:
    // Elements side by side, as a crowd's are: given abilities of one class, the walk calls them
    // directly.
    static std::vector<Ref<CObject>> Crowd(const Ref<CObject>& root, int count) {
        std::vector<Ref<CObject>> crowd;
        for (int index = 0; index < count; ++index) crowd.push_back(Child(root));
        return crowd;
    }
};

TEST_F(FrameWalkTest, ACrowdOfOneClassKeepsTheWalksRules) {
    const auto root = Root();
    const auto crowd = Crowd(root, 6);
    bool once = true;
    for (int index = 0; index < 6; ++index) {
        crowd[index]->AddAbility<Script<>>([&, index] {
            Note("{}", index);
            if (index == 1 && std::exchange(once, false)) {
                crowd[3]->Destroy();
                crowd[4]->SendEvt(1);
            }
            if (index == 2) throw std::runtime_error("two failed");
        });
    }
    crowd[2]->AddState<Pacing>()->EnterState<Pacing>();
    crowd[4]->AddEvtListener(1, [](int, const Args&) { Note("4 heard"); });
    crowd[5]->AddAbility<Quiet>();
    TakeNotes();

    // What is destroyed ahead is skipped, a failure goes no further, and the state and the events
    // come at their places among the direct calls.
    RunFrames(1);
    EXPECT_THAT(TakeNotes(),
                ElementsAre("0", "1", "2", "state update", "4", "4 heard", "5", "quiet"));
    EXPECT_THAT(TakeFailures(), ElementsAre(HasSubstr("two failed")));
    EXPECT_TRUE(crowd[3]->Destroyed());
    RunFrames(1);
    EXPECT_THAT(TakeNotes(), ElementsAre("0", "1", "2", "state update", "4", "5", "quiet"));
    EXPECT_THAT(TakeFailures(), ElementsAre(HasSubstr("two failed")));
}

TEST_F(FrameWalkTest, ASubclassMadeUnderItsBasesNameIsUpdatedAsItself) {
    const auto root = Root();
    const auto crowd = Crowd(root, 5);
    for (int index = 0; index < 5; ++index) {
        Ref<Script<>> ability = index == 2 ? Ref<Script<>>::Adopt(new Louder())
                                           : New<Script<>>([index] { Note("{}", index); });
        crowd[index]->AddAbility(std::move(ability));
    }
    TakeNotes();

    RunFrames(1);
    EXPECT_THAT(TakeNotes(), ElementsAre("0", "1", "louder", "3", "4"));
}

}  // namespace
}  // namespace diorama
