// The parser checks by the names of their fuzz targets and corpus folders.
#include "fuzz/parser_checks.h"

namespace fuzz {

namespace {

constexpr ParserTarget kTargets[] = {
    {"table_loader", CheckTableLoader},       {"registry_reader", CheckRegistryReader},
    {"ini_reader", CheckIniReader},           {"database_reader", CheckDatabaseReader},
    {"direct_table", CheckDirectTable},       {"stream_table", CheckStreamTable},
    {"json_rebuild", CheckJsonRebuild},
};

}  // namespace

std::span<const ParserTarget> ParserTargets() { return kTargets; }

}  // namespace fuzz
