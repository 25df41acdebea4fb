#include "catalog/table_file.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/common.h>
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/wire_format_lite.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_map>

#include "base/text.h"
#include "catalog/pavra_schema.pb.h"
#include "catalog/schema.pb.h"

namespace diorama {
namespace {

namespace pb = google::protobuf;

using Wire = pb::internal::WireFormatLite;

/// What a table holds, reckoned from its bytes before they are parsed, against the bounds on its
/// values and on the memory that they take. Each figure is what the parser allocates, or more.
class TableCost {
public:
    TableCost(const pb::Descriptor& table, std::string_view file) : table_(table), file_(file) {}

    /// One value, and the bytes that it takes once parsed.
    void Add(std::size_t memory) { Add(1, memory); }
    void Add(std::size_t values, std::size_t memory) {
        size_.values += values;
        size_.memory += memory;
        if (size_.values > kMaxTableValues) {
            throw Error("the {} of {} bytes holds more than the {} values that a table may hold",
                        table_.name(), file_.size(), kMaxTableValues);
        }
        if (size_.memory > kMaxTableMemory) {
            throw Error("the {} of {} bytes would take more than the {} MiB that a table may take",
                        table_.name(), file_.size(), kMaxTableMemory >> 20);
        }
    }

    /// A message's own size in memory: its fields in place, before what they point to.
    std::size_t SizeOf(const pb::Descriptor& type) {
        auto [entry, added] = sizes_.try_emplace(&type, 0);
        if (added) {
            const pb::Message* prototype =
                pb::MessageFactory::generated_factory()->GetPrototype(&type);
            entry->second = prototype ? prototype->SpaceUsedLong() : kUnknownField;
        }
        return entry->second;
    }

    /// The place of an element in a list: a pointer or a number of 8 bytes at most, twice over
    /// for the room that a growing list keeps spare.
    static constexpr std::size_t kListSlot = 16;
    /// A text's own object and its slot, before its characters.
    static constexpr std::size_t kText = 48;
    /// A field that the schema does not know, kept as it came: its record twice over, the set
    /// that holds a message's records and a text's object, before the text's bytes.
    static constexpr std::size_t kUnknownField = 96;

