#pragma once

#include "base/math_codecs.h"

// The JSON in which the tables of hand and foot types keep their poses.

namespace diorama {

struct BodyHandBonePoseData {
    std::string name;
    Vector3 position;  ///< Local, as is the rotation.
    Vector3 rotation;  ///< Euler degrees.
    std::vector<BodyHandBonePoseData> childList;

    FIELDS(name, position, rotation, childList)
};

using BonePoseMap = OrderedMap<std::string, BodyHandBonePoseData>;

struct BodyHandBonePose_HandBone {
    std::vector<BodyHandBonePoseData> boneList;

    /// The bones of all depths by name, parents first. Of two with one name, the later counts.
    BonePoseMap Mapping() const;

    FIELDS(boneList)
};

struct BodyHandBonePose_ExtInfo {
    BodyHandBonePose_HandBone handBone;
    BodyHandBonePose_HandBone footShapeBones;  ///< For both feet.

    FIELDS(handBone, footShapeBones)
};

struct BodyHandBonePose {
    BodyHandBonePose_ExtInfo ext_info;

    /// Throws JsonError.
    static BodyHandBonePose Parse(std::string_view json);

    FIELDS(ext_info)
};

}  // namespace diorama
