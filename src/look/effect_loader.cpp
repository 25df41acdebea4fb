/*
 * Turns the preset chosen by `LoadType` into lighting, either by applying a settings asset to the
 * rig, by instantiating a level template under its node, or through a config that also takes a
 * time of day. The first load happens once, in the first fixed step or in LoadFirst, and
 * `firstVisible_` tells whether it is still due. From then on LateUpdate watches the quality level
 * and reloads settings presets when it changes, while Update publishes the fill light as shader
 * globals.
 */
#include "look/effect_loader.h"

#include "base/log.h"
#include "base/snapshot.h"
#include "engine/render/mesh_renderer.h"

namespace diorama {

using namespace engine;

namespace {

const PropertyId kLowLight = "LowAdditionalLight";
const PropertyId kLowColor = "LowAdditionalColor";
const PropertyId kLowDirection = "LowAdditionalDirection";

// The sRGB curve, which is a straight line near black: 0.04 gives 0.04 / 12.92, about 0.0031, and
// 0.5 gives about 0.214.
float GammaToLinear(float value) {
    return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

REGISTER_TYPE(KipEffectLoader);

Ref<Node> KipEffectLoader::StartLoad() {
    // The field is public and stored in assets, so it is brought into range before it picks an
    // entry or names a child.
    QualityLevel = DefinedLevel(QualityLevel);
    switch (LoadType) {
        case KipEffectLoadType::None: DestroyContent(); break;
        case KipEffectLoadType::LoadBySetting: LoadBySetting(); break;
        case KipEffectLoadType::LoadByLevelsPrefab: return LoadByLevelsPrefab();
        case KipEffectLoadType::LoadByTimes:
            if (!ZorSpaceLevelsConfig) break;
            PrepareTimes();
            ZorSpaceLevelsConfig->ApplyDataChangeOnEditor();
            break;
    }
    return nullptr;
}

Ref<Node> KipEffectLoader::LoadGameObject(KipEffectLoadType type, const Ref<Node>& asset) {
    LoadType = type;
    if (type == KipEffectLoadType::LoadByLevelsPrefab) LevelsPrefabAsset = asset;
    return StartLoad();
}

std::optional<Color> KipEffectLoader::TryGetBackgroundPlaneColor() const {
    const auto lighting =
        content_ ? content_->GetComponentInChildren<KipLightingComponent>() : nullptr;
    if (!lighting || !lighting->LightingConfig) return std::nullopt;
    return lighting->LightingConfig->BackgroundPlaneColor;
}

void KipEffectLoader::SaveOnEditMode(bool saveAll) {
    if (LoadType == KipEffectLoadType::LoadBySetting && LevelConfig && ReferencesComponent) {
        LevelConfig->PreviewQualityLevel = QualityLevel;
        LevelConfig->SaveOnEditMode(saveAll, *ReferencesComponent.Lock());
    } else if (LoadType == KipEffectLoadType::LoadByTimes && ZorSpaceLevelsConfig) {
        PrepareTimes();
        ZorSpaceLevelsConfig->SaveOnEditMode(saveAll);
    }
}

void KipEffectLoader::Wake() {
    QualityLevel = CurrentLightingLevel();
}

void KipEffectLoader::LoadFirst() {
    // The active test comes first: when it fails the flag is not consumed, and the first load is
    // still left to FixedUpdate.
    if (!IsActiveAndEnabled() || !std::exchange(firstVisible_, false)) return;
    StartLoad();
    // What its update would give the frame, had the load come in the fixed step before it.
    ApplyFillLight();
}

void KipEffectLoader::FixedUpdate() {
    if (std::exchange(firstVisible_, false)) StartLoad();
}

void KipEffectLoader::Update() {
    ApplyFillLight();
}

void KipEffectLoader::ApplyFillLight() const {
    ShaderGlobals& globals = ShaderGlobals::Get();
    // Zero is published too, to replace an earlier strength. The colour and direction then keep
    // their last values.
    globals.SetFloat(kLowLight, std::max(lowAdditionalLight, 0.0f));
    if (lowAdditionalLight <= 0) return;
    const auto [r, g, b, a] = additionalColor;
    // Alpha is not gamma encoded, so it passes unchanged.
    globals.SetColor(kLowColor, {GammaToLinear(r), GammaToLinear(g), GammaToLinear(b), a});
    globals.SetVector(kLowDirection, additionalDirection);
}

void KipEffectLoader::LateUpdate() {
    const OrmelQualityLevel level = CurrentLightingLevel();
    // The new level is stored whatever the load type, so a later StartLoad uses it even where
    // nothing reloads now.
    if (std::exchange(QualityLevel, level) == level) return;
    if (LoadType != KipEffectLoadType::LoadBySetting || !LevelConfig) return;
    LevelConfig->PreviewQualityLevel = level;
    StartLoad();
}

void KipEffectLoader::LoadBySetting() {
    if (!LevelConfig) return Log::Error("ReLoad fail. LevelConfig is null.");
    const Ref<KipLevelEffectConfig>& entry = (*LevelConfig)[QualityLevel];
    // A level without an entry keeps the lighting as it is.
    if (!entry) return;
    entry->Component = ReferencesComponent;
    entry->ApplyDataChange();
}

// The other levels are switched off in the template, so that they never wake in the copy.
Ref<Node> KipEffectLoader::LoadByLevelsPrefab() {
    if (!LevelsPrefabAsset) return nullptr;
    for (const Ref<Node>& level : LevelsPrefabAsset->Children()) {
        level->SetActive(EqualsIgnoringCase(level->Name(), EnumName(QualityLevel)));
    }
    const Ref<Node> instance = LevelsPrefabAsset->Instantiate();
    // Destroying a child changes the list of children, so the loop walks a snapshot.
    for (const Ref<Node>& level : Snapshot(instance->Children())) {
        if (!level->ActiveSelf()) level->DestroyNow();
    }
    if (const auto lighting = instance->GetComponentInChildren<KipLightingComponent>()) {
        lighting->UpdateAmbient();
    }

    instance->SetName(LevelsPrefabAsset->Name());
    // This destroys every child of the node, so the new instance may be attached only afterwards.
    DestroyContent();
    instance->SetParent(GetNode());
    instance->SetLocalPosition({});
    instance->SetLocalRotation({});
    content_ = instance;

    // Reads `content_`, so it has to follow the assignment above.
    const auto color = TryGetBackgroundPlaneColor();
    const auto plane =
        BackgroundPlane ? BackgroundPlane->GetComponentInChildren<MeshRenderer>() : nullptr;
    // The material is shared, so everything else drawn with it changes colour as well.
    if (color && plane && plane->SharedMaterial()) plane->SharedMaterial()->SetMainColor(*color);
    return instance;
}

void KipEffectLoader::PrepareTimes() {
    ZorSpaceLevelsConfig->PreviewQualityLevel = QualityLevel;
    ZorSpaceLevelsConfig->PreviewTime = PreviewTime;
    ZorSpaceLevelsConfig->UpdateReferenceComponent(ReferencesComponent.Lock());
}

// At once, so that a search for "mainLight" in this frame cannot find the old one.
void KipEffectLoader::DestroyContent() {
    // The content is destroyed by its own reference first, which also covers content that has
    // moved to another parent.
    if (const Ref<Node> content = std::exchange(content_, nullptr).Lock()) content->DestroyNow();
    for (const Ref<Node>& child : Snapshot(GetNode()->Children())) child->DestroyNow();
}

}  // namespace diorama