    /// The bytes that the counted input reads, from their start.
    std::string_view File() const { return file_; }
    TableSize Size() const { return size_; }
    void MendsTexts() { size_.mendsTexts = true; }

private:
    const pb::Descriptor& table_;
    std::string_view file_;
    TableSize size_;
    std::unordered_map<const pb::Descriptor*, std::size_t> sizes_;
};

/// How many elements a packed list of `field` holds in `bytes`.
std::size_t PackedElements(const pb::FieldDescriptor& field, std::string_view bytes) {
    switch (field.type()) {
        case pb::FieldDescriptor::TYPE_FIXED32:
        case pb::FieldDescriptor::TYPE_SFIXED32:
        case pb::FieldDescriptor::TYPE_FLOAT: return bytes.size() / 4;
        case pb::FieldDescriptor::TYPE_FIXED64:
        case pb::FieldDescriptor::TYPE_SFIXED64:
        case pb::FieldDescriptor::TYPE_DOUBLE: return bytes.size() / 8;
        default:
            // Varints: each ends with a byte whose top bit is clear.
            return std::ranges::count_if(bytes, [](char byte) { return (byte & 0x80) == 0; });
    }
}

/// The field of `type` that `tag` is read into, or null if it is kept as an unknown field: its
/// number is not the schema's, or its wire type is not the field's.
const pb::FieldDescriptor* KnownField(const pb::Descriptor& type, std::uint32_t tag) {
    const pb::FieldDescriptor* field = type.FindFieldByNumber(Wire::GetTagFieldNumber(tag));
    if (!field) return nullptr;
    const auto wireType = Wire::GetTagWireType(tag);
    if (wireType == Wire::WireTypeForFieldType(static_cast<Wire::FieldType>(field->type()))) {
        return field;
    }
    return field->is_packable() && wireType == Wire::WIRETYPE_LENGTH_DELIMITED ? field : nullptr;
}

/// The parser refuses deeper nesting.
constexpr int kMaxDepth = 100;

/// Reckons the unknown field that `tag` begins, with all that a group of them holds. False where
/// the bytes are malformed.
bool CountUnknown(pb::io::CodedInputStream& input, std::uint32_t tag, TableCost& cost, int depth) {
    if (Wire::GetTagWireType(tag) == Wire::WIRETYPE_LENGTH_DELIMITED) {
        std::uint32_t length = 0;
        if (!input.ReadVarint32(&length) || !std::in_range<int>(length) ||
            !input.Skip(static_cast<int>(length))) {
            return false;
        }
        cost.Add(TableCost::kUnknownField + length);
        return true;
    }
    cost.Add(TableCost::kUnknownField);
    if (Wire::GetTagWireType(tag) != Wire::WIRETYPE_START_GROUP) {
        return Wire::SkipField(&input, tag);
    }
    // A group is kept as a set of unknown fields of its own, each of which counts.
    if (depth > kMaxDepth) return false;
    for (;;) {
        const std::uint32_t inner = input.ReadTag();
        if (inner == 0) return false;
        if (Wire::GetTagWireType(inner) == Wire::WIRETYPE_END_GROUP) {
            return Wire::GetTagFieldNumber(inner) == Wire::GetTagFieldNumber(tag);
        }
        if (!CountUnknown(input, inner, cost, depth + 1)) return false;
    }
}

/// Reckons what `input` holds of a message of `type`. False where the bytes are malformed. Throws
/// Error past a bound.
bool CountValues(pb::io::CodedInputStream& input, const pb::Descriptor& type, TableCost& cost,
                 int depth) {
    if (depth > kMaxDepth) return false;
    for (;;) {
        const std::uint32_t tag = input.ReadTag();
        if (tag == 0) return input.BytesUntilLimit() == 0;
        const pb::FieldDescriptor* field = KnownField(type, tag);
        if (!field) {
            if (!CountUnknown(input, tag, cost, depth)) return false;
            continue;
        }
        const std::size_t slot = field->is_repeated() ? TableCost::kListSlot : 0;
        if (Wire::GetTagWireType(tag) != Wire::WIRETYPE_LENGTH_DELIMITED) {
            // A number, in place in its message or in a list.
            cost.Add(slot);
            if (!Wire::SkipField(&input, tag)) return false;
            continue;
        }
        std::uint32_t length = 0;
        if (!input.ReadVarint32(&length) || !std::in_range<int>(length)) return false;
        if (field->message_type()) {
            cost.Add(cost.SizeOf(*field->message_type()) + slot);
            const auto limit = input.PushLimit(static_cast<int>(length));
            if (!CountValues(input, *field->message_type(), cost, depth + 1)) return false;
            input.PopLimit(limit);
        } else if (field->type() == pb::FieldDescriptor::TYPE_STRING ||
                   field->type() == pb::FieldDescriptor::TYPE_BYTES) {
            cost.Add(TableCost::kText + length + slot);
            const auto at = static_cast<std::size_t>(input.CurrentPosition());
            if (!input.Skip(static_cast<int>(length))) return false;
            if (field->type() == pb::FieldDescriptor::TYPE_STRING &&
                !pb::internal::IsStructurallyValidUTF8(cost.File().data() + at,
                                                       static_cast<int>(length))) {
                cost.MendsTexts();
            }
        } else {
            // A packed list: the field, and each of its elements.
            std::string packed;
            if (!input.ReadString(&packed, static_cast<int>(length))) return false;
            const std::size_t elements = PackedElements(*field, packed);
            cost.Add(1 + elements, elements * TableCost::kListSlot);
        }
    }
}

/// Rewrites the texts of a message as valid UTF-8, a malformed byte as U+FFFD, and keeps every
/// other byte as it came. A mended text may be longer, and so may each message around it: a first
/// walk measures each, so that the second writes each length before its content, in one buffer.
class TextMender {
public:
    /// Null if the bytes are malformed. Throws Error if the mended message would have more than
    /// `limit` bytes; `name` names it.
    static std::optional<std::string> Mend(std::string_view bytes, const pb::Descriptor& type,
                                           std::size_t limit, std::string_view name) {
        TextMender mender;
        std::size_t size = 0;
        if (!mender.Walk(bytes, type, 0, &size)) return std::nullopt;
        if (size > limit) {
            throw Error(
                "the {} would have {} bytes once its texts are mended, more than the {} "
                "that a table may have",
                name, size, limit);
        }
        mender.mended_.reserve(size);
        if (!mender.Walk(bytes, type, 0, nullptr)) return std::nullopt;
        return std::move(mender.mended_);
    }

private:
    /// Measures `bytes`, a message of `type`, into `size`, or writes it where `size` is null.
    bool Walk(std::string_view bytes, const pb::Descriptor& type, int depth, std::size_t* size) {
        if (depth > kMaxDepth || !std::in_range<int>(bytes.size())) return false;
        pb::io::CodedInputStream input(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                       static_cast<int>(bytes.size()));
        for (;;) {
            const auto start = static_cast<std::size_t>(input.CurrentPosition());
            const std::uint32_t tag = input.ReadTag();
            if (tag == 0) return start == bytes.size();
            const pb::FieldDescriptor* field = KnownField(type, tag);
            const bool text = field && field->type() == pb::FieldDescriptor::TYPE_STRING;
            if ((!text && !(field && field->message_type())) ||
                Wire::GetTagWireType(tag) != Wire::WIRETYPE_LENGTH_DELIMITED) {
                if (!Wire::SkipField(&input, tag)) return false;
                Keep(bytes.substr(start, input.CurrentPosition() - start), size);
                continue;
            }
            const std::string_view header = bytes.substr(start, input.CurrentPosition() - start);
            std::uint32_t length = 0;
            if (!input.ReadVarint32(&length)) return false;
            const auto at = static_cast<std::size_t>(input.CurrentPosition());
            if (!std::in_range<int>(length) || !input.Skip(static_cast<int>(length))) return false;
            const std::string_view content = bytes.substr(at, length);

            if (size) {
                const std::size_t index = lengths_.size();
                lengths_.push_back(0);
                std::size_t mended = 0;
                if (text) {
                    mended = MendedLength(content);
                } else if (!Walk(content, *field->message_type(), depth + 1, &mended)) {
                    return false;
                }
                if (!std::in_range<int>(mended)) return false;
                lengths_[index] = mended;
                *size +=
                    header.size() +
                    pb::io::CodedOutputStream::VarintSize32(static_cast<std::uint32_t>(mended)) +
                    mended;
                continue;
            }
            mended_ += header;
            AppendVarint(lengths_[next_++]);
            if (text) {
                AppendMended(content);
            } else if (!Walk(content, *field->message_type(), depth + 1, nullptr)) {
                return false;
            }
        }
    }

