/*
 * Reads the command line, runs the packer and turns its report into printed lines and an exit
 * status.
 */
#include <CLI/CLI.hpp>

#include "pack/packer.h"

int main(int argc, char** argv) {
    pack::PackOptions options;
    CLI::App app("Builds a content folder into asset packages. See docs/content.md.");
    app.add_option("content", options.content, "The folder with rules.json")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("out", options.out, "The folder to build the pack in")->required();
    app.add_option("--key", options.key, "The byte that bundles are scrambled with");
    // The macro itself returns from main after --help or a bad command line.
    CLI11_PARSE(app, argc, argv);

    const pack::PackReport report = pack::Pack(options);
    // Warnings are printed for a failed pack too, before its errors.
    for (const std::string& warning : report.warnings) fmt::print("warning: {}\n", warning);
    for (const std::string& problem : report.problems) fmt::print(stderr, "error: {}\n", problem);
    if (!report.problems.empty()) return EXIT_FAILURE;
    // A run that took everything from the cache ends without a summary.
    if (report.compiled > 0) {
        fmt::print("Packed {} assets; {} sources were compiled\n", report.assets, report.compiled);
    }
}
