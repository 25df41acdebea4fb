#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/task.h"
#include "entity/ability.h"
#include "features/zone/forward.h"
#include "space/snapshot/image_request.h"

// The moment photo: from the visit page, a square picture of what the user sees, with their head,
// name and the time, which they save or share through the host.

namespace diorama {

/// Runs the moment photo of a zone: opens its panel in place of the visit page, takes the photo
/// through the zone's moment snapshot and hands it to the host to save or share. Selection of room
/// objects is off while the panel is up. The photo's texture belongs to the snapshot ability.
class PersonalZoneSnapshotMomentUIAbility final : public CSOAbilityComponent {
public:
    static constexpr char kSaveNamePrefix[] = "SpaceSnapMonent";

    /// The friend last picked in the owner's online list: the share's target in the own zone.
    std::string TargetUserId;

    /// Opens the panel over the zone and closes the visit page.
    void OpenUI();
    /// Takes the photo at the shutter; the panel shows it once it is rendered.
    void TakePhoto();
    /// Hand the photo to the host, if there is one; close the panel and track either way.
    void SaveSnapshot();
    void ShareIm();
    /// Closes the panel and brings back the visit page.
    void CloseUI();
    /// Closes the panel alone, as the visit page is left.
    void CloseUISelf();
    /// The panel has closed.
    void ClearUI();

    /// The photo's request: the screen's width square, lifted to the viewfinder.
    ImageRequest CreateMomonetSnapShot() const;
    /// "SpaceSnapMonent_<Unix milliseconds>.png".
    static std::string GetSaveName();

    const Ref<PersonalZoneSnapshotMomentPanel>& MomentUI() const { return momentUI_; }
    std::int64_t TimeStamp() const { return timeStamp_; }
    const SnapshotResultBean* Photo() const {
        return snapshotResult_ ? &*snapshotResult_ : nullptr;
    }

private:
    enum class Handing { Save, Share };

    /// The panel goes with the zone.
    void OnRemove() override;
    /// Renders on the frame after the press.
    Task<> Render(ImageRequest request);
    void Hand(Handing handing);
    void SetCanSelect(bool canSelect) const;
    void OnPhoto(const SnapshotResultBean* result);

    Ref<PersonalZoneSnapshotMomentPanel> momentUI_;
    std::int64_t timeStamp_ = 0;  ///< Unix milliseconds of the last press of the shutter.
    std::optional<SnapshotResultBean> snapshotResult_;
};

}  // namespace diorama
