#pragma once

#include <span>

#include "base/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;  ///< Pixels from the lower left corner of the screen.
    Vector2 delta;     ///< Since the last frame.

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// The keys that the library hears of: a phone's back button reaches it as Escape.
enum class KeyCode { Escape };

/// The touch screen, and the few keys there are. A mouse reaches the library as a finger.
namespace Input {

/// This frame's touches, oldest first. Each is Began for one frame and over in a later one, however
/// quick the tap, and still counts in the frame in which it is over.
std::span<const Touch> Touches();

/// The oldest touch, as a pointer. Its position stays when the finger lifts.
Vector2 PointerPosition();
bool PointerPressed();   ///< In this frame.
bool PointerHeld();      ///< From the frame it is pressed until the one before it is released.
bool PointerReleased();  ///< In this frame.

/// Queues what the host reports, for the next frame. News of a finger that is not down, of an
/// eleventh finger, or with a position that is not a number, is ignored.
void Deliver(int fingerId, TouchPhase phase, Vector2 position);

/// Whether the key went down in this frame. Only the frame after its report says so.
bool GetKeyDown(KeyCode key);

/// Queues a key's press, for the next frame.
void DeliverKeyDown(KeyCode key);

}  // namespace Input
}  // namespace engine
