/*
 * Reads the pose JSON into nested bone lists and flattens these, depth first, into a map by name;
 * each bone goes in before its children.
 */
#include "avatar/model/body_hand_bone_pose.h"

namespace diorama {
namespace {

void Collect(const std::vector<BodyHandBonePoseData>& bones, BonePoseMap& map) {
    for (const BodyHandBonePoseData& bone : bones) {
        map.insert_or_assign(bone.name, bone);
        Collect(bone.childList, map);
    }
}

}  // namespace

BonePoseMap BodyHandBonePose_HandBone::Mapping() const {
    BonePoseMap map;
    Collect(boneList, map);
    return map;
}

BodyHandBonePose BodyHandBonePose::Parse(std::string_view json) {
    return FromJsonText<BodyHandBonePose>(json);
}

}  // namespace diorama
