/*
 * Turns the command line into a Request, starts the engine on an offscreen context and draws the
 * subjects as cells of one PNG. A subject is either a picture, mounted as it is, or one or more
 * models shot together by the studio. A subject that fails with an Error is reported and left out,
 * and the exit code then tells of failure although the sheet is written. A clip that fails ends
 * the run, as the clips are shared by all subjects.
 */
#include <CLI/CLI.hpp>

#include "base/text.h"
#include "egl/offscreen_context.h"
#include "engine/scene/frame.h"
#include "modeler/modeler.h"
#include "preview/source_library.h"
#include "preview/studio.h"

namespace preview {
namespace {

struct Request {
    std::vector<std::string> subjects;
    std::vector<std::string> clips;
    Path out = "sheet.png";
    int columns = 4;
    ShotOptions shots;
};

/// Loads what a subject or a clip names. A source that cannot be read is told as its own problem,
/// which names it, not wrapped in the address of the pack as well.
template <class T>
Ref<T> LoadSource(SourceLibrary& library, const std::string& address) {
    try {
        return library.Load<T>(address);
    } catch (const Error&) {
        // The library notes a problem by source while it reads the bytes. If it has none for this
        // address, the failure arose elsewhere in the load, and the first error goes on unchanged.
        if (std::string problem = library.ProblemWith(address); !problem.empty()) {
            throw Error("{}", problem);
        }
        throw;
    }
}

/// Whether every subject could be shown. One that cannot is reported and left out.
bool MakeSheet(Request request) {
    // The first subject decides the content folder, and the addresses of the other subjects and of
    // the clips are worked out from that same folder. There must be at least one subject, which
    // the command line requires.
    const auto library = New<SourceLibrary>(ContentFolderOf(request.subjects.front()));
    // Comes before the studio, which is given the finished options when it is built.
    for (const std::string& clip : request.clips) {
        request.shots.clips.push_back(
            LoadSource<AnimationClip>(*library, library->AddressOf(clip)));
    }
    Studio studio(request.shots);
    std::vector<Image> cells;
    bool complete = true;
    for (const std::string& subject : request.subjects) {
        try {
            // The address is tested, not the argument, so a .picture comes this way too: AddressOf
            // turns its suffix into .png.
            if (const std::string address = library->AddressOf(subject);
                address.ends_with(".png")) {
                cells.push_back(studio.Mount(library->Load<Texture>(address)));
                continue;
            }
            std::vector<Piece> pieces;
            // "car.model+wheel.model@Hub" gives two pieces: the car with an empty node name, and
            // the wheel with "Hub".
            for (const std::string& piece : Split(subject, '+')) {
                const std::vector<std::string> names = Split(piece, '@');
                const std::string address = library->AddressOf(At(names, 0));
                if (names[0].ends_with(modeler::kGltfSuffix)) {
                    fmt::print("{}: the pack has it as {}, which templates and rows name\n",
                               names[0], address);
                }
                pieces.push_back(
                    {LoadSource<Node>(*library, address), names.size() > 1 ? names[1] : ""});
                fmt::print("{}: {}\n", names[0],
                           Describe(*pieces.back().source, library->IsFromOtherTool(address)));
            }
            try {
                // One subject may give several cells. They are added after Shoot returns, so a
                // failed shot leaves no cells behind. Its errors get the subject put in front;
                // those from loading skip this.
                std::ranges::move(studio.Shoot(pieces), std::back_inserter(cells));
            } catch (const Error& error) {
                throw Error("{}: {}", subject, error.what());
            }
        } catch (const Error& error) {
            fmt::print(stderr, "error: {}\n", error.what());
            complete = false;
        }
    }
    // If nothing could be drawn, no file is written and an earlier sheet stays as it was.
    if (!cells.empty()) {
        WriteFileAtomically(absolute(request.out),
                            ContactSheet(cells, request.columns).EncodePng());
    }
    return complete;
}

}  // namespace
}  // namespace preview

int main(int argc, char** argv) {
    preview::Request request;
    preview::ShotOptions& shots = request.shots;
    // Kept apart from the options so that an empty list can mean that no point was given.
    std::vector<float> focus;
    CLI::App app("Draws models and pictures on a contact sheet. See docs/modeling.md.");
    app.add_option("subjects", request.subjects,
                   "Files: .model, .glb, .gltf, .prefab, .picture or .png; a+b shows two together, "
                   "and a+b@Node hangs b on a node of a")
        ->required();
    app.add_option("--out", request.out, "The PNG to write");
    // The help text already gives the range, so the validator's own description is emptied to keep
    // it from appearing twice.
    app.add_option("--size", shots.size, "Pixels a side of each cell, from 16 to 2048")
        ->check(CLI::Range(16, 2048).description(""));
    app.add_option("--columns", request.columns, "Cells in a row, from 1 to 32")
        ->check(CLI::Range(1, 32).description(""));
    app.add_option("--yaw", shots.yaws, "Degrees from the front, a cell for each: 0,90,180")
        ->delimiter(',');
    app.add_option("--pitch", shots.pitch, "Degrees down");
    app.add_option("--zoom", shots.zoom, "Magnification")->check(CLI::PositiveNumber);
    app.add_option("--focus", focus, "The point to look at: x,y,z")->delimiter(',')->expected(3);
    app.add_option("--clip", request.clips, "Clips to pose them by: file#Name");
    app.add_option("--frames", shots.frames, "Moments of the clip, from 1 to 64")
        ->check(CLI::Range(1, 64).description(""));
    app.add_option("--time", shots.time, "One moment of the clip instead, in seconds");
    app.add_flag("--cut-out", shots.cutOut, "Leaves out the floor and the backdrop");
    app.add_option("--morph", shots.morphs, "A morph and its weight from 0 to 1: --morph smile 1");
    // Returns from main for --help or a bad argument, before any context or engine is started.
    CLI11_PARSE(app, argc, argv);
    // The three reads are within bounds because the option expects exactly three values.
    if (!focus.empty()) shots.focus = {focus[0], focus[1], focus[2]};

    try {
        // The order matters: the context is there before the engine starts and, as locals go in
        // reverse, is destroyed last.
        const tools::OffscreenContext context(16, 16);
        engine::Start({});
        const base::Connection running(engine::Stop);
        return preview::MakeSheet(request) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        fmt::print(stderr, "error: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
