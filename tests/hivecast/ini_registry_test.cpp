// The converter's in-place reading (IniRegistry) against reading into a
// RegistryWriter: the same warnings, errors and bytes for every text; and
// sections handed over without their text against that text.
#include "hivecast/ini_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hivecast/ini_conversion.h"
#include "hivecast/ini_reader.h"
#include "hivecast/registry_writer.h"

namespace {

using hivecast::RepeatedSection;

// Repeats are kept as "line:name" strings so two outcomes compare directly and a mismatch prints
// readably.
struct Outcome {
  std::vector<std::string> repeated;  // "line:name"
  std::string error;
  std::string bytes;
};

std::vector<std::string> Shown(const std::vector<RepeatedSection>& repeated) {
  std::vector<std::string> shown;
  for (const RepeatedSection& r : repeated) shown.push_back(std::to_string(r.line) + ":" + r.name);
  return shown;
}

// This is the reference path. Build runs only if reading succeeded, so error holds the first step
// that failed, and bytes stays empty after a reading error.
Outcome ThroughWriter(const std::string& text) {
  Outcome outcome;
  hivecast::RegistryWriter writer;
  std::vector<RepeatedSection> repeated;
  if (hivecast::ReadIni(text, &writer, &repeated, &outcome.error)) {
    writer.Build(&outcome.bytes, &outcome.error);
  }
  outcome.repeated = Shown(repeated);
  return outcome;
}

// Place runs only after Read succeeds. Write then streams through the sink, whose callback appends
// to bytes, and Finish hands over what is still buffered. registry.size() must equal the streamed
// byte count, so Place has to know the full size before anything is written.
Outcome InPlace(const std::string& text) {
  Outcome outcome;
  hivecast::IniRegistry registry;
  std::vector<RepeatedSection> repeated;
  if (registry.Read(text, &repeated, &outcome.error) && registry.Place(&outcome.error)) {
    hivecast::RegistrySink sink([&outcome](const char* data, size_t size) {
      outcome.bytes.append(data, size);
      return true;
    });
    registry.Write(&sink);
    EXPECT_TRUE(sink.Finish());
    EXPECT_EQ(outcome.bytes.size(), registry.size());
  }
  outcome.repeated = Shown(repeated);
  return outcome;
}

// Rows as a builder writes them: `rows` sections named like "Row00001" under
// the keys `columns`, with a running SortOrderID.
std::string Rows(int rows, const std::vector<std::string>& columns, int first = 0) {
  std::string text;
  for (int r = first; r < first + rows; ++r) {
    // Adding 10000 gives names of one width for these row counts. Cell values r * 7 + c differ
    // across rows and columns; for example row 2, column 3 gives 17.
    const std::string name = "Row" + std::to_string(10000 + r);
    text += "\n[" + name + "]\n";
    for (size_t c = 0; c < columns.size(); ++c) {
      text += columns[c] + "=" + std::to_string(r * 7 + static_cast<int>(c)) + "\n";
    }
    text += "SortOrderID=" + std::to_string(r) + "\n";
  }
  return text;
}

std::vector<std::string> Columns(int n, const std::string& stem = "Column ") {
  std::vector<std::string> columns;
  // With the default stem, Columns(3) gives "Column 0", "Column 1" and "Column 2".
  for (int c = 0; c < n; ++c) columns.push_back(stem + std::to_string(c));
  return columns;
}

// `keys` values of `size` bytes each, keyed "k0", "k1", ...
std::string LongValues(int keys, size_t size) {
  std::string text;
  // For example, LongValues(2, 3) gives "k0=vvv\nk1=vvv\n".
  for (int k = 0; k < keys; ++k) text += "k" + std::to_string(k) + "=" + std::string(size, 'v') + "\n";
  return text;
}

TEST(IniRegistryTest, SaysAndWritesWhatTheWriterDoes) {
  struct Case {
    const char* what;
    std::string text;
  };
  // wide_repeating adds "COLUMN 3", which differs from "Column 3" only in case, so it repeats a
  // key within a row. reordered swaps columns 5 and 30 so a row's keys arrive in a new order.
  std::vector<std::string> wide = Columns(40);
  std::vector<std::string> wide_repeating = wide;
  wide_repeating.push_back("COLUMN 3");
  std::vector<std::string> reordered = wide;
  std::swap(reordered[5], reordered[30]);
  // The cases include 65535 and 65536 sections, which sit on either side of the section count the
  // format holds. They also include names, keys and texts one past the 65535-byte limit, and
  // over-limit values that a later key or section replaces. Both paths must agree on each of
  // these.
  const Case cases[] = {
      {"empty", ""},
      {"values before any section and no section", "a=1\nb=2\n"},
      {"a table's rows", Rows(300, Columns(8))},
      {"rows wider than a linear search", Rows(50, wide)},
      {"a wide row repeating a key in another spelling", Rows(3, wide) + Rows(2, wide_repeating, 3) + Rows(3, wide, 5)},
      {"rows whose keys change order", Rows(3, wide) + Rows(3, reordered, 3) + Rows(3, wide, 6)},
      {"rows with fewer keys", Rows(4, Columns(9)) + Rows(4, Columns(5), 4) + Rows(4, Columns(9), 8)},
      {"short rows repeating keys", "[A]\nx=1\ny=2\nX=3\n[B]\nx=1\ny=2\nX=3\n[C]\nx=1\ny=2\n"},
      {"repeated sections, before and after other rows",
       "[Sword]\nDamage=12\r\nChance=50\n[Axe]\nDamage=9\n[sword]\nDamage=14\n[SWORD]\nName=Blade"},
      {"names and values as they stand", "x=0\n[Ring [of] power] tail\n spaced = v \n=orphan\nf=a=b\n[]\n[[x]]\nk=\r3\r\n"},
      {"high bytes", "[\xE9t\xE9]\nn\xE9=\xFF\x01\n[\xC9T\xC9]\nq=1\n"},
      {"a section line without ']' after a repeated section", "[A]\nx=1\n[a]\ny=2\n[B\nz=3\n"},
      {"a section larger than the sink's buffer, between small ones",
       "[A]\nk=1\n[B]\n" + LongValues(6, 60000) + "[C]\nk=2\n"},
      {"a text over the limit", "[A]\nk=1\n[B]\nDescription=" + std::string(70000, 'x') + "\n"},
      {"a key name over the limit", "[A]\n" + std::string(65536, 'k') + "=1\n"},
      {"a section name over the limit", "[" + std::string(65536, 's') + "]\nk=1\n"},
      {"an over-long text replaced by a short one", "[A]\nk=" + std::string(70000, 'x') + "\nK=short\n"},
      {"a section over the limit replaced", "[A]\nk=" + std::string(70000, 'x') + "\n[B]\n[a]\nk=1\n"},
      {"more sections than the format holds", Rows(65536, {})},
      {"the most sections the format holds", Rows(65535, {"Name"})},
  };
  for (const Case& c : cases) {
    const Outcome expected = ThroughWriter(c.text);
    const Outcome got = InPlace(c.text);
    EXPECT_EQ(got.repeated, expected.repeated) << c.what;
    EXPECT_EQ(got.error, expected.error) << c.what;
    // Comparing with == keeps a mismatch between multi-megabyte byte strings from being printed in
    // full.
    EXPECT_TRUE(got.bytes == expected.bytes) << c.what;
  }
}

// The sink receives 100000 rounds of five bytes, then 600000 bytes, then two more, which is
// 1,100,002 bytes in all. The expected bytes are built low byte first, so PutU32 and PutU16 must
// write little-endian: 0x1234 becomes 0x34 then 0x12.
TEST(IniRegistryTest, SinkHandsOnEveryByteInOrderAndStopsAtARefusal) {
  std::string big(600000, 'b');
  // A repeating alphabet makes a dropped or reordered chunk show up as a mismatch.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
  std::string got;
  int pieces = 0;
  hivecast::RegistrySink sink([&](const char* data, size_t size) {
    got.append(data, size);
    ++pieces;
    return true;
  });
  std::string expected;
  for (int i = 0; i < 100000; ++i) {
    sink.PutU32(static_cast<uint32_t>(i));
    for (int shift = 0; shift < 32; shift += 8) expected.push_back(static_cast<char>(i >> shift));
    sink.PutByte(static_cast<uint8_t>(i));
    expected.push_back(static_cast<char>(i));
  }
  sink.Put(big);
  expected += big;
  sink.PutU16(0x1234);
  expected += "\x34\x12";
  EXPECT_TRUE(sink.Finish());
  EXPECT_TRUE(got == expected);
  // More than two hand-overs shows that the sink flushes as its buffer fills rather than once at
  // the end.
  EXPECT_GT(pieces, 2);

  // After the first refusal the sink offers nothing more, through both Puts and Finish, and Finish
  // reports the failure.
  int offered = 0;
  hivecast::RegistrySink refusing([&](const char*, size_t) {
    ++offered;
    return false;
  });
  refusing.Put(big);
  refusing.Put(big);
  EXPECT_FALSE(refusing.Finish());
  EXPECT_EQ(offered, 1);
}

// Sections given as they are; their keys read back as written unless one
// of them would not, and are distinct unless a section repeats one.
class ListedSections final : public hivecast::SectionSource {
 public:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> pairs;
  };
  explicit ListedSections(std::vector<Section> sections) : sections_(std::move(sections)) {}

