/*
 * Looks up the declared database kinds from the builders' list, either by kind name or from a
 * file's name, and joins their names for messages. KindOfFile first tries the exact file name each
 * builder writes, then falls back to an extension that only one kind uses.
 */
#include "bakedump/database_kinds.h"

#include "builders/builder_list.h"
#include "platform/paths.h"

namespace bakedump {

namespace {

std::string_view BaseName(std::string_view path) { return path.substr(platform::FileNameStart(path)); }

std::string_view Extension(std::string_view name) {
  size_t dot = name.find_last_of('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

}  // namespace

std::span<const DatabaseKind> Kinds() { return builders::Builders(); }

const DatabaseKind* FindKind(std::string_view name) {
  for (const DatabaseKind& kind : Kinds()) {
    if (name == kind.name) return &kind;
  }
  return nullptr;
}

const DatabaseKind* KindOfFile(std::string_view path) {
  std::string_view name = BaseName(path);
  for (const DatabaseKind& kind : Kinds()) {
    if (name == kind.file_name) return &kind;
  }
  // The extension keeps its dot, so "levers-old.ldb" gives ".ldb". A name with no dot gives
  // nothing to match, and no kind is guessed.
  std::string_view extension = Extension(name);
  if (extension.empty()) return nullptr;
  const DatabaseKind* found = nullptr;
  for (const DatabaseKind& kind : Kinds()) {
    if (Extension(kind.file_name) != extension) continue;
    if (found != nullptr) return nullptr;  // shared by two kinds: the name says nothing
    found = &kind;
  }
  return found;
}

std::string KindNames() {
  std::string names;
  for (const DatabaseKind& kind : Kinds()) {
    // Kinds without a make are left out, just as rebuilding refuses them.
    if (kind.make == nullptr) continue;
    if (!names.empty()) names += ", ";
    names += kind.name;
  }
  return names;
}

}  // namespace bakedump
