#pragma once

#include <string>
#include <variant>

#include "entity/data_component.h"

namespace diorama {

/// What names an entity within its tree: the exact class of a key component, and its id.
struct UniqKey {
    const TypeInfo* type = nullptr;
    std::variant<int, std::string> id;

    bool operator==(const UniqKey&) const = default;

    struct Hash {
        std::size_t operator()(const UniqKey& key) const {
            return std::hash<decltype(key.id)>()(key.id) * 31 + key.type->Id();
        }
    };
};

/// Lets any entity of the same tree find this one by `GetChildByKey`. The id is fixed for life.
///
///     struct SeatIdComponent : UniqKeyComponent { using UniqKeyComponent::UniqKeyComponent; };
///     cso->AddComp<SeatIdComponent>("window");
class UniqKeyComponent : public CSODataComponent<> {
public:
    explicit UniqKeyComponent(int id) : id_(id) {}
    explicit UniqKeyComponent(std::string id) : id_(std::move(id)) {}

    /// Throws unless the id is a number.
    int Id_int() const;
    /// Throws unless the id is a text that is not empty.
    const std::string& Id_string() const;

    UniqKey Key() const { return {&Type(), id_}; }
    std::string ToString() const;

private:
    std::variant<int, std::string> id_;
};

}  // namespace diorama