  size_t size() const override { return sections_.size(); }
  std::string_view Name(size_t section) const override { return sections_[section].name; }
  // The output vector is cleared first, so it holds only this section's pairs even if the caller
  // reuses it.
  void Values(size_t section, std::vector<hivecast::KeyValue>* values) override {
    values->clear();
    for (const auto& [key, value] : sections_[section].pairs) values->push_back({key, value});
  }
  // A single key that fails KeyReadsAsWritten, in any section, makes the whole source report
  // false.
  bool KeysReadAsWritten() const override {
    for (const Section& section : sections_) {
      for (const auto& pair : section.pairs) {
        if (!hivecast::KeyReadsAsWritten(pair.first)) return false;
      }
    }
    return true;
  }
  // Distinctness is checked per section, so the same key in two different sections does not count
  // as a repeat.
  bool KeysAreDistinct() const override {
    for (const Section& section : sections_) {
      std::vector<std::string_view> keys;
      for (const auto& pair : section.pairs) keys.push_back(pair.first);
      if (!hivecast::KeysAreDistinct(keys)) return false;
    }
    return true;
  }

 private:
  std::vector<Section> sections_;
};

struct Conversion {
  int status = 0;
  std::string said;
  std::string bytes;
};

// This is the reference conversion. "Table.txt" is only the name shown in messages, and the
// status, the messages and the registry bytes are all kept so the direct path can be compared
// against each of them.
Conversion OfText(std::string_view text) {
  Conversion c;
  platform::LargeBuffer registry;
  c.status = hivecast::ConvertIniText(text, "Table.txt", &registry, &c.said);
  c.bytes = std::string(registry.view());
  return c;
}

