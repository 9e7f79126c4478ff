// The container's check: any bytes read as a database of one kind through
// its declared records, written again, read again and written again give the
// same bytes the second time; a written database is always read back whole.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "buildlib/builder_frame.h"
#include "buildlib/builder_kind.h"
#include "buildlib/record_archive.h"
#include "builders/builder_list.h"
#include "container/database_file.h"
#include "fuzz/parser_checks.h"

namespace fuzz {

namespace {

std::string Write(buildlib::DatabaseModel& database) {
  return container::DatabaseBytes(
      1, [&](buildlib::ChunkArchive& archive) { buildlib::SerializeRecord(archive, database); });
}

std::string Rewrite(const buildlib::BuilderKind& kind, const std::string& bytes) {
  std::unique_ptr<buildlib::DatabaseModel> database = kind.make();
  container::ReadDatabase(bytes, [&](buildlib::ChunkArchive& archive) {
    buildlib::SerializeRecord(archive, *database);
  });
  return Write(*database);
}

// The corpora choose a kind by an input's first byte, an index into the order
// they were written in, which is not the list of builders' order; kinds it
// does not name follow it in the list's order.
constexpr std::string_view kCorpusOrder[] = {
    "levers", "perks", "items", "prints", "units", "spells", "acks", "quests",
};

const std::vector<const buildlib::BuilderKind*>& KindsInCorpusOrder() {
  static const std::vector<const buildlib::BuilderKind*> kinds = [] {
    std::vector<const buildlib::BuilderKind*> ordered;
    for (std::string_view name : kCorpusOrder) {
      for (const buildlib::BuilderKind& kind : builders::Builders()) {
        if (name == kind.name) ordered.push_back(&kind);
      }
    }
    for (const buildlib::BuilderKind& kind : builders::Builders()) {
      bool listed = false;
      for (std::string_view name : kCorpusOrder) listed = listed || name == kind.name;
      if (!listed) ordered.push_back(&kind);
    }
    return ordered;
  }();
  return kinds;
}

const buildlib::BuilderKind& KindOf(uint8_t first_byte) {
  const std::vector<const buildlib::BuilderKind*>& kinds = KindsInCorpusOrder();
  return *kinds[first_byte % kinds.size()];
}

}  // namespace

std::string RewriteDatabase(const uint8_t* data, size_t size) {
  if (size == 0) return std::string();
  return Rewrite(KindOf(data[0]), std::string(reinterpret_cast<const char*>(data + 1), size - 1));
}

std::string CheckDatabaseReader(const uint8_t* data, size_t size) {
  if (size == 0) return std::string();
  const std::string once = RewriteDatabase(data, size);
  std::string again(1, static_cast<char>(data[0]));
  again += once;
  const std::string twice =
      RewriteDatabase(reinterpret_cast<const uint8_t*>(again.data()), again.size());
  if (once != twice)
    return std::string(KindOf(data[0]).name) +
           ": written, read and written again, the database changed";
  return std::string();
}

}  // namespace fuzz
