#pragma once

#include <optional>
#include <string>

#include "base/cancellation.h"
#include "base/connection.h"
#include "engine/scene/node.h"
#include "entity/ability.h"
#include "space/camera/camera_paramters.h"

namespace diorama {

class ResLoadResult;

/// An effect gift's asset as it plays in a room: its instance and the load that keeps it.
struct EffectGiftInstance {
    /// The flying part, and the part that rests over a head.
    static constexpr std::string_view kFlyName = "vfx_gr_givegifts_aroundobjects_02";
    static constexpr std::string_view kIdleName = "vfx_gr_givegifts_aroundobjects_01";

    Ref<engine::Node> node;
    Ref<ResLoadResult> asset;

    explicit operator bool() const { return static_cast<bool>(node); }
    /// Shows one of its parts and hides the other, each where it has it.
    void ShowIdle(bool idle) const;
    void Destroy();
};

/// Loads an effect gift's asset, by its catalogue row, under `parent`: none for an empty id, an
/// asset that cannot be loaded, or a cancelled load.
Task<EffectGiftInstance> LoadEffectGiftInstance(std::string assetId, Ref<engine::Node> parent,
                                                CancellationToken token = {});

/// On the owner's own zone: plays the effect of the gift that the host's timeline shows over the
/// owner's head, where it stays, unattached, until the timeline hides it or shows the next. The
/// camera closes in on the owner for the effects and goes back to its framing when the timeline
/// hides them.
class PersonalZoneTimeLineGiftView final : public CSOViewComponent {
public:
    void ShowTimelineEffect(const Ref<CSODirtyComponent<>>& component);
    /// None when the view went meanwhile, or the load failed or was cancelled.
    Task<EffectGiftInstance> LoadEffectGift(std::string assetId, CancellationToken cancellation);

    /// The effect shown, if any.
    const Ref<engine::Node>& CurrentEffect() const { return currentEffect_.node; }

private:
    void OnStart() override;
    void OnRemove() override;

    Task<> ShowEffect();
    void DestroyCurrent();
    /// Takes the camera back to what it framed before the first effect of this showing.
    void RestoreFraming();

    EffectGiftInstance currentEffect_;
    std::optional<CancellationSource> cts_;
    std::optional<CameraParamters> framingBefore_;
    Connection subscription_;
};

}  // namespace diorama
