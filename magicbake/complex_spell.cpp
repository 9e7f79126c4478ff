#include "magicbake/complex_spell.h"


#include "buildlib/number_text.h"
#include "buildlib/shop_mask.h"
#include "buildlib/table_loop.h"

namespace magicbake {

namespace {

constexpr const char kPrototype[] = "Prototype";
constexpr const char kRequired[] = "Required";
constexpr const char kOptional[] = "Optional";
constexpr const char kPower[] = "Power";
constexpr const char kShopGroup[] = "Shop";

// A comma list: each name trimmed, empty pieces dropped.
std::vector<std::string> NameList(std::string_view cell) {
  std::vector<std::string> names;
  for (std::string_view piece : buildlib::SplitListText(cell)) names.emplace_back(piece);
  return names;
}

}  // namespace

void ComplexSpell::Describe(buildlib::FieldVisitor& v) {
  // Read from the stream table by Read, not from converted rows.
  buildlib::Declare(v, 1, kPrototype, prototype);
  buildlib::Declare(v, 2, kRequired, required);
  buildlib::Declare(v, 3, kOptional, optional);
  buildlib::Declare(v, 4, kPower, power);
  buildlib::Declare(v, 5, "Shops", shops);
}

ComplexColumns::ComplexColumns(const StreamTable& table)
    : prototype(table.ColumnPlace(kPrototype)),
      required(table.ColumnPlace(kRequired)),
      optional(table.ColumnPlace(kOptional)),
      power(table.ColumnPlace(kPower)),
      shops() {
  for (size_t shop = 0; shop < shops.size(); ++shop) {
    shops[shop] = table.ColumnPlace(buildlib::ShopColumn(kShopGroup, shop).Key());
  }
}

void ComplexSpell::Read(const StreamTable& table, const ComplexColumns& columns) {
  prototype = table.CellText(columns.prototype, "");
  required = NameList(table.CellText(columns.required, ""));
  optional = NameList(table.CellText(columns.optional, ""));
  power = table.CellText(columns.power, "");
  shops = buildlib::ShopMaskOf([&](size_t shop) { return table.CellInt(columns.shops[shop], 0); });
}

namespace {

// Reads every row of `table`, opened and its header read, into `list`; the
// number of rows read.
size_t ReadRows(StreamTable& table, std::vector<ComplexSpell>* list) {
  const ComplexColumns columns(table);
  std::vector<ComplexSpell> records;
  // Grown step by step, the list would touch twice its size in fresh memory.
  records.reserve(table.RowsLeftAtMost());
  while (table.ReadRow()) records.emplace_back().Read(table, columns);
  *list = std::move(records);
  return list->size();
}

}  // namespace

int BuildComplexSpells(buildlib::RunContext& run, const char* title, const std::string& file_name,
                       std::vector<ComplexSpell>* list) {
  StreamTable table;
  if (!table.Open(run.sink(), file_name)) return table.exists() ? run.TableFailed() : run.TableMissing(file_name);
  table.ReadHeader();
  buildlib::TellTableRead(run.sink(), title, ReadRows(table, list));
  return 1;
}

ptrdiff_t ReadComplexSpellsAhead(const std::string& file_name, std::vector<ComplexSpell>* list) {
  StreamTable table;
  // Read ahead of its turn: what it says is dropped, and a table that
  // could not be read is read again in its turn, to say why.
  buildlib::RecordingSink dropped;
  if (!table.Open(dropped, file_name)) return buildlib::kNotReadAhead;
  table.ReadHeader();
  return static_cast<ptrdiff_t>(ReadRows(table, list));
}

}  // namespace magicbake
