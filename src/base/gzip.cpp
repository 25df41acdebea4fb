/*
 * Compresses and expands gzip data held in memory, using zlib. Gzip and Gunzip each set up a
 * stream and hand Pump the one zlib call to repeat, while a unique_ptr ends the stream on return
 * or throw.
 */
#include "base/gzip.h"

#define ZLIB_CONST
#include <zlib.h>

#include <array>
#include <limits>
#include <memory>

namespace base {
namespace {

constexpr int kGzipWindow = MAX_WBITS + 16;  // Adding 16 asks zlib for the gzip wrapper.
constexpr int kMemoryLevel = 8;

/// Runs `step` over all of `input` until the stream ends.
template <class Step>
std::string Pump(z_stream& stream, std::string_view input, std::size_t limit, Step step) {
    // avail_in is a uInt, so the cast below would truncate a longer input.
    if (input.size() > std::numeric_limits<uInt>::max()) throw Error("gzip: too much input");
    stream.next_in = reinterpret_cast<const Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());

    std::string output;
    std::array<char, 4096> buffer;
    for (int status = Z_OK; status != Z_STREAM_END;) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = buffer.size();
        status = step();
        if (status != Z_OK && status != Z_STREAM_END) {
            // zlib sets no message when it merely cannot go on, as when inflate runs out of input
            // before the stream ends.
            throw Error("gzip: {}", stream.msg ? stream.msg : "the data is cut short");
        }
        output.append(buffer.data(), buffer.size() - stream.avail_out);
        // Checked after each buffer, so the output exceeds the limit by at most 4096 bytes before
        // this throws.
        if (output.size() > limit) throw Error("gzip: more than {} bytes of output", limit);
    }
    return output;
}

}  // namespace

std::string Gzip(std::string_view bytes) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, kMemoryLevel,
                 Z_DEFAULT_STRATEGY);
    const std::unique_ptr<z_stream, decltype(&deflateEnd)> closer(&stream, deflateEnd);
    // All the input is present, so Z_FINISH holds from the first call; deflate returns Z_OK while
    // it needs more room.
    return Pump(stream, bytes, std::string::npos, [&] { return deflate(&stream, Z_FINISH); });
}

std::string Gunzip(std::string_view compressed, std::size_t limit) {
    z_stream stream{};
    inflateInit2(&stream, kGzipWindow);
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> closer(&stream, inflateEnd);
    return Pump(stream, compressed, limit, [&] { return inflate(&stream, Z_NO_FLUSH); });
}

}  // namespace base
