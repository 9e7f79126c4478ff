/*
 * Walks a container's bytes chunk by chunk, describing each chunk as an indented line and
 * recording the first damage it meets. Walk reads the top-level chunks: it sends the main chunk to
 * Record, which matches field ids against the schema and dispatches on field type, and it sends
 * the object table and object data to their own readers. Bytes that no schema explains go to
 * Guess. Every reader goes through Chunks, which stops a run of siblings at the first header that
 * does not fit. With no output sink the same walk only fills the report, so damage and counts come
 * out the same either way.
 */
#include "bakedump/chunk_tree_view.h"

#include <cstdio>
#include <cstring>

#include "bakedump/json_values.h"
#include "bakedump/view_lines.h"
#include "container/chunk_format.h"

namespace bakedump {

namespace {

using container::ChunkHeader;
using container::HeaderStatus;
using container::kElementId;
using container::kObjectEntrySize;
using container::kObjectFieldsChunkId;
using container::kObjectIdChunkId;
using container::ReadChunkHeader;

// Guessed nesting stops here: random bytes can look like chunks inside
// chunks for a long way down.
constexpr int kMaxGuessDepth = 24;
// A value shown as hex shows at most this many bytes.
constexpr size_t kMaxHexShown = 32;

// Holds the bytes, the schema and the sink for one walk; report_ accumulates across all the nested
// readers and is returned by Walk.
class TreeWalker {
 public:
  TreeWalker(std::string_view bytes, const RecordSchema* schema, StreamedText* out)
      : data_(reinterpret_cast<const uint8_t*>(bytes.data())),
        size_(bytes.size()),
        schema_(schema),
        out_(out) {}

  ChunkTreeReport Walk() {
    // Indexed by top-level id, for the three ids that the kMissing texts below name; a later chunk
    // with an id already seen is marked damaged and not read.
    bool seen[3] = {false, false, false};
    Chunks(0, size_, 0, [&](size_t at, const ChunkHeader& h, size_t begin) {
      if (h.length > report_.longest_top_level) report_.longest_top_level = h.length;
      // A chunk whose length equals kMaxTopLevelChunk already gets the note, since the test is >=
      // and not >.
      std::string limit = h.length >= container::kMaxTopLevelChunk
                              ? " (over the game reader's limit: it refuses " +
                                    std::to_string(container::kMaxTopLevelChunk) + " bytes or more)"
                              : "";
      // A repeated id is damage and its data is not read, but the walk goes on with the next
      // sibling, since Chunks still advances past it.
      if (h.id <= container::kObjectDataChunkId && seen[h.id]) {
        Damage(at, 0, h, "a second top-level chunk with this id");
        return;
      }
      switch (h.id) {
        case container::kMainChunkId:
          seen[h.id] = true;
          Line(at, 0, h, "main chunk" + limit);
          Record(begin, begin + h.length, 1, schema_);
          break;
        case container::kObjectTableChunkId:
          seen[h.id] = true;
          Line(at, 0, h,
               "object table, " + std::to_string(h.length / kObjectEntrySize) +
                   " stored object(s)" + limit);
          ObjectTable(begin, h.length);
          break;
        case container::kObjectDataChunkId:
          seen[h.id] = true;
          Line(at, 0, h, "object data" + limit);
          ObjectData(begin, begin + h.length);
          break;
        // An unknown top-level id is damage, yet its bytes are still guessed at so the raw view
        // can show what lies there.
        default:
          Damage(at, 0, h, "not a top-level chunk of a database");
          Guess(begin, h.length, 1);
      }
    });
    // Missing chunks are noted at the file's end offset, and become the report's damage only if
    // nothing earlier was found.
    static constexpr const char* kMissing[] = {"no object table (top-level chunk 0)",
                                               "no main chunk (top-level chunk 1)",
                                               "no object data (top-level chunk 2)"};
    for (int id = 0; id < 3; ++id) {
      if (!seen[id]) NoteDamage(size_, kMissing[id]);
    }
    return report_;
  }

