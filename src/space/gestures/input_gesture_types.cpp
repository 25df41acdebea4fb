/*
 * Recognises drags, clicks, double clicks, long presses and two-finger moves from the same stream
 * of pointer events. Each recogniser judges the events by itself, marks a recognised gesture in
 * isExcute_ and reports it to PlayerInputGesture, mostly from Execute. The single click differs:
 * it is reported by a timer, once the time for a second tap has run out. TouchPositionLast keeps
 * the point of the press, while TouchPosition follows the finger.
 */
#include "space/gestures/input_gesture_types.h"

#include "engine/platform/clock.h"
#include "kit/timer_utility.h"

namespace diorama {

// Withdraws the click once the finger strays too far or stays down too long. The flag is the
// caller's and is never set back here, so a finger that returns to its start does not regain the
// click; only the next press or MouseEnd allows it again.
void BaseInputGesture::HoldForClick(bool& isCanClick, const Vector2& pos) {
    if (!isCanClick) return;
    TouchPosition = At(pos);
    // Adds one frame's time per call, so it must be called once a frame while the finger is down.
    PressTime += engine::Time::Delta();
    if (Moved() > ClickCheckDistance || PressTime >= PressCheckTime()) isCanClick = false;
}

// Drag

IInputGestureType* InpuGestureTypeDrag::MouseDown(const Vector2& pos) {
    isExcute_ = excuteEnd = false;
    TouchPosition = TouchPositionLast = At(pos);
    return this;
}

IInputGestureType* InpuGestureTypeDrag::MouseButton(const Vector2& pos) {
    if (!isExcute_) {
        TouchPosition = At(pos);
        // Smaller movements are left to the click. Once the drag runs, Execute keeps TouchPosition
        // up to date instead.
        if (Moved() > ClickCheckDistance) isExcute_ = true;
    }
    return this;
}

IInputGestureType* InpuGestureTypeDrag::TwoFinger(const Vector2&, const Vector2&) {
    // MouseEnd reports only a running drag, so after this it reports none unless the finger has
    // started one again.
    isExcute_ = false;
    return this;
}

void InpuGestureTypeDrag::Execute(const Vector2& pos1, const Vector2&) {
    TouchPosition = At(pos1);
    if (!excuteEnd) PlayerInputGesture->ProcessDrag(*this, pos1);
}

IInputGestureType* InpuGestureTypeDrag::MouseEnd() {
    if (isExcute_) {
        // Cleared before the report, so a second MouseEnd does not report the end twice.
        isExcute_ = false;
        PlayerInputGesture->ProcessDragEnd(*this);
        excuteEnd = false;
    }
    return this;
}

// Click

IInputGestureType* InputGestureTypeClick::MouseDown(const Vector2& pos) {
    TouchPosition = TouchPositionLast = At(pos);
    isCanClick = true;
    isExcute_ = false;
    PressTime = 0;
    // A new press stops the wait of the tap before it, so of two quick taps the first is not
    // reported as a single click.
    StopCountDown();
    return this;
}

IInputGestureType* InputGestureTypeClick::MouseButton(const Vector2& pos) {
    HoldForClick(isCanClick, pos);
    return this;
}

IInputGestureType* InputGestureTypeClick::MouseUp(const Vector2&) {
    if (!isCanClick) return this;
    // Checked at the release, so a tap that ends over UI is no click wherever it began.
    if (PlayerInputGesture->IsOverUI()) return this;
    const IPlatformInput* input = PlayerInputGesture->GetPlatformInput();
    if (input && input->IsTwoChangeOne()) return this;
    // The recogniser stops the wait before it goes, so the wait may hold it plainly.
    countDown_ = TimerUtility::WaitForSeconds(DoubleCheckTime, [this] { CountDownExcute(); });
    // One press gives one click: a further release without a new press starts no second wait.
    isCanClick = false;
    return this;
}

IInputGestureType* InputGestureTypeClick::TwoFinger(const Vector2&, const Vector2&) {
    isExcute_ = false;
    return this;
}

void InputGestureTypeClick::Execute(const Vector2& pos1, const Vector2&) {
    PlayerInputGesture->ProcessClick(*this, pos1);
}

IInputGestureType* InputGestureTypeClick::MouseEnd() {
    ClickCount = 0;
    LastClickTime = 0;
    PressTime = 0;
    isCanClick = true;
    isExcute_ = false;
    StopCountDown();
    return this;
}

void InputGestureTypeClick::StopCountDown() {
    // The handle is emptied as it is handed over, so calling this again does nothing.
    if (countDown_) TimerUtility::StopCoroutine(std::exchange(countDown_, {}));
}

void InputGestureTypeClick::CountDownExcute() {
    // The wait has run out, so its handle is dropped first; StopCountDown then has nothing to
    // stop.
    countDown_ = {};
    // The finger is up by now, so the click is placed where the press began.
    PlayerInputGesture->ProcessClick(*this, Vector2(TouchPositionLast));
}

// Double click

IInputGestureType* InputGestureTypeDoubleClick::MouseDown(const Vector2& pos) {
    TouchPosition = TouchPositionLast = At(pos);
    isCanClick = true;
    isExcute_ = false;
    PressTime = 0;
    return this;
}

IInputGestureType* InputGestureTypeDoubleClick::MouseButton(const Vector2& pos) {
    HoldForClick(isCanClick, pos);
    return this;
}

IInputGestureType* InputGestureTypeDoubleClick::MouseUp(const Vector2&) {
    if (!isCanClick || PlayerInputGesture->IsOverUI()) {
        // A release that is no click breaks the pair: the next tap counts as a first one.
        ClickCount = 0;
        LastClickTime = 0;
        return this;
    }
    const float now = engine::Time::RealSinceStart();
    // Measured from release to release. If DoubleCheckTime were 0.3, releases at 10.0 and 10.2
    // would make a pair: the first sets the count to 1, the second raises it to 2. A second
    // release at 10.5 would set it to 1 again and be the first of a new pair.
    if (now - LastClickTime > DoubleCheckTime) {
        ClickCount = 1;
        LastClickTime = now;
        return this;
    }
    ++ClickCount;
    LastClickTime = now;
    if (ClickCount == 2) {
        isExcute_ = true;
        // Starting from zero keeps a third quick tap from making another double click with the
        // second.
        ClickCount = 0;
        LastClickTime = 0;
    }
    return this;
}

IInputGestureType* InputGestureTypeDoubleClick::TwoFinger(const Vector2&, const Vector2&) {
    isExcute_ = false;
    return this;
}

void InputGestureTypeDoubleClick::Execute(const Vector2& pos1, const Vector2&) {
    PlayerInputGesture->ProcessDoubleClick(*this, pos1);
}

IInputGestureType* InputGestureTypeDoubleClick::MouseEnd() {
    ClickCount = 0;
    LastClickTime = 0;
    isCanClick = true;
    isExcute_ = false;
    PressTime = 0;
    return this;
}

// Long press and drag

IInputGestureType* InputGestureTypePressingAndDraging::MouseDown(const Vector2& pos) {
    isExcute_ = isDrag = pressingExcuted = false;
    PressTime = 0;
    TouchPosition = TouchPositionLast = At(pos);
    return this;
}

IInputGestureType* InputGestureTypePressingAndDraging::MouseButton(const Vector2& pos) {
    TouchPosition = At(pos);
    if (!isExcute_) {
        PressTime += engine::Time::Delta();
        // Both must hold in the same frame: the time has passed and the finger is near its start.
        // A finger that is already dragging away therefore starts no long press.
        if (Moved() < ClickCheckDistance && PressTime >= PressCheckTime()) {
            isExcute_ = true;
            isDrag = pressingExcuted = false;
        }
    }
    return this;
}

IInputGestureType* InputGestureTypePressingAndDraging::TwoFinger(const Vector2&, const Vector2&) {
    isExcute_ = false;
    return this;
}

void InputGestureTypePressingAndDraging::Execute(const Vector2& pos1, const Vector2&) {
    TouchPosition = At(pos1);
    // isDrag stays set once the finger has left the start, so coming back does not turn the drag
    // into a press again.
    if (!isDrag && Moved() >= ClickCheckDistance) isDrag = true;
    if (isDrag) {
        PlayerInputGesture->ProcessDrag(*this, pos1);
    } else if (!pressingExcuted) {
        PlayerInputGesture->ProcessPressing(*this, pos1);
        pressingExcuted = true;
    }
}

IInputGestureType* InputGestureTypePressingAndDraging::MouseEnd() {
    if (isExcute_) {
        isExcute_ = false;
        // Reported for a long press that never moved as well, so a handler may get the end without
        // any ProcessDrag before it.
        PlayerInputGesture->ProcessDragEnd(*this);
        isDrag = pressingExcuted = false;
    }
    return this;
}

// Two fingers

IInputGestureType* InputGestureTypeTwoFinger::MouseDown(const Vector2&) {
    isExcute_ = isFirst = excuteEnd = false;
    return this;
}

IInputGestureType* InputGestureTypeTwoFinger::MouseUp(const Vector2&) {
    isExcute_ = isFirst = false;
    excuteEnd = true;
    return this;
}

IInputGestureType* InputGestureTypeTwoFinger::TwoFinger(const Vector2& pos1, const Vector2& pos2) {
    // Despite its name, isFirst is true once the start has been reported. It keeps
    // ProcessTwoFingerStart to one call per gesture, before the first ProcessTwoFinger.
    if (!isFirst) {
        PlayerInputGesture->ProcessTwoFingerStart(*this, pos1, pos2);
        isFirst = true;
        // An earlier release leaves this true, which would keep Execute silent for the new
        // gesture.
        excuteEnd = false;
    }
    isExcute_ = true;
    return this;
}

void InputGestureTypeTwoFinger::Execute(const Vector2& pos1, const Vector2& pos2) {
    if (isExcute_ && !excuteEnd) PlayerInputGesture->ProcessTwoFinger(*this, pos1, pos2);
}

IInputGestureType* InputGestureTypeTwoFinger::MouseEnd() {
    // The end is reported only while the gesture still runs; a MouseUp before this has already
    // cleared the flag.
    if (isExcute_) {
        PlayerInputGesture->ProcessTwoFingerEnd(*this);
        isExcute_ = false;
    }
    isFirst = false;
    excuteEnd = true;
    return this;
}

}  // namespace diorama
