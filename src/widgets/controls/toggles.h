#pragma once

#include "engine/canvas/toggle.h"

namespace diorama {

/// A toggle that tells its CustomToggleGroup of each click, before it switches.
class CustomToggle final : public engine::Toggle {
public:
    int index = 0;

    void OnPointerClick(engine::PointerEvent& event) override;

    FIELDS((Toggle), index)
};

/// A group whose children are its toggles, which it makes from a cell's template.
class CustomToggleGroup final : public engine::ToggleGroup {
public:
    Action<int> OnToggleClick;

    /// Adds or destroys children at the end, inside this call. The first call fixes the template:
    /// that of the cell class `T`. If it cannot be loaded, the children made so far stay.
    template <class T>
    void EnsureSize(int totalCount) {
        EnsureSize(TypeOf<T>(), totalCount);
    }

    template <class T>
    Ref<T> GetChild(int index) const {
        return GetNode()->Child(index)->template GetComponent<T>();
    }

    int ChildCount() const { return GetNode()->ChildCount(); }
    void Clear() { Shrink(0); }

    FIELDS((ToggleGroup), path_)

private:
    void OnDestroy() override { OnToggleClick = nullptr; }

    void EnsureSize(const TypeInfo& cell, int totalCount);
    void Shrink(int totalCount);

    std::string path_;
};

}  // namespace diorama
