/*
 * Moves a mouth by writing blend shape weights each frame for a limited time. Start collects the
 * head meshes and their present weights, LateUpdate steps two shared values and writes them to the
 * meshes, and Stop writes the first weights back. smr_ and the three initHead lists run in
 * parallel, so one index must mean the same mesh in all of them.
 */
#include "avatar/model/talking_effect.h"

#include "base/log.h"
#include "engine/platform/clock.h"

namespace diorama {

void TalkingEffect::AttachEffect(const Ref<engine::Node>& skeleton) {
    // A second call during the talk does not restart the time.
    if (skeleton && !skeleton->GetComponent<TalkingEffect>())
        skeleton->AddComponent<TalkingEffect>();
}

void TalkingEffect::Start() {
    std::array<Ref<engine::Node>, 3> heads;
    constexpr std::array<std::string_view, 3> kNames{"head", "head_LOD1", "head_LOD2"};
    GetNode()->ForEachNode([&](engine::Node& node) {
        for (std::size_t index = 0; index < kNames.size(); ++index) {
            if (node.Name() == kNames[index]) heads[index] = Ref(&node);
        }
    });
    for (const auto& head : heads) {
        const auto mesh = head ? head->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
        if (!mesh) continue;
        smr_.push_back(mesh);
        initHeadG_.push_back(mesh->GetBlendShapeWeight(INDEX_1));
        initHeadD_.push_back(mesh->GetBlendShapeWeight(INDEX_2));
        initHeadE_.push_back(mesh->GetBlendShapeWeight(INDEX_3));
    }
    Log::Info("TalkingEffect: SkinnedMeshRenderer BlendShape count={}", smr_.size());
}

// With step 2.25 and top 45 the value reaches 45 in 20 calls, turns on the next one to 42.75, and
// is back at 0 after 20 falling calls. Step 1 with top 20 takes the same 40, so the two shapes
// move together.
void TalkingEffect::Advance(float& value, bool& falling, float step, float top) {
    if (!falling && value < top) {
        value += step;
        return;
    }
    if (value >= top) falling = true;
    if (value < 0) {
        value = 0;
        falling = false;
    } else {
        value -= step;
        if (value < 0.1f) falling = false;
    }
}

void TalkingEffect::LateUpdate() {
    if (!enable_ || smr_.empty()) return;
    if (animTime_ > Duration) {
        enable_ = false;
        Stop();
        return;
    }
    animTime_ += engine::Time::Delta();
    Advance(headDbsValue_, animDOrder_, HeadDOffsetValue, 45);
    Advance(headEbsValue_, animEOrder_, HeadEOffsetValue, 20);
    for (const auto& mesh : smr_) {
        if (!mesh) continue;
        mesh->SetBlendShapeWeight(INDEX_1, 50);
        mesh->SetBlendShapeWeight(INDEX_2, headDbsValue_);
        mesh->SetBlendShapeWeight(INDEX_3, headEbsValue_);
    }
}

void TalkingEffect::Stop() {
    for (std::size_t index = 0; index < smr_.size(); ++index) {
        const auto& mesh = smr_[index];
        // A mesh may have gone since Start.
        if (!mesh) continue;
        mesh->SetBlendShapeWeight(INDEX_1, initHeadG_[index]);
        mesh->SetBlendShapeWeight(INDEX_2, initHeadD_[index]);
        mesh->SetBlendShapeWeight(INDEX_3, initHeadE_[index]);
    }
    Destroy();
}

REGISTER_TYPE(TalkingEffect);

}  // namespace diorama
