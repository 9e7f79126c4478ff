// The reading of the builders' diagnostics file: every field of a finding,
// damaged lines passed over, and the findings of a program that writes no
// such file taken from its standard error.
#include "bake/builder_findings.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using bake::BuilderFinding;
using Severity = bake::BuilderFinding::Severity;

// Every field of a finding as written in the diagnostics file, and back again.
TEST(BuilderFindingsTest, EveryFieldOfALineIsRead) {
  const std::vector<BuilderFinding> findings = bake::ReadBuilderFindings(
      R"({"severity":"warning","table":"Perks.txt","line":14,"column":"F","header":"Skill",)"
      R"("word":"Meele","suggestion":"melee","text":"Perks.txt:14: warning: \"M\u00e9le\""})"
      "\n"
      R"({"severity":"error","text":"ERROR: Unknown weapon name: \"swrod\"."})"
      "\r\n");
  ASSERT_EQ(findings.size(), 2u);
  // Severity, table, line, column, header, word, suggestion and text, in the order of the struct.
  EXPECT_EQ(findings[0], (BuilderFinding{Severity::kWarning, "Perks.txt", 14, "F", "Skill", "Meele",
                                         "melee", "Perks.txt:14: warning: \"M\xC3\xA9le\""}));
  // Fields absent from the line stay empty, and the line number stays 0.
  EXPECT_EQ(findings[1], (BuilderFinding{Severity::kError, "", 0, "", "", "", "",
                                         "ERROR: Unknown weapon name: \"swrod\"."}));
  // Written back as the builders write it, and read the same.
  BuilderFinding again;
  // Writing a finding and reading it back gives an equal finding.
  ASSERT_TRUE(bake::FindingFromJson(bake::FindingJson(findings[0]), &again));
  EXPECT_EQ(again, findings[0]);
  // A line of 0 is left out of the written JSON.
  EXPECT_FALSE(bake::FindingJson(findings[1]).contains("line"));
}

TEST(BuilderFindingsTest, ALineThatIsNotOneFindingIsPassedOver) {
  // Blank, not JSON, cut short, not an object, without a severity, with a severity the reader
  // refuses, or without a text that is a string.
  const char* const damaged[] = {
      "",
      "not json",
      R"({"severity":"warning","text":"cut off)",
      R"(["warning","Perks.txt:1: warning: x"])",
      R"({"text":"no severity"})",
      R"({"severity":"note","text":"Perks.txt:1: note: x"})",
      R"({"severity":1,"text":"x"})",
      R"({"severity":"error"})",
      R"({"severity":"error","text":7})",
  };
  // Each damaged line is followed by a good one: the damaged line is dropped and reading goes on.
  for (const char* line : damaged) {
    const std::string file = std::string(line) + "\n" + R"({"severity":"error","text":"kept"})";
    const std::vector<BuilderFinding> findings = bake::ReadBuilderFindings(file);
    ASSERT_EQ(findings.size(), 1u) << line;
    EXPECT_EQ(findings[0].text, "kept") << line;
  }
  // Fields of a wrong kind are left unknown; the finding stays.
  const std::vector<BuilderFinding> odd = bake::ReadBuilderFindings(
      R"({"severity":"warning","line":"3","column":2,"table":null,"text":"t"})");
  // "3" is a string and 2 a number, so line and column stay unknown; a null table does too.
  ASSERT_EQ(odd.size(), 1u);
  EXPECT_EQ(odd[0].line, 0);
  EXPECT_EQ(odd[0].column, "");
  EXPECT_EQ(odd[0].table, "");
  // A negative line number is read as unknown, 0.
  EXPECT_EQ(bake::ReadBuilderFindings(R"({"severity":"warning","line":-4,"text":"t"})")[0].line, 0);
}

TEST(BuilderFindingsTest, AProgramWithoutTheFileHasItsLinesCounted) {
  const std::vector<std::string> lines = {
      "ERROR: Unknown weapon name: \"swrod\".",
      "Weapons.txt:3: error: column B \"Weapon Type\": \"Swrod\" is not a weapon type",
      "Weapons.txt:4: error: column B \"Weapon Type\": the cell is empty",
      "Armors.txt:2: warning: column F \"Skill\": \"Meele\" is not a skill",
      "None of the tables of gearbake is in /data (looked for Weapons.txt): run it there.",
  };
  const std::string_view tables[] = {"Weapons.txt", "Armors.txt"};
  // The five messages give three findings; the last one is not among them, since a finding after
  // the Armors.txt warning would make a fourth.
  const std::vector<BuilderFinding> findings = bake::FindingsFromMessages(lines, tables);
  ASSERT_EQ(findings.size(), 3u);
  EXPECT_TRUE(findings[0].is_error());
  EXPECT_EQ(findings[0].text, lines[0]);
  EXPECT_TRUE(findings[1].is_error());
  EXPECT_EQ(findings[1].table, "Weapons.txt");
  EXPECT_FALSE(findings[2].is_error());
  EXPECT_EQ(findings[2].table, "Armors.txt");
}

}  // namespace
