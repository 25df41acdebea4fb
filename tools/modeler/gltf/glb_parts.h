#pragma once

#include <string>
#include <string_view>

#include "base/json.h"

namespace modeler {

/// A binary glTF taken apart: its document and the bytes of its one buffer, which the document's
/// buffer 0 stands for. Changes to either are written back by Bytes().
struct GlbParts {
    base::Json document;
    std::string binary;

    /// Throws base::Error unless the bytes are a binary glTF with a JSON chunk.
    static GlbParts Read(std::string_view bytes);

    /// The file, with buffer 0 as long as the binary is now.
    std::string Bytes();

    /// Appends the bytes as a buffer view of buffer 0, at an offset that any accessor may use, and
    /// gives the view's index.
    int AddView(std::string_view bytes);

    /// The bytes of a buffer view of buffer 0. Throws base::Error if it lies elsewhere.
    std::string_view ViewBytes(int view) const;
};

}  // namespace modeler
