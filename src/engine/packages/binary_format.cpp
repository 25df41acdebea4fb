/*
 * Turns records into bytes and back, and seals a body into a file whose damage shows. Input is
 * consumed only through Take, so one length check covers numbers and texts alike, and the views it
 * returns point into the caller's bytes.
 */
#include "engine/packages/binary_format.h"

#include <bit>
#include <cstring>

#include "base/digest.h"

namespace engine {

// Numbers are copied as they lie in memory, which puts the lowest byte first only on such a
// machine.
static_assert(std::endian::native == std::endian::little);

void BinaryWriter::Write(std::uint64_t number) {
    bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
}

void BinaryWriter::Write(const std::string& text) {
    Write(text.size());
    bytes += text;
}

std::string_view BinaryReader::Take(std::uint64_t count) {
    if (count > rest_.size()) throw Error("it is cut short");
    const std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(count);
    return taken;
}

std::uint64_t BinaryReader::TakeNumber(std::uint64_t max) {
    std::uint64_t number = 0;
    std::memcpy(&number, Take(sizeof number).data(), sizeof number);
    if (number > max) throw Error("it holds a number out of range");
    return number;
}

std::string Seal(std::string_view magic, std::string_view body) {
    BinaryWriter writer{.bytes = std::string(magic)};
    writer(Crc32(body));
    return writer.bytes.append(body);
}

std::string_view Unseal(std::string_view magic, std::string_view file) {
    if (!file.starts_with(magic)) throw Error("it is another kind of file");
    std::uint64_t crc = 0;
    BinaryReader(file.substr(magic.size()))(crc);
    // Seal stores the checksum as eight bytes: after an eight-byte magic, the body starts at 16.
    const std::string_view body = file.substr(magic.size() + sizeof crc);
    if (Crc32(body) != crc) throw Error("its checksum is wrong");
    return body;
}

}  // namespace engine
