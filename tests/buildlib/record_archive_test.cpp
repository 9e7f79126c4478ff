// Declared records in the archive: lists of fixed-size values are one chunk
// holding a value chunk with id 1 per element, and read back the same way.
#include "buildlib/record_archive.h"

#include <gtest/gtest.h>

#include <array>

#include "buildlib/builder_frame.h"
#include "tests/support/test_support.h"

namespace buildlib {
namespace {

using testsupport::Bytes;
using testsupport::Hex;

struct Coded {
  std::vector<std::array<uint8_t, 4>> codes;
  std::vector<int32_t> numbers;
  int32_t after = 0;

  void Describe(FieldVisitor& v) {
    Declare(v, 16, "Codes", codes);
    Declare(v, 17, "Numbers", numbers);
    Declare(v, 18, "After", after);
  }
};

std::string Written(Coded& record) {
  return container::DatabaseBytes(
      1, [&](ChunkArchive& archive) { SerializeRecord(archive, record); });
}

Coded ReadBack(const std::string& file, Coded start) {
  container::ReadDatabase(file, [&](ChunkArchive& archive) { SerializeRecord(archive, start); });
  return start;
}

const std::string kTail = testsupport::DatabaseTail();

TEST(RecordArchiveTest, ValueListsWriteOneValueChunkPerElementAndReadBack) {
  Coded record{{{'H', 'E', 'A', 'L'}, {'a', 'b', 0, 0}}, {}, 7};
  const std::string file = Written(record);
  EXPECT_EQ(Hex(file), Hex(Bytes("01 2C  10 18 01 08 48 45 41 4C 01 08 61 62 00 00  11 00"
                                 "  12 08 07 00 00 00") +
                           kTail));
  Coded read = ReadBack(file, Coded{{}, {1, 2}, 0});
  EXPECT_EQ(read.codes, record.codes);
  EXPECT_TRUE(read.numbers.empty());
  EXPECT_EQ(read.after, 7);
}

TEST(RecordArchiveTest, MissingValueListKeepsWhatItHeld) {
  const std::string file = Bytes("01 0C 12 08 05 00 00 00") + kTail;
  Coded read = ReadBack(file, Coded{{{'x', 0, 0, 0}}, {3}, 0});
  EXPECT_EQ(read.codes, (std::vector<std::array<uint8_t, 4>>{{'x', 0, 0, 0}}));
  EXPECT_EQ(read.numbers, std::vector<int32_t>{3});
  EXPECT_EQ(read.after, 5);
}

// The lists are written on two threads and put together in their declared
// order; the main chunk's header counts them all, short or long as its
// size needs.
TEST(RecordArchiveTest, ListsWrittenTwoAtATimeGiveTheSameBytes) {
  for (const size_t count : {size_t{0}, size_t{3}, size_t{20000}}) {
    Coded record;
    for (size_t i = 0; i < count; ++i) {
      record.codes.push_back({static_cast<uint8_t>(i), 'c', 0, 0});
      record.numbers.push_back(static_cast<int32_t>(i * 7));
    }
    record.after = static_cast<int32_t>(count);
    const std::string shared = container::DatabaseBytes(
        1, [&](ChunkArchive& archive) { SerializeRecordShared(archive, record); });
    const std::string one_thread = Written(record);
    EXPECT_EQ(shared.size(), one_thread.size()) << count << " elements";
    EXPECT_TRUE(shared == one_thread) << count << " elements";
    Coded read = ReadBack(shared, Coded{});
    EXPECT_EQ(read.numbers, record.numbers);
  }
}

// A list that makes each element in a record of its own lane, as the
// speech groups do.
struct Named {
  std::string name;
  int32_t size = 0;
  void Describe(FieldVisitor& v) {
    Declare(v, 1, "Name", name);
    Declare(v, 2, "Size", size);
  }
};

class LaneList final : public RecordListRef {
 public:
  explicit LaneList(size_t count) : count_(count) {}
  size_t size() const override { return count_; }
  void resize(size_t) override {}
  void DescribeElement(size_t index, FieldVisitor& visitor) override {
    DescribeElementInLane(index, visitor, 0);
  }
  std::string ElementName(size_t) override { return {}; }
  bool DescribesInLanes() const override { return true; }
  void DescribeElementInLane(size_t index, FieldVisitor& visitor, size_t lane) override {
    Named& record = records_[lane];
    record.name.assign(index % 7, static_cast<char>('a' + index % 26));
    record.size = static_cast<int32_t>(index);
    record.Describe(visitor);
  }

 private:
  size_t count_;
  Named records_[2];
};

struct Lanes {
  int32_t before = 5;
  LaneList first;
  LaneList second;
  void Describe(FieldVisitor& v) {
    Declare(v, 1, "Before", before);
    Declare(v, 2, "First", first);
    Declare(v, 3, "Second", second);
  }
};

// A database of one list.
struct Alone {
  LaneList only;
  void Describe(FieldVisitor& v) { Declare(v, 1, "Only", only); }
};

// Bytes of `record` written on two threads and on one.
template <class Record>
void ExpectSharedBytesAsOneThreads(Record& record, const std::string& what) {
  const std::string shared = container::DatabaseBytes(
      1, [&](ChunkArchive& archive) { SerializeRecordShared(archive, record); });
  const std::string one_thread =
      container::DatabaseBytes(1, [&](ChunkArchive& archive) { SerializeRecord(archive, record); });
  EXPECT_EQ(shared.size(), one_thread.size()) << what;
  EXPECT_TRUE(shared == one_thread) << what;
}

// A large list whose elements are described in two lanes is written in
// blocks, on whichever threads come to them, behind one list header, also
// when it is the database's only list: the bytes are those of one thread
// writing it whole.
TEST(RecordArchiveTest, ListsWrittenInBlocksGiveTheSameBytes) {
  for (const size_t count : {size_t{0}, size_t{255}, size_t{256}, size_t{257}, size_t{30001}}) {
    const std::string what = std::to_string(count) + " elements";
    Lanes lanes{5, LaneList(count), LaneList(count / 3 + 300)};
    ExpectSharedBytesAsOneThreads(lanes, what + " beside another list");
    Alone alone{LaneList(count)};
    ExpectSharedBytesAsOneThreads(alone, what + " alone");
  }
}

}  // namespace
}  // namespace buildlib
