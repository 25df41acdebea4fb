/*
 * Answers two kinds of host request: pictures of the user's avatar, and views of the zone on show.
 * Activation registers one handler, which picks a routine by the message's action. The picture
 * routine reads the parameters, switches off the room's custom shadow, waits for the avatar
 * renderer and then restores the shadow. The zone routine hands the result to the zone's examine
 * ability and waits on a signal. Leaving a routine early leaves the result without a value.
 */
#include "features/portraits/service/snap_shot_net_servier_ability.h"

#include "bridge/editor_debug_controller.h"
#include "bridge/native_manager.h"
#include "bridge/service_params.h"
#include "features/portraits/debug_upload/upload_picture_to_native_helper.h"
#include "features/portraits/poses/snap_actor_ability.h"
#include "features/portraits/poses/snap_actor_helper.h"
#include "features/zone/loading/zone_builder.h"
#include "features/zone/snapshots/snapshot_abilities.h"
#include "kit/waitable_signal.h"
#include "services/data/data_center.h"
#include "services/root/my_app.h"
#include "space/camera/space_shadow.h"
#include "space/elements/space_factory_ability.h"
#include "space/snapshot/space_snapshot_base_ability.h"

namespace diorama {
namespace {

// A reference can outlive the zone's useful life, so a zone that is being destroyed counts as gone
// too. Ask again after a wait, since the answer may have changed meanwhile.
bool ZoneGone(const Ref<CObject>& zone) {
    return !zone || zone->Destroying();
}

/// The parameters, which the host may also send as a text of JSON. Throws Error, a failure of
/// code 1, if they are no object with "snapImages".
SnapshotRequestBean ReadRequest(const Json& param) {
    // Text that does not parse stays a string, so the object test below refuses it and the error
    // quotes it, cut to 200 characters.
    const Json parsed = param.is_string() ? TryParseJson(TextOf(param)).value_or(param) : param;
    if (!parsed.is_object() || Member(parsed, "snapImages").is_null()) {
        throw Error("\"Snapshot\" needs an object with \"snapImages\", not {:.200}",
                    DumpJson(parsed));
    }
    SnapshotRequestBean bean = ReadHostParams<SnapshotRequestBean>(parsed);
    bean.snapImages = SnapActorHelper::ReadSnapImages(parsed.at("snapImages"));
    return bean;
}

/// The toy card first, as it is taken first; unknown keys are left out.
std::vector<SnapPose> PosesOf(const std::vector<std::string>& keys) {
    std::vector<SnapPose> poses;
    for (const std::string& key : keys) {
        const SnapPose pose = SnapActorHelper::SnapPoseKey(key);
        if (pose == SnapPose::None) continue;
        // Insertion at the front moves the toy card ahead of poses already listed: pose A, toy
        // card, pose B comes out as toy card, A, B. Repeated keys are kept, so the list can hold a
        // pose twice.
        if (pose == SnapPose::ToyCardAPose) {
            poses.insert(poses.begin(), pose);
        } else {
            poses.push_back(pose);
        }
    }
    return poses;
}

bool DebugSwitch() {
    const auto controller = EditorDebugController::Instance();
    return controller && controller->isDebug;
}

}  // namespace

// The registered handler holds a plain pointer to this ability, so it must be unregistered before
// the ability goes; removal comes through here with false.
void SnapShotNetServierAbility::OnActive(bool active) {
    if (active) {
        NativeManager::AddNativeService(SnapshotService,
                                        {this, &SnapShotNetServierAbility::OnSnapshotService});
    } else {
        NativeManager::RemoveNativeService(SnapshotService);
    }
}

// An action that matches neither name ends the routine with the result untouched.
Routine SnapShotNetServierAbility::OnSnapshotService(ServiceRequest message,
                                                     Ref<ServiceResult> result) {
    if (message.action == SnapshotAction) {
        co_yield Snapshot(std::move(message), std::move(result));
    } else if (message.action == SpaceReportSnapShot) {
        co_yield ReportSpace(std::move(result));
    }
}

// Message and result are taken by value because the routine goes on after the caller's own
// arguments may be gone.
Routine SnapShotNetServierAbility::Snapshot(ServiceRequest message, Ref<ServiceResult> result) {
    const SnapshotRequestBean bean = ReadRequest(message.param);
    const auto request = New<SnapshotRequest>();
    request->snapImages = PosesOf(bean.snapImages);
    request->avatarData = DataCenter::Instance()->GetMyAvatarInfo();
    request->status = "normal";
    const auto response = New<SnapshotResponseBean>();

    const auto snapActor = MyApp::GetAbility<SnapActorAbility>();
    if (!snapActor) throw Error("the app has no avatar pictures");
    // Only a run that renders turns the room's shadow off: one that is refused at once would
    // otherwise turn it back on under the run that is rendering.
    const auto factory = MyApp::GetAbility<SpaceFactoryAbilityComponent>();
    // While another run is working the zone stays null, so the shadow is null as well and both
    // switches below are skipped; the renderer is still called.
    const Ref<CObject> zone = factory && !snapActor->IsWorking()
                                  ? factory->GetCurrentLatestSpace<PersonalZoneBuilder>()
                                  : nullptr;
    const Ref<SpaceShadowAbility> shadow =
        ZoneGone(zone) ? nullptr : zone->GetAbility<SpaceShadowAbility>();
    if (shadow) shadow->DisableCustomShadow();
    co_yield snapActor->ToSnapshot(request, response);
    // The zone may have been torn down while the pictures were made, and holding the shadow
    // ability does not reveal that.
    if (shadow && !ZoneGone(zone)) shadow->EnableCustomShadow();

    if (!response->success) co_return;
    if (DebugSwitch())
        co_yield UploadPictureToNativeHelper::UploadPictureToNative({}, response, {});
    // The debug upload receives this same response, so the flag is set again before the response
    // is turned into JSON.
    response->success = true;
    result->Value = ToJson(*response);
}

Routine SnapShotNetServierAbility::ReportSpace(Ref<ServiceResult> result) {
    const auto factory = MyApp::GetAbility<SpaceFactoryAbilityComponent>();
    const Ref<CObject> zone =
        factory ? factory->GetCurrentLatestSpace<PersonalZoneBuilder>() : nullptr;
    if (ZoneGone(zone)) co_return;
    const auto examine = zone->GetAbility<PersonalZoneSnapshotExaineAbility>();
    if (!examine) co_return;
    const auto signal = New<WaitableSignal>();
    examine->TryToUploadSpaceSnapshot(result, signal);
    // The upload may finish within the call above; waiting is needed just when the signal is still
    // open.
    if (!signal->Finished) co_yield signal;
}

Task<std::string> SnapShotNetServierAbility::UploadSnapshot(std::string localImagePath,
                                                            std::string snapType) {
    return SpaceSnapshotBaseAbility::UploadSnapshot(std::move(localImagePath), std::move(snapType),
                                                    std::nullopt);
}

}  // namespace diorama
