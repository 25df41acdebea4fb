/*
 * Gives the id back only as the kind it was built with; asking for the other kind throws.
 */
#include "entity/uniq_key_component.h"

namespace diorama {

int UniqKeyComponent::Id_int() const {
    const int* id = std::get_if<int>(&id_);
    if (!id) throw Error("UniqKeyComponent: Id_int not set value");
    return *id;
}

const std::string& UniqKeyComponent::Id_string() const {
    const auto* id = std::get_if<std::string>(&id_);
    if (!id || id->empty()) throw Error("UniqKeyComponent: Id_string not set value");
    return *id;
}

// Prints both slots whatever the kind: a text id shows -1 as its number, a numeric one an empty
// text.
std::string UniqKeyComponent::ToString() const {
    const int* number = std::get_if<int>(&id_);
    return fmt::format("int_id :{0} :string_id_ {1} : type: {2}", number ? *number : -1,
                       number ? "" : std::get<std::string>(id_), Type().FullName());
}

}  // namespace diorama
