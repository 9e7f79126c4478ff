/*
 * Tests that CFileRegistry opens registry files and reads them by section and key name. Each
 * fixture test writes bytes (hand-made, or built by hivecast::RegistryWriter) to a temporary file,
 * opens it, then checks typed getters, lookups that ignore letter case, hashing, open errors and
 * reads of cut or damaged files. Lookups go through either a section name or a Section handle from
 * FindSection or Sections, with keys given as strings or as reusable Key objects.
 */
#include "buildlib/file_registry.h"

#include <cmath>
#include <gtest/gtest.h>

#include "hivecast/registry_writer.h"
#include "tests/support/test_support.h"

namespace buildlib {
namespace {

using testsupport::Bytes;
using testsupport::TempDir;

// Writes `bytes` as a registry file and opens it.
class RegistryFixture : public ::testing::Test {
 protected:
  // Every call writes to the same path, so each open replaces the bytes of the one before; returns
  // what Open returns, 1 on success and 0 on failure.
  int OpenBytes(const std::string& bytes) {
    path_ = dir_.File("tempreg.reg");
    testsupport::WriteFile(path_, bytes);
    return registry_.Open(path_);
  }
  int OpenWritten(const hivecast::RegistryWriter& writer) {
    std::string bytes, error;
    // The builder's error text is printed if the build fails.
    EXPECT_TRUE(writer.Build(&bytes, &error)) << error;
    return OpenBytes(bytes);
  }

