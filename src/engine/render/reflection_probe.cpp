/*
 * Captures the surroundings of probes into cube maps and hands them to the cameras' shaders.
 * RenderProbe only sets a flag; CapturePending later runs Capture for the probes that wait, which
 * leaves the cube in `texture_`. Publish then picks up to two captured probes that a camera sees
 * and writes them into its property block, and Release clears the cubes from that block again.
 * Enabling and disabling a probe moves it in and out of the active list that both steps walk.
 */
#include "engine/render/reflection_probe.h"

#include <GLES3/gl31.h>

#include <algorithm>

#include "base/global.h"
#include "base/log.h"
#include "base/snapshot.h"
#include "engine/render/active_list.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/shader.h"

namespace engine {
namespace {

// As in reflections.glsl.
constexpr int kMostProbes = 2;
const PropertyId kCubes[kMostProbes] = {"_ProbeCube0", "_ProbeCube1"};
const PropertyId kBoxMin = "_ProbeBoxMin";
const PropertyId kBoxMax = "_ProbeBoxMax";
const PropertyId kPlaces = "_ProbePosition";
const PropertyId kCount = "_ProbeCount";
const PropertyId kBlend = "_ProbeBlend";

struct ProbeStats {
    std::int64_t captures = 0;
};

int LargestCubeSide() {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_CUBE_MAP_TEXTURE_SIZE, &largest);
    return largest;
}

float Volume(const Bounds& box) {
    return box.size.x * box.size.y * box.size.z;
}

}  // namespace

REGISTER_TYPE(ReflectionProbe);

void ReflectionProbe::RenderProbe() {
    asked_ = true;
}

Bounds ReflectionProbe::Box() const {
    return {GetNode()->Position() + center, glm::abs(size)};
}

std::int64_t ReflectionProbe::CaptureCount() {
    return Global<ProbeStats>::Get().captures;
}

void ReflectionProbe::CapturePending() {
    if (!HasGlContext()) return;
    // Capture renders whole cameras, so the loop walks a snapshot and not the live list.
    for (const Ref<ReflectionProbe>& probe : Snapshot(ActiveList<ReflectionProbe>::All())) {
        if (probe->Pending()) Guarded([&] { probe->Capture(); });
    }
}

void ReflectionProbe::Capture() {
    // Cleared before the work, so a capture that fails is not tried again every frame, and a
    // RenderProbe call made while the faces are drawn still counts for the next one.
    asked_ = fresh_ = false;
    const int largest = LargestCubeSide();
    if (resolution < 1 || resolution > largest) {
        return Log::Error("The reflection probe \"{}\" cannot capture at {} pixels: 1 to {} can be",
                          Name(), resolution, largest);
    }
    // At an unchanged resolution the cube is drawn over in place, so whoever holds it sees the new
    // capture. Otherwise a new cube replaces the old one only after all six faces are done.
    const Ref<Cubemap> cube =
        texture_ && texture_->Width() == resolution ? texture_ : New<Cubemap>(resolution);
    const Ref<RenderTexture> face = RenderTexture::GetTemporary(resolution, resolution);

    const TargetScope scope;
    const Ref<Node> eye = Node::Create("Reflection probe");
    const Connection dropEye([&] { eye->DestroyNow(); });
    const Ref<Camera> camera = eye->AddComponent<Camera>();
    camera->SetEnabled(false);
    // Six square views of 90 degrees meet at their edges and together cover every direction.
    camera->fieldOfView = 90;
    camera->SetAspect(1);
    camera->nearClipPlane = nearClipPlane;
    camera->farClipPlane = farClipPlane;
    camera->clearFlags = clearFlags == ReflectionProbeClearFlags::Skybox ? ClearFlags::Skybox
                                                                         : ClearFlags::SolidColor;
    camera->backgroundColor = backgroundColor;
    camera->cullingMask = cullingMask;
    camera->targetTexture = face;
    eye->SetPosition(GetNode()->Position());
    for (int side = 0; side < 6; ++side) {
        eye->SetRotation(Cubemap::FaceRotation(side));
        camera->Render();
        // The last argument is true for the final face alone, when the cube is complete.
        cube->CopyFace(side, face->Resolved(), side == 5);
    }
    texture_ = cube;
    ++Global<ProbeStats>::Get().captures;
}

