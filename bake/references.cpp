// The reference rules and their check.
#include "bake/references.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_map>

#include "bake/builder_set.h"
#include "bake/table_reading.h"

namespace bake {

namespace {

// skip_lines stays 0 in every table listed here.
struct TableRef {
  std::string_view folder;
  std::string_view table;
  TableShape shape;
  int skip_lines = 0;
};

// NPCs.txt appears under both creaturebake and speechbake. The folder keeps them apart, and
// Shown's "folder/table" key does the same in the table cache.
constexpr TableRef kNpcs{"creaturebake", "NPCs.txt", TableShape::kOneRowHeader};
constexpr TableRef kUnits{"creaturebake", "MonstersPrototypes.txt", TableShape::kTwoRowHeader};
constexpr TableRef kRaces{"creaturebake", "RaceModels.txt", TableShape::kTwoRowHeader};
constexpr TableRef kHitLocations{"creaturebake", "HitLocations.txt",
                                 TableShape::kHitLocationGroups};
constexpr TableRef kPerks{"talentbake", "Perks.txt", TableShape::kOneRowHeader};
constexpr TableRef kMaterials{"gearbake", "Materials.txt", TableShape::kTwoRowHeader};
constexpr TableRef kWeapons{"gearbake", "Weapons.txt", TableShape::kTwoRowHeader};
constexpr TableRef kArmors{"gearbake", "Armors.txt", TableShape::kTwoRowHeader};
constexpr TableRef kQuickItems{"gearbake", "QuickItems.txt", TableShape::kTwoRowHeader};
constexpr TableRef kQuestItems{"gearbake", "QuestItems.txt", TableShape::kTwoRowHeader};
constexpr TableRef kLootItems{"gearbake", "LootItems.txt", TableShape::kTwoRowHeader};
constexpr TableRef kModifiers{"magicbake", "SpellModifiers.txt", TableShape::kOneRowHeader};
constexpr TableRef kSpells{"magicbake", "SpellPrototypes.txt", TableShape::kOneRowHeader};
constexpr TableRef kSpellComplexes{"magicbake", "S_Spells.txt", TableShape::kStreamTable};
constexpr TableRef kArmorComplexes{"magicbake", "S_Armors.txt", TableShape::kStreamTable};
constexpr TableRef kWeaponComplexes{"magicbake", "S_Weapons.txt", TableShape::kStreamTable};
constexpr TableRef kUnitSpeech{"speechbake", "UnitPrototypes.txt", TableShape::kDirectTable};
constexpr TableRef kRaceSpeech{"speechbake", "UnitRaces.txt", TableShape::kDirectTable};
constexpr TableRef kNpcSpeech{"speechbake", "NPCs.txt", TableShape::kDirectTable};

// The records a reference may name: the row names of some tables (or the
// cells of one column of them).
struct Target {
  std::string_view what;    // "race"
  std::string_view plural;  // "races"
  // A target with several tables pools their names, so a name found in any of them resolves.
  std::vector<TableRef> tables;
  std::string_view column;  // empty: the row's name (its first cell)
};

const Target kRaceTarget{"race", "races", {kRaces}, {}};
const Target kHitLocationTarget{"hit location type", "hit location types", {kHitLocations}, {}};
const Target kPerkTarget{"perk", "perks", {kPerks}, {}};
const Target kWeaponTarget{"weapon", "weapons", {kWeapons}, {}};
const Target kQuestItemTarget{"quest item", "quest items", {kQuestItems}, {}};
const Target kItemTarget{
    "item", "items", {kWeapons, kArmors, kQuickItems, kQuestItems, kLootItems}, {}};
const Target kSpellTarget{"spell", "spells", {kSpells}, {}};
const Target kMaterialTarget{"material", "materials", {kMaterials}, {}};
// This is the only target whose names are a column's cells ("Code") rather than each row's first
// cell.
const Target kModifierTarget{"modifier code", "modifier codes", {kModifiers}, "Code"};
const Target kUnitTarget{"unit prototype", "unit prototypes", {kUnits}, {}};
const Target kNpcTarget{"NPC", "NPCs", {kNpcs}, {}};

struct Rule {
  TableRef from;
  std::string_view column;  // the registry key ("Base Race"); empty: the first cell
  bool list;                // a comma list of names
  std::vector<const Target*> targets;  // a name may name a record of any of them
};

// The rules are built once, on the first call. This order is the order rules are checked and the
// order of the help lines. Findings are later sorted by table and line, so rule order only decides
// ties.
const std::vector<Rule>& Rules() {
  static const std::vector<Rule> all = [] {
    std::vector<Rule> r;
    r.push_back({kUnits, "Base Race", false, {&kRaceTarget}});
    r.push_back({kUnits, "Items", true, {&kItemTarget}});
    r.push_back({kUnits, "Equipment Weapon", true, {&kItemTarget}});
    r.push_back({kUnits, "Equipment Wears", true, {&kItemTarget}});
    r.push_back({kUnits, "Spells", true, {&kSpellTarget}});
    for (std::string_view part : {"HL: Head Type", "HL: Torso Type", "HL: Right Arm Type",
                                  "HL: Left Arm Type", "HL: Right Leg Type", "HL: Left Leg Type"}) {
      r.push_back({kRaces, part, false, {&kHitLocationTarget}});
    }
    r.push_back({kNpcs, "Perks", true, {&kPerkTarget}});
    r.push_back({kNpcs, "Weapons", true, {&kWeaponTarget}});
    r.push_back({kNpcs, "QItems", true, {&kQuestItemTarget}});
    r.push_back({kNpcs, "Spells", true, {&kSpellTarget}});
    r.push_back({kWeapons, "Weapon Material Type", false, {&kMaterialTarget}});
    r.push_back({kArmors, "Armor Material Type", false, {&kMaterialTarget}});
    r.push_back({kQuickItems, "Quick Items Material Type", false, {&kMaterialTarget}});
    r.push_back({kQuickItems, "Quick Items Spell", false, {&kSpellTarget}});
    r.push_back({kLootItems, "Loot Scrap Material", false, {&kMaterialTarget}});
    r.push_back({kSpells, "Special Mods", true, {&kModifierTarget}});
    r.push_back({kSpells, "Built-in Mods", true, {&kModifierTarget}});
    // Each of the three spell-complex tables gets the same three rules. Required and Optional
    // names may be spells or modifier codes.
    for (const TableRef& complexes : {kSpellComplexes, kArmorComplexes, kWeaponComplexes}) {
      r.push_back({complexes, "Prototype", false, {&kSpellTarget}});
      r.push_back({complexes, "Required", true, {&kSpellTarget, &kModifierTarget}});
      r.push_back({complexes, "Optional", true, {&kSpellTarget, &kModifierTarget}});
    }
    // The speech tables have no column key, so their first cell, the speaker, is checked.
    r.push_back({kUnitSpeech, {}, false, {&kUnitTarget}});
    r.push_back({kRaceSpeech, {}, false, {&kRaceTarget}});
    r.push_back({kNpcSpeech, {}, false, {&kNpcTarget}});
    return r;
  }();
  return all;
}

std::string Shown(const TableRef& table) {
  return std::string(table.folder) + "/" + std::string(table.table);
}

// "gearbake/Weapons.txt", or "gearbake/Weapons.txt, Armors.txt ... or LootItems.txt".
std::string ShownTables(const Target& target) {
  // The target must have at least one table. For kItemTarget this gives "gearbake/Weapons.txt,
  // Armors.txt, QuickItems.txt, QuestItems.txt or LootItems.txt".
  std::string text = Shown(target.tables[0]);
  for (size_t i = 1; i < target.tables.size(); ++i) {
    text += (i + 1 == target.tables.size() ? " or " : ", ") + std::string(target.tables[i].table);
  }
  return text;
}

// The order of a table among the builders' tables, for sorting findings.
std::pair<size_t, size_t> TableOrder(const TableRef& table) {
  // The order is a pair of builder index and table index. A table not listed for its folder sorts
  // after that builder's tables; an unknown folder sorts after every builder.
  const auto builders = Builders();
  for (size_t b = 0; b < builders.size(); ++b) {
    if (builders[b].folder != table.folder) continue;
    for (size_t t = 0; t < builders[b].tables.size(); ++t) {
      if (builders[b].tables[t] == table.table) return {b, t};
    }
    return {b, builders[b].tables.size()};
  }
  return {builders.size(), 0};
}

// "none" in any letter case, or an empty piece, names nothing and is never checked.
bool MeansNothing(std::string_view name) { return name.empty() || Lowered(name) == "none"; }

class Checker {
 public:
  explicit Checker(const TablePath& path_of) : path_of_(path_of) {}

