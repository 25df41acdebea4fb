#pragma once

#include <span>

#include "base/math.h"
#include "engine/render/property_block.h"

namespace engine {

/// How a colour joins the target's. Every mode keeps the target's alpha as true coverage.
BOOST_DEFINE_ENUM_CLASS(BlendMode, Off, Alpha, Premultiplied, Additive, Multiply)
BOOST_DEFINE_ENUM_CLASS(CullMode, Off, Front, Back)
BOOST_DEFINE_ENUM_CLASS(CompareFunction, Disabled, Never, Less, Equal, LessEqual, Greater, NotEqual,
                        GreaterEqual, Always)
BOOST_DEFINE_ENUM_CLASS(StencilOp, Keep, Zero, Replace, IncrementSaturate, DecrementSaturate,
                        Invert, IncrementWrap, DecrementWrap)

/// A setting of a shader pass: fixed, or taken from a float property. In JSON it is the value, or
/// the property's name, which starts with "_".
template <class T>
struct StateValue {
    T fixed{};
    PropertyId property;
};

/// A setting's value: the fixed one, or its property's in the first of `sources` that holds it
/// (a null source holds nothing), from 0 to 255.
template <class T>
T Resolve(const StateValue<T>& setting, std::span<const PropertyBlock* const> sources) {
    if (!setting.property) return setting.fixed;
    for (const PropertyBlock* source : sources) {
        const auto* value = source ? source->Find(setting.property) : nullptr;
        if (value) return T(int(Clamp01(value->vector.x / 255) * 255 + 0.5f));
    }
    return setting.fixed;
}

/// The fixed-function settings of a shader pass.
struct RenderState {
    struct Stencil {
        StateValue<int> reference;
        StateValue<CompareFunction> compare{CompareFunction::Always};
        StateValue<StencilOp> pass;
        StateValue<int> readMask{255};
        StateValue<int> writeMask{255};
        FIELDS(reference, compare, pass, readMask, writeMask)
    };

    StateValue<BlendMode> blend;
    StateValue<CullMode> cull{CullMode::Back};
    StateValue<CompareFunction> depthTest{CompareFunction::LessEqual};
    StateValue<bool> depthWrite{true};
    StateValue<bool> colorWrite{true};
    Stencil stencil;
    FIELDS(blend, cull, depthTest, depthWrite, colorWrite, stencil)
};

/// Lower queues are drawn first: up to kLastOpaque nearest first, above it farthest first.
namespace RenderQueue {
inline constexpr int kBackground = 1000;
inline constexpr int kGeometry = 2000;
inline constexpr int kAlphaTest = 2450;
inline constexpr int kLastOpaque = 2500;
inline constexpr int kTransparent = 3000;
inline constexpr int kOverlay = 4000;
}  // namespace RenderQueue

}  // namespace engine

template <class T>
struct base::Codec<engine::StateValue<T>> {
    static void Read(const Json& json, engine::StateValue<T>& value, ReadContext& context) {
        if (TextOf(json).starts_with('_')) {
            value.property = TextOf(json);
        } else {
            Codec<T>::Read(json, value.fixed, context);
        }
    }
    static Json Write(const engine::StateValue<T>& value, JsonMode mode) {
        return value.property ? Json(value.property.Name()) : Codec<T>::Write(value.fixed, mode);
    }
};
