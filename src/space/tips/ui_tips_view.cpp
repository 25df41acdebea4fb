/*
 * Places, shows and animates a tip's node. Showing and hiding go through SetShown, which merely
 * notes the wish while the tip yields, so the layout and the tip's own fades do not undo each
 * other. UpdateFollow records the unshifted place in followedPosition_, and PlaceShifted starts
 * from that record. Fades use the tip's node as their tween target so that the next change can
 * stop them, while waves are kept in a list of their own.
 */
#include "space/tips/ui_tips_view.h"

#include "base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_tweens.h"
#include "engine/tween/node_tweens.h"

namespace diorama {
namespace {

constexpr float kFadeSeconds = 0.5f;
// Not quite zero: at scale 0 the tip's corners would fall together, and PlaceShifted would have no
// sides to measure the screen by.
constexpr float kFaded = 0.01f;
// A label on the tween; StopWave finds waves through waves_ and not by this id.
constexpr std::string_view kWaveId = "PlayWave";

}  // namespace

void UITipsViewBase::SetVisible(bool visible) {
    // visible_ records the calls to this method alone; FadeIn and FadeOut leave it as it is.
    if (visible == visible_) return;
    visible_ = visible;
    const Ref<engine::Node> node = GetNode();
    // A fade still running would go on to overwrite the alpha and scale set below. A wave on the
    // tip's own node has the same target and stops too.
    engine::Tween::KillTarget(node);
    SetShown(visible);
    node->GetOrAddComponent<engine::CanvasGroup>()->alpha = 1;
    node->SetLocalScale(Vector3(1));
}

void UITipsViewBase::SetYielded(bool yielded) {
    if (yielded == yielded_) return;
    const Ref<engine::Node> node = GetNode();
    // Back from yielding, a tip shows as it would have by then: one that hid meanwhile stays
    // hidden.
    if (yielded) {
        // For example, a shown tip yields while fading out: this notes true, the end of the fade
        // turns it to false through SetShown, and the tip stays off when it stops yielding.
        shownBeforeYield_ = node->ActiveSelf();
        node->SetActive(false);
    } else {
        node->SetActive(shownBeforeYield_);
    }
    yielded_ = yielded;
}

void UITipsViewBase::SetShown(bool shown) {
    if (yielded_) {
        shownBeforeYield_ = shown;
    } else {
        GetNode()->SetActive(shown);
    }
}

void UITipsFollower::FindCamera() {
    const auto canvas = GetNode()->GetComponentInParent<engine::Canvas>();
    // Read when the tip wakes, so the canvas needs its camera before tips are opened, as BindRoot
    // sees to. Without a camera the tip is left out of the layout and does not turn.
    wordCamera = canvas ? canvas->WorldCamera() : nullptr;
}

void UITipsFollower::Follow(const Ref<engine::Node>& target, const Vector3& offset) {
    followTarget = target;
    followOffset = offset;
    // Each overload clears the other's source, so UpdateFollow has one to follow at most.
    followTargetFunc = nullptr;
    // Placed at once, so the tip does not wait at its old spot for the next late update.
    UpdateFollow();
}

void UITipsFollower::Follow(PointSource getPos, const Vector3& offset) {
    followTarget = nullptr;
    // An empty function is skipped by UpdateFollow, which leaves the tip where it is.
    followTargetFunc = std::move(getPos);
    followOffset = offset;
    UpdateFollow();
}

void UITipsFollower::LookAtCamera() {
    isLookAtCamera = true;
    UpdateFollow();
}

void UITipsFollower::UpdateFollow() {
    const Ref<engine::Node> node = GetNode();
    if (followTargetFunc) {
        std::optional<Vector3> point;
        try {
            point = followTargetFunc();
        } catch (const std::exception& error) {
            // `point` stays empty, so the tip keeps its place, but the turn towards the camera
            // below still runs.
            Log::Error("{}", error.what());
        }
        if (point) {
            node->SetPosition(*point + followOffset);
            if (!is3D) {
                if (const auto rect = node->GetComponent<engine::RectTransform>()) {
                    Vector3 anchored = rect->AnchoredPosition3D();
                    // The anchored z is relative to the parent, so zero puts the tip on the canvas
                    // plane wherever that plane lies in the world.
                    anchored.z = 0;
                    rect->SetAnchoredPosition3D(anchored);
                }
            }
            // Read back after the flattening, so that PlaceShifted starts from the final place.
            followedPosition_ = node->Position();
        }
    }
    // A target that has been destroyed no longer locks, and the tip stays where it last was.
    if (const auto target = followTarget.Lock()) {
        const Vector3 at = target->Position();
        // The z of both target and offset is ignored: a target at (2, 3, 5) with offset (0, 1, 4)
        // puts the tip at (2, 4, 0).
        node->SetPosition({at.x + followOffset.x, at.y + followOffset.y, 0});
        followedPosition_ = node->Position();
    }
    if (isLookAtCamera && wordCamera) {
        // Uses the camera's direction and not the line from camera to tip, so tips that look at
        // the same camera stand parallel.
        node->SetRotation(LookRotation(wordCamera->GetNode()->Forward()));
    }
}

void UITipsFollower::PlaceShifted(const Vector2& screenShift) {
    const Ref<engine::Node> node = GetNode();
    const auto rect = node->GetComponent<engine::RectTransform>();
    // A tip that has never followed takes its present place as the base, once, so later shifts do
    // not build on earlier ones.
    if (!followedPosition_) followedPosition_ = node->Position();
    if (!rect || !wordCamera || screenShift == Vector2(0)) {
        node->SetPosition(*followedPosition_);
        return;
    }
    // The rectangle's own sides say which way the screen's axes run here, and how far a pixel is.
    const auto corners = rect->WorldCorners();
    // Corner 0 is where the two sides meet: corner 1 lies up from it and corner 3 to its right.
    const Vector3 up = corners[1] - corners[0];
    const Vector3 right = corners[3] - corners[0];
    const Vector3 low = wordCamera->WorldToScreenPoint(corners[0]);
    const Vector3 top = wordCamera->WorldToScreenPoint(corners[1]);
    const Vector3 side = wordCamera->WorldToScreenPoint(corners[3]);
    const float upPixels = glm::length(Vector2(top - low));
    const float rightPixels = glm::length(Vector2(side - low));
    Vector3 move(0);
    // Scales the side by the share of its pixels that is wanted: a side 2 units long that covers
    // 100 pixels, with a shift of 25, moves the tip 0.5 units. A side seen edge-on covers almost
    // no pixels and is skipped, which avoids dividing by zero.
    if (upPixels > 1e-3f) move += up * (screenShift.y / upPixels);
    if (rightPixels > 1e-3f) move += right * (screenShift.x / rightPixels);
    node->SetPosition(*followedPosition_ + move);
}

void UITipsFollower::FadeIn(Action<> completeAct) {
    const Ref<engine::Node> node = GetNode();
    engine::Tween::KillTarget(node);
    SetShown(true);
    const auto group = node->GetOrAddComponent<engine::CanvasGroup>();
    group->alpha = kFaded;
    // The tween works on the group, so it is given the node as target; KillTarget(node) would miss
    // it otherwise.
    const auto alpha = engine::TweenAlpha(group, 1, kFadeSeconds)->SetTarget(node);
    if (completeAct) alpha->OnComplete(std::move(completeAct));
    node->SetLocalScale(Vector3(kFaded));
    engine::TweenScale(node, Vector3(1), kFadeSeconds);
}

void UITipsFollower::FadeOut(Action<> completeAct) {
    const Ref<engine::Node> node = GetNode();
    engine::Tween::KillTarget(node);
    // Unlike FadeIn, this sets no starting values, so a tip caught halfway through fading in
    // shrinks from where it is.
    const auto group = node->GetOrAddComponent<engine::CanvasGroup>();
    engine::TweenAlpha(group, kFaded, kFadeSeconds)->SetTarget(node);
    // The tip is hidden before the callback runs, so the callback may close it. Fading out alone
    // leaves the tip open in its root's list.
    engine::TweenScale(node, Vector3(kFaded), kFadeSeconds)->OnComplete({this, [this, completeAct] {
                                                                             SetShown(false);
                                                                             if (completeAct)
                                                                                 completeAct();
                                                                         }});
}

void UITipsFollower::PlayWave(const Ref<engine::RectTransform>& waveTransform) {
    const Ref<engine::RectTransform> rect =
        waveTransform ? waveTransform : GetNode()->GetComponent<engine::RectTransform>();
    if (!rect) return;
    std::erase_if(waves_, [](const Wave& wave) { return !wave.tween || !wave.tween->IsActive(); });
    // From a height of 40 the element goes to 55 in 1.2 seconds and back in another 1.2,
    // endlessly. The height is the one at the time of the call.
    waves_.push_back(
        {rect->GetNode(), engine::TweenAnchoredPosition(rect, engine::kVertical,
                                                        rect->AnchoredPosition().y + 15, 1.2f)
                              ->SetEase(engine::Ease::InOutSine)
                              ->SetLoops(-1, engine::LoopType::Yoyo)
                              ->SetId(std::string(kWaveId))
                              ->SetTarget(rect->GetNode())});
}

void UITipsFollower::StopWave(const Ref<engine::RectTransform>& waveTransform) {
    const Ref<engine::RectTransform> rect =
        waveTransform ? waveTransform : GetNode()->GetComponent<engine::RectTransform>();
    if (!rect) return;
    // Only the element's own wave: its other tweens, and other elements' waves, run on.
    std::erase_if(waves_, [&](const Wave& wave) {
        // A wave whose node is gone locks to null and does not match; PlayWave drops it once its
        // tween is no longer active.
        if (wave.node.Lock() != rect->GetNode()) return false;
        if (wave.tween) wave.tween->Kill();
        return true;
    });
}

}  // namespace diorama