  // A source table that is absent or unreadable, or lacks the rule's column, ends the rule without
  // a finding.
  void Check(const Rule& rule) {
    const TableContent* from = Table(rule.from);
    if (from == nullptr || !from->readable) return;
    int column = 0;
    if (!rule.column.empty()) {
      column = from->ColumnIndex(rule.column);
      if (column < 0) return;  // the builder warns of a column its header lacks
    }
    // The targets' names; a target table that is missing is said once.
    std::vector<const Names*> names;
    // If any one target is incomplete, the whole rule is dropped, even when its other targets
    // could be read.
    for (const Target* target : rule.targets) {
      const Names* target_names = NamesOf(*target, rule);
      if (target_names == nullptr) return;
      names.push_back(target_names);
    }
    const std::string label = from->ColumnLabel(column);
    for (const TableRow& row : from->rows) {
      // Rows too short to reach the column are passed over.
      if (static_cast<size_t>(column) >= row.cells.size()) continue;
      const std::string& cell = row.cells[column];
      std::vector<std::string> pieces =
          rule.list ? ListPieces(cell) : std::vector<std::string>{cell};
      for (const std::string& name : pieces) {
        if (MeansNothing(name)) continue;
        CheckName(rule, *from, row, label, name, names);
      }
    }
  }

