#include "speechbake/ack_database.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "buildlib/c_numbers.h"
#include "buildlib/record_archive.h"
#include "buildlib/record_fields.h"
#include "buildlib/table_cells.h"
#include "directtable/console_output.h"
#include "platform/console.h"

namespace speechbake {

namespace {

// Cells of a speech line; later cells are ignored.
constexpr size_t kSpeakerCell = 0;
constexpr size_t kSituationCell = 1;
constexpr size_t kFirstLineCell = 2;  // the line's own cells, as AckLine declares them
constexpr size_t kLineCells = 4;
constexpr size_t kFirstFlagCell = 6;  // cell k sets flag bit k - 6
constexpr size_t kCellCount = 21;     // cells 0 to 20

}  // namespace

template <SituationList kSituations>
uint32_t AckGroup<kSituations>::FindOrAddSpeaker(std::string_view name) {
  const auto [entry, added] = numbers_.try_emplace(name, static_cast<uint32_t>(names_.size()));
  if (added) names_.push_back(name);
  return entry->second;
}

template <SituationList kSituations>
void AckGroup<kSituations>::AddLine(uint32_t speaker, int situation, std::string_view line) {
  assert(situation >= 0 && static_cast<size_t>(situation) < vocabulary().size());
  const size_t slot = size_t{speaker} * vocabulary().size() + static_cast<size_t>(situation);
  // A line is kept to its first 4 GiB: the cells read from it (0 to 20)
  // would have to reach past that, with every text among them stored in a
  // database that readers refuse from 10 MB on.
  const size_t size = std::min<size_t>(line.size(), UINT32_MAX);
  lines_.push_back({line.data(), static_cast<uint32_t>(size), static_cast<uint32_t>(slot)});
}

template <SituationList kSituations>
void AckGroup<kSituations>::Arrange() {
  if (arranged_) return;
  arranged_ = true;
  order_.resize(names_.size());
  for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
  // std::string_view compares through char_traits<char>, which orders bytes
  // as unsigned values: the order the game's lookups expect.
  std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) { return names_[a] < names_[b]; });
  // A counting sort by slot keeps the reading order within each slot.
  slot_starts_.assign(names_.size() * vocabulary().size() + 1, 0);
  for (const StoredLine& line : lines_) ++slot_starts_[line.slot + 1];
  for (size_t s = 1; s < slot_starts_.size(); ++s) slot_starts_[s] += slot_starts_[s - 1];
  // The lines themselves move into slot order: a speaker's lines are then
  // read one after the other as its record is made.
  std::vector<StoredLine> arranged(lines_.size());
  std::vector<uint32_t> next(slot_starts_.begin(), slot_starts_.end() - 1);
  for (const StoredLine& line : lines_) arranged[next[line.slot]++] = line;
  lines_ = std::move(arranged);
}

namespace {

// A speaker's lines lie all over its tables, and each would be waited for
// from memory in turn; asking for a line's bytes this many lines ahead
// overlaps the waits.
constexpr uint32_t kLookAhead = 8;

void PrefetchLine(const char* text) {
#if defined(__GNUC__)
  __builtin_prefetch(text);
#else
  static_cast<void>(text);
#endif
}

// The flags of a line cut into `count` cells: cell k sets bit k - 6. The
// whole number is shifted in, not one bit of it: designers may set
// neighbouring bits from one cell.
int32_t ReadFlags(std::span<const std::string_view> cells, size_t count) {
  uint32_t flags = 0;
  for (size_t cell = kFirstFlagCell; cell < count; ++cell) {
    flags |= static_cast<uint32_t>(buildlib::ReadCInt(cells[cell])) << (cell - kFirstFlagCell);
  }
  return static_cast<int32_t>(flags);
}

}  // namespace

template <SituationList kSituations>
void AckGroup<kSituations>::DescribeElement(size_t index, buildlib::FieldVisitor& visitor) {
  Arrange();
  DescribeElementInLane(index, visitor, 0);
}

