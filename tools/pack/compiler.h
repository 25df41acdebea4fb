#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"

namespace pack {

using namespace base;

/// One run of a compiler: all that it reads and writes goes through here, which is how the packer
/// knows when to run it again.
///
/// A path is one below content/, such as "props/sofa.model", and so is that of an output, which
/// the rules then turn into an address. See docs/content.md.
class Job {
public:
    /// The files to compile: one, or for a gathering compiler all that it has, sorted.
    virtual const std::vector<std::string>& Sources() const = 0;
    const std::string& Source() const { return Sources().front(); }

    /// Any file of the content. Throws Error if there is none.
    virtual std::string Read(std::string_view path) = 0;

    /// The same, parsed. A syntax error names the file, the line and the column.
    Json ReadJson(std::string_view path);

    /// Adds an output. In a JSON document (a template, a material...) references are resolved as
    /// in one that was written by hand. Any other file lists the addresses that it `needs`.
    virtual void Emit(std::string_view path, std::string bytes,
                      std::span<const std::string> needs = {}) = 0;

    /// The address under which the output `path`, of any job, is loaded.
    virtual std::string AddressOf(std::string_view path) const = 0;

    /// Says what the output leaves out that its author may want to know. The packer prints it after
    /// the source's path, unless it starts with one, now and whenever the job's output comes from
    /// the cache.
    virtual void Warn(std::string message) = 0;

    /// Fails the pack, naming `place` ("props/sofa.rows: levels[0]"), unless some job emits an
    /// asset at `address`.
    virtual void Require(std::string_view address, std::string_view place) = 0;

protected:
    ~Job() = default;
};

/// The path that `reference` means when written in the file `from`: relative to that file's
/// folder, or to content/ if it starts with "~/". Throws Error if it leads out of the content.
std::string ResolvePath(std::string_view from, std::string_view reference);

/// Turns the sources whose names end in `suffix` into assets. Files that no compiler claims are
/// packed as they are.
struct Compiler {
    std::string_view suffix;  ///< ".model". Of several that fit, the longest wins.

    /// Folders of the project that hold its code: when one changes, its jobs run again.
    std::vector<std::string_view> code;

    /// Whether one job gets all the sources, as a table made of many files needs.
    bool gathers = false;

    /// Runs on a worker thread, so it makes no Object and logs nothing. It fails by throwing; the
    /// packer puts the source's path before a message that does not start with a source's path.
    void (*compile)(Job&) = nullptr;
};

/// For a file of tools/pack/compilers/:
///
///     const bool kRegistered = RegisterCompiler(
///         {.suffix = ".model", .code = {"tools/modeler"}, .compile = CompileModel});
bool RegisterCompiler(Compiler compiler);
std::span<const Compiler> RegisteredCompilers();

}  // namespace pack
