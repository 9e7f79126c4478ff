// RegistryRows puts a converted table's sections back in the order of its
// rows by their SortOrderID, whatever slots the converter gave them.
#include "buildlib/registry_rows.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hivecast/registry_writer.h"
#include "tests/support/test_support.h"

namespace buildlib {
namespace {

// One section of a case: its name and its SortOrderID (none when absent).
struct SectionCase {
  const char* name;
  std::optional<int> place;
};

struct OrderCase {
  const char* label;
  std::vector<SectionCase> sections;
  // The names in row order; empty to check against the slot order sorted by
  // place alone (equal places keep their slot order).
  std::vector<std::string> expected;
};

class RegistryRowsTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(RegistryRowsTest, PutsSectionsInRowOrder) {
  const OrderCase& c = GetParam();
  hivecast::RegistryWriter writer;
  RegistryRows rows;
  for (size_t i = 0; i < c.sections.size(); ++i) {
    writer.AddSection(c.sections[i].name);
    writer.AddText("Cost", std::to_string(i));
    // The converter stores every cell as a text, the place among them.
    if (c.sections[i].place) writer.AddText("SortOrderID", std::to_string(*c.sections[i].place));
    rows.Add(static_cast<int>(10 + i), c.sections[i].name);
  }
  std::string bytes, error;
  ASSERT_TRUE(writer.Build(&bytes, &error)) << error;
  testsupport::TempDir dir;
  testsupport::WriteFile(dir.File("tempreg.reg"), bytes);
  CFileRegistry registry;
  ASSERT_EQ(registry.Open(dir.File("tempreg.reg")), 1);

  std::vector<CFileRegistry::Section> sections;
  std::vector<int> lines;
  rows.GetSortedSections(registry, &sections, &lines);
  std::vector<std::string> names;
  for (const auto& section : sections) names.emplace_back(section.name());

  // Slot order sorted stably by place, each place naming its row's line.
  std::vector<std::pair<int, std::string>> by_slot;
  for (const auto& section : registry.Sections()) {
    by_slot.emplace_back(registry.GetInt(section, "SortOrderID", -1), section.name());
  }
  std::stable_sort(by_slot.begin(), by_slot.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> sorted_names;
  std::vector<int> sorted_lines;
  for (const auto& [place, name] : by_slot) {
    sorted_names.push_back(name);
    const bool known = place >= 0 && static_cast<size_t>(place) < c.sections.size();
    sorted_lines.push_back(known ? 10 + place : 0);
  }
  EXPECT_EQ(names, sorted_names) << c.label;
  EXPECT_EQ(lines, sorted_lines) << c.label;
  if (!c.expected.empty()) {
    EXPECT_EQ(names, c.expected) << c.label;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Places, RegistryRowsTest,
    ::testing::Values(
        OrderCase{"every row in its place",
                  {{"Axe", 2}, {"Bow", 0}, {"Club", 3}, {"Dagger", 1}},
                  {"Bow", "Dagger", "Axe", "Club"}},
        OrderCase{"names that share a home slot",
                  {{"Lever10", 1}, {"Lever01", 0}, {"Lever20", 3}, {"Lever02", 2}},
                  {"Lever01", "Lever10", "Lever02", "Lever20"}},
        OrderCase{"a place past the last row", {{"Axe", 0}, {"Bow", 4}, {"Club", 1}},
                  {"Axe", "Club", "Bow"}},
        OrderCase{"two sections at one place", {{"Axe", 1}, {"Bow", 1}, {"Club", 0}}, {}},
        OrderCase{"a section without a place", {{"Axe", 1}, {"Bow", std::nullopt}, {"Club", 0}},
                  {"Bow", "Club", "Axe"}},
        OrderCase{"a negative place", {{"Axe", 0}, {"Bow", -5}, {"Club", 1}},
                  {"Bow", "Axe", "Club"}},
        OrderCase{"one section", {{"Axe", 0}}, {"Axe"}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) {
      std::string name;
      for (const char* c = info.param.label; *c != '\0'; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      }
      return name;
    });

}  // namespace
}  // namespace buildlib
