#include "container/chunk_format.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_support.h"

namespace container {
namespace {

using testsupport::Bytes;
using testsupport::Hex;

HeaderStatus Read(const std::string& bytes, size_t pos, size_t end, ChunkHeader* header) {
  return ReadChunkHeader(reinterpret_cast<const uint8_t*>(bytes.data()), pos, end, header);
}

// Every way a header can fit or not fit the bytes its parent holds.
TEST(ChunkFormatTest, HeadersAreCheckedAgainstTheirParent) {
  struct Case {
    const char* bytes;
    size_t pos;
    size_t end;  // the parent's end; npos: the bytes' end
    HeaderStatus status;
    uint8_t id;
    uint32_t length;
    uint32_t header_size;
  };
  constexpr size_t kAll = std::string::npos;
  const Case cases[] = {
      {"07 06 41 42 43", 0, kAll, HeaderStatus::kOk, 7, 3, 2},
      {"07 00", 0, kAll, HeaderStatus::kOk, 7, 0, 2},
      {"09 01 01 00 00", 0, kAll, HeaderStatus::kPastEnd, 9, 128, 5},
      {"07 06 41 42", 0, kAll, HeaderStatus::kPastEnd, 7, 3, 2},
      // The data fits the bytes but not the parent.
      {"07 06 41 42 43", 0, 4, HeaderStatus::kPastEnd, 7, 3, 2},
      {"07", 0, kAll, HeaderStatus::kTruncated, 0, 0, 0},
      {"07 01 00 00", 0, kAll, HeaderStatus::kTruncated, 0, 0, 0},
      {"00 00 07 06 41 42 43", 2, kAll, HeaderStatus::kOk, 7, 3, 2},
      // A position past the parent's end.
      {"07 00", 3, 2, HeaderStatus::kTruncated, 0, 0, 0},
      // The largest length four bytes hold.
      {"05 FF FF FF FF", 0, kAll, HeaderStatus::kPastEnd, 5, 0x7FFFFFFF, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const std::string bytes = Bytes(c.bytes);
    ChunkHeader header;
    const HeaderStatus status = Read(bytes, c.pos, c.end == kAll ? bytes.size() : c.end, &header);
    EXPECT_EQ(status, c.status);
    if (status == HeaderStatus::kTruncated) continue;
    EXPECT_EQ(header.id, c.id);
    EXPECT_EQ(header.length, c.length);
    EXPECT_EQ(header.header_size, c.header_size);
  }
}

// The writer's header is the one the reader decodes, at both widths.
TEST(ChunkFormatTest, WrittenHeadersReadBack) {
  struct Case {
    uint32_t length;
    const char* bytes;
  };
  const Case cases[] = {{0, "03 00"},
                        {1, "03 02"},
                        {127, "03 FE"},
                        {128, "03 01 01 00 00"},
                        {300, "03 59 02 00 00"},
                        {kMaxTopLevelChunk, "03 03 2D 31 01"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    uint8_t out[kLongHeaderSize] = {};
    const uint32_t size = PutChunkHeader(out, 3, c.length);
    const std::string written(reinterpret_cast<const char*>(out), size);
    EXPECT_EQ(Hex(written), Hex(Bytes(c.bytes)));
    ChunkHeader header;
    // The data itself is not there: only the header is checked.
    EXPECT_EQ(Read(written, 0, written.size(), &header),
              c.length == 0 ? HeaderStatus::kOk : HeaderStatus::kPastEnd);
    EXPECT_EQ(header.id, 3);
    EXPECT_EQ(header.length, c.length);
    EXPECT_EQ(header.header_size, size);
  }
}

}  // namespace
}  // namespace container
