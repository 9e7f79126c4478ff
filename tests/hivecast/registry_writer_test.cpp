/*
 * Tests hivecast::RegistryWriter by building files and reading them back with the independent
 * TestRegistry, so a writer error in layout, hashing or chain placement shows up as a failed
 * decode or an unreachable name. Decoded runs both Decode and AllReachable, so every test that
 * decodes also checks that each section and key is found from its home slot. The tests cover the
 * exact bytes of the smallest files, every value type, hashing of high bytes, crowded home slots,
 * replacement of repeated names and the format's limits. A refused Build is expected to leave its
 * output string untouched.
 */
#include "hivecast/registry_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <limits>

#include "tests/hivecast/registry_test_reader.h"
#include "tests/support/test_support.h"

namespace {

using hivecast::RegistryWriter;
using hivecast_test::TestRegistry;
using testsupport::Bytes;
using testsupport::Hex;

// Records a failure with the writer's message but still returns the bytes, so the test carries on
// and decoding reports what follows.
std::string BuildOrFail(const RegistryWriter& writer) {
  std::string bytes, error;
  EXPECT_TRUE(writer.Build(&bytes, &error)) << error;
  return bytes;
}

TestRegistry Decoded(const std::string& bytes) {
  TestRegistry registry;
  std::string error;
  EXPECT_TRUE(registry.Decode(bytes, &error)) << error;
  EXPECT_TRUE(registry.AllReachable(&error)) << error;
  return registry;
}

// Pads to five digits, e.g. Numbered("Lever", 42) is "Lever00042"; 65535 still fits, so all names
// of one prefix have one length.
std::string Numbered(const char* prefix, size_t i) {
  char name[32];
  std::snprintf(name, sizeof name, "%s%05zu", prefix, i);
  return name;
}

TEST(RegistryWriterTest, SmallestFilesComeOutByteForByte) {
  RegistryWriter empty;
  // An empty registry is just the magic and a zero section count.
  EXPECT_EQ(Hex(BuildOrFail(empty)), "FB 3E AB 45 00 00");

  // One row of a table: section "A" holding only its row number.
  RegistryWriter writer;
  // AddSection returns false for a new name; it returns true when it replaces one, as the
  // repeated-names test shows.
  EXPECT_FALSE(writer.AddSection("A"));
  writer.AddInt("SortOrderID", 0);
  // Traced: count 1; slot link FF FF and section node at 0C (six-byte header plus one six-byte
  // slot); node with 1 key and the one-byte name 41; key slot link FF FF and value node at 0B from
  // the section node (2 + 2 + 1 + 6); type 00, key length 0B for the 11 letters, integer 0.
  EXPECT_EQ(Hex(BuildOrFail(writer)),
            Hex(Bytes("FB 3E AB 45 01 00 FF FF 0C 00 00 00 01 00 01 00 41 FF FF 0B 00 00 00 00 "
                      "0B 00 53 6F 72 74 4F 72 64 65 72 49 44 00 00 00 00")));
}

TEST(RegistryWriterTest, AllSixValueTypesDecodeBack) {
  RegistryWriter writer;
  writer.AddSection("Sword");
  // The minimum checks that the sign bit survives the round trip.
  writer.AddInt("Damage", std::numeric_limits<int32_t>::min());
  writer.AddReal("Weight", -2.5f);
  // The literal is split so that \xE9e is not read as one hex escape.
  writer.AddText("Name", "\xC9p\xE9" "e");
  writer.AddText("Empty", "");
  writer.AddIntList("Masks", {0, 3, -35});
  writer.AddRealList("Place1", {1.25f, -0.5f});
  writer.AddTextList("Tags", {"sharp", "", "old"});
  // An empty list still keeps its list type, 0x80.
  writer.AddIntList("None", {});
  TestRegistry registry = Decoded(BuildOrFail(writer));

  // A lowercase lookup, found only because names match without regard to case.
  const hivecast_test::TestSection* sword = registry.FindSection("sword");
  ASSERT_NE(sword, nullptr);
  struct Expected {
    const char* key;
    uint8_t type;
  };
  for (const Expected& e : {Expected{"damage", 0x00}, {"WEIGHT", 0x01}, {"Name", 0x02},
                            {"Empty", 0x02}, {"Masks", 0x80}, {"Place1", 0x81}, {"Tags", 0x82},
                            {"None", 0x80}}) {
    const hivecast_test::TestValue* value = TestRegistry::FindValue(*sword, e.key);
    ASSERT_NE(value, nullptr) << e.key;
    EXPECT_EQ(value->type, e.type) << e.key;
  }
  EXPECT_EQ(TestRegistry::FindValue(*sword, "Damage")->integer, std::numeric_limits<int32_t>::min());
  EXPECT_EQ(TestRegistry::FindValue(*sword, "Weight")->real, -2.5f);
  EXPECT_EQ(TestRegistry::FindValue(*sword, "Name")->text, "\xC9p\xE9" "e");
  EXPECT_EQ(TestRegistry::FindValue(*sword, "Empty")->text, "");
  EXPECT_EQ(TestRegistry::FindValue(*sword, "Masks")->integers, (std::vector<int32_t>{0, 3, -35}));
  EXPECT_EQ(TestRegistry::FindValue(*sword, "Place1")->reals, (std::vector<float>{1.25f, -0.5f}));
  EXPECT_EQ(TestRegistry::FindValue(*sword, "Tags")->texts,
            (std::vector<std::string>{"sharp", "", "old"}));
  EXPECT_TRUE(TestRegistry::FindValue(*sword, "None")->integers.empty());
}

TEST(RegistryWriterTest, HighBytesHashAsNegativeNumbers) {
  // 0xE9 counts as 0xE9 - 0x100 = -23, which wraps to 0xFFFFFFE9.
  EXPECT_EQ(hivecast_test::TestHash("\xE9"), 0xFFFFFFE9u);
  EXPECT_EQ(hivecast_test::TestHash("Ab"), hivecast_test::TestHash("aB"));

  // In a table of 7 slots the one-byte name 0xE9 belongs in slot 2; being
  // first added, nothing else can have taken it.
  RegistryWriter writer;
  for (const char* name : {"\xE9", "\xC9p\xE9" "e", "Axe", "AXE2", "\xFF\xFF", "b\x80", "Zz"}) {
    writer.AddSection(name);
    writer.AddText("\xE9l\xE8ve", name);
  }
  TestRegistry registry = Decoded(BuildOrFail(writer));
  ASSERT_EQ(registry.sections().size(), 7u);
  // 0xFFFFFFE9 mod 7: 2^32 leaves 4, minus 23 gives -19, which is 2 modulo 7.
  EXPECT_EQ(registry.sections()[2].name, "\xE9");
  // Finds "Axe" despite case, and not "AXE2", whose length differs.
  EXPECT_NE(registry.FindSection("AXE"), nullptr);
}

TEST(RegistryWriterTest, NamesDifferingOnlyInDigitsAreAllReachable) {
  // A full table of lever-like names shares a few dozen home slots; so do
  // the keys of a section that has as many keys as the format allows.
  RegistryWriter writer;
  // The levers fill all but one section slot; with "Wide" the table holds exactly kMaxCount
  // sections, the 65535 the limit messages below name.
  for (size_t i = 1; i <= registry::kMaxCount - 1; ++i) {
    writer.AddSection(Numbered("Lever", i));
    writer.AddText("SortOrderID", std::to_string(i));
  }
  writer.AddSection("Wide");
  // Names differing only in digits have close byte sums, so many keys share each home and chains
  // grow long.
  for (size_t i = 1; i <= registry::kMaxCount; ++i) writer.AddInt(Numbered("Key", i), int32_t(i));

  TestRegistry registry = Decoded(BuildOrFail(writer));  // checks every chain walk
  ASSERT_EQ(registry.sections().size(), registry::kMaxCount);
  const hivecast_test::TestSection* wide = registry.FindSection("wide");
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->values.size(), registry::kMaxCount);
  // Matches "KEY65535" to "Key65535" despite case.
  EXPECT_EQ(TestRegistry::FindValue(*wide, "KEY65535")->integer, 65535);
  EXPECT_EQ(TestRegistry::FindValue(*registry.FindSection("lever00042"), "SortOrderID")->text, "42");
}

