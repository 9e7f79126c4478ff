// The raw view of a container file: one line per chunk with its offset, id,
// length and a best-effort value, named by the declarations where the kind
// is known. Damage (a header cut short, a length running past its parent, a
// field chunk of the wrong size, a text without its end) is shown where it
// is found; the chunk is not followed further.
//
// The same walk, without the lines, is the damage check a dump makes before
// it trusts a file.
#ifndef BAKE_BAKEDUMP_CHUNK_TREE_VIEW_H_
#define BAKE_BAKEDUMP_CHUNK_TREE_VIEW_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "bakedump/field_schema.h"
#include "bakedump/streamed_text.h"

namespace bakedump {

struct ChunkTreeReport {
  // The first damage found ("at 0x0000001C: ..."), empty when there is none.
  std::string damage;
  // Chunks inside declared records whose ids no declaration has.
  size_t undeclared = 0;
  // The longest top-level chunk, for the game reader's limit.
  size_t longest_top_level = 0;
};

// Walks the container `bytes`; `schema` (may be null) declares the main
// chunk. Writes the lines to *out as they are made when `out` is not null.
ChunkTreeReport WalkChunkTree(std::string_view bytes, const RecordSchema* schema,
                              StreamedText* out);

}  // namespace bakedump

#endif  // BAKE_BAKEDUMP_CHUNK_TREE_VIEW_H_
