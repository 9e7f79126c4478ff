#include "speechbake/ack_database.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <span>
#include <string>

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
constexpr size_t kFirstFlagCell = 6;  // cell k sets flag bit k - 6
constexpr size_t kCellCount = 21;     // cells 0 to 20

}  // namespace

template <SituationList kSituations>
auto AckGroup<kSituations>::FindOrAddSpeaker(std::string_view name) -> Situations& {
  auto found = speakers_.find(name);
  if (found == speakers_.end()) {
    found = speakers_.emplace(std::string(name), Situations(vocabulary().size())).first;
  }
  return found->second;
}

template <SituationList kSituations>
auto AckGroup<kSituations>::At(size_t index) -> Entry {
  if (order_.size() != speakers_.size()) {
    order_.clear();
    for (auto entry = speakers_.cbegin(); entry != speakers_.cend(); ++entry) order_.push_back(entry);
  }
  return order_[index];
}

template <SituationList kSituations>
void AckGroup<kSituations>::DescribeElement(size_t index, buildlib::FieldVisitor& visitor) {
  static_assert(kFirstLineCell + kLineCells == kFirstFlagCell, "a line's own cells lie before its flags");
  assert(kFirstSituationId + vocabulary().size() <= 0x100 && "situation chunk ids fit a byte");
  const auto& [name, situations] = *At(index);
  record_.name = name;
  for (size_t code = 0; code < situations.size(); ++code) {
    std::vector<AckLine>& lines = record_.situations[code];
    lines.resize(situations[code].size());
    for (size_t i = 0; i < lines.size(); ++i) {
      buildlib::FillFromCells(situations[code][i].cells, lines[i]);
      lines[i].flags = situations[code][i].flags;
    }
  }
  record_.Describe(visitor);
}

template <SituationList kSituations>
std::string AckGroup<kSituations>::ElementName(size_t index) {
  return At(index)->first;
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
  std::array<std::string_view, kCellCount> cells;
  while (text->NextLine(&line)) {
    size_t count = buildlib::CutCells(line, cells);
    // A line without a situation (fewer than two cells, or a leading TAB) is
    // a blank row of the spreadsheet: nothing to store, nothing to report.
    if (count > kSituationCell) {
      int code = FindSituation(group->vocabulary(), cells[kSituationCell]);
      if (code < 0) {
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
      auto& situations = group->FindOrAddSpeaker(cells[kSpeakerCell]);
      // A line without its first text has nothing to play; the speaker stays.
      if (!cells[kFirstLineCell].empty()) {
        auto& ack = situations[code].emplace_back();
        std::copy_n(cells.begin() + kFirstLineCell, ack.cells.size(), ack.cells.begin());
        uint32_t flags = 0;
        for (size_t cell = kFirstFlagCell; cell < count; ++cell) {
          // The whole number is shifted in, not one bit of it: designers may
          // set neighbouring bits from one cell.
          flags |= static_cast<uint32_t>(buildlib::ReadCInt(cells[cell])) << (cell - kFirstFlagCell);
        }
        ack.flags = static_cast<int32_t>(flags);
      }
    }
    AdvanceProgress();
  }
  return true;
}

void AckDatabase::AdvanceProgress() {
  if (progress_counter_ % 3 == 1) directtable::PrintText(".");
  ++progress_counter_;
}

void AckDatabase::WriteLists(buildlib::ChunkArchive& archive) { buildlib::SerializeRecord(archive, *this); }

}  // namespace speechbake