  std::vector<ReferenceFinding> TakeFindings() {
    std::stable_sort(found_.begin(), found_.end(), [](const Located& a, const Located& b) {
      return std::tie(a.order, a.line) < std::tie(b.order, b.line);
    });
    std::vector<ReferenceFinding> findings;
    for (Located& located : found_) findings.push_back(std::move(located.finding));
    return findings;
  }

 private:
  struct Names {
    std::unordered_map<std::string, std::string> by_folded;  // folded -> as written
    std::vector<std::string> in_order;                       // as written
  };
  struct Located {
    std::pair<size_t, size_t> order;
    int line;
    ReferenceFinding finding;
  };

  // The cache holds a null entry for a table with no path, so each table is looked up and read at
  // most once per check.
  const TableContent* Table(const TableRef& ref) {
    const std::string key = Shown(ref);
    auto found = tables_.find(key);
    if (found != tables_.end()) return found->second.get();
    const std::string path = path_of_(ref.folder, ref.table);
    std::unique_ptr<TableContent> content;
    if (!path.empty()) {
      content = std::make_unique<TableContent>(ReadTableFile(path, ref.shape, ref.skip_lines));
    }
    const TableContent* result = content.get();
    tables_.emplace(key, std::move(content));
    return result;
  }

  // The names of `target`, or null when one of its tables is not there
  // (said once per table).
  const Names* NamesOf(const Target& target, const Rule& rule) {
    // An incomplete target is cached as null, so later rules naming it neither reread its tables
    // nor warn again.
    auto cached = names_.find(&target);
    if (cached != names_.end()) return cached->second.get();
    auto names = std::make_unique<Names>();
    bool complete = true;
    for (const TableRef& ref : target.tables) {
      const TableContent* table = Table(ref);
      if (table == nullptr || !table->exists || !table->readable) {
        complete = false;
        // said_missing_ is keyed by table. A missing Weapons.txt, needed by both the weapon and
        // item targets, is therefore warned about once, naming the first rule that needed it.
        if (said_missing_.insert(Shown(ref)).second) {
          Note(ref, 0, ReferenceFinding::Kind::kWarning,
               Shown(ref) + ": warning: " +
                   (table == nullptr || !table->exists ? "the table is missing"
                                                       : "the table cannot be read") +
                   ", so the " + std::string(target.plural) + " that " + Shown(rule.from) +
                   " and other tables name are not checked");
        }
        // The loop continues rather than returning, so that every missing table of the target gets
        // its own warning.
        continue;
      }
      int column = 0;
      if (!target.column.empty()) {
        column = table->ColumnIndex(target.column);
        // A table without the target's column adds no names, yet the target still counts as
        // complete.
        if (column < 0) continue;
      }
      for (const TableRow& row : table->rows) {
        if (static_cast<size_t>(column) >= row.cells.size()) continue;
        const std::string& name = row.cells[column];
        if (name.empty()) continue;
        // The first spelling of a name in any letter case is the one kept. in_order holds each
        // name once, in table order, for Meant's search.
        if (names->by_folded.emplace(Lowered(name), name).second) names->in_order.push_back(name);
      }
    }
    const Names* result = complete ? names.get() : nullptr;
    names_.emplace(&target, complete ? std::move(names) : nullptr);
    return result;
  }

