// The largest table bake hands to a builder. A database holds at most
// 10,000,000 bytes, and no table that large could become one: a bigger file
// (a table saved wrong, a sparse file of gigabytes) is refused before it is
// read or copied, its builder failing with a line that names it.
#ifndef BAKE_BAKE_TABLE_SIZE_LIMIT_H_
#define BAKE_BAKE_TABLE_SIZE_LIMIT_H_

#include <cstdint>
#include <string>

namespace bake {

inline constexpr uint64_t kLargestTable = 256ull << 20;

// Why the table at `path` is not read ("<shown> is N bytes, ..."), or ""
// when it may be (also when it is missing: its builder reads it as empty).
std::string TableTooLarge(const std::string& path, const std::string& shown);

}  // namespace bake

#endif  // BAKE_BAKE_TABLE_SIZE_LIMIT_H_
