/*
 * Looks up a tier's shadow distance and map resolution in a list of entries. Both lookups share
 * one search, so the same arguments select the same entry for both.
 */
#include "services/quality/shadow_distance.h"

namespace diorama {
namespace {

// Order matters, since the first match wins: with ranges 0 to 5 and 5 to 10, a size of 5 takes the
// earlier entry. Without a size, the level alone decides.
const CameraDistance* Find(ShadowDistance::Entries entries, QualityLevel level,
                           std::optional<float> size) {
    const auto found = std::ranges::find_if(entries, [&](const CameraDistance& entry) {
        return entry.DeviceLevel == level &&
               (!size || (*size >= entry.CameraSizeMin && *size <= entry.CameraSizeMax));
    });
    return found == entries.end() ? nullptr : &*found;
}

}  // namespace

REGISTER_TYPE(ShadowDistance);

float ShadowDistance::FindTheDistance(Entries entries, QualityLevel level,
                                      std::optional<float> cameraSize) {
    const CameraDistance* entry = Find(entries, level, cameraSize);
    return entry ? entry->Distance : DefaultValue_Distance;
}

int ShadowDistance::FindTheResolution(Entries entries, QualityLevel level,
                                      std::optional<float> cameraSize) {
    const CameraDistance* entry = Find(entries, level, cameraSize);
    return entry ? entry->Resolution : DefaultValue_Resolution;
}

}  // namespace diorama
