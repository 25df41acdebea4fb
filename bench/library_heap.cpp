// The benchmark program's allocator, and the wrappers that tell it when the library is running.
// The linker sends the host's calls of diorama.h through the __wrap_ functions below (see
// CMakeLists.txt), and every block of the process through the replaced malloc and operator new.

#include "library_heap.h"

#include <link.h>
#include <malloc.h>

#include <sys/mman.h>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

#include "diorama.h"

extern "C" {
// The C library's own entry points. The replacements below must use these, since calling malloc or
// free from within them would lead straight back into themselves.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace diorama::bench {
namespace {

/// Inside how many calls of the library this thread is, less the host's callbacks it is in.
thread_local int insideLibrary = 0;

// Set last when counting starts and cleared first when it ends, so that blocks are noted only
// while the driver's ranges and the table are ready.
std::atomic<bool> counting = false;

/// The code of the GL driver, as address ranges: what it allocates is not the library's.
struct Range {
    // The end is exclusive.
    std::uintptr_t begin, end;
};
// A fixed array, so that filling and searching it never touches the heap. Ranges beyond the 64th
// are dropped.
std::array<Range, 64> driverCode;
std::size_t driverRanges = 0;

// Looks for the parts anywhere in the object's path, so "/dri/" matches by directory and the
// others by file name.
bool IsDriverObject(const char* name) {
    for (const char* part :
         {"/dri/", "libgallium", "libLLVM", "libEGL", "libGLES", "libglapi", "libgbm", "libdrm"}) {
        if (std::strstr(name, part)) return true;
    }
    return false;
}

// Called by dl_iterate_phdr for each loaded object; returning 0 makes it go on to the next. Just
// the executable segments are kept, as a return address can only lie in code.
int NoteDriverObject(dl_phdr_info* info, std::size_t, void*) {
    if (!info->dlpi_name || !IsDriverObject(info->dlpi_name)) return 0;
    for (int i = 0; i < info->dlpi_phnum && driverRanges < driverCode.size(); ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
        // Segment addresses are relative to where the object was loaded: base 0x7f0000000000,
        // p_vaddr 0x1000 and p_memsz 0x2000 give the range 0x7f0000001000 to 0x7f0000003000.
        const std::uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
        driverCode[driverRanges++] = {begin, begin + segment.p_memsz};
    }
    return 0;
}

// Tests a single return address, not the whole stack. That is why operator new is replaced too:
// otherwise its caller would appear to be the C++ runtime.
bool FromDriver(const void* caller) {
    const auto address = reinterpret_cast<std::uintptr_t>(caller);
    for (std::size_t i = 0; i < driverRanges; ++i) {
        if (address >= driverCode[i].begin && address < driverCode[i].end) return true;
    }
    return false;
}

/// The library's live blocks and their sizes: an open-addressed table with linear probing, in
/// memory of its own so that it never calls the allocator it serves. A spin lock guards it, as
/// any thread may free a block.
class Blocks {
public:
    // The block must not be in the table already, as no duplicate is looked for. The probe stops
    // only at an empty slot, so the table must never fill up.
    void Add(void* block, std::size_t size) {
        Lock lock(busy_);
        // Mapped at the first block, so a process that never counts does not reserve the memory.
        if (!slots_) Map();
        std::size_t at = Home(block);
        while (slots_[at].block) at = (at + 1) & kMask;
        slots_[at] = {block, size};
        bytes_ += static_cast<std::int64_t>(size);
        ++count_;
        // Unlike the other two totals this one never goes down on removal, so differences between
        // two readings give the allocations made in between.
        ++made_;
    }

    // Takes any block, known or not. An empty slot on the probe path proves that the block was
    // never added, or was forgotten by Clear.
    void Remove(void* block) {
        Lock lock(busy_);
        if (!slots_ || count_ == 0) return;
        std::size_t at = Home(block);
        while (slots_[at].block != block) {
            if (!slots_[at].block) return;  // Not the library's.
            at = (at + 1) & kMask;
        }
        bytes_ -= static_cast<std::int64_t>(slots_[at].size);
        --count_;
        // Backward-shift deletion keeps every probe sequence unbroken without tombstones.
        for (std::size_t next = (at + 1) & kMask; slots_[next].block; next = (next + 1) & kMask) {
            // An entry may fill the hole only if its home is not after the hole. With the hole at
            // 5, an entry at 6 whose home is 6 stays, while one at 6 whose home is 5 moves down
            // and leaves the hole at 6. Masking the differences keeps this right where the table
            // wraps round.
            const std::size_t home = Home(slots_[next].block);
            if (((next - home) & kMask) >= ((next - at) & kMask)) {
                slots_[at] = slots_[next];
                at = next;
            }
        }
        // The hole that is left after the last move ends the probe sequence.
        slots_[at] = {};
    }

    // Read under the lock, so that the three numbers belong to the same moment.
    LibraryHeap Totals() {
        Lock lock(busy_);
        return {bytes_, count_, made_};
    }

    /// Forgets every block. The table stays mapped, as a thread may still be on its way in; its
    /// pages are given back and read as zeros again.
    void Clear() {
        Lock lock(busy_);
        if (slots_) madvise(slots_, kSlots * sizeof(Slot), MADV_DONTNEED);
        // Blocks still live are now unknown; when they are freed later, Remove finds nothing and
        // leaves the totals alone.
        bytes_ = count_ = made_ = 0;
    }

private:
    // A null block marks an empty slot, so freshly mapped, zeroed pages are already an empty
    // table.
    struct Slot {
        void* block;
        std::size_t size;
    };
    // Nothing may allocate or free a counted block while this is held: the same thread would come
    // back for the lock and spin forever.
    struct Lock {
        explicit Lock(std::atomic_flag& flag) : flag(flag) {
            while (flag.test_and_set(std::memory_order_acquire)) {
            }
        }
        ~Lock() { flag.clear(std::memory_order_release); }
        std::atomic_flag& flag;
    };

    // With slots of 16 bytes this is 128 MiB of address space, of which only the touched pages
    // take memory.
    static constexpr std::size_t kSlots = std::size_t{1} << 23;  // Far more than ever live.
    // Works as a wrap-round only because the number of slots is a power of two.
    static constexpr std::size_t kMask = kSlots - 1;

    // Drops the low four bits, which are zero in blocks aligned to 16, and spreads the rest by
    // multiplication. The shift keeps the top 64 - 41 = 23 bits, matching the 2^23 slots, so both
    // must change together.
    static std::size_t Home(const void* block) {
        return (reinterpret_cast<std::uintptr_t>(block) >> 4) * 0x9E3779B97F4A7C15ull >> 41 & kMask;
    }

    void Map() {
        void* memory = mmap(nullptr, kSlots * sizeof(Slot), PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) std::abort();
        slots_ = static_cast<Slot*>(memory);
    }

    std::atomic_flag busy_;
    Slot* slots_ = nullptr;
    std::int64_t bytes_ = 0, count_ = 0, made_ = 0;
};

Blocks& LibraryBlocks() {
    static Blocks blocks;  // Trivially destructible members: it outlives every free.
    return blocks;
}

// The checks run from cheap to dear, so the search through the driver's ranges happens only for
// blocks that would otherwise count. The block is returned unchanged, null included.
void* Noted(void* block, std::size_t size, const void* caller) {
    if (block && insideLibrary > 0 && counting.load(std::memory_order_relaxed) &&
        !FromDriver(caller)) {
        LibraryBlocks().Add(block, size);
    }
    return block;
}

// Does not ask whether the thread is inside the library: its blocks may be freed by the host or by
// another thread.
void Forget(void* block) {
    if (block && counting.load(std::memory_order_relaxed)) LibraryBlocks().Remove(block);
}

// The caller is passed in because a return address taken here would point at the wrapper instead
// of the code that wanted the block.
void* Aligned(std::size_t alignment, std::size_t size, const void* caller) {
    return Noted(__libc_memalign(alignment, size), size, caller);
}

// An empty request still needs a distinct block, so one byte is asked for, but zero bytes are
// noted.
void* NewOrThrow(std::size_t size, const void* caller) {
    if (void* block = Noted(__libc_malloc(size ? size : 1), size, caller)) return block;
    throw std::bad_alloc();
}

void* AlignedNewOrThrow(std::size_t size, std::align_val_t alignment, const void* caller) {
    // Aligned notes the size it requests, so here an empty request counts as one byte.
    if (void* block = Aligned(static_cast<std::size_t>(alignment), size ? size : 1, caller))
        return block;
    throw std::bad_alloc();
}

/// Counts the calls of the library in which this thread is.
struct Inside {
    Inside() { ++insideLibrary; }
    ~Inside() { --insideLibrary; }
};
// Undoes one level of Inside for a callback: a frame brings the count to 1, the host's callback to
// 0, and a library call made from that callback to 1 again.
struct Outside {
    Outside() { --insideLibrary; }
    ~Outside() { ++insideLibrary; }
};

// The host's own callbacks, saved at start because the library is handed CallHost and LogToHost in
// their place.
DioramaHost hostOfLibrary{};
LastFrame lastFrame;
// Set while a frame runs or when a message is delivered, and cleared at the end of a frame, so a
// heartbeat delivered between two frames belongs to the later one.
bool heartbeatInFrame = false;

// A plain text search, quotes included, which neither parses the message nor allocates.
bool IsHeartbeat(std::string_view frame) {
    return frame.find("\"invokeHeartbeat\"") != frame.npos;
}

bool CallHost(void* context, const char* className, const char* method,
              const DioramaValue* arguments, std::size_t count, DioramaValue* result) {
    const Outside host;
    for (std::size_t i = 0; i < count; ++i) {
        if (arguments[i].kind == DIORAMA_VALUE_TEXT && IsHeartbeat(arguments[i].text))
            heartbeatInFrame = true;
    }
    return hostOfLibrary.call(context, className, method, arguments, count, result);
}

void LogToHost(void* context, DioramaLogKind kind, const char* text, const char* trace) {
    const Outside host;
    hostOfLibrary.log(context, kind, text, trace);
}

}  // namespace

HeapCounting::HeapCounting() {
    // Starts the list afresh, so that a second counting does not append to the ranges of the
    // first.
    driverRanges = 0;
    dl_iterate_phdr(NoteDriverObject, nullptr);
    LibraryBlocks().Clear();
    counting = true;
}

HeapCounting::~HeapCounting() {
    // Stopped before the table is emptied, so that new blocks do not go into it. A late one from
    // another thread is dropped by the next counting's Clear.
    counting = false;
    LibraryBlocks().Clear();
}

// Raises the same per-thread count as the wrappers do, so it must end on the thread where it was
// made.
LibraryCode::LibraryCode() {
    ++insideLibrary;
}

LibraryCode::~LibraryCode() {
    --insideLibrary;
}

LibraryHeap CountedHeap() {
    return LibraryBlocks().Totals();
}

// Unguarded, so it is to be called on the thread that runs the frames.
LastFrame LastLibraryFrame() {
    return lastFrame;
}

}  // namespace diorama::bench

