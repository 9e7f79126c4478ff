#include "speechbake/ack_database.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <new>
#include <span>
#include <string>
#include <utility>

#include "buildlib/c_numbers.h"
#include "buildlib/cell_source.h"
#include "buildlib/finding.h"
#include "buildlib/record_archive.h"
#include "buildlib/record_fields.h"
#include "buildlib/table_cells.h"
#include "buildlib/table_warnings.h"
#include "directtable/input_tables.h"

namespace speechbake {

namespace {

// Cells of a speech line past table_lines.h's; later cells are ignored.
constexpr size_t kLineCells = 4;
constexpr size_t kFirstFlagCell = 6;  // cell k sets flag bit k - 6

}  // namespace

template <SituationList kSituations>
uint32_t AckGroup<kSituations>::FindOrAddSpeaker(std::string_view name) {
  const uint32_t number = static_cast<uint32_t>(names_.size());
  const uint32_t known = numbers_.FindOrAdd(name, number, [this](uint32_t n) { return names_[n]; });
  if (known != numbers_.kAbsent) return known;
  names_.push_back(name);
  return number;
}

template <SituationList kSituations>
void AckGroup<kSituations>::AddTable(TableLines&& table) {
  assert(!arranged_ && "tables are added before the group is written");
  // The table's own speaker numbers, as the group's.
  std::vector<uint32_t> numbers(table.speakers.size());
  for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = FindOrAddSpeaker(table.speakers[i]);
  const uint32_t situations = static_cast<uint32_t>(vocabulary().size());
  for (StoredLine& line : table.lines) {
    line.slot = numbers[line.slot / situations] * situations + line.slot % situations;
  }
  if (!table.lines.empty()) tables_.push_back(std::move(table.lines));
  table.lines = {};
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
  for (const std::vector<StoredLine>& table : tables_) {
    for (const StoredLine& line : table) ++slot_starts_[line.slot + 1];
  }
  for (size_t s = 1; s < slot_starts_.size(); ++s) slot_starts_[s] += slot_starts_[s - 1];
  // The lines themselves move into slot order: a speaker's lines are then
  // read one after the other as its record is made.
  lines_.resize(slot_starts_.back());
  std::vector<uint32_t> next(slot_starts_.begin(), slot_starts_.end() - 1);
  for (const std::vector<StoredLine>& table : tables_) {
    for (const StoredLine& line : table) lines_[next[line.slot]++] = line;
  }
  tables_ = {};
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
class AckGroup<kSituations>::SlotLines final : public buildlib::RecordListRef {
 public:
  SlotLines(const AckGroup& group, size_t slot, bool stores_flags, SpeakerInLane& lane, LineDescriber describe)
      : group_(group), slot_(slot), stores_flags_(stores_flags), lane_(lane), describe_(describe) {}
  size_t size() const override { return group_.slot_starts_[slot_ + 1] - group_.slot_starts_[slot_]; }
  void resize(size_t) override {}  // only written, never read into
  void DescribeElement(size_t index, buildlib::FieldVisitor& visitor) override {
    const uint32_t at = group_.slot_starts_[slot_] + static_cast<uint32_t>(index);
    if (at + kLookAhead < group_.lines_.size()) PrefetchLine(group_.lines_[at + kLookAhead].text);
    std::array<std::string_view, kLineCellCount>& cells = lane_.cells;
    // Only the situations that store them need the flags' cells cut.
    const size_t cut = stores_flags_ ? kLineCellCount : kFirstFlagCell;
    const size_t count = buildlib::CutCells(group_.lines_[at].line(), std::span(cells.data(), cut));
    lane_.line.flags = stores_flags_ ? ReadFlags(std::span(cells.data(), cut), count) : 0;
    buildlib::RecordOf<AckLine> from_cells(lane_.line, describe_);
    visitor.CellRecord(std::span<const std::string_view>(cells.data() + kFirstLineCell, kLineCells), from_cells);
  }
  std::string ElementName(size_t) override { return {}; }

 private:
  const AckGroup& group_;
  size_t slot_;
  bool stores_flags_;
  SpeakerInLane& lane_;
  LineDescriber describe_;
};

template <SituationList kSituations>
void AckGroup<kSituations>::DescribeElementInLane(size_t index, buildlib::FieldVisitor& visitor,
                                                  size_t lane) {
  static_assert(kFirstLineCell + kLineCells == kFirstFlagCell, "a line's own cells lie before its flags");
  assert(kFirstSituationId + vocabulary().size() <= 0x100 && "situation chunk ids fit a byte");
  assert(arranged_ && "the lines are arranged before the speakers are described");
  const uint32_t speaker = order_[index];
  SpeakerInLane& record = records_[lane];
  record.name.assign(names_[speaker]);
  const size_t first_slot = size_t{speaker} * vocabulary().size();
  DeclareSpeaker(visitor, record.name, vocabulary(), [&](const Situation& situation, LineDescriber describe) {
    return SlotLines(*this, first_slot + situation.code, situation.stores_flags, record, describe);
  });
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

namespace {

std::span<const Situation> VocabularyOf(int kind) {
  switch (kind) {
    case kHeroTable:
    case kHeroBoredTable:
      return HeroSituations();
    case kUnitTable:
      return UnitStates();
    case kNpcTable:
      return NpcSituations();
  }
  assert(false && "unknown speech table kind");
  return {};
}

// The bored table carries one line before its header; it is dropped, so line
// numbers count from the header.
int LinesBeforeHeader(int kind) { return kind == kHeroBoredTable ? 1 : 0; }

enum TurnState : int { kUnclaimed, kClaimed, kParsed };

}  // namespace

AckDatabase::~AckDatabase() { EndParsing(); }

void AckDatabase::EndParsing() {
  stopping_.store(true);
  parser_.Wait();
}

void AckDatabase::BeginParsing(std::span<const directtable::TableStep> build_order,
                               directtable::InputTables& inputs) {
  for (const directtable::TableStep& step : build_order) {
    TableTurn& turn = turns_.emplace_back();
    turn.step = &step;
    directtable::OpenSecondReader(inputs, step.file_name, &turn.text);
  }
  parser_.Start([this] {
    for (TableTurn& turn : turns_) {
      if (stopping_.load()) return;
      if (!Claim(turn)) continue;
      try {
        Parse(turn);
      } catch (const std::bad_alloc&) {
        // What the parse held is freed: the table is parsed again in its
        // turn, by the frame's thread, and the worker parses no more.
        {
          std::lock_guard<std::mutex> lock(mutex_);
          turn.state.store(kUnclaimed);
        }
        parsed_.notify_all();
        return;
      }
    }
  });
}

bool AckDatabase::Claim(TableTurn& turn) {
  int unclaimed = kUnclaimed;
  return turn.state.compare_exchange_strong(unclaimed, kClaimed);
}

void AckDatabase::Parse(TableTurn& turn) {
  // From the start: a parse cut short by want of memory left its part.
  turn.text.Rewind();
  turn.lines = TableLines();
  ParseTableLines(turn.text, VocabularyOf(turn.step->kind), LinesBeforeHeader(turn.step->kind), &turn.lines);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    turn.state.store(kParsed);
  }
  parsed_.notify_all();
}

bool AckDatabase::ParseTable(const directtable::TableStep& step, buildlib::TableFile* text,
                             buildlib::MessageSink& sink) {
  if (next_turn_ >= turns_.size() || turns_[next_turn_].step != &step) {
    // Not begun with BeginParsing: the table is parsed now.
    TableLines lines;
    ParseTableLines(*text, VocabularyOf(step.kind), LinesBeforeHeader(step.kind), &lines);
    return TakeTable(step, text->file_name(), std::move(lines), sink);
  }
  TableTurn& turn = turns_[next_turn_++];
  // Until the table is parsed, this thread parses the tables nobody has
  // claimed yet, this one first.
  while (turn.state.load() != kParsed) {
    if (Claim(turn)) {
      Parse(turn);
      break;
    }
    auto unclaimed = std::find_if(turns_.begin() + static_cast<ptrdiff_t>(next_turn_), turns_.end(),
                                  [this](TableTurn& later) { return Claim(later); });
    if (unclaimed != turns_.end()) {
      Parse(*unclaimed);
      continue;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    // Parsed, or handed back unparsed.
    parsed_.wait(lock, [&turn] { return turn.state.load() != kClaimed; });
  }
  return TakeTable(step, turn.text.file_name(), std::move(turn.lines), sink);
}

bool AckDatabase::TakeTable(const directtable::TableStep& step, const std::string& file_name,
                            TableLines&& lines, buildlib::MessageSink& sink) {
  directtable::ProgressDots dots(sink);
  for (uint64_t i = 0; i < lines.read_lines; ++i) AdvanceProgress(dots);
  if (lines.failed) {
    stopping_.store(true);
    dots.Flush();
    sink.Out("\nError in line: " + std::to_string(lines.failed_line) + "\n");
    sink.Out(lines.failed_text);
    sink.Out("\n");
    sink.FlushOut();
    // The count above skips blank lines; the file's own line finds the row in an editor.
    const std::string_view word = lines.failed_word;
    const bool cut = word.size() > kShownWordBytes;
    const std::string shown(word.substr(0, kShownWordBytes));
    buildlib::Finding finding = buildlib::Finding::Error(file_name, lines.failed_file_line);
    finding.column = buildlib::ColumnLetters(static_cast<int>(kSituationCell));
    finding.word = shown;
    sink.Tell(std::move(finding),
              file_name + ":" + std::to_string(lines.failed_file_line) + ": error: unknown situation \"" +
                  shown + (cut ? "...\"\n" : "\"\n"));
    return false;
  }
  switch (step.kind) {
    case kHeroTable:
    case kHeroBoredTable:
      heroes_.AddTable(std::move(lines));
      break;
    case kUnitTable:
      units_.AddTable(std::move(lines));
      break;
    case kNpcTable:
      npcs_.AddTable(std::move(lines));
      break;
  }
  return true;
}

void AckDatabase::AdvanceProgress(directtable::ProgressDots& dots) {
  if (progress_counter_ % 3 == 1) dots.Add();
  ++progress_counter_;
}

// The lists are written independently of each other, two at a time (a large
// one in blocks shared by both): each writes its records from its own lines,
// arranged before the worker begins.
void AckDatabase::WriteLists(buildlib::ChunkArchive& archive) {
  heroes_.Arrange();
  units_.Arrange();
  npcs_.Arrange();
  buildlib::SerializeRecordShared(archive, *this);
}

}  // namespace speechbake
