#include "catalog/animation_key.h"

#include "catalog/pavra_schema.pb.h"

namespace diorama {

// An animation holds no map, so its bytes are the same on every run; and they compare floats by
// their bits, so a NaN does not make a key unequal to itself.
AnimationKey::AnimationKey(const ::Asset::Animation& animation)
    : bytes_(animation.SerializeAsString()), hash_(std::hash<std::string>()(bytes_)) {}

}  // namespace diorama
