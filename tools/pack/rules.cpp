/*
 * Reads the rules and finds the destination of a content path from the nearest of its parent
 * folders that has a rule. A destination points into the `folders` of its Rules, so these must
 * outlive it and stay unchanged.
 */
#include "pack/rules.h"

#include <algorithm>

#include "base/record.h"

namespace pack {
namespace {

bool HasAnySuffix(std::string_view path, const std::vector<std::string>& suffixes) {
    return std::ranges::any_of(suffixes, [&](const auto& each) { return path.ends_with(each); });
}

std::string Joined(std::string_view folder, std::string_view rest) {
    return fmt::format("{}{}{}", folder, folder.empty() ? "" : "/", rest);
}

}  // namespace

Rules Rules::Parse(std::string_view text) {
    Rules rules;
    try {
        StrictReadContext strict;
        ReadJson(ParseJson(text), rules, strict);
    } catch (const JsonError& error) {
        throw Error("rules.json: {}", error.what());
    }
    // The raw file package cannot be named by a folder; Place chooses it by suffix.
    for (const auto& [folder, rule] : rules.folders) {
        if (rule.package != kProjectPackage && rule.package != kResourcePackage) {
            throw Error("rules.json: folders.{}: the package must be {} or {}", folder,
                        kProjectPackage, kResourcePackage);
        }
    }
    return rules;
}

bool Rules::IsDocument(std::string_view path) const {
    return HasAnySuffix(path, documents);
}

Destination Rules::Place(std::string_view path) const {
    // The prefix is noted and then dropped, so an update is placed by the same rules as the file
    // it stands for.
    Destination place{.update = path.starts_with(kUpdateFolder)};
    if (place.update) path.remove_prefix(kUpdateFolder.size());

    // Cuts off the last name before each look-up: "ui/icons/a.png" tries "ui/icons", "ui" and then
    // "". Once "" has been tried the loop ends and the path has no folder.
    for (std::string folder(path); !folder.empty();) {
        const std::size_t slash = folder.rfind('/');
        folder.resize(slash == std::string::npos ? 0 : slash);
        const auto found = folders.find(folder);
        if (found == folders.end()) continue;

        const FolderRule& rule = found->second;
        // Skips the slash after the folder too: "ui/a.png" under "ui" leaves "a.png", and under ""
        // it stays whole.
        const std::string_view rest = path.substr(folder.empty() ? 0 : folder.size() + 1);
        place.rule = &rule;
        place.address = Joined(rule.address, rest);
        if (!rule.files.empty()) {
            place.file = Joined(rule.files, rest);
        } else {
            place.package = HasAnySuffix(path, raw) ? std::string(kRawFilePackage) : rule.package;
        }
        return place;
    }
    throw Error("rules.json has no folder for {}", path);
}

}  // namespace pack
