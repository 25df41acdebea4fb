#pragma once

#include <optional>
#include <vector>

#include "base/math.h"
#include "engine/render/forward.h"

namespace diorama {

class AvatarPosInfoComponent;

/// The heads of the avatars that stand in the scenes, where they show on the screen: what nothing
/// floating over a room may cover. An avatar enters once its view hands its actor to its position
/// component (AvatarPosInfoComponent::SetActor) and is forgotten when that component goes; one
/// whose actor is hidden, pooled or in another scene shows no head.
///
/// A head's rectangle bounds the outline of the round head within the box of what its head node
/// draws (the face and what hangs on it, as posed), grown by `kHairTop` of its height above and
/// `kHairSide` at each side for the hair and what is worn on it, which the body's skin draws.
/// Rectangles are in screen pixels from the lower left corner.
class TipsHeads {
public:
    /// Share of the face's height added above it, from 0: a bun or a bow.
    static constexpr float kHairTop = 0.35f;
    /// Share of the face's width added at each side, from 0.
    static constexpr float kHairSide = 0.05f;

    /// Nothing for an avatar that is in already.
    static void Enter(AvatarPosInfoComponent& avatar);

    /// Fills `heads` with every head that `camera` shows on the screen, in front of it.
    static void Collect(const engine::Camera& camera, std::vector<Rect>& heads);

    /// One avatar's head through `camera`, or none when it shows none.
    static std::optional<Rect> ScreenRectOf(const AvatarPosInfoComponent& avatar,
                                            const engine::Camera& camera);
};

}  // namespace diorama
