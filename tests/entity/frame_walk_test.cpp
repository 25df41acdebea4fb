#include "entity/frame_walk.h"

#include <array>
#include <cstddef>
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

// An ability whose storage the test lays out, as the slabs would: the walk finds those that lie
// at one stride by address.
struct Placed : CSOAbilityComponent {
    static constexpr std::size_t kStride = 128;

    explicit Placed(Action<> update) : update(std::move(update)) {}
    void OnUpdate() override { update(); }

    // Hands out the places of `order`, in turn, from `first` on; none is used twice in a test.
    static void* operator new(std::size_t size) {
        EXPECT_LE(size, kStride);
        return arena.at(first + order.at(placed++)).bytes.data();
    }
    static void operator delete(void*, std::size_t) {}

    static void Lay(std::vector<int> places, int from) {
        order = std::move(places);
        first = from;
        placed = 0;
    }

    struct alignas(64) Place {
        std::array<std::byte, kStride> bytes;
    };
    static inline std::array<Place, 256> arena{};
    static inline std::vector<int> order;
    static inline int first = 0;
    static inline std::size_t placed = 0;

    Action<> update;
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

// Layouts of twelve abilities in walk order: side by side, in the reverse order of a free list, and
// with the stride broken by a new chunk or a block freed in between.
TEST_F(FrameWalkTest, AbilitiesFoundByAddressAreUpdatedOnceInWalkOrder) {
    const std::vector<std::vector<int>> layouts = {
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},   {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 20, 21},   {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 23, 10},
        {12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7},
    };
    for (std::size_t each = 0; each < layouts.size(); ++each) {
        SCOPED_TRACE(testing::PrintToString(layouts[each]));
        Placed::Lay(layouts[each], static_cast<int>(each) * 24);
        const auto root = Root();
        const auto crowd = Crowd(root, 12);
        Lines expected;
        for (int index = 0; index < 12; ++index) {
            crowd[index]->AddAbility<Placed>([index] { Note("{}", index); });
            expected.push_back(fmt::format("{}", index));
        }
        TakeNotes();

        RunFrames(2);
        Lines twice = expected;
        twice.insert(twice.end(), expected.begin(), expected.end());
        EXPECT_THAT(TakeNotes(), testing::ContainerEq(twice));
        root->Destroy();
        RunFrames(1);
    }
}

TEST_F(FrameWalkTest, AStrikeAheadOfAWalkByAddressIsSkipped) {
    Placed::Lay({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 200);
    const auto root = Root();
    const auto crowd = Crowd(root, 12);
    bool once = true;
    for (int index = 0; index < 12; ++index) {
        crowd[index]->AddAbility<Placed>([&, index] {
            Note("{}", index);
            if (index == 2 && std::exchange(once, false)) {
                crowd[5]->Destroy();
                crowd[7]->RemoveAbility<Placed>();
                crowd[9]->SendEvt(1);
            }
            // Struck behind the walk: what is ahead is still found.
            if (index == 10) crowd[1]->Destroy();
        });
    }
    crowd[9]->AddEvtListener(1, [](int, const Args&) { Note("9 heard"); });
    TakeNotes();

    RunFrames(1);
    EXPECT_THAT(TakeNotes(),
                ElementsAre("0", "1", "2", "3", "4", "6", "8", "9", "9 heard", "10", "11"));
    RunFrames(1);
    EXPECT_THAT(TakeNotes(), ElementsAre("0", "2", "3", "4", "6", "8", "9", "10", "11"));
}

}  // namespace
}  // namespace diorama