  void CheckName(const Rule& rule, const TableContent& from, const TableRow& row,
                 const std::string& label, const std::string& name,
                 const std::vector<const Names*>& names) {
    (void)from;
    const std::string folded = Lowered(name);
    const std::string where = Shown(rule.from) + ":" + std::to_string(row.line);
    // The first target holding the folded name decides. An exact spelling is silent; "longsword"
    // against "LongSword" gives a letter-case warning naming the written form.
    for (size_t t = 0; t < names.size(); ++t) {
      auto found = names[t]->by_folded.find(folded);
      if (found == names[t]->by_folded.end()) continue;
      if (found->second != name) {
        const Target& target = *rule.targets[t];
        Note(rule.from, row.line, ReferenceFinding::Kind::kWarning,
             where + ": warning: " + label + ": \"" + name + "\" names the " +
                 std::string(target.what) + " \"" + found->second + "\" of " +
                 ShownTables(target) + " in another letter case");
      }
      return;
    }
    // The error names every target, for example "names no spell in magicbake/SpellPrototypes.txt
    // and no modifier code in magicbake/SpellModifiers.txt".
    std::string text = where + ": error: " + label + ": \"" + name + "\" names no ";
    for (size_t t = 0; t < rule.targets.size(); ++t) {
      if (t > 0) text += " and no ";
      text += std::string(rule.targets[t]->what) + " in " + ShownTables(*rule.targets[t]);
    }
    const std::string meant = Meant(folded, names);
    if (!meant.empty()) text += "; did you mean \"" + meant + "\"?";
    Note(rule.from, row.line, ReferenceFinding::Kind::kError, text);
  }

  // The first known name that `folded` looks like a misspelling of, or
  // empty. Asked once per name and set of targets: a broken name tends to
  // repeat, and large tables repeat it thousands of times.
  std::string Meant(const std::string& folded, const std::vector<const Names*>& names) {
    // The key is the folded name followed by a NUL and each Names address, so one misspelling is
    // cached apart for each target set. Those addresses stay valid while names_ owns the objects.
    std::string key = folded;
    for (const Names* target_names : names) {
      key += '\0' + std::to_string(reinterpret_cast<uintptr_t>(target_names));
    }
    auto cached = meant_.find(key);
    if (cached != meant_.end()) return cached->second;
    std::string meant;
    for (const Names* target_names : names) {
      for (const std::string& known : target_names->in_order) {
        // A misspelling is a few edits away: names of very different
        // lengths are not compared at all.
        const size_t longer = std::max(known.size(), folded.size());
        const size_t shorter = std::min(known.size(), folded.size());
        // For known "Fireball" (8 letters) the allowed gap is max(1, 8/4) = 2, so "firebal" (7) is
        // compared but "fire" (4) is not.
        if (longer - shorter > std::max<size_t>(1, known.size() / 4)) continue;
        // The first letters must match in any case. folded is never empty here, because empty
        // names were passed over as meaning nothing.
        if (known.empty() || Lowered(known.substr(0, 1)) != folded.substr(0, 1)) continue;
        if (LooksMisspelt(folded, Lowered(known))) {
          meant = known;
          break;
        }
      }
      // The search stops at the first match, in target order and then table order.
      if (!meant.empty()) break;
    }
    meant_.emplace(std::move(key), meant);
    return meant;
  }

  void Note(const TableRef& table, int line, ReferenceFinding::Kind kind, std::string text) {
    // Each finding carries its table's order and line for TakeFindings' sort.
    found_.push_back({TableOrder(table), line, ReferenceFinding{kind, std::move(text)}});
  }

  // Only a reference is held, so the caller's TablePath must outlive the Checker, as it does
  // within CheckReferences.
  const TablePath& path_of_;
  std::map<std::string, std::unique_ptr<TableContent>> tables_;
  std::map<const Target*, std::unique_ptr<Names>> names_;
  std::set<std::string> said_missing_;
  std::map<std::string, std::string> meant_;  // the name meant, by misspelling and targets
  std::vector<Located> found_;
};

}  // namespace

std::vector<ReferenceFinding> CheckReferences(const TablePath& path_of) {
  Checker checker(path_of);
  for (const Rule& rule : Rules()) checker.Check(rule);
  return checker.TakeFindings();
}

std::vector<std::string> DescribeReferences() {
  std::vector<std::string> lines;
  for (const Rule& rule : Rules()) {
    // One line reads, for example, creaturebake/MonstersPrototypes.txt "Base Race" -> races
    // (creaturebake/RaceModels.txt).
    std::string line = Shown(rule.from) + " " +
                       (rule.column.empty() ? std::string("first column (the speaker)")
                                            : "\"" + std::string(rule.column) + "\"") +
                       (rule.list ? " (each name of the list)" : "") + " -> ";
    for (size_t t = 0; t < rule.targets.size(); ++t) {
      const Target& target = *rule.targets[t];
      if (t > 0) line += " or ";
      line += std::string(target.plural) + " (" + ShownTables(target) +
              (target.column.empty() ? "" : " \"" + std::string(target.column) + "\"") + ")";
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace bake
