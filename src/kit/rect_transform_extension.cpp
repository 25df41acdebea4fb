#include "kit/rect_transform_extension.h"

namespace diorama::RectTransformExtension {
namespace {

using engine::RectTransform;

Bounds RelativeBounds(const engine::Node& space, const Ref<RectTransform>& t) {
    const Matrix4 toSpace = space.WorldToLocal();
    Bounds bounds{MultiplyPoint(toSpace, t->WorldCorners()[0])};
    for (const auto& rect : t->GetNode()->GetComponentsInChildren<RectTransform>()) {
        for (const Vector3& corner : rect->WorldCorners()) {
            bounds.Encapsulate(MultiplyPoint(toSpace, corner));
        }
    }
    return bounds;
}

}  // namespace

void AnchorPosX(const Ref<RectTransform>& t, float anchorPosX) {
    t->SetAnchoredPosition({anchorPosX, t->AnchoredPosition().y});
}

void AnchorPosY(const Ref<RectTransform>& t, float anchorPosY) {
    t->SetAnchoredPosition({t->AnchoredPosition().x, anchorPosY});
}

void UIAnchoredAdapter(const Ref<RectTransform>& content, int offsetX) {
    content->SetAnchoredPosition(content->AnchoredPosition() + Vector2(offsetX, 0));
}

void SetSizeWidth(const Ref<RectTransform>& t, float sizeWidth) {
    t->SetSizeDelta({sizeWidth, t->SizeDelta().y});
}

void SetSizeHeight(const Ref<RectTransform>& t, float sizeHeight) {
    t->SetSizeDelta({t->SizeDelta().x, sizeHeight});
}

Vector2 GetPosInRootTrans(const Ref<RectTransform>& t, const Ref<engine::Node>& rootTrans) {
    return RelativeBounds(*rootTrans, t).center;
}

Vector2 GetWorldSize(const Ref<RectTransform>& t) {
    return RelativeBounds(*t->GetNode(), t).size;
}

Rect WorldRect(const Ref<RectTransform>& t) {
    const Vector2 size = t->Size() * Vector2(t->GetNode()->LossyScale());
    const Vector2 min = Vector2(t->GetNode()->Position()) - size * t->Pivot();
    return {min.x, min.y, size.x, size.y};
}

bool Overlaps(const Ref<RectTransform>& a, const Ref<RectTransform>& b, bool allowInverse) {
    const auto rectOf = [&](const Ref<RectTransform>& t) {
        const Rect rect = WorldRect(t);
        if (!allowInverse) return rect;
        return Rect::FromMinMax(glm::min(rect.Min(), rect.Max()), glm::max(rect.Min(), rect.Max()));
    };
    const Rect first = rectOf(a);
    const Rect second = rectOf(b);
    return all(greaterThan(second.Max(), first.Min())) && all(lessThan(second.Min(), first.Max()));
}

}  // namespace diorama::RectTransformExtension
