// bakedump: shows what a database of the toolkit holds (as JSON, or chunk by
// chunk), compares two of them, and writes one back from its JSON.
//
// Exit status: 0 done (--diff: the databases are equal; --raw: nothing is
// damaged), 1 --diff: they differ, --raw: damage shown, 2 trouble (a wrong
// command line, a file that can't be read, isn't a database or doesn't fit).
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "bakedump/chunk_tree_view.h"
#include "bakedump/database_file.h"
#include "bakedump/database_kinds.h"
#include "bakedump/field_schema.h"
#include "bakedump/json_dump.h"
#include "bakedump/json_rebuild.h"
#include "bakedump/record_diff.h"
#include "bakedump/registry_view.h"
#include "bakedump/streamed_text.h"
#include "platform/console.h"
#include "platform/mapped_file.h"
#include "platform/output_file.h"
#include "platform/program_help.h"
#include "platform/whole_file.h"

namespace {

// Exit statuses double as return values: Fail returns kTrouble, so a caller can end its mode with
// "return Fail(...)" and main passes that on as the program's status.
constexpr int kDone = 0;
constexpr int kDiffer = 1;  // --diff: different; --raw: damaged
constexpr int kTrouble = 2;

const platform::ProgramHelp kHelp = {
    .program = "bakedump",
    .summary = "shows what a database of the bake toolkit holds.",
    .usages = {"bakedump [--kind KIND] FILE            the database as JSON",
               "bakedump --raw [--kind KIND] FILE      every chunk of a database, or every slot of a\n"
               "                                              registry file (tempreg.reg), with offsets",
               "bakedump --diff [--kind KIND] OLD NEW  what changed from OLD to NEW, one line each",
               "bakedump --rebuild JSON OUT            writes the database of a JSON dump to OUT"},
    .details = "The kind comes from the file name (levers.ldb, ...) unless --kind gives it.\n",
    .reads = "  the database, registry or JSON files named\n",
    .writes = "  the dump, the chunks or the differences on standard output; --rebuild the\n"
              "  database OUT, whole or not at all\n",
    .exit_statuses = "  0  done (--diff: the databases are equal; --raw: nothing is damaged)\n"
                     "  1  --diff: the databases differ; --raw: damage shown\n"
                     "  2  trouble: a wrong command line, or nothing usable was read or written\n",
    .version_note = {},
};

// An empty place leaves out the "place: " part, so messages about the command line or standard
// output read "bakedump: message".
int Fail(const std::string& place, const std::string& message) {
  platform::WriteError("bakedump: " + (place.empty() ? "" : place + ": ") + message + "\n");
  return kTrouble;
}

// Each warning goes on its own line to standard error, under the same place prefix as errors, and
// never changes the exit status.
void Warn(const std::string& place, const std::vector<std::string>& warnings) {
  for (const std::string& warning : warnings) {
    platform::WriteError("bakedump: warning: " + place + ": " + warning + "\n");
  }
}

int NoSuchKind(const std::string& kind_option) {
  return Fail("", "no database kind \"" + kind_option +
                      "\" (declared kinds: " + bakedump::KindNames() + ")");
}

// The declared kind of `path`: the one --kind named, or the one its file
// name says. Null after saying why not.
const bakedump::DatabaseKind* KindFor(const std::string& path, const std::string& kind_option) {
  // The same lookup as in Raw, but here any failure ends with null: an unknown --kind name, a file
  // name no kind claims, or a kind whose make is null. The first two branches fall through to
  // return kind, which is null there.
  const bakedump::DatabaseKind* kind =
      kind_option.empty() ? bakedump::KindOfFile(path) : bakedump::FindKind(kind_option);
  if (kind == nullptr && !kind_option.empty()) {
    NoSuchKind(kind_option);
  } else if (kind == nullptr) {
    Fail(path,
         "can't tell the database's kind from its file name; give it with --kind"
         " (declared kinds: " +
             bakedump::KindNames() + ")");
  } else if (kind->make == nullptr) {
    Fail(path, std::string("the ") + kind->name +
                   " kind is not declared yet; bakedump --raw shows its chunks");
    return nullptr;
  }
  return kind;
}

// Warnings are shown only after a load succeeds; on failure the reason has already been written
// and the caller just returns kTrouble.
bool Load(const std::string& path, const std::string& kind_option, bakedump::LoadedDatabase* db) {
  const bakedump::DatabaseKind* kind = KindFor(path, kind_option);
  if (kind == nullptr) return false;
  std::string error;
  if (!bakedump::LoadDatabase(path, *kind, db, &error)) {
    Fail(path, error);
    return false;
  }
  Warn(path, db->warnings);
  return true;
}

int Dump(const std::string& path, const std::string& kind_option) {
  bakedump::LoadedDatabase db;
  if (!Load(path, kind_option, &db)) return kTrouble;
  if (!bakedump::WriteJsonDump(db, stdout)) return Fail("", "can't write to standard output");
  return kDone;
}

int Raw(const std::string& path, const std::string& kind_option) {
  // A file is shown from its mapping, its lines written as they are made:
  // what the view holds stays small whatever the file's size. A file that
  // cannot be mapped (too large for a mapping, or empty) is read whole.
  platform::MappedFile mapping;
  std::string read;
  std::string_view bytes;
  // The view points into the mapping or into read, so both must outlive bytes and everything that
  // reads it to the end of this function.
  if (mapping.Open(path, platform::MappedFile::Mode::kReadOnly) == platform::MappedFile::Status::kOk) {
    bytes = std::string_view(reinterpret_cast<const char*>(mapping.data()), mapping.size());
  } else {
    int error = 0;
    if (!platform::ReadWholeFile(path, &read, &error)) {
      return Fail(path, "can't read it: " + platform::ErrorText(error));
    }
    bytes = read;
  }
  // Checked after either way of reading, so a file that maps to nothing and one that reads as zero
  // bytes give the same message.
  if (bytes.empty()) return Fail(path, "the file is empty");
  bakedump::StreamedText out(stdout);
  bool damaged = false;
  if (bakedump::IsRegistryFile(bytes)) {
    damaged = bakedump::ShowRegistry(bytes, &out) > 0;
  } else {
    // Any container file can be shown; the declarations name its chunks
    // when its kind is declared.
    const bakedump::DatabaseKind* kind =
        kind_option.empty() ? bakedump::KindOfFile(path) : bakedump::FindKind(kind_option);
    // Unlike KindFor, a file name that names no kind is not an error here; it is shown as a plain
    // container file without chunk names.
    if (kind == nullptr && !kind_option.empty()) return NoSuchKind(kind_option);
    std::string title = kind != nullptr ? std::string(kind->name) + " database" : "container file";
    // A kind without make has no schema to name chunks with, so it is dropped to null and the walk
    // runs as for an unknown file.
    if (kind != nullptr && kind->make == nullptr) {
      title += " (its kind is not declared yet)";
      kind = nullptr;
    }
    bakedump::RecordSchema schema;
    if (kind != nullptr) schema = bakedump::DatabaseSchema(*kind);
    out += title + ", " + std::to_string(bytes.size()) + " bytes\n";
    bakedump::ChunkTreeReport report =
        bakedump::WalkChunkTree(bytes, kind != nullptr ? &schema : nullptr, &out);
    damaged = !report.damage.empty();
    std::string over = bakedump::OverLimitWarning(report.longest_top_level);
    if (!over.empty()) {
      // Known once the walk is over: it follows the lines, already written.
      if (!out.Flush()) return Fail("", "can't write to standard output");
      Warn(path, {over});
    }
  }
  // Damage found by either walk turns into status 1; a failed write still wins with status 2.
  if (!out.Flush()) return Fail("", "can't write to standard output");
  return damaged ? kDiffer : kDone;
}

int Diff(const std::string& old_path, const std::string& new_path, const std::string& kind_option) {
  bakedump::LoadedDatabase before;
  bakedump::LoadedDatabase after;
  // The || stops at the first failure, so NEW is not read when OLD cannot be loaded.
  if (!Load(old_path, kind_option, &before) || !Load(new_path, kind_option, &after)) {
    return kTrouble;
  }
  // Kinds are compared as pointers to the declared kinds, so two files whose names or --kind
  // select the same kind compare equal here.
  if (before.kind != after.kind) {
    return Fail("", old_path + " is a " + before.kind->name + " database and " + new_path + " a " +
                        after.kind->name + " database: they can't be compared");
  }
  std::vector<std::string> lines = bakedump::DiffDatabases(before, after);
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  // With stdout fully buffered (see main), write errors may only show up at the flush, so its
  // result decides between status 2 and the diff's own status.
  if (std::fflush(stdout) != 0) return Fail("", "can't write to standard output");
  return lines.empty() ? kDone : kDiffer;
}

// The whole JSON text is read and rebuilt in memory before OUT is created, so a dump that fails to
// rebuild never touches OUT.
int Rebuild(const std::string& json_path, const std::string& out_path) {
  std::string text;
  int error = 0;
  if (!platform::ReadWholeFile(json_path, &text, &error)) {
    return Fail(json_path, "can't read it: " + platform::ErrorText(error));
  }
  bakedump::RebuiltDatabase rebuilt;
  std::string problem;
  if (!bakedump::RebuildDatabase(text, &rebuilt, &problem)) {
    return Fail(json_path, problem + "; nothing written");
  }
  Warn(out_path, rebuilt.warnings);
  platform::OutputFile file;
  // The chain stops at the first step that fails, and file.ErrorText() gives that step's reason.
  if (!file.Create(out_path) || !file.Write(rebuilt.bytes.data(), rebuilt.bytes.size()) ||
      !file.Commit()) {
    return Fail(out_path, "can't write it: " + file.ErrorText());
  }
  return kDone;
}

}  // namespace

