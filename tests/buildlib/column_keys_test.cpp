// The table's shared column keys: whatever order the rows read their
// columns in, a column always gets the one entry of its key.
#include "buildlib/column_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace buildlib {
namespace {

TEST(ColumnKeysTest, EachKeyHasOneEntryWhateverTheReadingOrder) {
  const std::string group = "Cost";
  const std::vector<Column> columns = {
      Column("Name"),
      Column(group, "Gold"),
      Column(group, ""),
      Column("", "Gold"),
      Column("Cost Gold"),  // a one-row column spelled as the two-row key
      Column("Co", "st Gold"),
      Column("name"),       // another spelling is another key
  };
  const std::vector<std::vector<size_t>> orders = {
      {0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1, 0}, {1, 1, 3, 0, 6}};
  ColumnKeys keys;
  std::vector<std::string> texts;
  for (const auto& order : orders) {
    // Each order is a row: its reads are first tried against the row before.
    keys.BeginRow();
    for (size_t index : order) {
      const ColumnKeys::Entry& entry = keys.Find(columns[index]);
      EXPECT_EQ(entry.text, columns[index].Key()) << index;
      EXPECT_EQ(entry.key.name(), entry.text) << index;
      // The same key text always gives the same entry.
      for (size_t other = 0; other < columns.size(); ++other) {
        if (columns[other].Key() == entry.text) {
          EXPECT_EQ(&keys.Find(columns[other]), &entry) << index << " " << other;
        }
      }
    }
  }
}

}  // namespace
}  // namespace buildlib