template <SituationList kSituations>
void AckGroup<kSituations>::DescribeElementInLane(size_t index, buildlib::FieldVisitor& visitor,
                                                  size_t lane) {
  static_assert(kFirstLineCell + kLineCells == kFirstFlagCell, "a line's own cells lie before its flags");
  assert(kFirstSituationId + vocabulary().size() <= 0x100 && "situation chunk ids fit a byte");
  assert(arranged_ && "the lines are arranged before the speakers are described");
  Speaker& record = records_[lane];
  const uint32_t speaker = order_[index];
  record.name.assign(names_[speaker]);
  std::array<std::string_view, kCellCount> cells;
  const std::span<const std::string_view> own_cells(cells.data() + kFirstLineCell, kLineCells);
  const size_t first_slot = size_t{speaker} * vocabulary().size();
  // The speaker's lines, all its situations in turn.
  const uint32_t end = slot_starts_[first_slot + vocabulary().size()];
  for (size_t code = 0; code < vocabulary().size(); ++code) {
    const size_t slot = first_slot + code;
    std::vector<AckLine>& lines = record.situations[code];
    lines.resize(slot_starts_[slot + 1] - slot_starts_[slot]);
    for (size_t i = 0; i < lines.size(); ++i) {
      const uint32_t at = slot_starts_[slot] + static_cast<uint32_t>(i);
      if (at + kLookAhead < end) PrefetchLine(lines_[at + kLookAhead].text);
      const StoredLine& stored = lines_[at];
      const size_t count = buildlib::CutCells(stored.line(), cells);
      buildlib::FillFromCells(own_cells, lines[i]);
      // Only the situations that store them need the flags read.
      lines[i].flags = vocabulary()[code].stores_flags ? ReadFlags(cells, count) : 0;
    }
  }
  record.Describe(visitor);
}

template <SituationList kSituations>
std::string AckGroup<kSituations>::ElementName(size_t index) {
  Arrange();
  return std::string(names_[order_[index]]);
}

template class AckGroup<HeroSituations>;
template class AckGroup<UnitStates>;
template class AckGroup<NpcSituations>;

namespace {

// An unknown situation is quoted up to this many bytes: enough to recognise a
// misspelling, bounded for a damaged table.
constexpr size_t kShownWordBytes = 40;

}  // namespace

bool AckDatabase::ParseTable(const directtable::TableStep& step, buildlib::TableFile* text) {
  switch (step.kind) {
    case kHeroTable:
      return ParseTable(&heroes_, text);
    case kHeroBoredTable:
      return ParseBoredTable(text);
    case kUnitTable:
      return ParseTable(&units_, text);
    case kNpcTable:
      return ParseTable(&npcs_, text);
  }
  assert(false && "unknown speech table kind");
  return false;
}

bool AckDatabase::ParseBoredTable(buildlib::TableFile* text) {
  text->SkipLine();
  return ParseTable(&heroes_, text);
}

template <SituationList kSituations>
bool AckDatabase::ParseTable(AckGroup<kSituations>* group, buildlib::TableFile* text) {
  std::string_view line;
  if (!text->NextLine(&line)) return true;  // the header: counted, not read
  // Where a line goes is in its first cells; the rest are read when the
  // database is written.
  std::array<std::string_view, kFirstLineCell + 1> cells;
  directtable::ProgressDots dots;
  while (text->NextLine(&line)) {
    size_t count = buildlib::CutCells(line, cells);
    // A line without a situation (fewer than two cells, or a leading TAB) is
    // a blank row of the spreadsheet: nothing to store, nothing to report.
    if (count > kSituationCell) {
      int code = FindSituation(group->vocabulary(), cells[kSituationCell]);
      if (code < 0) {
        dots.Flush();
        directtable::PrintText("\nError in line: " + std::to_string(text->line_number()) + "\n");
        directtable::PrintText(line);
        directtable::EndLine();
        // The count above skips blank lines; the file's own line finds the row in an editor.
        std::string_view word = cells[kSituationCell];
        const bool cut = word.size() > kShownWordBytes;
        platform::WriteError(text->file_name() + ":" + std::to_string(text->file_line()) +
                             ": error: unknown situation \"" + std::string(word.substr(0, kShownWordBytes)) +
                             (cut ? "...\"\n" : "\"\n"));
        return false;
      }
      const uint32_t speaker = group->FindOrAddSpeaker(cells[kSpeakerCell]);
      // A line without its first text has nothing to play; the speaker stays.
      if (!cells[kFirstLineCell].empty()) group->AddLine(speaker, code, line);
    }
    AdvanceProgress(dots);
  }
  return true;
}

void AckDatabase::AdvanceProgress(directtable::ProgressDots& dots) {
  if (progress_counter_ % 3 == 1) dots.Add();
  ++progress_counter_;
}

// The lists are written apart from each other, two at a time (a large one
// in two halves): each makes its records from its own lines, arranged
// before the threads begin.
void AckDatabase::WriteLists(buildlib::ChunkArchive& archive) {
  heroes_.Arrange();
  units_.Arrange();
  npcs_.Arrange();
  buildlib::SerializeRecordShared(archive, *this);
}

}  // namespace speechbake
