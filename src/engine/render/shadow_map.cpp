#include "engine/render/shadow_map.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "base/global.h"
#include "engine/platform/clock.h"
#include "engine/render/batches.h"
#include "engine/render/camera.h"
#include "engine/render/extent.h"
#include "engine/render/fingerprint.h"
#include "engine/render/gl/painter.h"

namespace engine {
namespace {

const PropertyId kPublishedProjection = "_CustomShadowMaticesProject";
const PropertyId kPublishedView = "_CustomShadowMaticesView";
const PropertyId kPublishedResolution = "_CustomizedShadowResolution";
const PropertyId kPublishedBlur = "_ShadowBlurParam";
const PropertyId kPublishedIntensity = "_GlobalShadowIntensity";
const PropertyId kPublishedCamera = "_CustomShadowCamera";

const PropertyId kViewProjection = "_ViewProjection";
const PropertyId kShadowMap = "_ShadowMap";
const PropertyId kWorldToShadow = "_WorldToShadow";
const PropertyId kShadowParams = "_ShadowParams";
const PropertyId kShadowCaster = "ShadowCaster";

constexpr int kMinResolution = 64;
constexpr int kMaxResolution = 4096;
constexpr float kMaxBlurTexels = 10;  // Beyond this the filter's taps show as steps.
/// A map's depth range is kept while it is at most this many times as long as the casters need.
constexpr float kRangeSlack = 1.25f;

using Entry = DrawList::Entry;

/// An affine map into a space whose z runs along the light, and the part of its x-y plane to cover.
struct Fit {
    Matrix4 space;
    Vector2 min{-1};
    Vector2 max{1};
    Vector2Int resolution;
    std::optional<float> blurTexels;

    /// How far one unit of the world goes along each axis of the space.
    Vector3 Scale() const {
        const glm::mat3 rows = glm::transpose(glm::mat3(space));
        return {glm::length(rows[0]), glm::length(rows[1]), glm::length(rows[2])};
    }

    bool Covers(const Bounds& inSpace) const {
        return glm::all(glm::lessThan(Vector2(inSpace.Min()), max)) &&
               glm::all(glm::greaterThan(Vector2(inSpace.Max()), min));
    }
};

struct StockCaster {
    Ref<Shader> shader = Shader::Find("ShadowCaster");
};

/// Whether nothing but a caster's mesh, its place and its material decides its depths, so that
/// they may be kept while it stands still. A deformed mesh (skinned, morphed or posed in a buffer),
/// properties of its own or a shadow pass of its own shader (which may move its vertices with the
/// time) rule that out.
bool Keepable(const Entry& entry) {
    const DrawItem& item = *entry.item;
    return item.owner && !item.Deformed() && !item.properties && item.copies == 1 &&
           !item.scissor && item.material->surface != SurfaceType::Cutout &&
           item.material->shader->FindPass(kShadowCaster) < 0;
}

/// All that decides a keepable caster's depths.
std::uint64_t DepthsOf(const Entry& entry) {
    const DrawItem& item = *entry.item;
    Fingerprint print;
    print.Add(item.mesh->InstanceId());
    print.Add(item.mesh->Revision());
    print.Add(item.subMesh);
    print.Add(item.material->InstanceId());
    print.Add(item.material->shader->InstanceId());
    print.Add(item.objectToWorld);
    print.Add(entry.mirrored);
    print.Add(item.shadowCasting);
    return print.Value();
}

/// What each camera that has its shadows drawn keeps from one frame to the next: how each keepable
/// caster stood, and the depths of those that stood as they had in the frame before. While that
/// set of still casters and the map's fit stay the same, the kept depths are copied into the map
/// and only the other casters are drawn over them. A camera that draws no shadow in a frame gives
/// its depths back to the pool.
class KeptDepths {
public:
    struct Stance {
        const void* owner;
        int subMesh;
        std::uint64_t depths;
        auto operator<=>(const Stance&) const = default;
    };

    struct Kept {
        int camera = 0;
        bool used = false;
        int frame = -1;                   ///< That `now` was noted in.
        std::vector<Stance> before, now;  ///< Sorted.
        std::uint64_t stillCasters = 0;   ///< Of the still casters and the fit.
        Ref<RenderTexture> depths;        ///< Drawn once the still casters have stayed a frame.
        std::optional<Fit> fit;           ///< Fitted to the view in the last frame that drew.
        std::optional<Vector2> range;     ///< The nearest and farthest depths of that frame.
    };

    static Stance StanceOf(const Entry& entry) {
        return {entry.item->owner.get(), entry.item->subMesh, DepthsOf(entry)};
    }

