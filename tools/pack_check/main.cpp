/*
 * Checks one pack, printing errors to stderr and warnings to stdout; warnings alone do not fail
 * the run.
 */
#include "pack_check/pack_check.h"

int main(int argc, char** argv) try {
    // An argument that starts with a dash, such as --help, gets the usage text instead of being
    // taken for a folder.
    if (argc != 2 || argv[1][0] == '-') {
        fmt::print(stderr,
                   "usage: diorama-pack-check PACK\n"
                   "Loads all that diorama-pack has built in the folder PACK.\n");
        return EXIT_FAILURE;
    }
    std::vector<std::string> warnings;
    const std::vector<std::string> problems = pack::CheckPack(argv[1], &warnings);
    for (const std::string& problem : problems) fmt::print(stderr, "error: {}\n", problem);
    std::fflush(stderr);
    for (const std::string& warning : warnings) fmt::print("warning: {}\n", warning);
    return problems.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    fmt::print(stderr, "error: {}\n", error.what());
    return EXIT_FAILURE;
}
