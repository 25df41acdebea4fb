#pragma once

#include "engine/canvas/selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Event<> onClick;

    void OnPointerClick(PointerEvent&) override;

protected:
    /// An override calls this one.
    void OnDestroy() override { onClick.Clear(); }
};

}  // namespace engine
