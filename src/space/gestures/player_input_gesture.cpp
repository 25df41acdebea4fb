#include "space/gestures/player_input_gesture.h"

#include "space/gestures/gesture_helper.h"
#include "space/gestures/input_gesture_types.h"
#include "space/gestures/platform_input.h"

namespace diorama {

PlayerInputGesture::PlayerInputGesture(IPlayerInputGesture& receiver)
    : _playerInputGesture(&receiver), _platformInput(std::make_unique<PhoneInput>(*this)) {
    _input.push_back(std::make_unique<InpuGestureTypeDrag>(*this));
    _input.push_back(std::make_unique<InputGestureTypeClick>(*this));
    _input.push_back(std::make_unique<InputGestureTypePressingAndDraging>(*this));
    _input.push_back(std::make_unique<InputGestureTypeTwoFinger>(*this));
    _input.push_back(std::make_unique<InputGestureTypeDoubleClick>(*this));
}

PlayerInputGesture::~PlayerInputGesture() = default;

void PlayerInputGesture::UpdateInput() {
    if (_enableInput && _playerInputGesture && _platformInput) _platformInput->UpdateInput();
}

void PlayerInputGesture::SetPlatformInput(std::unique_ptr<IPlatformInput> input) {
    _platformInput = std::move(input);
}

bool PlayerInputGesture::IsOverUI() const {
    return _playerInputGesture && GestureHelper::IsOverUI(_playerInputGesture->IgnoreOverUITags());
}

bool PlayerInputGesture::IsTwoEndTriggerOne() const {
    return _playerInputGesture && _playerInputGesture->isCanTwoEndTriggerOne();
}

void PlayerInputGesture::ProcessClickDown(const Vector2& pos) {
    if (_playerInputGesture) _playerInputGesture->ProcessClickDown(pos);
}

void PlayerInputGesture::ProcessClick(IInputGestureType& source, const Vector2& pos) {
    TriggerUnExcute(source);
    if (_playerInputGesture) _playerInputGesture->ProcessClick(pos);
}

void PlayerInputGesture::ProcessDoubleClick(IInputGestureType& source, const Vector2& pos) {
    TriggerUnExcute(source);
    if (_playerInputGesture) _playerInputGesture->ProcessDoubleClick(pos);
}

void PlayerInputGesture::ProcessPressing(IInputGestureType& source, const Vector2& pos) {
    TriggerUnExcute(source);
    if (_playerInputGesture) _playerInputGesture->ProcessPressing(pos);
}

void PlayerInputGesture::ProcessDrag(IInputGestureType& source, const Vector2& pos) {
    TriggerUnExcute(source);
    if (_playerInputGesture) _playerInputGesture->ProcessDrag(pos);
}

void PlayerInputGesture::ProcessDragEnd(IInputGestureType& source) {
    TriggerUnExcute(source);
    if (_playerInputGesture) _playerInputGesture->ProcessDragEnd();
}

void PlayerInputGesture::ProcessTwoFingerStart(IInputGestureType& source, const Vector2& pos1,
                                               const Vector2& pos2) {
    TriggerUnExcute(source);
    if (_playerInputGesture) _playerInputGesture->ProcessTwoFingerStart(pos1, pos2);
}

void PlayerInputGesture::ProcessTwoFinger(IInputGestureType& source, const Vector2& pos1,
                                          const Vector2& pos2) {
    TriggerUnExcute(source);
    if (_playerInputGesture) _playerInputGesture->ProcessTwoFinger(pos1, pos2);
}

void PlayerInputGesture::ProcessTwoFingerEnd(IInputGestureType& source) {
    TriggerUnExcute(source);
    if (_playerInputGesture) _playerInputGesture->ProcessTwoFingerEnd();
}

void PlayerInputGesture::TriggerUnExcute(const IInputGestureType& source) {
    for (const auto& recogniser : _input) {
        if (recogniser.get() != &source) recogniser->UnExecute();
    }
}

IInputGestureType* PlayerInputGesture::IsExcuteRuning(const Vector2& pos1, const Vector2& pos2) {
    for (const auto& recogniser : _input) {
        if (recogniser->IsExcute()) {
            recogniser->Execute(pos1, pos2);
            return recogniser.get();
        }
    }
    return nullptr;
}

template <class Deliver>
IInputGestureType* PlayerInputGesture::Trigger(const Vector2& pos1, const Vector2& pos2,
                                               Deliver deliver) {
    if (IInputGestureType* running = IsExcuteRuning(pos1, pos2)) return running;
    for (const auto& entry : _input) {
        IInputGestureType& recogniser = *entry;
        deliver(recogniser);
        if (!_playerInputGesture) return nullptr;  // Disposed by the receiver.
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

IInputGestureType* PlayerInputGesture::TriggerAllEnd() {
    for (const auto& recogniser : _input) recogniser->MouseEnd();
    return nullptr;
}

void PlayerInputGesture::Dispose() {
    // The recognisers and the platform input stay until the dispatcher goes, since a receiver
    // may dispose it from inside one of their calls.
    for (const auto& recogniser : _input) recogniser->Dispose();
    _playerInputGesture = nullptr;
}

}  // namespace diorama
