#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/namespaces.h"

namespace engine {

/// The name of a shader property, keyword or pass, as a number. Text converts to one by a look-up,
/// so code that runs every frame keeps its ids: `const PropertyId kAlpha = "_Alpha";`.
class PropertyId {
public:
    PropertyId() = default;  ///< The empty name.
    PropertyId(std::string_view name);
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    const std::string& Name() const;

    /// For a texture: the vector "<name>_ST", which holds its scale (x, y) and offset (z, w).
    PropertyId ScaleOffset() const;

    explicit operator bool() const { return index_ != 0; }

    /// How many texts have been turned into ids so far, which a steady frame should not add to.
    static std::uint64_t LookUps();
    auto operator<=>(const PropertyId&) const = default;

private:
    int index_ = 0;
};

}  // namespace engine
