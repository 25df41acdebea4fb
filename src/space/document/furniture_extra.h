#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/math.h"
#include "base/record.h"

namespace diorama {

/// The photo of a DIY photo prop.
struct SpaceFurnitureDiyContentModel {
    /// An angle in degrees, then the four components of the photo material's vector.
    std::optional<std::vector<float>> MaterialParamList;
    std::string ImageUrl;
    /// `ImageUrl` is a file of this device. Never taken from JSON, which other users write.
    bool IsLocalImagePath = false;
    FIELDS((MaterialParamList, "diy_material_param"), (ImageUrl, "orig_thumb_path"))

    /// Both are zero unless there are exactly five parameters.
    float GetAngle() const;
    Vector4 GetVector4() const;

    /// Gives a null list the defaults; any other stays as it is.
    void EnsureData();
};

/// A furniture's open settings: a JSON object, or null.
class FurnitureExtra {
public:
    static constexpr std::string_view kColor = "color";
    static constexpr std::string_view kDiyMaterialParam = "diy_material_param";
    static constexpr std::string_view kOrigThumbPath = "orig_thumb_path";

    bool IsNull() const { return values_.is_null(); }
    bool Contains(std::string_view key) const { return !Member(values_, key).is_null(); }

    /// Nothing if the key is absent, or its value is null or no `T`.
    template <class T>
    std::optional<T> TryGet(std::string_view key) const {
        return TryRead<T>(Member(values_, key));
    }

    /// Makes the key the last one.
    template <class T>
    void Set(std::string_view key, const T& value) {
        SetJson(key, ToJson(value));
    }
    /// Null deletes the key.
    void SetJson(std::string_view key, Json value);

    /// Nothing unless both of the photo's keys are there and can be read.
    std::optional<SpaceFurnitureDiyContentModel> DiyContent() const;
    /// The only way to name a file of this device, and one that does not survive being written.
    void SetDiyContent(const SpaceFurnitureDiyContentModel& content);

private:
    friend struct base::Codec<FurnitureExtra>;

    template <class T>
    static std::optional<T> TryRead(const Json& json) {
        try {
            return FromJson<std::optional<T>>(json);
        } catch (const JsonError&) {
            return std::nullopt;
        }
    }

    Json values_;
    bool isLocalImagePath_ = false;
};

}  // namespace diorama

template <>
struct base::Codec<diorama::FurnitureExtra> {
    static constexpr bool kNullable = true;

    static void Read(const Json& json, diorama::FurnitureExtra& extra, ReadContext&);
    static Json Write(const diorama::FurnitureExtra& extra, JsonMode) { return extra.values_; }
};
