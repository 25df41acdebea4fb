#pragma once

#include <string>

#include "base/event.h"
#include "entity/dirty_component.h"
#include "entity/uniq_key_component.h"

// What a furniture carries when it came as a gift or is a note.

namespace diorama {

enum class GiftStatus {
    None,
    BeforePreview,  ///< A preview exists, but is not placed yet.
    Preview,
    Package,  ///< Still wrapped.
    Opening,  ///< Opened: it stands as the furniture itself.
};

/// The key of a gift's furniture.
struct GiftIdComponent : UniqKeyComponent {
    using UniqKeyComponent::UniqKeyComponent;
    const std::string& GiftID() const { return Id_string(); }
};

/// The key of a note: its content id.
struct ContentIdComponent : UniqKeyComponent {
    using UniqKeyComponent::UniqKeyComponent;
    const std::string& ContentId() const { return Id_string(); }
};

/// Where a gift's furniture is asked to go (`ToStatus`, which announces a change) and where it has
/// got to (`CurrentStatus`, set by the gift's view).
class PersonalZoneFurnitureGiftStatusDataComponent
    : public CSODirtyComponent<GiftStatus, GiftStatus> {
public:
    bool Immediately = false;  ///< The next change happens without its animation.
    bool ShowConfirm = false;  ///< The view asks before the gift opens.

    GiftStatus ToStatus() const { return Value1(); }
    void SetToStatus(GiftStatus status) { SetValue1(status); }
    GiftStatus CurrentStatus() const { return Value2(); }
    void SetCurrentStatus(GiftStatus status) { SetValue2(status); }

    Event<GiftStatus> StatusChangeEndCallback;
    bool HasStatusChangeEndCallback() const { return !StatusChangeEndCallback.Empty(); }
    void OnStatusChangeEnd(GiftStatus status) { StatusChangeEndCallback(status); }
};

/// Set when the sender's tip over a wrapped gift is tapped. Reading it resets it.
class PersonalZoneFurnitureGiftClickOpenComponent : public CSODirtyComponent<bool> {
public:
    bool Click() { return std::exchange(EditValue(), false); }
    void SetClick(bool click) { SetValue(click); }
};

}  // namespace diorama
