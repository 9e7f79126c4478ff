// Reading a whole regular file into memory (the tables and the converter's
// INI text are read this way; the registry files and direct tables are mapped).
#ifndef BAKE_PLATFORM_WHOLE_FILE_H_
#define BAKE_PLATFORM_WHOLE_FILE_H_

#include <string>

namespace platform {

// Replaces *bytes with the file's content. False with *error set to the
// system error code (errno, or GetLastError on Windows) when it cannot be
// opened or read; a directory, FIFO or device is refused at once (EISDIR or ENODEV;
// ERROR_ACCESS_DENIED or ERROR_BAD_DEVICE on Windows) rather than read.
bool ReadWholeFile(const std::string& path, std::string* bytes, int* error);

// Reads a whole file as ReadWholeFile does, but lets others keep it open for
// writing meanwhile (on Windows a spreadsheet holds the table it shows open;
// the read must still succeed; POSIX never stops a reader for a writer).
bool ReadSharedFile(const std::string& path, std::string* bytes, int* error);

}  // namespace platform

#endif  // BAKE_PLATFORM_WHOLE_FILE_H_