 private:
  // Calls each(header offset, header, data offset) for the chunks in
  // [begin, end); stops at the first that does not fit.
  template <class Each>
  void Chunks(size_t begin, size_t end, int depth, Each each) {
    // Each chunk's data starts right after its header, and the next sibling starts right after
    // that data; an exact fill ends the loop with pos == end.
    size_t pos = begin;
    while (pos < end) {
      ChunkHeader h;
      HeaderStatus status = ReadChunkHeader(data_, pos, end, &h);
      // A header cut short ends the whole sibling run: after it, no later offset can be taken as a
      // chunk start.
      if (status == HeaderStatus::kTruncated) {
        Damage(pos, depth,
               std::to_string(end - pos) + " byte(s) left before the parent's end at " +
                   HexOffset(end) + ": too few for a chunk header");
        return;
      }
      if (status == HeaderStatus::kPastEnd) {
        // The overshoot: for a header at 0x10 of size 2 with length 20 in a parent ending at 0x20,
        // this gives 16 + 2 + 20 - 32 = 6 bytes.
        size_t past = pos + h.header_size + h.length - end;
        Damage(pos, depth, h,
               "runs past its parent's end at " + HexOffset(end) + " by " + std::to_string(past) +
                   " byte(s); not followed");
        return;
      }
      each(pos, h, pos + h.header_size);
      pos += h.header_size + h.length;
    }
  }

  // A null schema means nothing is declared here, so chunks are shown plainly and guessed at, not
  // counted as undeclared.
  void Record(size_t begin, size_t end, int depth, const RecordSchema* schema) {
    Chunks(begin, end, depth, [&](size_t at, const ChunkHeader& h, size_t data) {
      const FieldSchema* field = schema ? schema->Find(h.id) : nullptr;
      if (field != nullptr) {
        Field(at, h, data, depth, *field);
        return;
      }
      // Only chunks inside a declared record count toward undeclared, which the loader turns into
      // a warning.
      if (schema != nullptr) ++report_.undeclared;
      Line(at, depth, h, schema != nullptr ? "(not declared)" : "");
      Guess(data, h.length, depth + 1);
    });
  }

  // Lists go through Elements, and records recurse into Record with the field's element schema,
  // each nesting one level deeper in the indentation.
  void Field(size_t at, const ChunkHeader& h, size_t data, int depth, const FieldSchema& field) {
    const std::string name = field.name + ": ";
    switch (field.type) {
      case FieldType::kValue:
        ValueChunk(at, h, data, depth, name, field);
        return;
      case FieldType::kText:
        TextChunk(at, h, data, depth, name);
        return;
      case FieldType::kTextList:
        Line(at, depth, h, name + "list of texts");
        Elements(data, h.length, depth + 1,
                 [&](size_t e_at, const ChunkHeader& e, size_t e_data, size_t n) {
                   TextChunk(e_at, e, e_data, depth + 1, "#" + std::to_string(n) + ": ");
                 });
        return;
      case FieldType::kValueList:
        Line(at, depth, h, name + "list of values");
        Elements(data, h.length, depth + 1,
                 [&](size_t e_at, const ChunkHeader& e, size_t e_data, size_t n) {
                   ValueChunk(e_at, e, e_data, depth + 1, "#" + std::to_string(n) + ": ", field);
                 });
        return;
      case FieldType::kRecord:
        Line(at, depth, h, name + "record");
        Record(data, data + h.length, depth + 1, field.element.get());
        return;
      case FieldType::kRecordList:
        Line(at, depth, h, name + "list of records");
        Elements(data, h.length, depth + 1,
                 [&](size_t e_at, const ChunkHeader& e, size_t e_data, size_t n) {
                   Line(e_at, depth + 1, e, "#" + std::to_string(n));
                   Record(e_data, e_data + e.length, depth + 2, field.element.get());
                 });
        return;
    }
  }

  // A value chunk of `field`'s size (a value field, or a value list's element).
  void ValueChunk(size_t at, const ChunkHeader& h, size_t data, int depth, const std::string& name,
                  const FieldSchema& field) {
    // A size mismatch is recorded even when no lines are written, so the damage check rejects such
    // a file.
    if (h.length != field.ValueSize()) {
      Damage(at, depth, h,
             name + "holds " + std::to_string(h.length) + " byte(s); the field has " +
                 std::to_string(field.ValueSize()));
      return;
    }
    // Without a sink the value is not converted to JSON at all; the check needs only the size.
    if (out_ != nullptr) {
      Line(at, depth, h,
           name + ValueToJson(field.kind, data_ + data, field.count, field.block).dump());
    }
  }

