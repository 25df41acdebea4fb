/*
 * Gathers the enabled light strips into a fixed set of slots and sends them to the shaders as
 * global arrays, one array for each kind of value and one element for each slot. A strip takes a
 * free slot when enabled, refreshes its values there each frame and gives it up when disabled. The
 * manager closes gaps before it uploads. Slot and strip refer to each other, and Holds checks that
 * both still agree before a strip's update or removal touches a slot.
 */
#include "look/line_light.h"

#include "engine/render/property_block.h"

namespace diorama {

using namespace engine;

namespace {

const PropertyId kKeyword = "_CUSTOM_STYLIZED_LIGHT";
const PropertyId kTopPose = "_TopPose";
const PropertyId kRootPose = "_RootPose";
const PropertyId kParam = "_LineLightParam";
const PropertyId kStyle = "_LineLightStyle";
const PropertyId kRootColor = "_LineLightRootColor";
const PropertyId kTopColor = "_LineLightTopColor";
const PropertyId kPlane = "_LineLightPlane";
const PropertyId kCount = "_LineLightCount";

}  // namespace

REGISTER_TYPE(SetLineLight);
REGISTER_TYPE(LineLightManager);

void SetLineLight::OnEnable() {
    // Forgets a slot from an earlier time; if Add finds none free, the strip stays at -1 and is
    // passed over until it is enabled again.
    lightIndex_ = -1;
    if (const auto manager = LineLightManager::Instance()) manager->Add(*this);
}

void SetLineLight::OnDisable() {
    if (const auto manager = LineLightManager::Peek()) manager->Remove(*this);
}

void SetLineLight::Update() {
    const auto manager = LineLightManager::Peek();
    if (manager && manager->Holds(*this)) manager->SetLightParams(*this);
}

void LineLightManager::InitInstance() {
    GetNode()->SetName("LineLightManager (Singleton)");
}

void LineLightManager::Update() {
    const int lightCount = LightEdit();
    SetLightsParams(lightCount);
    ShaderGlobals::Get().SetKeyword(kKeyword, lightCount > 0);
}

void LineLightManager::OnDestroy() {
    // The keyword is global and would outlast the manager.
    ShaderGlobals::Get().DisableKeyword(kKeyword);
}

void LineLightManager::Add(SetLineLight& strip) {
    ShaderGlobals::Get().EnableKeyword(kKeyword);
    for (int index = 0; index < kSlotCount; ++index) {
        if (!lineLights_[index]) return Place(strip, index);
    }
}

void LineLightManager::Remove(const SetLineLight& strip) {
    if (Holds(strip)) ResetLight(strip.lightIndex_);
}

bool LineLightManager::Holds(const SetLineLight& strip) const {
    // The sign is tested first, as -1 must not index the array; the pointer is compared because
    // ResetLight leaves the strip's index as it was.
    return strip.lightIndex_ >= 0 && lineLights_[strip.lightIndex_].get() == &strip;
}

void LineLightManager::Place(SetLineLight& strip, int index) {
    lineLights_[index] = Ref(&strip);
    // SetLightParams finds its element by this index, so it must be set first.
    strip.lightIndex_ = index;
    SetLightParams(strip);
}

void LineLightManager::SetLightParams(const SetLineLight& strip) {
    const auto positionOf = [&](const Weak<Node>& end) {
        return end ? end->Position() : strip.GetNode()->Position();
    };
    const int index = strip.lightIndex_;
    topPose_[index] = {positionOf(strip.topObj), strip.planeClippingDistance};
    rootPose_[index] = {positionOf(strip.rootObj), strip.atmosphereTranslucency};
    topColor_[index] = strip.topColor.ToVector();
    rootColor_[index] = strip.rootColor.ToVector();
    param_[index] = {strip.horizontalRange, strip.lightIntensity, strip.verticalRange,
                     strip.lightGradientIntensity};
    style_[index] = {strip.moreLikePointLight, 0, 0, strip.topRootColorOffset};

    const Vector3 normal = strip.lightGizmObj ? strip.lightGizmObj->Forward() : Vector3();
    // The plane is stored as its normal and an offset d, with dot(normal, p) + d = 0 for points on
    // it: a forward of (0, 0, 1) at (1, 2, 3) gives d = -3. Without lightGizmObj all four numbers
    // are zero.
    clippingPlane_[index] = {normal, -glm::dot(normal, positionOf(strip.lightGizmObj))};
}

void LineLightManager::ResetLight(int index) {
    lineLights_[index] = nullptr;
    for (Column* column :
         {&topPose_, &rootPose_, &param_, &style_, &topColor_, &rootColor_, &clippingPlane_}) {
        (*column)[index] = {};
    }
}

void LineLightManager::ResetLights() {
    for (int index = 0; index < kSlotCount; ++index) ResetLight(index);
}

int LineLightManager::LightEdit() {
    int lightCount = 0;
    for (int index = 0; index < kSlotCount; ++index) {
        if (lineLights_[index]) ++lightCount;
        for (int later = index + 1; later < kSlotCount && !lineLights_[index]; ++later) {
            if (!lineLights_[later]) continue;
            // Moves the next strip down, so those in slots 1 and 3 end in 0 and 1, in the same
            // order. Place comes before the reset, because the old slot is what leads to the
            // strip.
            Place(*lineLights_[later].Lock(), index);
            ResetLight(later);
        }
    }
    return lightCount;
}

void LineLightManager::SetLightsParams(int lightCount) const {
    ShaderGlobals& globals = ShaderGlobals::Get();
    globals.SetVectorArray(kTopPose, topPose_);
    globals.SetVectorArray(kRootPose, rootPose_);
    globals.SetVectorArray(kParam, param_);
    globals.SetVectorArray(kStyle, style_);
    globals.SetVectorArray(kRootColor, rootColor_);
    globals.SetVectorArray(kTopColor, topColor_);
    globals.SetVectorArray(kPlane, clippingPlane_);
    globals.SetFloat(kCount, static_cast<float>(lightCount));
}

}  // namespace diorama