TEST(RegistryWriterTest, SectionsTakingTurnsWithTheirKeysEachPlaceTheirOwn) {
  // Rows that leave different cells empty carry different key lists of the
  // same length, in turn; more lists than the writer keeps placed at once.
  RegistryWriter writer;
  for (size_t row = 0; row < 60; ++row) {
    writer.AddSection(Numbered("Row", row));
    // row * 7 % 13 cycles through all 13 lists; row 2 takes list 1 and keys k00001, k00006,
    // k00011, k00016, four distinct keys out of 17 since the steps 0, 5, 10, 15 differ modulo 17.
    const size_t list = (row * 7) % 13;
    for (size_t k = 0; k < 4; ++k) {
      writer.AddText(Numbered("k", (list + k * 5) % 17), std::to_string(row));
    }
  }
  TestRegistry registry = Decoded(BuildOrFail(writer));  // every key reachable from its home
  for (size_t row = 0; row < 60; ++row) {
    const hivecast_test::TestSection* section = registry.FindSection(Numbered("Row", row));
    ASSERT_NE(section, nullptr);
    const size_t list = (row * 7) % 13;
    for (size_t k = 0; k < 4; ++k) {
      const hivecast_test::TestValue* value =
          TestRegistry::FindValue(*section, Numbered("k", (list + k * 5) % 17));
      ASSERT_NE(value, nullptr) << row << " " << k;
      EXPECT_EQ(value->text, std::to_string(row));
    }
  }
}

