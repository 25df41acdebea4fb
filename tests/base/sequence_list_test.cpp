/*
 * Drives SequenceList as a queue, a stack and an indexed list over one ring of slots. Add, Push
 * and Enqueue put items at the tail, Pop takes from there, and Dequeue takes from the head. The
 * tests make the ring wrap before they grow, index, search or remove, because there the place of
 * an item in the list differs from its slot.
 */
#include "base/sequence_list.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>

namespace base {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Returns an empty string when nothing is thrown. An exception that is not an Error passes through
// and fails the test.
template <class T>
std::string ErrorOf(T&& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return "";
}

TEST(SequenceListTest, WrapsAndThenGrowsInOrder) {
    SequenceList<int> list(4);
    for (int i = 1; i <= 4; ++i) list.Push(i);
    EXPECT_EQ(list.Dequeue(), 1);
    EXPECT_EQ(list.Dequeue(), 2);
    // Slots 0 and 1 are free after the two Dequeue calls, so 5 and 6 go there and the ring is full
    // again.
    list.Add(5);
    list.Enqueue(6);
    EXPECT_EQ(list.Capacity(), 4) << "the end wrapped into the freed slots";
    // Growing has to unroll the ring, with 3 and 4 from its end ahead of 5 and 6 from its start.
    list.Add(7);
    EXPECT_EQ(list.Capacity(), 8);
    EXPECT_THAT(list.ToArray(), ElementsAre(3, 4, 5, 6, 7));
    EXPECT_THAT(std::vector<int>(list.begin(), list.end()), ElementsAre(3, 4, 5, 6, 7));
    EXPECT_EQ(list.Pop(), 7);
    EXPECT_EQ(list.Dequeue(), 3);
    EXPECT_EQ(list.PeekStack(), 6);
    EXPECT_EQ(list.PeekQueue(), 4);
}

TEST(SequenceListTest, GrowthSteps) {
    // The second argument is the growth step: the third item takes the capacity from 2 to 5, the
    // sixth from 5 to 8.
    SequenceList<int> stepped(2, 3);
    for (int i = 0; i < 6; ++i) stepped.Add(i);
    EXPECT_EQ(stepped.Capacity(), 8) << "2, then 5, then 8";
    // Tiny capacities need care, since doubling 0 gives 0 again.
    for (const int capacity : {0, 1}) {
        SequenceList<int> tiny(capacity);
        tiny.Add(1);
        tiny.Add(2);
        EXPECT_THAT(tiny.ToArray(), ElementsAre(1, 2));
    }
}

TEST(SequenceListTest, IndexingFollowsTheHead) {
    SequenceList<std::string> list(3);
    for (const char* word : {"a", "b", "c"}) list.Add(word);
    list.Dequeue();
    list.Add("d");  // Stored in slot 0, after the wrap.
    list[0] = "B";
    EXPECT_EQ(list[0], "B");
    // The index counts from the head: "d" lies in slot 0 but is third in the list.
    EXPECT_EQ(list.IndexOf("d"), 2);
    EXPECT_TRUE(list.Contains("c"));

    // Removes the wrapped last item and then the head, which leaves just "c" in the middle.
    EXPECT_EQ(list.RemoveAt(2), "d");
    EXPECT_EQ(list.RemoveAt(0), "B");
    EXPECT_THAT(list.ToArray(), ElementsAre("c"));
    list.Add("e");
    list.Add("f");
    EXPECT_TRUE(list.Remove("e"));
    EXPECT_FALSE(list.Remove("x"));
    EXPECT_THAT(list.ToArray(), ElementsAre("c", "f"));
}

TEST(SequenceListTest, EmptiedListsFindNothing) {
    SequenceList<int> list;
    list.Add(1);
    list.Add(2);
    list.Dequeue();
    list.Dequeue();
    // A search must stop at the count and not look through the slots that were used before.
    EXPECT_FALSE(list.Contains(1));
    EXPECT_EQ(list.IndexOf(2), -1);
    EXPECT_THAT(list.ToArray(), IsEmpty());
    EXPECT_EQ(list.begin(), list.end());
    list.Add(3);
    list.Clear(16);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 16);
}

TEST(SequenceListTest, Errors) {
    SequenceList<int> list;
    // Four items make 4 the first index past the end, and one item too many for the vector of
    // three.
    for (int i = 0; i < 4; ++i) list.Add(i);
    std::vector<int> small(3);
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { (void)list[4]; }, "Index is equal to or greater than Count."},
        {[&] { list[-1] = 0; }, "Index is less than 0."},
        {[&] { list.RemoveAt(4); }, "Index is equal to or greater than Count."},
        {[&] { list.CopyTo(small, -1); }, "ArrayIndex is less than 0."},
        {[&] { list.CopyTo(small, 0); },
         "The number of elements in the source is greater than the available space from "
         "arrayIndex to the end of the destinationarray."},
        {[] { SequenceList<int>().Pop(); }, "The SequenceList is empty."},
        {[] { SequenceList<int>().Dequeue(); }, "The SequenceList is empty."},
        {[] { (void)SequenceList<int>().PeekStack(); }, "The SequenceList is empty."},
        {[] { (void)SequenceList<int>().PeekQueue(); }, "The SequenceList is empty."},
    };
    for (const auto& [action, message] : cases) EXPECT_EQ(ErrorOf(action), message);
    // The messages above do not show the class, so the type thrown for an empty list and for a bad
    // index is checked here.
    EXPECT_THROW(SequenceList<int>().Pop(), InvalidOperationError);
    EXPECT_THROW((void)list[9], OutOfRangeError);
}

}  // namespace
}  // namespace base
