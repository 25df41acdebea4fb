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

    /// Appends tightly packed vertex data of `element` bytes a vertex as a buffer view, each
    /// element on a multiple of 4 bytes as glTF asks of vertex data, and gives the view's index.
    int AddVertexView(std::string_view bytes, std::size_t element);

    /// The bytes of a buffer view of buffer 0. Throws base::Error if it lies elsewhere.
    std::string_view ViewBytes(int view) const;

    /// Leaves out the buffer views that nothing names any more, such as those of compressed data
    /// that was decoded, and their bytes.
    void DropUnusedViews();
};

/// The count of bytes or elements under `key`, or 0 if there is none. Throws base::Error for one
/// that is not a whole number from 0.
std::size_t CountAt(const base::Json& json, std::string_view key);

/// How a message names an item of the document: `mesh "Box"`, or `mesh 2` if it has no name.
std::string NameOf(const base::Json& item, std::string_view kind, std::size_t index);

}  // namespace modeler
