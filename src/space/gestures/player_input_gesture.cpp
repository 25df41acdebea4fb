/*
 * Arbitrates between five gesture recognisers and passes the winner's reports to one receiver. The
 * platform input calls a Trigger method with positions; a recogniser that already executes takes
 * them alone, otherwise each is offered the event in list order until one claims it. Recognisers
 * report back through the Process methods, which make the others stand down before the receiver
 * hears of it. The receiver pointer doubles as the sign of life: once Dispose clears it, polls and
 * reports reach nobody.
 */
#include "space/gestures/player_input_gesture.h"

#include "space/gestures/gesture_helper.h"
#include "space/gestures/input_gesture_types.h"
#include "space/gestures/platform_input.h"

namespace diorama {

// The platform input is handed this object before any recogniser exists, which works because its
// constructor only stores the address.
PlayerInputGesture::PlayerInputGesture(IPlayerInputGesture& receiver)
    : playerInputGesture_(&receiver), platformInput_(std::make_unique<PhoneInput>(*this)) {
    // The order is the priority: when two recognisers could claim the same event, the earlier one
    // wins and the later one is not offered it.
    input_.push_back(std::make_unique<InpuGestureTypeDrag>(*this));
    input_.push_back(std::make_unique<InputGestureTypeClick>(*this));
    input_.push_back(std::make_unique<InputGestureTypePressingAndDraging>(*this));
    input_.push_back(std::make_unique<InputGestureTypeTwoFinger>(*this));
    input_.push_back(std::make_unique<InputGestureTypeDoubleClick>(*this));
}

PlayerInputGesture::~PlayerInputGesture() = default;

// While disabled, nothing is polled and no end is sent, so a gesture in progress keeps its state
// until polling resumes.
void PlayerInputGesture::UpdateInput() {
    if (enableInput_ && playerInputGesture_ && platformInput_) platformInput_->UpdateInput();
}

void PlayerInputGesture::SetPlatformInput(std::unique_ptr<IPlatformInput> input) {
    platformInput_ = std::move(input);
}

bool PlayerInputGesture::IsOverUI() const {
    return playerInputGesture_ && GestureHelper::IsOverUI(playerInputGesture_->IgnoreOverUITags());
}

bool PlayerInputGesture::IsTwoEndTriggerOne() const {
    return playerInputGesture_ && playerInputGesture_->isCanTwoEndTriggerOne();
}

// Unlike the reports below, this makes no recogniser stand down: a touch has begun but is not yet
// a gesture. Doing so would wipe the first tap's count just as the second tap of a double click
// lands.
void PlayerInputGesture::ProcessClickDown(const Vector2& pos) {
    if (playerInputGesture_) playerInputGesture_->ProcessClickDown(pos);
}

// Standing the others down zeroes the double click's count and time, so a tap already reported as
// a click cannot also be the first half of a double click. As in the other reports, the receiver
// is called last because it may dispose this object.
void PlayerInputGesture::ProcessClick(IInputGestureType& source, const Vector2& pos) {
    TriggerUnExcute(source);
    if (playerInputGesture_) playerInputGesture_->ProcessClick(pos);
}

// Standing down stops the click's countdown, so the two taps do not also arrive as a single click.
void PlayerInputGesture::ProcessDoubleClick(IInputGestureType& source, const Vector2& pos) {
    TriggerUnExcute(source);
    if (playerInputGesture_) playerInputGesture_->ProcessDoubleClick(pos);
}

void PlayerInputGesture::ProcessPressing(IInputGestureType& source, const Vector2& pos) {
    TriggerUnExcute(source);
    if (playerInputGesture_) playerInputGesture_->ProcessPressing(pos);
}

void PlayerInputGesture::ProcessDrag(IInputGestureType& source, const Vector2& pos) {
    TriggerUnExcute(source);
    if (playerInputGesture_) playerInputGesture_->ProcessDrag(pos);
}

void PlayerInputGesture::ProcessDragEnd(IInputGestureType& source) {
    TriggerUnExcute(source);
    if (playerInputGesture_) playerInputGesture_->ProcessDragEnd();
}

void PlayerInputGesture::ProcessTwoFingerStart(IInputGestureType& source, const Vector2& pos1,
                                               const Vector2& pos2) {
    TriggerUnExcute(source);
    if (playerInputGesture_) playerInputGesture_->ProcessTwoFingerStart(pos1, pos2);
}

// Runs for every frame of the gesture, which is fine because standing down again changes nothing
// more.
void PlayerInputGesture::ProcessTwoFinger(IInputGestureType& source, const Vector2& pos1,
                                          const Vector2& pos2) {
    TriggerUnExcute(source);
    if (playerInputGesture_) playerInputGesture_->ProcessTwoFinger(pos1, pos2);
}

void PlayerInputGesture::ProcessTwoFingerEnd(IInputGestureType& source) {
    TriggerUnExcute(source);
    if (playerInputGesture_) playerInputGesture_->ProcessTwoFingerEnd();
}

// The source is skipped so that it does not wipe its own state while reporting. Of the five, only
// the click and the double click do anything in UnExecute.
void PlayerInputGesture::TriggerUnExcute(const IInputGestureType& source) {
    for (const auto& recogniser : input_) {
        if (recogniser.get() != &source) recogniser->UnExecute();
    }
}

// A running recogniser gets every event as Execute, whatever the phase. A finger lifted during a
// drag is thus one more position, and the recogniser learns of the end through MouseEnd.
IInputGestureType* PlayerInputGesture::IsExcuteRuning(const Vector2& pos1, const Vector2& pos2) {
    for (const auto& recogniser : input_) {
        if (recogniser->IsExcute()) {
            recogniser->Execute(pos1, pos2);
            return recogniser.get();
        }
    }
    return nullptr;
}

// The claim is tested after each delivery, so if the third recogniser claims the event, the fourth
// and fifth never see it. For one-finger events both positions are the same.
template <class Deliver>
IInputGestureType* PlayerInputGesture::Trigger(const Vector2& pos1, const Vector2& pos2,
                                               Deliver deliver) {
    if (IInputGestureType* running = IsExcuteRuning(pos1, pos2)) return running;
    for (const auto& entry : input_) {
        IInputGestureType& recogniser = *entry;
        deliver(recogniser);
        if (!playerInputGesture_) return nullptr;  // Disposed by the receiver.
        if (recogniser.IsExcute()) {
            recogniser.Execute(pos1, pos2);
            return &recogniser;
        }
    }
    return nullptr;
}

IInputGestureType* PlayerInputGesture::TriggerMouseDown(const Vector2& pos) {
    return Trigger(pos, pos, [&](IInputGestureType& r) { r.MouseDown(pos); });
}

IInputGestureType* PlayerInputGesture::TriggerMouseButton(const Vector2& pos) {
    return Trigger(pos, pos, [&](IInputGestureType& r) { r.MouseButton(pos); });
}

IInputGestureType* PlayerInputGesture::TriggerMouseUp(const Vector2& pos) {
    return Trigger(pos, pos, [&](IInputGestureType& r) { r.MouseUp(pos); });
}

IInputGestureType* PlayerInputGesture::TriggerTwoFinger(const Vector2& pos1, const Vector2& pos2) {
    return Trigger(pos1, pos2, [&](IInputGestureType& r) { r.TwoFinger(pos1, pos2); });
}

// Goes to every recogniser, not just the running one, so those that were only watching the touch
// also learn that it is over.
IInputGestureType* PlayerInputGesture::TriggerAllEnd() {
    for (const auto& recogniser : input_) recogniser->MouseEnd();
    return nullptr;
}

void PlayerInputGesture::Dispose() {
    // The recognisers and the platform input stay until the dispatcher goes, since a receiver
    // may dispose it from inside one of their calls.
    for (const auto& recogniser : input_) recogniser->Dispose();
    // Trigger tests this pointer after each delivery, so a receiver that disposes from inside one
    // stops the remaining recognisers from being offered the event.
    playerInputGesture_ = nullptr;
}

}  // namespace diorama
