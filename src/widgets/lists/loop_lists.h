#pragma once

#include <map>

#include "engine/canvas/loop_scroll_rect.h"
#include "widgets/panels/ui_type_const.h"

namespace diorama {

/// What the recycling lists share. A cell that leaves the view is parked, inactive, under the list.
///
/// In each EnsureSize, `isRefresh` keeps the scroll position and fills the cells in view again;
/// without it the list starts anew at item 0.
class CustomLoopScrollRect : public engine::LoopScrollRect {
public:
    /// Fills a cell for an item. Cells are reused, so it sets all that one shows.
    Action<const Ref<engine::Node>&, int> provideData;

protected:
    using Pool = std::vector<Ref<engine::Node>>;
    using LoopScrollRect::LoopScrollRect;

    void Resize(int count, bool isRefresh);
    void Park(const Ref<engine::Node>& cell) const;

    /// The cell that was parked last, if any.
    static Ref<engine::Node> TakeFrom(Pool& pool);

    void ProvideData(const Ref<engine::Node>& cell, int index) override;
    void OnDestroy() override;
};

/// A list whose cells are all of one template, which the asset service loads.
class SingleTemplateScrollRect : public CustomLoopScrollRect {
public:
    /// The template is that of the type, unless the list has one already.
    void EnsureSize(int count, bool isRefresh, UIType uIType);

    FIELDS((ScrollRect), path_)

protected:
    using CustomLoopScrollRect::CustomLoopScrollRect;

    std::string path_;  ///< See UITypeConst. While it is empty there are no cells.

private:
    Ref<engine::Node> GetObject(int index) final;
    void ReturnObject(const Ref<engine::Node>& cell) final;

    Pool pool_;
};

class CustomLoopVerticalScrollRect final : public SingleTemplateScrollRect {
public:
    CustomLoopVerticalScrollRect() : SingleTemplateScrollRect(engine::kVertical) {}

    Action<engine::PointerEvent&> onScrollStartDrag;
    Action<Vector2, engine::PointerEvent&> onScrollEndDrag;  ///< With the normalised position.

    using SingleTemplateScrollRect::EnsureSize;

    /// The template is `itemPath`, or else that of the cell class `T`.
    template <class T>
    void EnsureSize(int count, bool isRefresh = false, std::optional<std::string> itemPath = {}) {
        path_ = itemPath.value_or(UITypeConst::GetPrefabUrl(TypeOf<T>()));
        Resize(count, isRefresh);
    }

    /// The cells in view.
    std::vector<Ref<engine::Node>> GetChildrenItem() const;

    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;
};

class CustomLoopHorizontalScrollRect : public SingleTemplateScrollRect {
public:
    CustomLoopHorizontalScrollRect() : SingleTemplateScrollRect(engine::kHorizontal) {}

    using SingleTemplateScrollRect::EnsureSize;

    /// The template is that of the cell class `T`, unless the list has one already.
    template <class T>
    void EnsureSize(int count, bool isRefresh = false) {
        if (path_.empty()) path_ = UITypeConst::GetPrefabUrl(TypeOf<T>());
        Resize(count, isRefresh);
    }
};

/// Stops where the finger lifts.
class CustomLoopHorizontalScrollRect_Drag final : public CustomLoopHorizontalScrollRect {
public:
    Action<> dragStart, dragEnd;

    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;
};

class CustomLoopGalleryScrollRect final : public CustomLoopHorizontalScrollRect {};

class MultiTypeScrollPrefabTypeSource {
public:
    /// The name of a registered template.
    virtual std::string GetPrefabName(int index) = 0;

protected:
    ~MultiTypeScrollPrefabTypeSource() = default;
};

/// A list whose items have different templates.
class MultiTypeVerticalScrollRect final : public CustomLoopScrollRect {
public:
    MultiTypeVerticalScrollRect() : CustomLoopScrollRect(engine::kVertical) {}

    Weak<MultiTypeScrollPrefabTypeSource> PrefabTypeSource;
    Action<engine::PointerEvent&> onEndDragDelegate;

    /// Its cells are reused only if `prefabName` is the template's own name.
    void RegisterPrefab(const Ref<engine::Node>& prefab, const std::string& prefabName);
    void EnsureSize(int count, bool isRefresh = false) { Resize(count, isRefresh); }

    void OnEndDrag(engine::PointerEvent& event) override;

private:
    Ref<engine::Node> GetObject(int index) override;
    void ReturnObject(const Ref<engine::Node>& cell) override;

    std::map<std::string, Ref<engine::Node>> prefabDict_;
    std::map<std::string, Pool> prefabReuseDict_;
};

/// A list whose item 0 is one fixed node and whose others are copies of another. It fills nothing.
class MutiLoopVerticalScrollRect final : public CustomLoopScrollRect {
public:
    MutiLoopVerticalScrollRect() : CustomLoopScrollRect(engine::kVertical) {}

    FIELDS((ScrollRect), loopPrefabTemplate_, specialHeadGo_)

private:
    Ref<engine::Node> GetObject(int index) override;
    void ReturnObject(const Ref<engine::Node>& cell) override;
    void ProvideData(const Ref<engine::Node>&, int) override {}

    Ref<engine::Node> loopPrefabTemplate_;
    Ref<engine::Node> specialHeadGo_;
    Pool pool_;
};

}  // namespace diorama
