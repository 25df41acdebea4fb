/*
 * Counts the assets below an object and builds the tween of a gift's flight; neither keeps any
 * state. The flight's whole path is computed up front from where the avatar is at that moment, so
 * an avatar that walks on is not followed.
 */
#include "features/zone/decoration/zone_helper.h"

#include "engine/tween/node_tweens.h"
#include "entity/entity.h"
#include "space/document/element_components.h"
#include "space/elements/cso_faster.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_faster.h"

namespace diorama {

OrderedMap<std::string, int> ZoneHelper::GetAllAssetIdAndNum(const Ref<CObject>& spaceCObject) {
    OrderedMap<std::string, int> counts;
    if (!spaceCObject) return counts;
    for (const auto& element : spaceCObject->GetCollection<AssetIdComponent>()->ObjectList()) {
        // A new id starts from zero, so two chairs and a lamp give chair 2 and lamp 1.
        if (!element->Destroyed()) ++counts[Fast(element).AssetId()->AssetId()];
    }
    return counts;
}

Ref<engine::Tween> ZoneHelper::BezierMove(const Ref<engine::Node>& target, const Vector3& start,
                                          const Vector3& startTangent, float duration,
                                          const Ref<CObject>& targetAvatar, Action<> callBack) {
    const auto avatar = FastAvatar(targetAvatar).AvatarPosInfo();
    const Vector3 end = avatar && avatar->IsAvatarAssigned()
                            ? avatar->GetHeadPoint() + kFlightEndAhead * avatar->GetBodyFoward()
                            : start;
    // Putting the last control point straight above the end makes the curve arrive from above: an
    // end at height 1.5 has its control point at 3.5.
    const Vector3 endTangent = end + kFlightEndRise * Vector3(0, 1, 0);
    std::vector<Vector3> points(kFlightPoints);
    for (int index = 0; index < kFlightPoints; ++index) {
        // Dividing by the number of gaps makes the last point land exactly on the end: index 19 of
        // 20 gives 19/19 = 1.
        const float t = static_cast<float>(index) / (kFlightPoints - 1);
        const float u = 1 - t;
        points[index] = u * u * u * start + 3 * u * u * t * startTangent +
                        3 * u * t * t * endTangent + t * t * t * end;
    }
    target->SetPosition(start);
    return engine::TweenPath(target, std::move(points), duration,
                             {.smooth = false, .local = false, .faceAhead = true})
        ->SetEase(engine::Ease::Linear)
        ->OnComplete(std::move(callBack));
}

}  // namespace diorama
