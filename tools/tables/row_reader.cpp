/*
 * Fills a protobuf message of any type from JSON by way of descriptors and reflection, so a new
 * field in the schema needs no code here unless its type is a new one. ReadMessage, ReadField and
 * ReadValue call one another down through the nested blocks. Objects are read by field name, lists
 * by field order. The message is added to, not cleared, so several reads can be laid over each
 * other.
 */
#include "tables/row_reader.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "base/record.h"

namespace tables {
namespace {

namespace pb = google::protobuf;
using Field = pb::FieldDescriptor;

/// The singular blocks that lead from a message to a field, and then that field.
using FieldPath = std::vector<const Field*>;

// Searches one depth at a time, starting from the message itself as an empty path, so the
// shallowest match wins and only two matches at the same depth are ambiguous. Repeated blocks are
// not entered, since no single element could be meant, but their own names can match.
FieldPath FindField(const pb::Descriptor& type, const std::string& name) {
    std::vector<FieldPath> blocks{{}};
    while (!blocks.empty()) {
        std::vector<FieldPath> matches;
        std::vector<FieldPath> deeper;
        for (const FieldPath& block : blocks) {
            const pb::Descriptor& holder = block.empty() ? type : *block.back()->message_type();
            for (int index = 0; index < holder.field_count(); ++index) {
                const Field* field = holder.field(index);
                FieldPath path = block;
                path.push_back(field);
                if (field->name() == name) matches.push_back(path);
                if (field->message_type() && !field->is_repeated()) deeper.push_back(path);
            }
        }
        if (matches.size() > 1) throw Error("several blocks of {} have it: name one", type.name());
        if (!matches.empty()) return matches.front();
        blocks = std::move(deeper);
    }
    throw Error("{} has no such field", type.name());
}

int ReadEnum(const Json& json, const pb::EnumDescriptor& type) {
    // The short form is tried first: Prop for an AssetType finds AssetType_Prop. The second try
    // accepts the full name.
    for (const std::string& name : {type.name() + "_" + TextOf(json), TextOf(json)}) {
        if (const auto* value = type.FindValueByName(name)) return value->number();
    }
    throw Error("{} is not a {}", DumpJson(json), type.name());
}

class Reader {
public:
    explicit Reader(const StringMap<std::int64_t>& pids) : pids_(pids) {}

    void ReadMessage(const Json& json, pb::Message& message) const {
        const pb::Descriptor& type = *message.GetDescriptor();
        if (json.is_object()) {
            for (const auto& member : json.items()) {
                Within(member.key(), [&] { ReadNamed(member.key(), member.value(), message); });
            }
            return;
        }
        // A lone value is a list of one, so 5 sets the first field. Values follow the order of
        // declaration, not the field numbers, and a short list leaves the remaining fields as they
        // were.
        const Json values = json.is_array() ? json : Json::array({json});
        if (std::cmp_greater(values.size(), type.field_count())) {
            throw Error("{} has only {} fields", type.name(), type.field_count());
        }
        int index = 0;
        for (const Json& value : values) ReadField(value, message, type.field(index++));
    }

private:
    void ReadNamed(const std::string& name, const Json& json, pb::Message& message) const {
        const FieldPath path = FindField(*message.GetDescriptor(), name);
        pb::Message* holder = &message;
        // MutableMessage creates a block that is not there yet and otherwise returns the same one,
        // so members found in one block gather in it.
        for (const Field* block : std::span(path).first(path.size() - 1)) {
            holder = holder->GetReflection()->MutableMessage(holder, block);
        }
        ReadField(json, *holder, path.back());
    }

    void ReadField(const Json& json, pb::Message& message, const Field* field) const {
        // Tested before is_repeated, which is also true of maps. Each entry becomes a list of key
        // and value, which ReadMessage puts into the two fields of the map's entry message.
        if (field->is_map()) {
            if (!json.is_object()) throw Error("a map is written as an object");
            for (const auto& entry : json.items()) {
                ReadValue(Json::array({entry.key(), entry.value()}), message, field);
            }
        } else if (field->is_repeated() && json.is_array()) {
            // The outer list always means several elements, so one block written by position needs
            // a list of its own: [[1, 2]] is one block, [1, 2] is two.
            for (std::size_t index = 0; index < json.size(); ++index) {
                Within(fmt::format("[{}]", index), [&] { ReadValue(json[index], message, field); });
            }
        } else {
            ReadValue(json, message, field);
        }
    }

    void ReadValue(const Json& json, pb::Message& message, const Field* field) const {
        using Access = pb::Reflection;
        const Access& access = *message.GetReflection();
        const auto store = [&](auto set, auto add, auto value) {
            (access.*(field->is_repeated() ? add : set))(&message, field, std::move(value));
        };
        switch (field->cpp_type()) {
            case Field::CPPTYPE_MESSAGE:
                // A single block keeps what it already holds, so a later read changes only the
                // fields that it names.
                return ReadMessage(json, field->is_repeated()
                                             ? *access.AddMessage(&message, field)
                                             : *access.MutableMessage(&message, field));
            case Field::CPPTYPE_STRING:
                return store(&Access::SetString, &Access::AddString, TextOf(json));
            case Field::CPPTYPE_ENUM:
                return store(&Access::SetEnumValue, &Access::AddEnumValue,
                             ReadEnum(json, *field->enum_type()));
            case Field::CPPTYPE_BOOL:
                return store(&Access::SetBool, &Access::AddBool, FromJson<bool>(json));
            case Field::CPPTYPE_INT32:
                return store(&Access::SetInt32, &Access::AddInt32, FromJson<int>(json));
            case Field::CPPTYPE_INT64:
                return store(&Access::SetInt64, &Access::AddInt64, ReadId(json));
            case Field::CPPTYPE_FLOAT:
                // Adding 0 turns -0 into 0, which is then left out of the file like any default.
                return store(&Access::SetFloat, &Access::AddFloat, FromJson<float>(json) + 0.0f);
            // Unsigned integers and doubles end here.
            default: throw Error("fields of type {} cannot be written", field->type_name());
        }
    }

    // "@chair" gives the pid of the asset chair, in any int64 field; other values are read as
    // plain numbers. The asset must already be in pids_.
    std::int64_t ReadId(const Json& json) const {
        const std::string text = TextOf(json);
        if (!text.starts_with('@')) return FromJson<std::int64_t>(json);
        const auto pid = pids_.find(text.substr(1));
        if (pid == pids_.end()) throw Error("there is no asset {}", text.substr(1));
        return pid->second;
    }

    const StringMap<std::int64_t>& pids_;
};

}  // namespace

void ReadRow(const Json& json, pb::Message& row, const StringMap<std::int64_t>& pids) {
    Reader(pids).ReadMessage(json, row);
}

}  // namespace tables
