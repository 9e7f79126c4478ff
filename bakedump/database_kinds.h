// The databases bakedump knows: every builder's kind from the one list of
// builders (builders/builders.txt), each with its name, the file name its
// builder writes, and the declared struct that holds it.
//
// Dump, raw view, diff and rebuild all work through a DatabaseModel, a fresh
// instance of the kind's struct seen only through its Describe, so they share
// every declaration with the builder and know nothing of one kind in
// particular.
#ifndef BAKE_BAKEDUMP_DATABASE_KINDS_H_
#define BAKE_BAKEDUMP_DATABASE_KINDS_H_

#include <span>
#include <string>
#include <string_view>

#include "buildlib/builder_kind.h"

namespace bakedump {

using DatabaseModel = buildlib::DatabaseModel;
using DatabaseKind = buildlib::BuilderKind;

std::span<const DatabaseKind> Kinds();

// The kind called `name`, or null.
const DatabaseKind* FindKind(std::string_view name);
// The kind of the file at `path`, from its file name: the builder's name for
// it, else its extension where only one kind uses it ("levers-old.ldb"); null
// when the name says nothing.
const DatabaseKind* KindOfFile(std::string_view path);
// The declared kinds, "levers, perks, ..." for messages.
std::string KindNames();

}  // namespace bakedump

#endif  // BAKE_BAKEDUMP_DATABASE_KINDS_H_
