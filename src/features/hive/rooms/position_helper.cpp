/*
 * Holds the one table of slot coordinates and derives room positions, neighbours and the table's
 * extent from it. Selecting a layout replaces the whole table, and later calls read whatever table
 * is then in place. The layout for a slot count must therefore be selected before the positions of
 * its rooms are asked for.
 */
#include "features/hive/rooms/position_helper.h"

#include <algorithm>
#include <cmath>

#include "base/global.h"

namespace diorama {

namespace {

struct HexTable {
    std::vector<glm::vec3> entries{{0, 1, -1}, {-1, 1, 0}, {-1, 0, 1},
                                   {0, -1, 1}, {1, -1, 0}, {1, 0, -1}};
};

std::vector<glm::vec3>& Table() {
    return Global<HexTable>::Get().entries;
}

}  // namespace

const std::vector<glm::vec3>& HiveSpacePositionHelper::SpaceDirectionVectors() {
    return Table();
}

void HiveSpacePositionHelper::UpdateIndexPosition(int totalIndex) {
    switch (totalIndex) {
        case 3: Table() = {{1, -1, 0}, {0, -1, 1}, {1, -2, 1}}; break;
        case 4: Table() = {{0, 0, 0}, {1, -1, 0}, {0, -1, 1}, {1, -2, 1}}; break;
        case 5: Table() = {{1, -1, 0}, {0, -1, 1}, {2, -2, 0}, {1, -2, 1}, {0, -2, 2}}; break;
        case 6:
            Table() = {{0, 1, -1}, {-1, 1, 0}, {1, 0, -1}, {0, 0, 0}, {-1, 0, 1}, {-1, 2, -1}};
            break;
        default: break;
    }
}

glm::vec3 HiveSpacePositionHelper::GetSpaceIndexPosition(int index) {
    return space_direction(index) * spaceSize;
}

glm::vec3 HiveSpacePositionHelper::space_direction(int direction) {
    // The checked access throws for an index past the current table, such as 3 when the layout of
    // 3 slots is selected. A negative index turns into a huge unsigned one and throws too.
    return Table().at(static_cast<std::size_t>(direction));
}

glm::vec3 HiveSpacePositionHelper::space_neighbor(glm::vec3 currentSpace, int direction,
                                                  float distance) {
    return currentSpace + space_direction(direction) * distance;
}

// Ring n has 6n slots, and each turn takes one ring off the index. For 8, the first turn leaves 2
// in round 1, the second records Index 2 and ends in round 2. Slot 0 skips the loop and gives 0
// for both.
HexPos HiveSpacePositionHelper::_getHexPos(int index) {
    HexPos pos;
    while (index > 0) {
        pos.Index = index;
        index -= 6 * (pos.Round + 1);
        ++pos.Round;
    }
    return pos;
}

std::vector<float> HiveSpacePositionHelper::GetHiveSpaceInfor() {
    glm::vec3 low(0), high(0);
    // The first entry sets both bounds, or the zero vectors would pull the origin into the range.
    // The 3-slot table runs from (0, -2, 0) to (1, -1, 1), giving extents of 1, 1, 1 and a centre
    // of (0.5, -1.5, 0.5).
    bool first = true;
    for (const glm::vec3& entry : Table()) {
        const glm::vec3 rounded(std::nearbyint(entry.x), std::nearbyint(entry.y),
                                std::nearbyint(entry.z));
        low = first ? rounded : glm::min(low, rounded);
        high = first ? rounded : glm::max(high, rounded);
        first = false;
    }
    const glm::vec3 extent = high - low;
    const glm::vec3 centre = (low + high) / 2.0f;
    return {extent.x, extent.y, extent.z, centre.x, centre.y, centre.z};
}

}  // namespace diorama