    void Keep(std::string_view bytes, std::size_t* size) {
        if (size) {
            *size += bytes.size();
        } else {
            mended_ += bytes;
        }
    }

    static bool Valid(std::string_view text) {
        return pb::internal::IsStructurallyValidUTF8(text.data(), static_cast<int>(text.size()));
    }

    static std::size_t MendedLength(std::string_view text) {
        if (Valid(text)) return text.size();
        std::size_t length = 0;
        while (!text.empty()) {
            const char32_t codePoint = PopCodePoint(text);
            length += codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
        }
        return length;
    }

    void AppendMended(std::string_view text) {
        if (Valid(text)) {
            mended_ += text;
            return;
        }
        while (!text.empty()) AppendUtf8(mended_, PopCodePoint(text));
    }

    void AppendVarint(std::size_t value) {
        do {
            mended_ += static_cast<char>((value & 0x7F) | (value >= 0x80 ? 0x80 : 0));
        } while ((value >>= 7) != 0);
    }

    std::vector<std::size_t> lengths_;  ///< Of each text and message, in the order met.
    std::size_t next_ = 0;              ///< The next of them to write.
    std::string mended_;
};

}  // namespace

std::vector<const pb::Descriptor*> AllTables() {
    std::vector<const pb::Descriptor*> tables;
    for (const pb::FileDescriptor* schema :
         {::Asset::AssetList::descriptor()->file(), cfg::TbSlotType::descriptor()->file()}) {
        for (int index = 0; index < schema->message_type_count(); ++index) {
            const pb::Descriptor* message = schema->message_type(index);
            if (message->FindFieldByName("data_list")) tables.push_back(message);
        }
    }
    return tables;
}

std::string TableName(const pb::Descriptor& table) {
    return ToLower(table.name());
}

std::string TableAddress(std::string_view tableName) {
    return fmt::format("Assets/Conf/Datas/{}.bytes", tableName);
}

TableSize CheckTable(std::string_view bytes, const pb::Descriptor& type) {
    const pb::FieldDescriptor* rows = type.FindFieldByName("data_list");
    if (!rows || !rows->message_type()) return {};
    if (bytes.size() > kMaxTableBytes) {
        throw Error("the {} has {} bytes, more than the {} that a table may have", type.name(),
                    bytes.size(), kMaxTableBytes);
    }
    // What the parser would refuse is refused here, so that no part of a file goes unreckoned.
    const auto malformed = [&] { return Error("the data is not a valid {}", type.full_name()); };
    pb::io::CodedInputStream input(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                   static_cast<int>(bytes.size()));
    TableCost cost(type, bytes);
    cost.Add(0, cost.SizeOf(type));
    for (int row = 0;;) {
        const std::uint32_t tag = input.ReadTag();
        if (tag == 0) {
            if (static_cast<std::size_t>(input.CurrentPosition()) != bytes.size())
                throw malformed();
            return cost.Size();
        }
        if (Wire::GetTagFieldNumber(tag) != rows->number() ||
            Wire::GetTagWireType(tag) != Wire::WIRETYPE_LENGTH_DELIMITED) {
            if (!CountUnknown(input, tag, cost, 0)) throw malformed();
            continue;
        }
        std::uint32_t length = 0;
        if (!input.ReadVarint32(&length) || !std::in_range<int>(length)) throw malformed();
        if (length == 0) throw Error("row {} of the {} is empty", row, type.name());
        if (++row > kMaxTableRows) {
            throw Error("the {} of {} bytes has more than the {} rows that a table may have",
                        type.name(), bytes.size(), kMaxTableRows);
        }
        cost.Add(cost.SizeOf(*rows->message_type()) + TableCost::kListSlot);
        const auto limit = input.PushLimit(static_cast<int>(length));
        if (!CountValues(input, *rows->message_type(), cost, 1)) throw malformed();
        input.PopLimit(limit);
    }
}

void ParseMessage(std::string_view bytes, pb::Message& message) {
    const pb::LogSilencer quiet;
    const pb::Descriptor& type = *message.GetDescriptor();
    try {
        const TableSize size = CheckTable(bytes, type);
        if (std::in_range<int>(bytes.size())) {
            if (!size.mendsTexts &&
                message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
                return;
            }
            // The parser refuses a whole file for one bad name, which must not stop the cold
            // start. A table's mended texts may be longer, so its bounds are checked again.
            const bool table = type.FindFieldByName("data_list") != nullptr;
            const auto mended = TextMender::Mend(
                bytes, type, table ? kMaxTableBytes : std::numeric_limits<int>::max(), type.name());
            if (mended) {
                CheckTable(*mended, type);
                if (message.ParseFromString(*mended)) return;
            }
        }
    } catch (const Error&) {
        message.Clear();
        throw;
    }
    message.Clear();
    throw Error("the data is not a valid {}", message.GetTypeName());
}

}  // namespace diorama
