// A finding's JSON line: plain ASCII whatever the table's bytes, every key
// without a value left out, and parsed back by a JSON reader as written.
#include "buildlib/finding.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace buildlib {
namespace {

TEST(FindingJson, EscapesWhatJsonAndPlainAsciiNeed) {
  struct Case {
    std::string text;
    std::string json;
  };
  const Case cases[] = {
      {"plain", "\"plain\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"a\\b", "\"a\\\\b\""},
      {"two\nlines\r\tand a tab", "\"two\\nlines\\r\\tand a tab\""},
      {std::string("nul\0bell\a", 9), "\"nul\\u0000bell\\u0007\""},
      {"del\x7F", "\"del\\u007f\""},
      // The tables' own code page: each byte as its Latin-1 character.
      {"caf\xE9 \xC3\xA9", "\"caf\\u00e9 \\u00c3\\u00a9\""},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.text;
}

TEST(FindingJson, LeavesOutKeysWithoutValueAndReadsBack) {
  Finding error = Finding::Error();
  error.text = "ERROR: Can't write the database.";
  EXPECT_EQ(FindingJson(error), "{\"severity\":\"error\",\"text\":\"ERROR: Can't write the database.\"}");

  Finding warning = Finding::Warning("Perks.txt", 14);
  warning.column = "F";
  warning.header = "Skill";
  warning.word = "Me\xEBle";
  warning.suggestion = "melee";
  warning.text = "Perks.txt:14: warning: column F \"Skill\": \"Me\xEBle\" is not a skill";
  const std::string line = FindingJson(warning);
  for (const char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << line;
  const nlohmann::json read = nlohmann::json::parse(line);
  EXPECT_EQ(read.size(), 8u);
  EXPECT_EQ(read["severity"], "warning");
  EXPECT_EQ(read["table"], "Perks.txt");
  EXPECT_EQ(read["line"], 14);
  EXPECT_EQ(read["column"], "F");
  EXPECT_EQ(read["header"], "Skill");
  EXPECT_EQ(read["word"], "Me\xC3\xABle");  // the byte 0xEB read as Latin-1
  EXPECT_EQ(read["suggestion"], "melee");
  EXPECT_EQ(read["text"], "Perks.txt:14: warning: column F \"Skill\": \"Me\xC3\xABle\" is not a skill");
}

}  // namespace
}  // namespace buildlib
