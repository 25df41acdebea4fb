/*
 * Drives a zone's moment photo from opening the panel to handing the picture to the host. OpenUI
 * swaps the visit page for the panel and turns selection off. TakePhoto stamps the time and starts
 * Render, which waits a frame and passes the request to the snapshot ability; the answer returns
 * through OnPhoto, which stores a copy and shows it. SaveSnapshot and ShareIm both end in Hand,
 * which sends the stored path and closes the panel. The panel, the stamp and the stored result
 * carry the state between these steps.
 */
#include "features/zone/moment/moment_ui_ability.h"

#include <fmt/format.h>

#include "engine/scene/waits.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/components.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/moment/moment_panel.h"
#include "features/zone/posing/indicate_panel.h"
#include "features/zone/snapshots/snapshot_abilities.h"
#include "features/zone/states/state_steps.h"
#include "features/zone/touch/input_type.h"
#include "features/zone/visit/visit_page.h"
#include "features/zone/visit/visit_page_panels.h"
#include "kit/timer_utility.h"
#include "services/data/data_center.h"
#include "services/root/my_app.h"
#include "space/document/space_const.h"

namespace diorama {

REGISTER_TYPE(PersonalZoneSnapshotMomentUIAbility);

void PersonalZoneSnapshotMomentUIAbility::OpenUI() {
    momentUI_ = MyApp::UI()->Open<PersonalZoneSnapshotMomentPanel>({Ref<CObject>(cso)});
    MyApp::UI()->Close<PersonalZonePreviewStatePanel>();
    // The viewfinder frames the room alone: what was chosen before lets go, with its buttons.
    if (const auto indicate = cso->GetAbility<PersonalZoneIndicateUIAbility>()) {
        indicate->CloseIndicateUI();
    }
    SetCanSelect(false);
}

void PersonalZoneSnapshotMomentUIAbility::TakePhoto() {
    // Stamped at the press, not when the render ends; the panel and the host both get this value.
    // GetSaveName reads the clock again, so the file name may differ by some milliseconds.
    timeStamp_ = TimerUtility::GetTimeStamp();
    // The request is built before Render waits, so its padding is the viewfinder's offset at the
    // press.
    Render(CreateMomonetSnapShot());
    FastPersonalZone(cso).PersonalZoneBehaviorRecordData()->SetValue(
        PersonalZoneBehaviorRecord::Capture);
}

Task<> PersonalZoneSnapshotMomentUIAbility::Render(ImageRequest request) {
    // The frame of the press is drawn first; the render follows on the next.
    co_await AttachTaskToComp(engine::NextFrame());
    if (IsCanceled() || cso->Destroying()) co_return;
    const auto snapshot = FastPersonalZone(cso).PersonalZoneSnapshotMomentAbility();
    if (!snapshot) {
        // Answered like a failed render, so that PhotoFailed ends the panel's taking state;
        // otherwise the panel would go on reporting a photo in progress.
        OnPhoto(nullptr);
        co_return;
    }
    snapshot->SpaceSnapshotMomonets(std::move(request),
                                    [this](const SnapshotResultBean* result) { OnPhoto(result); });
}

void PersonalZoneSnapshotMomentUIAbility::OnPhoto(const SnapshotResultBean* result) {
    // The answer may come after the panel has closed, so the panel is touched only while it is
    // open.
    const bool open = momentUI_ && !momentUI_->IsClosed();
    if (!result) {
        // Nothing to show: the viewfinder stays, and the shutter may be pressed again.
        if (open) momentUI_->PhotoFailed();
        return;
    }
    snapshotResult_ = *result;
    if (open) momentUI_->ShowDetail(*snapshotResult_, timeStamp_);
}

void PersonalZoneSnapshotMomentUIAbility::SaveSnapshot() {
    Hand(Handing::Save);
}

void PersonalZoneSnapshotMomentUIAbility::ShareIm() {
    Hand(Handing::Share);
}

void PersonalZoneSnapshotMomentUIAbility::Hand(Handing handing) {
    if (snapshotResult_) {
        const std::string& me = DataCenter::Instance()->MyUserId;
        Json params = {{"path", snapshotResult_->SavePath}, {"userid", me}, {"time", timeStamp_}};
        // In the own zone the target is the friend picked before; in another's zone it is that
        // zone's owner.
        if (handing == Handing::Share) {
            params["targetUserId"] = IsOwnZone(cso) ? TargetUserId : ZoneOwnerId(cso);
        }
        SendUIMessage(
            handing == Handing::Save ? SpaceConst::SaveMomentsShoot : SpaceConst::MomentShare,
            std::move(params));
    }
    // Dropped once handed over, so that a second call sends nothing, though it still closes and
    // tracks.
    snapshotResult_.reset();
    CloseUI();
    if (const auto page = FastPersonalZone(cso).PersonalZonePreviewUIAbility()) {
        if (handing == Handing::Save) {
            page->ClickCaptureSaveCardTrack();
        } else {
            page->ClickCaptureShareCardTrack();
        }
    }
}

void PersonalZoneSnapshotMomentUIAbility::CloseUI() {
    MyApp::UI()->Close<PersonalZoneSnapshotMomentPanel>();
    if (const auto page = FastPersonalZone(cso).PersonalZonePreviewUIAbility()) page->OpenUI();
    SetCanSelect(true);
}

void PersonalZoneSnapshotMomentUIAbility::CloseUISelf() {
    if (const auto ui = MyApp::UI()) ui->Close<PersonalZoneSnapshotMomentPanel>();
    SetCanSelect(true);
}

void PersonalZoneSnapshotMomentUIAbility::ClearUI() {
    momentUI_ = nullptr;
    snapshotResult_.reset();
}

void PersonalZoneSnapshotMomentUIAbility::OnRemove() {
    // The member is emptied before the panel closes, so anything the close calls back already
    // finds it null.
    if (const auto panel = std::exchange(momentUI_, nullptr); panel && MyApp::UI()) {
        MyApp::UI()->ClosePanel(panel);
    }
}

ImageRequest PersonalZoneSnapshotMomentUIAbility::CreateMomonetSnapShot() const {
    ImageRequest request;
    request.Height = request.Width;
    // Without a panel the padding is 0, which leaves the square centred.
    request.PaddingBottom = momentUI_ ? momentUI_->GetOffsetY() : 0;
    request.SaveImgName = GetSaveName();
    return request;
}

std::string PersonalZoneSnapshotMomentUIAbility::GetSaveName() {
    return fmt::format("{0}_{1}.png", kSaveNamePrefix, TimerUtility::GetTimeStamp());
}

void PersonalZoneSnapshotMomentUIAbility::SetCanSelect(bool canSelect) const {
    if (const auto runtime = FastPersonalZone(cso).PersonalZoneSpaceRuntimeData()) {
        runtime->IsCanSelect = canSelect;
    }
}

}  // namespace diorama
