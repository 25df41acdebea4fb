#pragma once

#include <cstdint>

namespace diorama::bench {

/// What the library itself has taken from the heap, as the whole-app benchmarks count it.
///
/// The benchmark program replaces the allocator. A block is the library's if it was allocated on
/// a thread that was inside one of the calls of diorama.h, not inside one of the host's callbacks,
/// and not by the GL driver (Mesa and its compiler), which is recognised by the code that asked
/// for the block. The library's own worker threads are not counted. Blocks are counted only while
/// a `HeapCounting` lives; otherwise the allocator only passes them through, so that benchmarks
/// that do not ask for the count do not pay for it.
struct LibraryHeap {
    std::int64_t bytes = 0;        ///< Live, as the allocator sized them.
    std::int64_t blocks = 0;       ///< Live.
    std::int64_t allocations = 0;  ///< Made since counting started, freed or not.
};

/// Counts the library's blocks from its making to its end, which forgets them. Make it once the
/// GL context exists, so that the driver's code is known; one at a time.
class HeapCounting {
public:
    HeapCounting();
    ~HeapCounting();
    HeapCounting(const HeapCounting&) = delete;
    HeapCounting& operator=(const HeapCounting&) = delete;
};

/// While it lives, what this thread allocates counts as the library's: for a benchmark that calls
/// the library's code directly rather than through diorama.h.
class LibraryCode {
public:
    LibraryCode();
    ~LibraryCode();
    LibraryCode(const LibraryCode&) = delete;
    LibraryCode& operator=(const LibraryCode&) = delete;
};

/// All zero while nothing counts.
LibraryHeap CountedHeap();

/// Of the last diorama_run_frame: the seconds it took and the library's allocations in it.
struct LastFrame {
    double seconds = 0;
    std::int64_t allocations = 0;
    bool heartbeat = false;  ///< It sent the bridge's heartbeat, or read the host's.
};
LastFrame LastLibraryFrame();

}  // namespace diorama::bench
