#pragma once

#include "engine/scene/assets.h"

namespace engine {

/// A library of nothing but the fuzzer's input.
class OneFile final : public AssetLibrary {
public:
    OneFile(std::string name, std::string bytes)
        : name_(std::move(name)), bytes_(std::move(bytes)) {}

    bool HasFile(const std::string& file) override { return file == name_; }
    std::string ReadBytes(const std::string&) override { return bytes_; }

private:
    std::string name_;
    std::string bytes_;
};

}  // namespace engine
