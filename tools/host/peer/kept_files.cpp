/*
 * Stores samples so that a run killed midway leaves either the old set or the new one. Write first
 * puts every text into a ".new" file, then names them in the journal if there are several, and
 * then renames them into place. Recover, run by the constructor before anything else, finishes the
 * renames of a journal it finds and sweeps away other new files. All paths come from File and
 * Fresh, so both sides agree on the names.
 */
#include "host/peer/kept_files.h"

#include <algorithm>
#include <fstream>

namespace host {
namespace {

constexpr char kJournal[] = "kept.journal";
constexpr char kBroken[] = ".broken";
/// Longer names are no sample's.
constexpr std::size_t kLongestName = 64;

void WriteWhole(const Path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes what is still buffered, so a full disk shows in the check below.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

KeptFiles::KeptFiles(Path folder) : folder_(std::move(folder)) {
    // With an empty folder the paths would be relative to the working directory, so nothing may be
    // touched there.
    if (Keeps()) Recover();
}

bool KeptFiles::IsSampleName(std::string_view name) {
    // Without dots and slashes a name can neither leave the folder nor clash with the journal.
    return !name.empty() && name.size() <= kLongestName && std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

std::optional<Path> KeptFiles::Find(const std::string& name) const {
    if (!Keeps()) return std::nullopt;
    const Path file = File(name);
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) ? std::optional(file) : std::nullopt;
}

void KeptFiles::Write(const std::vector<std::pair<std::string, std::string>>& files) {
    if (!Keeps() || files.empty()) return;
    // All names are checked before the first file is written, so a bad one leaves nothing behind.
    for (const auto& [name, text] : files) {
        if (!IsSampleName(name)) throw std::runtime_error("\"" + name + "\" names no sample");
    }
    std::filesystem::create_directories(folder_);
    Json names = Json::array();
    try {
        for (const auto& [name, text] : files) {
            WriteWhole(Fresh(File(name)), text);
            names.push_back(name);
        }
    } catch (...) {
        for (const auto& [name, text] : files) {
            std::error_code ignored;
            std::filesystem::remove(Fresh(File(name)), ignored);
        }
        throw;
    }
    // One file is replaced by its rename alone; several are from the journal's on.
    const Path journal = folder_ / kJournal;
    if (files.size() > 1) {
        WriteWhole(Fresh(journal), Dump(names));
        // This rename decides the outcome: before it Recover discards the new files, after it
        // Recover puts them in place. So it must come after every new text is written and before
        // the first sample is renamed.
        std::filesystem::rename(Fresh(journal), journal);
    }
    for (const auto& [name, text] : files) std::filesystem::rename(Fresh(File(name)), File(name));
    if (files.size() > 1) std::filesystem::remove(journal);
}

Path KeptFiles::SetAside(const std::string& name) {
    if (!IsSampleName(name)) throw std::runtime_error("\"" + name + "\" names no sample");
    const Path file = File(name);
    const Path aside = Path(file).concat(kBroken);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) throw std::runtime_error("cannot move " + file.string() + ": " + error.message());
    return aside;
}

void KeptFiles::Recover() {
    std::error_code error;
    const Path journal = folder_ / kJournal;
    if (std::filesystem::is_regular_file(journal, error)) {
        // Written whole before it was renamed in, so it is either there and complete or not there.
        const Json names = Json::parse(ReadFile(journal), nullptr, /*allow_exceptions=*/false);
        if (names.is_array()) {
            for (const Json& name : names) {
                // A damaged journal may name anything: only the server's own files are renamed.
                if (!name.is_string() || !IsSampleName(name.get_ref<const std::string&>())) {
                    continue;
                }
                const Path file = File(name.get<std::string>());
                // A file already renamed has no ".new" left and is skipped. If the journal names
                // "a" and "b" and the run died between the two, just "b" is renamed here.
                if (std::filesystem::is_regular_file(Fresh(file), error)) {
                    std::filesystem::rename(Fresh(file), file);
                }
            }
        }
        // The journal goes last, so that a run killed during these renames can be finished by the
        // next.
        std::filesystem::remove(journal);
    }
    if (!std::filesystem::is_directory(folder_, error)) return;
    // The sweep has to follow the renames above, which need these files. Paths are collected first
    // so that the folder does not change while it is being listed.
    std::vector<Path> stale;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        const Path& path = entry.path();
        const std::string name = path.filename().string();
        if (name.ends_with(".json.new") || name == std::string(kJournal) + ".new") {
            stale.push_back(path);
        }
    }
    for (const Path& path : stale) std::filesystem::remove(path, error);
}

}  // namespace host
