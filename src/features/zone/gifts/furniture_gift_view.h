#pragma once

#include "base/connection.h"
#include "engine/scene/node.h"
#include "entity/ability.h"

namespace diorama {

class GiftOwnerPortrait;
class ResLoadResult;

/// On a DIY gift's furniture: wraps it in a gift box, unwraps it, and shows the sender's face over
/// the box. The box is loaded once, as a child of the furniture's node, and goes with it; the
/// furniture is hidden while the gift is wrapped. PersonalZoneGiftView adds it to a gift on its
/// first change of status.
class PersonalZoneFurnitureGiftView final : public CSOViewComponent {
public:
    /// The gift box's catalogue id.
    static constexpr char kGiftBoxAssetId[] = "304382931303084033";
    /// The box model and the burst that plays as it opens, below the box's root.
    static constexpr char kBoxPath[] = "QX_gr_giftc_01_mod/QX_gr_giftc_01_mod";
    static constexpr char kEffectPath[] = "QX_gr_giftc_01_mod/vfx_ar_avatar_dansheng";
    /// The box model's own scale, and the box's beside the room.
    static constexpr float kBoxModelScale = 3.75f;
    static constexpr float kOutOfRoomScale = 0.45f;

    /// The box, or null while it loads or when it could not be loaded.
    Ref<engine::Node> Root;
    Ref<engine::Node> Effect;
    Ref<engine::Node> Box;
    Ref<GiftOwnerPortrait> tip;
    /// How far along z the portrait over a box on a FaceZ wall is moved.
    float faceZOffset = 0;

    /// Loads the box unless it has one; a failed load leaves it without.
    Task<> LoadBox();
    /// Shrinks the furniture into the box, at once when `immediately`; in the room the box takes
    /// the furniture's size and face.
    Task<> Package(bool immediately, bool inSpace);
    /// Grows the furniture back out of the box, which bursts.
    Task<> OpenPackage();
    /// Shows the furniture or, while the gift is wrapped, the box with the sender's face over it.
    void CheckFurnitureShow();
    /// Whether the gift waits in its box.
    bool Wrapped() const;

    /// The box's size for furniture of that size in grid units: its least side, at least 2.
    static float CalBoxSize(const Vector3Int& size);

    /// Where the sender's face stands, in the world: above the furniture's node by 0.27 of the
    /// box's size. It closes the face once the gift has gone, shows it while the box shows, and
    /// sizes it to the box as the camera sees it.
    std::optional<Vector3> PortraitPosition();

private:
    /// Scales the face to how large its box shows, from the box's place and the face's.
    void FitPortraitToBox(const Vector3& box, const Vector3& portrait);
    void OnStart() override;
    void OnRemove() override;

    float BoxSize() const;
    Ref<engine::Node> FurnitureRoot() const;
    void OpenPortrait(const std::string& profile);
    void ClosePortrait();

    Ref<ResLoadResult> boxAsset_;
    std::vector<Connection> subscriptions_;
};

}  // namespace diorama
