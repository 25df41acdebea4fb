#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/math.h"
#include "base/object.h"

namespace diorama {

class PlayerInputGesture;

/// Takes the gestures that a dispatcher recognises. Positions are pixels from the lower left.
class IPlayerInputGesture {
public:
    /// Tags of UI that does not count as covering the scene; none lets all UI cover it.
    virtual std::span<const std::string> IgnoreOverUITags() const = 0;
    /// Whether the finger left of a two-finger gesture starts a new touch.
    virtual bool isCanTwoEndTriggerOne() const = 0;
    virtual void ProcessClickDown(const Vector2& pos) = 0;
    virtual void ProcessClick(const Vector2& pos) = 0;
    virtual void ProcessDoubleClick(const Vector2& pos) = 0;
    virtual void ProcessPressing(const Vector2& pos) = 0;
    virtual void ProcessDrag(const Vector2& pos) = 0;
    virtual void ProcessDragEnd() = 0;
    virtual void ProcessTwoFingerStart(const Vector2& pos1, const Vector2& pos2) = 0;
    virtual void ProcessTwoFinger(const Vector2& pos1, const Vector2& pos2) = 0;
    virtual void ProcessTwoFingerEnd() = 0;
    virtual void ProcessNone() {}
    virtual void Dispose() {}

protected:
    ~IPlayerInputGesture() = default;
};

/// One gesture's recogniser. While `IsExcute` holds it owns the touch, and only it sees positions,
/// through `Execute`.
class IInputGestureType {
public:
    virtual ~IInputGestureType() = default;

    virtual bool IsExcute() const = 0;
    virtual void SetIsExcute(bool value) = 0;
    virtual IInputGestureType* MouseEnd() = 0;
    virtual IInputGestureType* MouseDown(const Vector2& pos) = 0;
    virtual IInputGestureType* MouseUp(const Vector2& pos) = 0;
    virtual IInputGestureType* MouseButton(const Vector2& pos) = 0;
    virtual IInputGestureType* TwoFinger(const Vector2& pos1, const Vector2& pos2) = 0;
    virtual void Execute(const Vector2& pos1, const Vector2& pos2) = 0;
    virtual void UnExecute() = 0;
    virtual void Dispose() = 0;
};

/// Reads the engine's input once a frame and feeds the dispatcher.
class IPlatformInput {
public:
    virtual ~IPlatformInput() = default;

    virtual bool IsTwoChangeOne() const = 0;
    virtual void SetIsTwoChangeOne(bool value) = 0;
    /// The recogniser that became current this frame, or null.
    virtual IInputGestureType* UpdateInput() = 0;
};

/// Turns each frame's touches into gestures for one receiver. Five recognisers watch the stream;
/// at most one reports at a time, and every other is told to stand down as it does. The owner
/// polls `UpdateInput` once a frame and disposes it when done; polling allocates nothing but the
/// delayed click.
class PlayerInputGesture final : public Object {
public:
    /// The receiver must outlive the dispatcher, or its Dispose.
    explicit PlayerInputGesture(IPlayerInputGesture& receiver);
    ~PlayerInputGesture() override;

    /// Seconds a finger must be held for a long press.
    float PressCheckTime = 0.3f;

    void UpdateInput();
    void SetEnable(bool enable) { enableInput_ = enable; }
    bool Enabled() const { return enableInput_; }
    IPlatformInput* GetPlatformInput() const { return platformInput_.get(); }
    /// Replaces the touch input, as by one that reads a mouse. Not from inside a poll.
    void SetPlatformInput(std::unique_ptr<IPlatformInput> input);

    bool IsOverUI() const;
    bool IsTwoEndTriggerOne() const;

    // From the platform input and the recognisers.

    void ProcessClickDown(const Vector2& pos);
    void ProcessClick(IInputGestureType& source, const Vector2& pos);
    void ProcessDoubleClick(IInputGestureType& source, const Vector2& pos);
    void ProcessPressing(IInputGestureType& source, const Vector2& pos);
    void ProcessDrag(IInputGestureType& source, const Vector2& pos);
    void ProcessDragEnd(IInputGestureType& source);
    void ProcessTwoFingerStart(IInputGestureType& source, const Vector2& pos1, const Vector2& pos2);
    void ProcessTwoFinger(IInputGestureType& source, const Vector2& pos1, const Vector2& pos2);
    void ProcessTwoFingerEnd(IInputGestureType& source);

    /// Each result is the recogniser that executes, or null.
    IInputGestureType* TriggerMouseDown(const Vector2& pos);
    IInputGestureType* TriggerMouseButton(const Vector2& pos);
    IInputGestureType* TriggerMouseUp(const Vector2& pos);
    IInputGestureType* TriggerTwoFinger(const Vector2& pos1, const Vector2& pos2);
    /// The running recogniser, which is given the positions; null if none runs.
    IInputGestureType* IsExcuteRuning(const Vector2& pos1, const Vector2& pos2);
    IInputGestureType* TriggerAllEnd();

    /// Disposes the recognisers and lets the receiver go; further polls do nothing.
    void Dispose();

    /// The recognisers, in their arbitration order.
    std::span<const std::unique_ptr<IInputGestureType>> Recognisers() const { return input_; }

private:
    template <class Deliver>
    IInputGestureType* Trigger(const Vector2& pos1, const Vector2& pos2, Deliver deliver);
    void TriggerUnExcute(const IInputGestureType& source);

    bool enableInput_ = true;
    std::vector<std::unique_ptr<IInputGestureType>> input_;
    IPlayerInputGesture* playerInputGesture_;
    std::unique_ptr<IPlatformInput> platformInput_;
};

}  // namespace diorama