TEST(RegistryWriterTest, RepeatedNamesReplaceTheEarlierEntryInItsPlace) {
  RegistryWriter writer;
  EXPECT_FALSE(writer.AddSection("Sword"));
  writer.AddText("Damage", "12");
  writer.AddText("Chance", "50");
  EXPECT_FALSE(writer.AddSection("Axe"));
  writer.AddText("Damage", "9");
  // Re-adding under any case returns true; the earlier Damage and Chance keys vanish, yet the dump
  // shows SWORD before Axe, in its old place with its new spelling.
  EXPECT_TRUE(writer.AddSection("SWORD"));
  writer.AddText("Name", "first");
  writer.AddText("Weight", "3");
  // Replaces "Name" with the new spelling and value, keeping its place before Weight.
  writer.AddText("NAME", "second");
  EXPECT_EQ(writer.section_count(), 2u);
  EXPECT_EQ(Decoded(BuildOrFail(writer)).Dump(),
            "[SWORD]\nNAME=second\nWeight=3\n"
            "[Axe]\nDamage=9\n");
}

TEST(RegistryWriterTest, LimitsOfTheFormatAreRefusedWithAClearMessage) {
  const size_t over = registry::kMaxCount + 1;
  // One byte over each 65535 limit; substr(1) gives the longest allowed length.
  const std::string long_name(over, 'n');
  struct Case {
    const char* what;
    std::function<void(RegistryWriter&)> fill;
    const char* message;  // empty: must succeed
  };
  const Case cases[] = {
      {"most sections",
       [](RegistryWriter& w) {
         for (size_t i = 0; i < registry::kMaxCount; ++i) w.AddSection(std::to_string(i));
       },
       ""},
      {"too many sections",
       [](RegistryWriter& w) {
         for (size_t i = 0; i < registry::kMaxCount + 1; ++i) w.AddSection(std::to_string(i));
       },
       "65536 sections; a registry file holds at most 65535 sections"},
      {"too many keys",
       [](RegistryWriter& w) {
         w.AddSection("S");
         for (size_t i = 0; i < registry::kMaxCount + 1; ++i) w.AddText(std::to_string(i), "");
       },
       "section \"S\": 65536 keys; a section holds at most 65535 keys"},
      {"longest names and text",
       [&](RegistryWriter& w) {
         w.AddSection(long_name.substr(1));
         w.AddText(long_name.substr(1), long_name.substr(1));
         w.AddIntList("L", std::vector<int32_t>(registry::kMaxCount));
       },
       ""},
      {"section name", [&](RegistryWriter& w) { w.AddSection(long_name); },
       "section \"nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn...\" (65536 bytes): "
       "the name is longer than 65535 bytes"},
      {"key name",
       [&](RegistryWriter& w) {
         w.AddSection("S");
         w.AddInt(long_name, 1);
       },
       "the key name is longer than 65535 bytes"},
      {"text",
       [&](RegistryWriter& w) {
         w.AddSection("S");
         w.AddText("Description", long_name);
       },
       "section \"S\", key \"Description\": the text is 65536 bytes long; a text holds at most "
       "65535 bytes"},
      {"list",
       [&](RegistryWriter& w) {
         w.AddSection("S");
         w.AddRealList("Place1", std::vector<float>(over));
       },
       "section \"S\", key \"Place1\": the list has 65536 elements; a list holds at most 65535 "
       "elements"},
      {"text in a list",
       [&](RegistryWriter& w) {
         w.AddSection("S");
         w.AddTextList("Tags", {"a", long_name});
       },
       "section \"S\", key \"Tags\": a text in the list is 65536 bytes long"},
      {"replaced over-long text",
       [&](RegistryWriter& w) {
         w.AddSection("S");
         w.AddText("Description", long_name);
         w.AddText("Description", "short");
       },
       ""},
      {"value before any section", [](RegistryWriter& w) { w.AddInt("K", 1); },
       "a value was given before any section"},
  };
  for (const Case& c : cases) {
    RegistryWriter writer;
    c.fill(writer);
    // Preset so a refused Build can be shown to leave the output untouched.
    std::string bytes = "untouched", error;
    const bool built = writer.Build(&bytes, &error);
    // An empty message means the case must build.
    if (*c.message == '\0') {
      EXPECT_TRUE(built) << c.what << ": " << error;
      continue;
    }
    EXPECT_FALSE(built) << c.what;
    EXPECT_EQ(bytes, "untouched") << c.what;
    // Matched as a substring, so the writer may add context around the message.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