// WriteIniText renders the sections as text, and converting that text gives the expected result.
// ConvertSections on the same sections must match its status, its messages and its bytes. The
// cases include keys repeated in another case, keys holding '=' or shaped like a section line, and
// values holding carriage returns. These are sections whose text reads back differently, so the
// direct path must reproduce what the text gives.
TEST(IniRegistryTest, SectionsConvertAsTheirText) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    const char* what;
    std::vector<ListedSections::Section> sections;
  };
  std::vector<ListedSections::Section> rows;
  for (int r = 0; r < 200; ++r) {
    const std::string name = "Row" + std::to_string(r);
    rows.push_back({name, {{"Name", name}, {"Damage", std::to_string(r * 3)}}});
  }
  const Case cases[] = {
      {"no sections", {}},
      {"a table's rows", rows},
      {"repeated sections, told with the lines of the text",
       {{"Sword", {{"Damage", "12"}, {"Chance", "50"}}}, {"Axe", {}}, {"sword", {{"Damage", "14"}}},
        {"SWORD", {{"Name", "Blade"}}}}},
      {"repeated keys",
       {{"A", {{"x", "1"}, {"y", "2"}, {"X", "3"}}}, {"B", {{"x", "1"}, {"y", "2"}, {"X", "3"}}}}},
      {"a carriage return ends a value's line", {{"A", {{"k", "3\r"}, {"l", "\r"}, {"m", "a\rb"}}}}},
      {"names as they stand",
       {{"Ring [of] power]", {{" spaced ", " v "}, {"", "orphan"}}}, {"[x]", {}}, {"", {}}}},
      {"a key holding '='", {{"A", {{"f=a", "b"}}}}},
      {"a key opening a section", {{"A", {{"[B]", "1"}, {"k", "2"}}}}},
      {"a text over the limit", {{"A", {{"Description", std::string(70000, 'x')}}}}},
  };
  for (const Case& c : cases) {
    ListedSections sections(c.sections);
    platform::LargeBuffer text;
    hivecast::WriteIniText(sections, &text);
    const Conversion expected = OfText(text.view());
    Conversion got;
    platform::LargeBuffer registry;
    got.status = hivecast::ConvertSections(sections, "Table.txt", &registry, &got.said);
    got.bytes = std::string(registry.view());
    EXPECT_EQ(got.status, expected.status) << c.what;
    EXPECT_EQ(got.said, expected.said) << c.what;
    EXPECT_TRUE(got.bytes == expected.bytes) << c.what;
  }
  // The text each section stands for.
  ListedSections one({{"Sword", Pairs{{"Damage", "12"}, {"Chance", "50"}}}, {"Axe", Pairs{}}});
  platform::LargeBuffer text;
  hivecast::WriteIniText(one, &text);
  // Each section is written as a blank line, then its header, then one key=value line per pair. An
  // empty section gives just its header, and nothing follows the last pair.
  EXPECT_EQ(text.view(), "\n[Sword]\nDamage=12\nChance=50\n\n[Axe]\n");
}

}  // namespace