  TempDir dir_;
  std::string path_;
  CFileRegistry registry_;
};

const std::string k41ByteFile = Bytes(
    "FB 3E AB 45 01 00 FF FF 0C 00 00 00 01 00 01 00 41 FF FF 0B 00 00 00 00 0B 00"
    " 53 6F 72 74 4F 72 64 65 72 49 44 00 00 00 00");

TEST_F(RegistryFixture, ReadsTheSmallestRegistryFile) {
  ASSERT_EQ(k41ByteFile.size(), 41u);
  ASSERT_EQ(OpenBytes(k41ByteFile), 1);
  std::vector<std::string> names;
  EXPECT_EQ(registry_.GetSectionNames(&names), 1);
  EXPECT_EQ(names, std::vector<std::string>{"A"});
  EXPECT_EQ(registry_.GetInt("A", "SortOrderID", -1), 0);
  // Section and key names match whatever their letter case.
  EXPECT_EQ(registry_.GetInt("a", "sortorderid", -1), 0);
  EXPECT_EQ(registry_.GetInt("B", "SortOrderID", -1), -1);
}

// A value whose data runs past the end of the file is not pointed at: its
// reader would take the number from beyond the mapping.
TEST_F(RegistryFixture, FindDataNeverPointsAtDataTheFileCutsShort) {
  ASSERT_EQ(OpenBytes(k41ByteFile), 1);
  // The intact file points at the data; the loop below checks that cutting one to four bytes off
  // the end removes the pointer.
  EXPECT_NE(registry_.FindData("A", "SortOrderID", registry::kInteger), nullptr);
  for (size_t cut = 1; cut <= 4; ++cut) {
    // Close before each reopen so the registry reads the newly written file.
    registry_.Close();
    // The cut file still opens; only the value's data is short.
    ASSERT_EQ(OpenBytes(k41ByteFile.substr(0, k41ByteFile.size() - cut)), 1);
    EXPECT_EQ(registry_.FindData("A", "SortOrderID", registry::kInteger), nullptr) << cut;
    EXPECT_EQ(registry_.FindData("A", "SortOrderID", registry::kIntegerList), nullptr) << cut;
    EXPECT_EQ(registry_.GetInt("A", "SortOrderID", -1), -1) << cut;
  }
}

TEST_F(RegistryFixture, WrongMagicNumberFailsWithoutAnErrorToReport) {
  std::string bytes = k41ByteFile;
  // Zeroing the first byte breaks the magic number at the start of the file.
  bytes[0] = 0x00;
  // Stderr is captured to show that Open prints nothing on this failure.
  testing::internal::CaptureStderr();
  EXPECT_EQ(OpenBytes(bytes), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(registry_.is_open());
  EXPECT_EQ(registry_.open_error(), "");
  EXPECT_EQ(registry_.GetInt("A", "SortOrderID", -1), -1);
  // A missing file has none either: the converter's failure was reported.
  EXPECT_EQ(registry_.Open(dir_.File("absent.reg")), 0);
  EXPECT_EQ(registry_.open_error(), "");
}

TEST_F(RegistryFixture, EmptyFileIsAMappingError) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(OpenBytes(""), 0);
  // The caller reports it; opening says nothing itself.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // The text comes from the file mapping: an empty file cannot be mapped.
  EXPECT_EQ(registry_.open_error(), "CMappedFile::Open().\nUnable to create file mapping.\n");
  // A later success forgets it.
  ASSERT_EQ(OpenBytes(k41ByteFile), 1);
  EXPECT_EQ(registry_.open_error(), "");
}

TEST(RegistryHashTest, CapitalsFoldAndHighBytesCountNegative) {
  EXPECT_EQ(registry::Hash("Name"), registry::Hash("name"));
  EXPECT_EQ(registry::Hash("NAME"), registry::Hash("name"));
  // The byte 0xE9 counts as the signed char -23, which as an unsigned 32-bit value is 0xFFFFFFE9.
  EXPECT_EQ(registry::Hash("\xE9"), 0xFFFFFFE9u);
  // The remainder is taken on the unsigned hash: 4294967273 % 7 is 2, where -23 % 7 would be -2.
  EXPECT_EQ(registry::Hash("\xE9") % 7, 2u);
}

TEST_F(RegistryFixture, TypedValuesFollowTheirTypes) {
  hivecast::RegistryWriter w;
  w.AddSection("Row");
  w.AddInt("Whole", 7);
  w.AddInt("Big", 300);
  w.AddReal("Up", 2.9f);
  w.AddReal("Down", -2.9f);
  w.AddText("Empty", "");
  w.AddText("Word", "Sword");
  w.AddTextList("Words", {"a", "b"});
  w.AddIntList("Ints", {1, 2, 3});
  w.AddRealList("Reals", {1.5f, 2.5f});
  w.AddReal("OneReal", 4.0f);
  ASSERT_EQ(OpenWritten(w), 1);
  // FindSection also folds case; valid() tells whether the section was found.
  CFileRegistry::Section row = registry_.FindSection("ROW");
  ASSERT_TRUE(row.valid());

  EXPECT_EQ(registry_.GetInt(row, "whole", -1), 7);
  // An integer read as a real converts, 7 to 7.0.
  EXPECT_EQ(registry_.GetFloat(row, "Whole", -1), 7.0f);
  // A real read as an integer truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
  EXPECT_EQ(registry_.GetInt(row, "Up", -1), 2);
  EXPECT_EQ(registry_.GetInt(row, "Down", -1), -2);
  // A byte keeps the low eight bits: 300 is 256 + 44.
  EXPECT_EQ(registry_.GetByte(row, "Big", 0), 44);
  EXPECT_EQ(registry_.GetString(row, "Empty", "none"), "");
  // An integer is not converted to text, so the default comes back.
  EXPECT_EQ(registry_.GetString(row, "Whole", "none"), "none");
  EXPECT_EQ(registry_.GetString(row, "Missing", "none"), "none");

  // A single value satisfies a list request; a list never satisfies a single one.
  int single = -1;
  EXPECT_NE(registry_.FindData(row, "Word", registry::kTextList, &single), nullptr);
  // The out-parameter is set to 1 when a single value answered the list request and to 0 when a
  // real list did.
  EXPECT_EQ(single, 1);
  EXPECT_NE(registry_.FindData(row, "Words", registry::kTextList, &single), nullptr);
  EXPECT_EQ(single, 0);
  EXPECT_EQ(registry_.FindData(row, "Words", registry::kText, &single), nullptr);
  // FindData matches types exactly, although GetInt converts the same real.
  EXPECT_EQ(registry_.FindData(row, "Up", registry::kInteger), nullptr);

  // The stale "old" shows that the output is replaced, not appended to.
  std::vector<std::string> words{"old"};
  EXPECT_EQ(registry_.GetStringList(row, "Words", &words), 1);
  EXPECT_EQ(words, (std::vector<std::string>{"a", "b"}));
  std::vector<int32_t> ints{9};
  EXPECT_EQ(registry_.GetIntList(row, "Ints", &ints), 1);
  EXPECT_EQ(ints, (std::vector<int32_t>{1, 2, 3}));
  std::vector<float> reals;
  EXPECT_EQ(registry_.GetFloatList(row, "Reals", &reals), 1);
  EXPECT_EQ(reals, (std::vector<float>{1.5f, 2.5f}));
  EXPECT_EQ(registry_.GetFloatList(row, "OneReal", &reals), 1);
  EXPECT_EQ(reals, (std::vector<float>{4.0f}));
  // A list of integers is not a list of reals; a missing cell empties the output.
  EXPECT_EQ(registry_.GetFloatList(row, "Ints", &reals), 0);
  EXPECT_TRUE(reals.empty());
  EXPECT_EQ(registry_.GetIntList(row, "Missing", &ints), 0);
  EXPECT_TRUE(ints.empty());
}

// Texts (as the converter stores every cell) read by the column's type.
TEST_F(RegistryFixture, TextsReadByTheColumnsType) {
  struct Case {
    const char* text;
    int32_t as_int;     // GetInt with default -99
    float as_float;     // GetFloat with default -99
  };
  // A cell reads as a number only when the whole text (trimmed) is one: "12abc", "0x10" and "- 1"
  // fall back to the default. Integers truncate ("2.9" gives 2) and clamp ("3000000000" gives
  // INT32_MAX, "-1e20" gives INT32_MIN).
  const Case cases[] = {
      {"12", 12, 12.0f},          {" -3 ", -3, -3.0f},       {"+7", 7, 7.0f},
      {"2.9", 2, 2.9f},           {"-2.9", -2, -2.9f},       {"1e3", 1000, 1000.0f},
      {".5", 0, 0.5f},            {"5.", 5, 5.0f},           {"3000000000", 2147483647, 3e9f},
      {"-1e20", INT32_MIN, -1e20f}, {"abc", -99, -99.0f},    {"1, 4", -99, -99.0f},
      {"e5", -99, -99.0f},        {"1e", -99, -99.0f},       {"", -99, -99.0f},
      {"12abc", -99, -99.0f},     {"0x10", -99, -99.0f},     {"- 1", -99, -99.0f},
  };
  hivecast::RegistryWriter w;
  w.AddSection("Row");
  // Keys are K0 to K17, in the order of the cases.
  for (size_t i = 0; i < std::size(cases); ++i) w.AddText("K" + std::to_string(i), cases[i].text);
  w.AddText("Pieces", " a, b,,c ,");
  w.AddText("Commas", ",,");
  w.AddText("IntPieces", "1, 4");
  w.AddText("BadPieces", "1, x");
  w.AddText("RealPieces", "1.5,2.5");
  ASSERT_EQ(OpenWritten(w), 1);
  CFileRegistry::Section row = registry_.FindSection("Row");
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string key = "K" + std::to_string(i);
    SCOPED_TRACE(cases[i].text);
    EXPECT_EQ(registry_.GetInt(row, key.c_str(), -99), cases[i].as_int);
    EXPECT_EQ(registry_.GetFloat(row, key.c_str(), -99.0f), cases[i].as_float);
    // GetString returns the stored text untouched, spaces included.
    EXPECT_EQ(registry_.GetString(row, key.c_str(), "none"), cases[i].text);
  }
  std::vector<std::string> words;
  // Pieces are trimmed and empty pieces dropped: " a, b,,c ," gives a, b and c.
  EXPECT_EQ(registry_.GetStringList(row, "Pieces", &words), 1);
  EXPECT_EQ(words, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(registry_.GetStringList(row, "Commas", &words), 1);
  // Nothing but commas still succeeds, with an empty list.
  EXPECT_TRUE(words.empty());
  EXPECT_EQ(registry_.GetStringList(row, "K1", &words), 1);  // no comma: one piece
  EXPECT_EQ(words, std::vector<std::string>{"-3"});
  std::vector<int32_t> ints;
  EXPECT_EQ(registry_.GetIntList(row, "IntPieces", &ints), 1);
  EXPECT_EQ(ints, (std::vector<int32_t>{1, 4}));
  // One piece that is not a number fails the whole list and empties the output.
  EXPECT_EQ(registry_.GetIntList(row, "BadPieces", &ints), 0);
  EXPECT_TRUE(ints.empty());
  std::vector<float> reals;
  EXPECT_EQ(registry_.GetFloatList(row, "RealPieces", &reals), 1);
  EXPECT_EQ(reals, (std::vector<float>{1.5f, 2.5f}));
}

TEST_F(RegistryFixture, EveryCollidingNameIsFoundThroughItsSection) {
  hivecast::RegistryWriter w;
  const int kRows = 3000;  // names differing only in digits crowd a few home slots
  for (int i = 0; i < kRows; ++i) {
    char name[16];
    // Names run from Lever00000 to Lever02999, so their hashes differ only through the trailing
    // digits.
    std::snprintf(name, sizeof name, "Lever%05d", i);
    w.AddSection(name);
    w.AddInt("SortOrderID", i);
  }
  ASSERT_EQ(OpenWritten(w), 1);
  std::vector<CFileRegistry::Section> sections = registry_.Sections();
  ASSERT_EQ(sections.size(), static_cast<size_t>(kRows));
  // Every 97th row is sampled, 31 lookups from row 0 to row 2910, each by its name in capitals.
  for (int i = 0; i < kRows; i += 97) {
    char name[16];
    std::snprintf(name, sizeof name, "LEVER%05d", i);
    EXPECT_EQ(registry_.GetInt(name, "SortOrderID", -1), i) << name;
  }
}

TEST_F(RegistryFixture, KeysReusedAcrossSectionsFindWhatAFreshLookupFinds) {
  // A key remembers where it was found last; sections laid out otherwise
  // (other order, other key count, colliding names, a key missing, another
  // letter case) must still give each its own value.
  struct Case {
    const char* section;
    std::vector<std::string> keys;  // each key's value is its place in the list
  };
  const std::vector<Case> cases = {
      {"Same1", {"ab", "ba", "Cost", "Name"}},
      {"Same2", {"ab", "ba", "Cost", "Name"}},
      {"Reversed", {"Name", "Cost", "ba", "ab"}},
      {"Fewer", {"ba", "Cost"}},
      {"Missing", {"Name", "ab", "Other"}},
      {"Cased", {"NAME", "COST", "AB", "BA"}},
  };
  hivecast::RegistryWriter w;
  for (const Case& c : cases) {
    w.AddSection(c.section);
    for (size_t i = 0; i < c.keys.size(); ++i) w.AddInt(c.keys[i], static_cast<int32_t>(i));
  }
  ASSERT_EQ(OpenWritten(w), 1);
  const std::vector<std::string> names = {"ab", "ba", "Cost", "Name"};
  // The Key objects live across every section and both passes, so each lookup may start from where
  // the key was last found.
  std::vector<CFileRegistry::Key> keys(names.begin(), names.end());
  // The second pass begins with every key remembering a place in the last section.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Case& c : cases) {
      const CFileRegistry::Section section = registry_.FindSection(c.section);
      ASSERT_TRUE(section.valid()) << c.section;
      for (size_t k = 0; k < names.size(); ++k) {
        int expected = -1;
        for (size_t i = 0; i < c.keys.size(); ++i) {
          // Names compare without regard to case, and the last match in the list sets the expected
          // value, or -1 when there is none.
          if (registry::NamesEqual(c.keys[i], names[k])) expected = static_cast<int>(i);
        }
        EXPECT_EQ(registry_.GetInt(section, names[k].c_str(), -1), expected)
            << c.section << " " << names[k];
        // The Key overload must agree with the string lookup on the line before.
        EXPECT_EQ(registry_.GetInt(section, keys[k], -1), expected) << c.section << " " << names[k];
      }
    }
  }
}

