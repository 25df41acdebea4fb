#pragma once

#include "space/document/element_components.h"
#include "support/root/root_test.h"
#include "support/space/furnished_room.h"

namespace test {

/// Sample props, by what they are.
namespace Props {
inline constexpr char Sofa[] = "130200100000000001";
inline constexpr char LongSofa[] = "130200100000000002";
inline constexpr char Armchair[] = "130200100000000003";
inline constexpr char Chair[] = "130200100000000004";
inline constexpr char RockingChair[] = "130200100000000027";
inline constexpr char Pouf[] = "130200100000000005";
inline constexpr char DiningTable[] = "130200100000000007";
inline constexpr char SideTable[] = "130200100000000008";
inline constexpr char Rug[] = "130200100000000010";
inline constexpr char TableLamp[] = "130200100000000013";
inline constexpr char Vase[] = "130200100000000017";
inline constexpr char Cube[] = "130200100000000021";
inline constexpr char PhotoFrame[] = "130200100000000022";
inline constexpr char Picture[] = "130200100000000023";
inline constexpr char Note[] = "305734565580976129";
inline constexpr char WoodFloor[] = "130100100000000001";
inline constexpr char TileFloor[] = "130100100000000002";
inline constexpr char PaperLeftWall[] = "130100100000000003";
inline constexpr char PaperRightWall[] = "130100100000000004";
}  // namespace Props

/// A furnished room over the sample pack, with the app's root; Settle waits for its loads.
class RoomTest : public RootTest {
protected:
    /// Loads the document, and runs frames until every element is complete.
    void LoadRoom(const base::Ref<diorama::ZoneSpaceModel>& document) {
        room.Load(document);
        Settle();
    }

    void Settle() {
        EXPECT_TRUE(RunUntil([this] {
            for (const auto& element :
                 room.cso->GetCollection<diorama::CreateCompleteComponent>()->ObjectList()) {
                if (!element->GetComp<diorama::CreateCompleteComponent>()->Value()) return false;
            }
            return true;
        }));
        RunFrames(2);
    }

    FurnishedRoom room;
};

}  // namespace test