int main(int argc, char** argv) {
  // argv[0] is skipped when present; with argc of 0 the range is empty.
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::string mode;
  std::string kind;
  std::vector<std::string> files;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // --help and --version answer at once, wherever they stand and whatever else is on the line.
    if (arg == "--help" || arg == "-h") return platform::WriteAnswer(platform::HelpText(kHelp));
    if (arg == "--version") return platform::WriteAnswer(platform::VersionText(kHelp));
    // --kind takes the next argument as its value, even one that starts with a dash; the loop
    // index is advanced past it.
    if (arg == "--kind") {
      if (i + 1 == args.size()) return Fail("", "--kind needs a kind name (see --help)");
      kind = args[++i];
    } else if (arg == "--raw" || arg == "--diff" || arg == "--rebuild") {
      if (!mode.empty()) return Fail("", mode + " and " + arg + " can't be used together");
      mode = arg;
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "--") {
      return Fail("", "unknown option " + arg + " (see --help)");
    } else {
      files.push_back(arg);
    }
  }
  // Set after the early answers and before any mode writes to stdout, since setvbuf must precede
  // every other use of the stream; static so the buffer outlives main for the flush at exit.
  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  const size_t wanted = (mode == "--diff" || mode == "--rebuild") ? 2 : 1;
  // For example, "bakedump --diff a.ldb" gives "--diff takes two files (see --help)", and a plain
  // dump with no file gives "a dump takes one file".
  if (files.size() != wanted) {
    return Fail("", (mode.empty() ? std::string("a dump") : mode) + " takes " +
                        (wanted == 2 ? "two files" : "one file") + " (see --help)");
  }
  if (mode == "--rebuild" && !kind.empty()) {
    return Fail("", "--rebuild takes the kind from the dump; --kind does not apply");
  }
  if (mode == "--raw") return Raw(files[0], kind);
  if (mode == "--diff") return Diff(files[0], files[1], kind);
  if (mode == "--rebuild") return Rebuild(files[0], files[1]);
  return Dump(files[0], kind);
}