    /// What the camera keeps, if it drew a map in the frame before; not marked used.
    const Kept* Find(const Camera& camera) const {
        const auto found = std::ranges::find(kept_, camera.InstanceId(), &Kept::camera);
        return found == kept_.end() ? nullptr : &*found;
    }

    Kept& For(const Camera& camera) {
        for (Kept& one : kept_) {
            if (one.camera == camera.InstanceId()) return one.used = true, one;
        }
        kept_.emplace_back().camera = camera.InstanceId();
        return kept_.back().used = true, kept_.back();
    }

    void ForgetUnused() {
        std::erase_if(kept_, [](const Kept& one) { return !one.used; });
        for (Kept& one : kept_) one.used = false;
    }

private:
    std::vector<Kept> kept_;
};

bool Receives(const Entry& entry) {
    return entry.inView && entry.item->receiveShadows &&
           entry.item->material->shader->Uses(ShaderFeature::kShadowed);
}

/// Whether a published fit is for `camera`: one that names a camera is that camera's alone.
bool PublishedFor(const Camera& camera) {
    const Vector4 named = ShaderGlobals::Get().GetVector(kPublishedCamera);
    if (named.z == 0) return true;
    const auto id = static_cast<std::uint32_t>(camera.InstanceId());
    return named.x == float(id >> 16) && named.y == float(id & 0xFFFF);
}

std::optional<Fit> PublishedFit(int defaultResolution, const Camera& camera) {
    if (!PublishedFor(camera)) return std::nullopt;
    const ShaderGlobals& globals = ShaderGlobals::Get();
    const Matrix4 projection = globals.GetMatrix(kPublishedProjection);
    Fit fit{projection * globals.GetMatrix(kPublishedView)};
    if (projection == Matrix4() || !std::isnormal(glm::determinant(fit.space))) return std::nullopt;

    const Vector2 size = globals.GetVector(kPublishedResolution);
    fit.resolution =
        size.x >= 1 && size.y >= 1
            ? Vector2Int(glm::clamp(size, float(kMinResolution), float(kMaxResolution)))
            : Vector2Int(defaultResolution);
    if (const float blur = globals.GetFloat(kPublishedBlur); blur > 0) fit.blurTexels = blur;
    return fit;
}

/// Covers where casters, receivers and the camera's view overlap, as the light sees them. The
/// fit of the frame before (`before`, if any) is kept while it is of the same size and still
/// covers that overlap with the margin that a fresh fit would leave: its texels lie where a fresh
/// fit's would, so the shadows are the same, and a caster that moves at the edge of the overlap
/// does not move the map under the still ones, whose depths can then be kept.
std::optional<Fit> FitToView(const DrawList& list, const Light& light, int resolution,
                             float shadowDistance, const Fit* before) {
    const Camera& camera = list.GetCamera();
    const Matrix4 toCamera = camera.WorldToCameraMatrix();
    Fit fit{glm::mat4_cast(glm::inverse(light.GetNode()->Rotation()))};
    Extent casters, receivers, receiversInView;
    for (const Entry& entry : list.Entries()) {
        const Bounds inSpace = entry.item->bounds->Transformed(fit.space);
        if (entry.castsShadow) casters.Add(inSpace);
        if (!Receives(entry)) continue;
        receivers.Add(inSpace);
        receiversInView.Add(entry.item->bounds->Transformed(toCamera));
    }
    if (casters.Empty() || receivers.Empty()) return std::nullopt;

    const float farthest =
        camera.orthographic ? camera.farClipPlane : std::min(camera.farClipPlane, shadowDistance);
    const Matrix4 cameraToSpace = fit.space * camera.CameraToWorldMatrix();
    Extent seen;
    for (const float distance : {std::max(receiversInView.min.z, camera.nearClipPlane),
                                 std::min(receiversInView.max.z, farthest)}) {
        for (const Vector3& corner : camera.FrustumCorners(distance)) {
            seen.Add(MultiplyPoint(cameraToSpace, corner));
        }
    }
    const Vector2 min = glm::max(glm::max(casters.min, receivers.min), seen.min);
    const Vector2 max = glm::min(glm::min(casters.max, receivers.max), seen.max);
    if (!(min.x < max.x && min.y < max.y)) return std::nullopt;

    // Sizes go in steps and places in whole texels, so edges do not crawl as things move.
    const float margin = 1 + 4 * kMaxBlurTexels / float(resolution);
    const Vector2 size = glm::exp2(glm::ceil(glm::log2((max - min) * margin) * 4.f) / 4.f);
    const Vector2 texel = size / float(resolution);
    fit.resolution = Vector2Int(resolution);
    if (before && before->space == fit.space && before->resolution == fit.resolution &&
        before->max - before->min == size) {
        const Vector2 edge = (max - min) * (margin - 1) * 0.5f;
        if (glm::all(glm::lessThanEqual(before->min, min - edge)) &&
            glm::all(glm::greaterThanEqual(before->max, max + edge))) {
            return *before;
        }
    }
    fit.min = glm::round((min + max - size) * 0.5f / texel) * texel;
    fit.max = fit.min + size;
    return fit;
}

bool Covered(const Entry& entry, const Fit& fit) {
    return entry.castsShadow && fit.Covers(entry.item->bounds->Transformed(fit.space));
}

/// Notes how each keepable caster that the map covers stands, and tells apart the set of those
/// that stand as they did in the frame before, together with the map's fit.
std::uint64_t NoteStillCasters(KeptDepths::Kept& kept, const DrawList& list, const Fit& fit,
                               const Matrix4& toClip) {
    // A camera drawn again in the same frame compares with the same frame before.
    if (const int frame = Time::FrameCount(); kept.frame != frame) {
        kept.frame = frame;
        std::swap(kept.before, kept.now);
    }
    kept.now.clear();
    Fingerprint still;
    still.Add(GlObject::Generation());  // A lost context takes the kept depths with it.
    still.Add(toClip);
    still.Add(fit.resolution);
    for (const Entry& entry : list.Entries()) {
        if (Covered(entry, fit) && Keepable(entry)) kept.now.push_back(KeptDepths::StanceOf(entry));
    }
    // In the stances' order, not the list's, which may change among things that stand still as
    // something else moves; and field by field, as a stance's padding holds whatever it held.
    std::ranges::sort(kept.now);
    for (const KeptDepths::Stance& stance : kept.now) {
        if (!std::ranges::binary_search(kept.before, stance)) continue;
        still.Add(stance.owner);
        still.Add(stance.subMesh);
        still.Add(stance.depths);
    }
    return still.Value();
}

/// Draws the casters that the map covers and that `which` wants.
template <class Which>
void DrawCasters(const DrawList& list, const Fit& fit, const PropertyBlock& view, Which which) {
    Shader& stock = *Global<StockCaster>::Get().shader;
    const auto wanted = [&](const Entry& entry) { return Covered(entry, fit) && which(entry); };
    Painter painter(&view);
    ForEachBatch(list.Entries(), wanted, [&](const Entry& entry, auto instances) {
        Material& material = *entry.item->material;
        const int own = material.shader->FindPass(kShadowCaster);
        painter.Draw(*entry.item,
                     {.material = material,
                      .shader = own < 0 ? stock : *material.shader,
                      .pass = std::max(own, 0),
                      .mirrored = entry.mirrored,
                      .twoSided = entry.item->shadowCasting == ShadowCastingMode::TwoSided,
                      .ownState = true},
                     instances);
    });
}

}  // namespace

std::uint32_t DrawShadowMap(const DrawList& list, const Light& light,
                            const PipelineSettings& settings, PropertyBlock& view,
                            ShadowFrame* frame) {
    if (frame) {
        frame->stillDepths = nullptr;
        frame->movingCasters.clear();
    }
    if (std::ranges::none_of(list.Entries(), Receives)) return 0;
    const int resolution =
        Clamp(settings.mainLightShadowResolution, kMinResolution, kMaxResolution);
    KeptDepths& allKept = Global<KeptDepths>::Get();
    auto fit = PublishedFit(resolution, list.GetCamera());
    const bool published = fit.has_value();
    const KeptDepths::Kept* before = allKept.Find(list.GetCamera());
    if (!published) {
        const Fit* beforeFit = before && before->fit ? &*before->fit : nullptr;
        fit = FitToView(list, light, resolution, settings.shadowDistance, beforeFit);
    }
    if (!fit) return 0;

    Extent casters;
    for (const Entry& entry : list.Entries()) {
        if (!entry.castsShadow) continue;
        const Bounds inSpace = entry.item->bounds->Transformed(fit->space);
        if (fit->Covers(inSpace)) casters.Add(inSpace);
    }
    if (casters.Empty()) return 0;

    const Vector3 scale = fit->Scale();
    // The depths along the light, as the fit, are kept from the frame before while they still hold
    // the casters and are not much longer than these need.
    Vector2 range(casters.min.z - scale.z, casters.max.z + scale.z);
    if (before && before->range && before->range->x <= range.x && before->range->y >= range.y &&
        before->range->y - before->range->x <= kRangeSlack * (range.y - range.x)) {
        range = *before->range;
    }
    const float nearest = range.x, farthest = range.y;
    const Matrix4 toClip =
        glm::ortho(fit->min.x, fit->max.x, fit->min.y, fit->max.y, nearest, farthest) * fit->space;
    const RenderTextureDescriptor descriptor{.width = fit->resolution.x,
                                             .height = fit->resolution.y,
                                             .format = RenderTextureFormat::Shadow};
    Ref<RenderTexture> map;
    {
        const TargetScope scope;
        view.SetMatrix(kViewProjection, toClip);
        KeptDepths::Kept& kept = allKept.For(list.GetCamera());
        kept.fit = published ? std::nullopt : fit;
        kept.range = range;
        const std::uint64_t stillCasters = NoteStillCasters(kept, list, *fit, toClip);
        // A still caster is one that stood so in the frame before.
        const auto still = [&](const Entry& entry) {
            return Keepable(entry) &&
                   std::ranges::binary_search(kept.before, KeptDepths::StanceOf(entry));
        };
        if (std::exchange(kept.stillCasters, stillCasters) != stillCasters) {
            kept.depths = nullptr;
            map = RenderTexture::GetTemporary(descriptor);
            map->BindTarget(false);
            DrawCasters(list, *fit, view, [](const Entry&) { return true; });
        } else {
            if (!kept.depths) {
                kept.depths = RenderTexture::GetTemporary(descriptor);
                kept.depths->BindTarget(false);
                DrawCasters(list, *fit, view, still);
            }
            const auto moves = [&](const Entry& entry) {
                return Covered(entry, *fit) && !still(entry);
            };
            if (std::ranges::none_of(list.Entries(), moves)) {
                // With no caster moving, the kept depths are the map, uncopied.
                map = kept.depths;
            } else {
                // The copy covers the whole map. Clearing it first would cost a pass over its
                // pixels, which a software rasteriser finishes before it copies.
                map = RenderTexture::GetTemporary(descriptor);
                kept.depths->Resolved().CopyDepthTo(map->BindTarget(false, true));
                DrawCasters(list, *fit, view, std::not_fn(still));
            }
            if (frame) {
                frame->stillDepths = kept.depths;
                for (const Entry& entry : list.Entries()) {
                    if (moves(entry)) frame->movingCasters.push_back(*entry.item->bounds);
                }
            }
        }
        if (frame) frame->stillCasters = stillCasters;
    }

    // From here on, lengths are in world units.
    const bool soft = settings.softShadows && light.shadows == LightShadows::Soft;
    const Vector2 size = (fit->max - fit->min) / Vector2(scale);
    const Vector2 texels = size / Vector2(fit->resolution);
    const float texel = std::max(texels.x, texels.y);
    const float wantedBlur = fit->blurTexels ? *fit->blurTexels * texel : light.shadowSoftness;
    const float blur = soft ? Clamp(wantedBlur, texel, kMaxBlurTexels * texel) : 0;
    const float depthBias = 1.5f * texel * scale.z / (farthest - nearest) + 2.f / 65535;

    const auto* intensity = ShaderGlobals::Get().Find(kPublishedIntensity);
    const float strength = light.shadowStrength * (intensity ? intensity->vector.x : 1);

    if (frame) {
        frame->direction = glm::normalize(glm::inverse(glm::mat3(toClip)) * kForward);
        frame->reach = blur + 2.5f * texel;
    }
    view.SetTexture(kShadowMap, map);
    view.SetMatrix(kWorldToShadow,
                   ComposeMatrix({0.5f, 0.5f, 0.5f - depthBias}, {}, Vector3(0.5f)) * toClip);
    view.SetVector(kShadowParams, {blur / size, blur + 1.5f * texel, Clamp01(strength)});
    return ShaderFeature::kShadowed | (soft ? ShaderFeature::kSoftShadows : 0u);
}

void PublishShadowCamera(const Camera* camera) {
    // In two halves, each exact in a float.
    const auto id = camera ? static_cast<std::uint32_t>(camera->InstanceId()) : 0u;
    ShaderGlobals::Get().SetVector(
        kPublishedCamera, camera ? Vector4(float(id >> 16), float(id & 0xFFFF), 1, 0) : Vector4());
}

void ReleaseShadowMap(PropertyBlock& view) {
    view.SetTexture(kShadowMap, nullptr);
}

void ForgetUnusedShadowDepths() {
    Global<KeptDepths>::Get().ForgetUnused();
}

}  // namespace engine