TEST_F(RegistryFixture, DamagedFilesNeverReadOutsideTheMapping) {
  hivecast::RegistryWriter w;
  w.AddSection("Alpha");
  w.AddText("Name", "Alpha");
  w.AddIntList("List", {1, 2});
  w.AddSection("Beta");
  w.AddText("Name", "Beta");
  std::string bytes, error;
  ASSERT_TRUE(w.Build(&bytes, &error));
  // Every truncation, and every byte set to 0xFF in turn.
  for (size_t cut = 4; cut < bytes.size(); ++cut) {
    std::vector<std::string> variants = {bytes.substr(0, cut), bytes};
    // The second copy keeps the full length and sets the byte at `cut` to 0xFF.
    variants[1][cut] = static_cast<char>(0xFF);
    for (const std::string& damaged : variants) {
      // Damage that Open rejects needs no reads.
      if (OpenBytes(damaged) == 0) continue;
      std::vector<int32_t> list;
      for (const CFileRegistry::Section& s : registry_.Sections()) {
        // Results are ignored; these calls only have to stay within the mapped bytes.
        registry_.GetString(s, "Name", "none");
        registry_.GetIntList(s, "List", &list);
      }
      registry_.GetString("Beta", "Name", "none");
      registry_.Close();
    }
  }
  // Section slots whose chains loop without reaching the name end the search.
  std::string loop = Bytes("FB 3E AB 45 02 00  01 00 12 00 00 00  00 00 12 00 00 00"
                           " 00 00 01 00 41");
  // The looping file still opens; only the section search has to end.
  ASSERT_EQ(OpenBytes(loop), 1);
  EXPECT_FALSE(registry_.FindSection("Missing").valid());
  EXPECT_FALSE(registry_.FindSection("B").valid());
}

}  // namespace
}  // namespace buildlib
