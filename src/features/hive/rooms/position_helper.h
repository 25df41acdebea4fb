#pragma once

#include <vector>

#include "base/math.h"

namespace diorama {

/// A slot's ring around slot 0, and its 1-based place in that ring.
struct HexPos {
    int Round = 0;
    int Index = 0;
};

/// Where the rooms of the hive stand: a table of cube coordinates of a hexagonal grid (x + y + z
/// is 0 for each), one entry a slot, chosen for the number of slots. The table is process-wide,
/// and starts as the six directions of a hexagon.
class HiveSpacePositionHelper {
public:
    /// The distance between neighbouring rooms.
    static constexpr float spaceSize = 4.2f;

    /// Selects the table of 3, 4, 5 or 6 slots; any other count keeps the table as it is.
    static void UpdateIndexPosition(int totalIndex);
    /// The room's local position under the zone. Only for an index inside the current table.
    static glm::vec3 GetSpaceIndexPosition(int index);
    static glm::vec3 space_direction(int direction);
    static glm::vec3 space_neighbor(glm::vec3 currentSpace, int direction, float distance = 1);
    static HexPos _getHexPos(int index);
    /// The extent (max - min) and the centre ((min + max) / 2) of the table in table units, each
    /// coordinate first rounded, halves to even: x, y, z extents, then x, y, z centres.
    static std::vector<float> GetHiveSpaceInfor();

    static const std::vector<glm::vec3>& SpaceDirectionVectors();
};

}  // namespace diorama