  // The element chunks (id 1) of a list, numbered from 1.
  template <class Each>
  void Elements(size_t begin, size_t length, int depth, Each each) {
    // n counts only id-1 chunks, so a stray chunk between elements does not shift the numbering.
    size_t n = 0;
    Chunks(begin, begin + length, depth, [&](size_t at, const ChunkHeader& h, size_t data) {
      // A chunk that is not an element counts as undeclared and is guessed at, not treated as
      // damage.
      if (h.id != kElementId) {
        ++report_.undeclared;
        Line(at, depth, h, "(not an element: elements have id 1)");
        Guess(data, h.length, depth + 1);
        return;
      }
      each(at, h, data, ++n);
    });
  }

  void TextChunk(size_t at, const ChunkHeader& h, size_t data, int depth, const std::string& name) {
    const char* begin = reinterpret_cast<const char*>(data_ + data);
    // A valid text has exactly one zero byte, and it is the last byte; an empty chunk has none and
    // so is damage.
    const void* zero = h.length > 0 ? std::memchr(begin, 0, h.length) : nullptr;
    if (zero == nullptr || static_cast<const char*>(zero) != begin + h.length - 1) {
      Damage(at, depth, h,
             name + (zero == nullptr ? "a text without its terminating zero byte"
                                     : "a text with a zero byte before its end"));
      return;
    }
    if (out_ != nullptr)
      Line(at, depth, h, name + TextToJson(std::string(begin, h.length - 1)).dump());
  }

  // Entries are read whole; a partial tail is noted as damage and its bytes are not shown.
  void ObjectTable(size_t begin, size_t length) {
    if (length % kObjectEntrySize != 0) {
      NoteDamage(begin, "the object table's length is not a whole number of 8-byte entries");
    }
    for (size_t i = 0; i + kObjectEntrySize <= length; i += kObjectEntrySize) {
      int32_t class_id;
      uint32_t object_id;
      // Both numbers are copied byte for byte from the file, so they are taken in host byte order.
      std::memcpy(&class_id, data_ + begin + i, 4);
      std::memcpy(&object_id, data_ + begin + i + 4, 4);
      Text(begin + i, 1,
           "class " + std::to_string(class_id) + ", object " + std::to_string(object_id));
    }
  }

  // Only the version and the object id are decoded here; a fields chunk has no schema at this
  // point and is guessed at like any other bytes.
  void ObjectData(size_t begin, size_t end) {
    Chunks(begin, end, 1, [&](size_t at, const ChunkHeader& h, size_t data) {
      if (h.id == container::kVersionChunkId && h.length == 4) {
        int32_t version;
        std::memcpy(&version, data_ + data, 4);
        Line(at, 1, h, "version: " + std::to_string(version));
      } else if (h.id == kElementId) {
        Line(at, 1, h, "stored object");
        Chunks(data, data + h.length, 2, [&](size_t o_at, const ChunkHeader& o, size_t o_data) {
          // An id chunk must be exactly 4 bytes to be read as the object id; otherwise it is
          // guessed at like the rest.
          if (o.id == kObjectIdChunkId && o.length == 4) {
            uint32_t id;
            std::memcpy(&id, data_ + o_data, 4);
            Line(o_at, 2, o, "object id: " + std::to_string(id));
            return;
          }
          Line(o_at, 2, o, o.id == kObjectFieldsChunkId ? "fields" : "");
          Guess(o_data, o.length, 3);
        });
      } else {
        Line(at, 1, h, "");
        Guess(data, h.length, 2);
      }
    });
  }

