/*
 * Refuses a table by its file stamp alone, before any byte is read: only an existing file larger
 * than kLargestTable yields a message.
 */
#include "bake/table_size_limit.h"

#include "platform/file_stamp.h"

namespace bake {

std::string TableTooLarge(const std::string& path, const std::string& shown) {
  const platform::FileStamp stamp = platform::StampOfFile(path);
  if (!stamp.exists || stamp.size <= kLargestTable) return std::string();
  return shown + " is " + std::to_string(stamp.size) +
         " bytes, larger than any database could come from (256 MB at most); not read";
}

}  // namespace bake