std::uint32_t ReflectionProbe::Publish(const DrawList& list, PropertyBlock& view) {
    std::array<const ReflectionProbe*, kMostProbes> chosen{};
    int count = 0;
    for (const Ref<ReflectionProbe>& probe : ActiveList<ReflectionProbe>::All()) {
        if (!probe->texture_) continue;
        Bounds reach = probe->Box();
        // The distance is added on both sides: a box 10 wide with a blend distance of 1 reaches
        // over 12.
        reach.size += 2 * std::max(probe->blendDistance, 0.f);
        if (!list.Sees(reach, probe->GetNode()->Layer())) continue;
        // The more important first, then the smaller: the one that is meant for where it is.
        const auto before = [&](const ReflectionProbe* other) {
            // Importance is negated so that the higher sorts first: -2 comes before -1. With equal
            // importance and volume neither comes before the other, and the list's order stands.
            return std::pair(-probe->importance, Volume(probe->Box())) <
                   std::pair(-other->importance, Volume(other->Box()));
        };
        // An insertion into a sorted list of at most two. With A and B chosen, a probe that beats
        // only B takes place 1 and B drops out; one that beats both takes place 0 and A moves to
        // 1; one that beats neither gets place 2 and is skipped.
        int place = count;
        while (place > 0 && before(chosen[place - 1])) --place;
        if (place >= kMostProbes) continue;
        for (int index = std::min(count, kMostProbes - 1); index > place; --index) {
            chosen[index] = chosen[index - 1];
        }
        chosen[place] = probe.get();
        count = std::min(count + 1, kMostProbes);
    }

    std::array<Vector4, kMostProbes> mins{}, maxes{}, places{};
    for (int index = 0; index < kMostProbes; ++index) {
        const ReflectionProbe* probe = index < count ? chosen[index] : nullptr;
        // Unused slots are set to null, so a cube from an earlier camera does not stay in the
        // block.
        view.SetTexture(kCubes[index], probe ? probe->texture_ : nullptr);
        if (!probe) continue;
        const Bounds box = probe->Box();
        // The fourth numbers carry extra values: the blend distance here, the box projection
        // switch in `maxes`, and the last mipmap level in `places`, which is 7 for a cube with 8
        // levels.
        mins[index] = {box.Min(), std::max(probe->blendDistance, 0.f)};
        maxes[index] = {box.Max(), probe->boxProjection ? 1 : 0};
        places[index] = {probe->GetNode()->Position(), probe->texture_->MipCount() - 1};
    }
    view.SetVectorArray(kBoxMin, mins);
    view.SetVectorArray(kBoxMax, maxes);
    view.SetVectorArray(kPlaces, places);
    view.SetFloat(kCount, float(count));
    // 1 only for two probes of equal importance, otherwise 0.
    view.SetFloat(kBlend, count == 2 && chosen[0]->importance == chosen[1]->importance);
    return count ? ShaderFeature::kReflectionProbes : 0;
}

void ReflectionProbe::Release(PropertyBlock& view) {
    for (const PropertyId cube : kCubes) {
        // Looked up first, because SetTexture would add an entry to a block that has none.
        if (view.Find(cube)) view.SetTexture(cube, nullptr);
    }
}

void ReflectionProbe::OnEnable() {
    ActiveList<ReflectionProbe>::Add(*this);
}

void ReflectionProbe::OnDisable() {
    ActiveList<ReflectionProbe>::Remove(*this);
}

void ReflectionProbe::OnDestroy() {
    // Disabling keeps the last capture, so a probe that is enabled again can be published at once.
    texture_ = nullptr;
}

}  // namespace engine