  // Shows bytes whose meaning no declaration gives: a text if they look like
  // one, nested chunks if they are exactly a run of chunks, else a number or hex.
  void Guess(size_t begin, size_t length, int depth) {
    // Guessing only feeds the lines, so it is skipped entirely in a check; its recursion records
    // no damage, since IsRunOfChunks vets every header first.
    if (out_ == nullptr || length == 0) return;
    std::string_view bytes(reinterpret_cast<const char*>(data_ + begin), length);
    // Four bytes are tried first and shown as both an int32 and a float, so a short text such as
    // three letters and a zero shows as numbers.
    if (length == 4) {
      int32_t i;
      float f;
      std::memcpy(&i, bytes.data(), 4);
      std::memcpy(&f, bytes.data(), 4);
      Text(begin, depth,
           "int32 " + std::to_string(i) + " / real " +
               ScalarToJson(buildlib::ScalarKind::kFloat, &f).dump());
      return;
    }
    // The terminating zero is dropped from the shown text.
    if (LooksLikeText(bytes)) {
      Text(begin, depth, "text " + Json(std::string(bytes.substr(0, length - 1))).dump());
      return;
    }
    // Beyond kMaxGuessDepth the bytes fall through to hex, which bounds the recursion on random
    // data.
    if (depth < kMaxGuessDepth && IsRunOfChunks(begin, begin + length)) {
      Chunks(begin, begin + length, depth, [&](size_t at, const ChunkHeader& h, size_t data) {
        Line(at, depth, h, "");
        Guess(data, h.length, depth + 1);
      });
      return;
    }
    // At most kMaxHexShown bytes are shown, and an ellipsis marks that more follow.
    std::string shown = HexText(bytes.substr(0, kMaxHexShown));
    Text(begin, depth, "hex " + shown + (length > kMaxHexShown ? "..." : ""));
  }

  // Text means at least one character before a final zero, no control bytes except tab, and valid
  // UTF-8; the control test also rules out an inner zero.
  static bool LooksLikeText(std::string_view bytes) {
    if (bytes.size() < 2 || bytes.back() != '\0') return false;
    std::string_view text = bytes.substr(0, bytes.size() - 1);
    for (char c : text) {
      if (static_cast<uint8_t>(c) < 0x20 && c != '\t') return false;
    }
    return IsValidUtf8(text);
  }

  // True only when the headers tile [begin, end) exactly: a kOk status guarantees each chunk ends
  // inside the range, so the loop cannot pass end.
  bool IsRunOfChunks(size_t begin, size_t end) const {
    size_t pos = begin;
    while (pos < end) {
      ChunkHeader h;
      if (ReadChunkHeader(data_, pos, end, &h) != HeaderStatus::kOk) return false;
      pos += h.header_size + h.length;
    }
    return true;
  }

  // A line reads as offset, indentation, then id and length, with the description after a colon
  // when there is one.
  void Line(size_t at, int depth, const ChunkHeader& h, const std::string& text) {
    if (out_ == nullptr) return;
    *out_ += LineStart(at, depth) + "id " + std::to_string(h.id) + ", " + std::to_string(h.length) +
             " bytes";
    if (!text.empty()) *out_ += ": " + text;
    *out_ += '\n';
  }

  // A line about bytes that are not a chunk (object table entries, guesses).
  void Text(size_t at, int depth, const std::string& text) {
    if (out_ == nullptr) return;
    *out_ += LineStart(at, depth) + text + '\n';
  }

  // Both overloads write the DAMAGED line and also remember the text; the header form prefixes the
  // chunk's id.
  void Damage(size_t at, int depth, const ChunkHeader& h, const std::string& text) {
    Line(at, depth, h, "DAMAGED: " + text);
    Remember(at, "chunk " + std::to_string(h.id) + " " + text);
  }
  void Damage(size_t at, int depth, const std::string& text) {
    Text(at, depth, "DAMAGED: " + text);
    Remember(at, text);
  }
  void NoteDamage(size_t at, const std::string& text) { Damage(at, 0, text); }

  // Keeps only the first damage in walk order, which is what the loader reports.
  void Remember(size_t at, const std::string& text) {
    if (report_.damage.empty()) report_.damage = "at " + HexOffset(at) + ": " + text;
  }

  // The walked bytes; every offset in this class is an index into them.
  const uint8_t* data_;
  size_t size_;
  const RecordSchema* schema_;
  // Null for a check-only walk, in which case every line writer returns early.
  StreamedText* out_;
  ChunkTreeReport report_;
};

}  // namespace

// A fresh walker per call, so report_ starts empty each time.
ChunkTreeReport WalkChunkTree(std::string_view bytes, const RecordSchema* schema,
                              StreamedText* out) {
  return TreeWalker(bytes, schema, out).Walk();
}

}  // namespace bakedump
