#pragma once

#include <functional>
#include <string>

#include "base/namespaces.h"
#include "catalog/forward.h"

namespace diorama {

/// An animation as a map key. Two animations with equal content are one key, whichever rows they
/// come from. Making a key serialises the animation, so keep it beside the animation that plays.
class AnimationKey {
public:
    explicit AnimationKey(const ::Asset::Animation& animation);

    std::size_t Hash() const { return hash_; }
    bool operator==(const AnimationKey& other) const {
        return hash_ == other.hash_ && bytes_ == other.bytes_;
    }

private:
    std::string bytes_;
    std::size_t hash_;
};

}  // namespace diorama

template <>
struct std::hash<diorama::AnimationKey> {
    std::size_t operator()(const diorama::AnimationKey& key) const noexcept { return key.Hash(); }
};
