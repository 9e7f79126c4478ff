#include "container/chunk_archive.h"

#include <gtest/gtest.h>

#include "container/chunk_reader.h"
#include "container/chunk_writer.h"
#include "container/stored_object.h"
#include "tests/support/test_support.h"

namespace container {
namespace {

using testsupport::Bytes;
using testsupport::Hex;

// Writes a version-1 archive through `write` and returns the file's bytes.
template <class Write>
std::string Archive(Write write) {
  ChunkWriter writer(1);
  write(writer);
  return writer.FinishToBytes();
}

// The bytes every database ends with: empty object table, version chunk.
const std::string kTail = Bytes("00 00 02 0C 02 08 01 00 00 00");

// The main chunk's content of a file written by Archive().
std::string MainContent(const std::string& file) {
  EXPECT_EQ(file.substr(file.size() - kTail.size()), kTail);
  size_t header = (static_cast<uint8_t>(file[1]) & 1) ? 5 : 2;
  return file.substr(header, file.size() - kTail.size() - header);
}

struct Sample {
  int32_t number = 0;
  std::string word;
  std::vector<std::string> tags;
  float ratio = 0;

  void Serialize(ChunkArchive& archive) {
    archive.SerializeValue(2, number);
    archive.SerializeString(0, word);
    archive.SerializeStringList(10, tags);
    archive.SerializeValue(3, ratio);
  }
};

TEST(ChunkArchiveTest, FieldBytes) {
  int32_t five = 5;
  EXPECT_EQ(Hex(MainContent(Archive([&](ChunkArchive& a) { a.SerializeValue(2, five); }))),
            "02 08 05 00 00 00");
  std::string axe = "Axe";
  std::string empty;
  EXPECT_EQ(Hex(MainContent(Archive([&](ChunkArchive& a) {
              a.SerializeString(0, axe);
              a.SerializeString(0, empty);
            }))),
            "00 08 41 78 65 00 00 02 00");
  std::vector<Sample> none;
  EXPECT_EQ(Hex(MainContent(Archive([&](ChunkArchive& a) { a.SerializeList(10, none); }))),
            "0A 00");
}

TEST(ChunkArchiveTest, EmptyDatabaseIsSixteenBytes) {
  std::vector<Sample> one, two;
  std::string file = Archive([&](ChunkArchive& a) {
    a.SerializeList(1, one);
    a.SerializeList(2, two);
  });
  EXPECT_EQ(Hex(file), "01 08 01 00 02 00 00 00 02 0C 02 08 01 00 00 00");
}

TEST(ChunkArchiveTest, LengthTakesFourBytesFrom128) {
  // A 125-byte text is a 126-byte value: inside a record chunk of 128 bytes.
  for (size_t data : {127u, 128u, 300u}) {
    std::string text(data - 1, 'x');  // plus the terminating zero
    std::string file = Archive([&](ChunkArchive& a) {
      a.BeginChunk(7);
      a.SerializeString(1, text);
      a.EndChunk();
    });
    std::string main = MainContent(file);
    size_t inner = data < 128 ? 2 : 5;
    size_t outer_length = inner + data;
    SCOPED_TRACE(data);
    ASSERT_EQ(static_cast<uint8_t>(main[0]), 7);
    if (outer_length < 128) {
      EXPECT_EQ(static_cast<uint8_t>(main[1]), outer_length * 2);
    } else {
      uint32_t v = static_cast<uint32_t>(outer_length * 2 + 1);
      EXPECT_EQ(main.substr(1, 4), std::string({static_cast<char>(v & 0xFF),
                                                static_cast<char>((v >> 8) & 0xFF),
                                                static_cast<char>((v >> 16) & 0xFF),
                                                static_cast<char>(v >> 24)}));
    }
    std::string inner_header = main.substr(main.size() - data - inner, inner);
    if (data == 127) {
      EXPECT_EQ(Hex(inner_header), "01 FE");
    } else if (data == 128) {
      EXPECT_EQ(Hex(inner_header), "01 01 01 00 00");
    }
    EXPECT_EQ(main.substr(main.size() - data), text + std::string(1, '\0'));
  }
}

TEST(ChunkArchiveTest, RecordsRoundTrip) {
  std::vector<Sample> written(3);
  written[0] = {1, "one", {"a", "b"}, 0.5f};
  written[1] = {-2, std::string(200, 'w'), {}, 1.5f};
  written[2] = {3, "", {std::string(130, 't')}, -1.0f};
  std::string file = Archive([&](ChunkArchive& a) { a.SerializeList(4, written); });

  ChunkReader archive;
  archive.Open(file);
  EXPECT_EQ(archive.version(), 1);
  std::vector<Sample> read;
  archive.SerializeList(4, read);
  archive.Close();
  ASSERT_EQ(read.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(read[i].number, written[i].number);
    EXPECT_EQ(read[i].word, written[i].word);
    EXPECT_EQ(read[i].tags, written[i].tags);
    EXPECT_EQ(read[i].ratio, written[i].ratio);
  }
}

// Reads one Sample record from a main-chunk body built by hand.
Sample ReadSample(const std::string& record_fields, Sample start = {}) {
  std::string element = Bytes("01") + std::string(1, static_cast<char>(record_fields.size() * 2)) +
                        record_fields;
  std::string list = Bytes("04") + std::string(1, static_cast<char>(element.size() * 2)) + element;
  std::string file = Bytes("01") + std::string(1, static_cast<char>(list.size() * 2)) + list + kTail;
  ChunkReader archive;
  archive.Open(file);
  std::vector<Sample> read{start};
  archive.SerializeList(4, read);
  archive.Close();
  EXPECT_EQ(read.size(), 1u);
  return read.empty() ? Sample{} : read[0];
}

TEST(ChunkArchiveTest, MissingFieldReadsAsZeroAndLaterFieldsStillRead) {
  // No number (id 2), no tag list (id 10): ratio (id 3) still found.
  Sample s = ReadSample(Bytes("00 06 61 62 00  03 08 00 00 80 3F"));
  EXPECT_EQ(s.number, 0);
  EXPECT_EQ(s.word, "ab");
  EXPECT_TRUE(s.tags.empty());
  EXPECT_EQ(s.ratio, 1.0f);
}

TEST(ChunkArchiveTest, DamagedChunksReadSafely) {
  // A value chunk shorter than its field: what fits, the rest zero.
  EXPECT_EQ(ReadSample(Bytes("02 04 07 01")).number, 0x0107);
  // A longer one: only the field's bytes.
  EXPECT_EQ(ReadSample(Bytes("02 0C 05 00 00 00 FF FF")).number, 5);
  // A text without its terminating zero ends at the chunk's end.
  EXPECT_EQ(ReadSample(Bytes("00 04 68 69")).word, "hi");
  // A length that runs past the record ends the scan: the field is missing.
  EXPECT_EQ(ReadSample(Bytes("02 7E 05 00 00 00")).number, 0);
  // A four-byte length cut short.
  EXPECT_EQ(ReadSample(Bytes("02 01 00")).number, 0);
}

// A main chunk of `length` bytes: the value 7 in chunk 2, then filler.
std::string MainChunkOfLength(uint32_t length) {
  const std::string seven = testsupport::IntChunk(2, 7);
  const uint32_t filler = length - static_cast<uint32_t>(seven.size()) - kLongHeaderSize;
  return testsupport::Chunk(kMainChunkId, seven + testsupport::Chunk(9, std::string(filler, 'f')));
}

TEST(ChunkArchiveTest, TopLevelChunksFoundInAnyOrderAndOversizeRefused) {
  int32_t seven = 7;
  const std::string file = Archive([&](ChunkArchive& a) { a.SerializeValue(2, seven); });
  const std::string main = file.substr(0, file.size() - kTail.size());
  const std::string at_limit = MainChunkOfLength(kMaxTopLevelChunk);
  struct Case {
    const char* what;
    std::string bytes;
    uint32_t max_top_level;
    int32_t value;
    int32_t version;
  };
  const Case cases[] = {
      {"as written", file, kMaxTopLevelChunk, 7, 1},
      {"main chunk last", kTail + main, kMaxTopLevelChunk, 7, 1},
      {"just below the limit", MainChunkOfLength(kMaxTopLevelChunk - 1) + kTail, kMaxTopLevelChunk,
       7, 1},
      // Refused: the lists read as empty, and no top-level chunk after it is
      // found either.
      {"at the limit", at_limit + kTail, kMaxTopLevelChunk, 0, 0},
      {"at the limit, after the others", kTail + at_limit, kMaxTopLevelChunk, 0, 1},
      {"at the lifted limit", at_limit + kTail, UINT32_MAX, 7, 1},
      // A header claiming more than the file holds.
      {"cut short", kTail + main.substr(0, main.size() - 1), kMaxTopLevelChunk, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChunkReader archive;
    archive.Open(c.bytes, c.max_top_level);
    int32_t v = 9;
    archive.SerializeValue(2, v);
    EXPECT_EQ(v, c.value);
    EXPECT_EQ(archive.version(), c.version);
  }
}

TEST(ChunkArchiveTest, MissingListKeepsWhatTheListHeld) {
  std::string file = kTail;  // no main chunk at all
  ChunkReader archive;
  archive.Open(file);
  std::vector<std::string> list{"kept"};
  archive.SerializeStringList(10, list);
  archive.Close();
  EXPECT_EQ(list, std::vector<std::string>{"kept"});
}

}  // namespace
}  // namespace container

namespace container {
namespace {

// Lookups that resume where an earlier one ended must find what a scan from
// the chunk's start finds: repeated ids, ids out of order, a lookup past the
// last of an id, and a chunk whose length runs past its parent.
TEST(ChunkArchiveTest, LookupsInAnyOrderFindWhatAScanFromTheStartFinds) {
  // Record content: 5:10, 7:20, 5:30, 9:40, 5:50, then a chunk 6 whose
  // length runs past the record, hiding what follows.
  std::string record;
  for (auto [id, value] : std::vector<std::pair<int, int>>{{5, 10}, {7, 20}, {5, 30}, {9, 40}, {5, 50}}) {
    record += testsupport::IntChunk(static_cast<uint8_t>(id), value);
  }
  record += Bytes("06 7E 01 02");
  const std::string file = testsupport::Chunk(1, testsupport::Chunk(4, record)) + kTail;

  struct Lookup {
    uint8_t id;
    int32_t n;
    int32_t expected;
  };
  // Orders that exercise each way a lookup can start.
  const std::vector<std::vector<Lookup>> orders = {
      {{5, 1, 10}, {5, 2, 30}, {5, 3, 50}, {5, 4, 0}},
      {{9, 1, 40}, {5, 1, 10}, {7, 1, 20}, {5, 3, 50}, {5, 2, 30}},
      {{5, 2, 30}, {5, 3, 50}, {7, 1, 20}, {7, 2, 0}, {6, 1, 0}, {9, 1, 40}},
      {{8, 1, 0}, {5, 3, 50}, {5, 1, 10}, {9, 1, 40}},
  };
  for (const auto& order : orders) {
    ChunkReader archive;
    archive.Open(file);
    ASSERT_TRUE(archive.BeginChunk(4));
    for (const Lookup& lookup : order) {
      archive.SetElementIndex(lookup.n);
      int32_t value = -1;
      archive.SerializeValue(lookup.id, value);
      EXPECT_EQ(value, lookup.expected) << int(lookup.id) << " #" << lookup.n;
    }
    EXPECT_EQ(archive.CountChunks(5), 3u);
    archive.EndChunk();
    archive.Close();
  }
}

// A stored class of the tests' own: a counter and a name; it counts how many
// objects of it are alive.
struct Counter : StoredObject {
  static inline int alive = 0;
  Counter() { ++alive; }
  ~Counter() override { --alive; }
  int32_t count = 0;
  std::string label;
  void Serialize(ChunkArchive& archive) override {
    archive.SerializeValue(0, count);
    archive.SerializeString(1, label);
  }
};
constexpr int32_t kCounterClass = 42;

struct Holder {
  StoredObject* counter = nullptr;
  void Serialize(ChunkArchive& archive) { archive.SerializeObject(3, counter); }
};

TEST(StoredObjectTest, ObjectsRoundTripAndReferencedOnesSurviveClose) {
  ClassRegistry classes;
  classes.Register<Counter>(kCounterClass);
  Counter kept;
  kept.count = 5;
  kept.label = "Ab";
  Counter loose;  // stored without a reference from any record
  const std::string file = Archive([&](ChunkWriter& a) {
    a.set_classes(&classes);
    std::vector<Holder> holders(2);
    holders[0].counter = &kept;
    holders[1].counter = &kept;  // the same object is stored once
    a.SerializeList(1, holders);
    a.StoreObject(&loose);
  });
  // Main chunk; object table {42, 1} {42, 2}; object data: each object's id
  // and fields, then the version.
  const std::string object1 = testsupport::Chunk(
      1, testsupport::IntChunk(0, 1) +
             testsupport::Chunk(1, testsupport::IntChunk(0, 5) + testsupport::TextChunk(1, "Ab")));
  const std::string object2 = testsupport::Chunk(
      1, testsupport::IntChunk(0, 2) +
             testsupport::Chunk(1, testsupport::IntChunk(0, 0) + testsupport::TextChunk(1, "")));
  const std::string holder = testsupport::Chunk(1, testsupport::IntChunk(3, 1));
  EXPECT_EQ(Hex(file),
            Hex(testsupport::Chunk(1, testsupport::Chunk(1, holder + holder)) +
                testsupport::Chunk(0, Bytes("2A 00 00 00 01 00 00 00 2A 00 00 00 02 00 00 00")) +
                testsupport::Chunk(2, object1 + object2 + testsupport::IntChunk(2, 1))));

  const int alive_before = Counter::alive;
  ChunkReader archive;
  archive.set_classes(&classes);
  archive.Open(file);
  EXPECT_EQ(archive.version(), 1);
  ASSERT_EQ(archive.object_entries().size(), 2u);
  EXPECT_EQ(Counter::alive, alive_before + 2);
  std::vector<Holder> holders;
  archive.SerializeList(1, holders);
  archive.Close();
  // The unreferenced object went with the archive; the referenced one stays.
  EXPECT_EQ(Counter::alive, alive_before + 1);
  ASSERT_EQ(holders.size(), 2u);
  ASSERT_EQ(holders[0].counter, holders[1].counter);
  auto* read = static_cast<Counter*>(holders[0].counter);
  EXPECT_EQ(read->count, 5);
  EXPECT_EQ(read->label, "Ab");
  EXPECT_EQ(read->refCount, 2);
  delete read;
}

TEST(StoredObjectTest, UnknownClassIsSkippedAndTheVersionStillRead) {
  const std::string object = testsupport::Chunk(
      1, testsupport::IntChunk(0, 9) + testsupport::Chunk(1, testsupport::IntChunk(0, 1)));
  const std::string file =
      testsupport::Chunk(1, testsupport::Chunk(1, testsupport::Chunk(1, testsupport::IntChunk(3, 9)))) +
      testsupport::Chunk(0, Bytes("63 00 00 00 09 00 00 00")) +
      testsupport::Chunk(2, object + testsupport::IntChunk(2, 7));
  ChunkReader archive;
  archive.Open(file);
  EXPECT_EQ(archive.version(), 7);
  ASSERT_EQ(archive.object_entries().size(), 1u);
  EXPECT_EQ(archive.object_entries()[0].class_id, 99);
  EXPECT_EQ(archive.FindObject(9), nullptr);
  std::vector<Holder> holders;
  archive.SerializeList(1, holders);
  ASSERT_EQ(holders.size(), 1u);
  EXPECT_EQ(holders[0].counter, nullptr);
  archive.Close();
}

}  // namespace
}  // namespace container
