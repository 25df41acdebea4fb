#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

// The encoding of manifests and bundle indexes: a number is eight bytes, lowest first, and a text
// or a list follows its length. A record lists its members once, for both directions:
//
//     void Transfer(auto& stream) { stream(name, size, tags); }

namespace engine {

class BinaryWriter {
public:
    template <class... Values>
    void operator()(const Values&... values) {
        (Write(values), ...);
    }

    std::string bytes;

private:
    void Write(std::uint64_t number);
    void Write(const std::string& text);

    template <class Item>
    void Write(const std::vector<Item>& items) {
        Write(items.size());
        for (const Item& item : items) Write(item);
    }

    template <class Record>
        requires std::is_class_v<Record>
    void Write(const Record& record) {
        const_cast<Record&>(record).Transfer(*this);
    }
};

/// Throws Error where the bytes run out or a number does not fit its member.
class BinaryReader {
public:
    explicit BinaryReader(std::string_view bytes) : rest_(bytes) {}

    template <class... Values>
    void operator()(Values&... values) {
        (Read(values), ...);
    }

private:
    std::string_view Take(std::uint64_t count);
    std::uint64_t TakeNumber(std::uint64_t max = UINT64_MAX);
    void Read(std::string& text) { text = Take(TakeNumber()); }

    template <std::unsigned_integral Number>
    void Read(Number& number) {
        number = static_cast<Number>(TakeNumber(std::numeric_limits<Number>::max()));
    }

    template <class Item>
    void Read(std::vector<Item>& items) {
        for (auto count = TakeNumber(); count > 0; --count) Read(items.emplace_back());
    }

    template <class Record>
        requires std::is_class_v<Record>
    void Read(Record& record) {
        record.Transfer(*this);
    }

    std::string_view rest_;
};

/// A file made of `magic`, a checksum and the body.
std::string Seal(std::string_view magic, std::string_view body);

/// The body of such a file. Throws Error if the file is of another kind or damaged.
std::string_view Unseal(std::string_view magic, std::string_view file);

}  // namespace engine