using diorama::bench::Inside;

// The allocator. Every way of getting a block notes who asked for it.

extern "C" {

void* malloc(std::size_t size) {
    return diorama::bench::Noted(__libc_malloc(size), size, __builtin_return_address(0));
}

void* calloc(std::size_t count, std::size_t size) {
    // The product cannot mislead when it overflows, as calloc then returns null and nothing is
    // noted.
    return diorama::bench::Noted(__libc_calloc(count, size), count * size,
                                 __builtin_return_address(0));
}

void* realloc(void* block, std::size_t size) {
    // Forgotten before the call, because afterwards another thread may already own the old
    // address. Growing a counted block from 100 to 200 bytes adds 100 to the bytes, nothing to the
    // blocks and one to the allocations.
    diorama::bench::Forget(block);
    return diorama::bench::Noted(__libc_realloc(block, size), size, __builtin_return_address(0));
}

void free(void* block) {
    // Must come first: once freed, the address could be handed out and noted by another thread,
    // and its new entry would be the one removed.
    diorama::bench::Forget(block);
    __libc_free(block);
}

void* memalign(std::size_t alignment, std::size_t size) {
    return diorama::bench::Aligned(alignment, size, __builtin_return_address(0));
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return diorama::bench::Aligned(alignment, size, __builtin_return_address(0));
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) {
    *block = diorama::bench::Aligned(alignment, size, __builtin_return_address(0));
    // A null block is a failure only if bytes were asked for.
    return *block || size == 0 ? 0 : ENOMEM;
}

// The wrappers of the library's calls.

DioramaStatus __real_diorama_start(const DioramaConfig* config);
DioramaStatus __real_diorama_stop();
DioramaStatus __real_diorama_run_frame(uint32_t flags);
DioramaStatus __real_diorama_get_wishes(DioramaWishes* wishes);
DioramaStatus __real_diorama_deliver_frame(const char* frame, size_t size);
DioramaStatus __real_diorama_deliver_touch(int32_t finger, DioramaTouchPhase phase, float x,
                                           float y);
DioramaStatus __real_diorama_resize(DioramaScreen screen);
DioramaStatus __real_diorama_pause();
DioramaStatus __real_diorama_resume();
DioramaStatus __real_diorama_low_memory();
const char* __real_diorama_inspect(const char* topic);

DioramaStatus __wrap_diorama_start(const DioramaConfig* config) {
    const Inside inside;
    if (!config) return __real_diorama_start(config);
    DioramaConfig wrapped = *config;
    // Saved before the real start, so that callbacks made during it already find their target.
    diorama::bench::hostOfLibrary = config->host;
    // A missing callback stays missing, so the library sees the same set as the host gave. The
    // context is untouched and reaches the host as it was.
    wrapped.host.call = config->host.call ? diorama::bench::CallHost : nullptr;
    wrapped.host.log = config->host.log ? diorama::bench::LogToHost : nullptr;
    return __real_diorama_start(&wrapped);
}

DioramaStatus __wrap_diorama_stop() {
    const Inside inside;
    return __real_diorama_stop();
}

DioramaStatus __wrap_diorama_run_frame(uint32_t flags) {
    const auto began = std::chrono::steady_clock::now();
    // Stays at zero on both readings while nothing counts; the time is measured either way.
    const std::int64_t allocations = diorama::bench::CountedHeap().allocations;
    DioramaStatus status;
    {
        // The scope ends before the results are gathered. The seconds include the host's
        // callbacks, the allocations do not.
        const Inside inside;
        status = __real_diorama_run_frame(flags);
    }
    diorama::bench::lastFrame = {
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(),
        diorama::bench::CountedHeap().allocations - allocations,
        std::exchange(diorama::bench::heartbeatInFrame, false)};
    return status;
}

DioramaStatus __wrap_diorama_get_wishes(DioramaWishes* wishes) {
    const Inside inside;
    return __real_diorama_get_wishes(wishes);
}

DioramaStatus __wrap_diorama_deliver_frame(const char* frame, size_t size) {
    const Inside inside;
    // The text is bounded by its size and need not end in a zero.
    if (frame && diorama::bench::IsHeartbeat({frame, size}))
        diorama::bench::heartbeatInFrame = true;
    return __real_diorama_deliver_frame(frame, size);
}

DioramaStatus __wrap_diorama_deliver_touch(int32_t finger, DioramaTouchPhase phase, float x,
                                           float y) {
    const Inside inside;
    return __real_diorama_deliver_touch(finger, phase, x, y);
}

DioramaStatus __wrap_diorama_resize(DioramaScreen screen) {
    const Inside inside;
    return __real_diorama_resize(screen);
}

DioramaStatus __wrap_diorama_pause() {
    const Inside inside;
    return __real_diorama_pause();
}

DioramaStatus __wrap_diorama_resume() {
    const Inside inside;
    return __real_diorama_resume();
}

DioramaStatus __wrap_diorama_low_memory() {
    const Inside inside;
    return __real_diorama_low_memory();
}

const char* __wrap_diorama_inspect(const char* topic) {
    const Inside inside;
    return __real_diorama_inspect(topic);
}

}  // extern "C"

// operator new and delete, so that the caller seen is the code that wanted the block.

void* operator new(std::size_t size) {
    return diorama::bench::NewOrThrow(size, __builtin_return_address(0));
}
void* operator new[](std::size_t size) {
    return diorama::bench::NewOrThrow(size, __builtin_return_address(0));
}
// Reports failure by returning null, so it goes to Noted directly rather than through NewOrThrow.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return diorama::bench::Noted(__libc_malloc(size ? size : 1), size, __builtin_return_address(0));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return diorama::bench::Noted(__libc_malloc(size ? size : 1), size, __builtin_return_address(0));
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return diorama::bench::AlignedNewOrThrow(size, alignment, __builtin_return_address(0));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return diorama::bench::AlignedNewOrThrow(size, alignment, __builtin_return_address(0));
}
// All forms of delete go through the free above, which takes the block off the table once. Size
// and alignment are not needed, as the table keeps the size and glibc's free also takes aligned
// blocks.
void operator delete(void* block) noexcept {
    free(block);
}
void operator delete[](void* block) noexcept {
    free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    free(block);
}
