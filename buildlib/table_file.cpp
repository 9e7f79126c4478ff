/*
 * Load reads the table either whole into a normalised string or as a private mapping, and refuses
 * bytes that do not look like text. Attach then points data_ at whichever copy is held. CutLine
 * hands out one line view at a time, with the cutting rule chosen by the policy's text rules. Load
 * and Take reset the state flags first, and Rewind resets only the line counters.
 */
#include "buildlib/table_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "buildlib/byte_scan.h"
#include "buildlib/console_sink.h"
#include "buildlib/finding.h"
#include "buildlib/table_file_content.h"
#include "buildlib/table_text.h"
#include "platform/system_file.h"
#include "platform/whole_file.h"

namespace buildlib {

namespace {

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

}  // namespace

int TableFile::Load(const std::string& file_name, TableFilePolicy policy) {
  return Load(ProcessConsole(), file_name, policy);
}

// Every flag is reset first, so a reader that is reused reports nothing left over from its
// previous file.
int TableFile::Load(MessageSink& sink, const std::string& file_name, TableFilePolicy policy) {
  file_name_ = file_name;
  policy_ = policy;
  exists_ = true;
  refused_ = false;
  loaded_ = false;
  error_ = 0;
  std::string text;
  int error = 0;
  bool read = false;
  if (policy.text == TableTextRules::kMapped) {
    // Which step failed matters to no family: each tells a failure as its
    // own "Can't open file".
    const platform::MappedFile::Status status =
        mapping_.Open(file_name, platform::MappedFile::Mode::kPrivateCopy);
    read = status == platform::MappedFile::Status::kOk;
    if (!read) {
      error = mapping_.error();
      // A mapped table counts as missing only when the open step itself failed with a not-found
      // error. A failure after opening, such as an empty file that cannot be mapped, means the
      // file exists.
      exists_ = status != platform::MappedFile::Status::kOpenFailed ||
                !platform::IsFileNotFound(error);
    }
  } else {
    read = platform::ReadWholeFile(file_name, &text, &error);
    if (!read) exists_ = !platform::IsFileNotFound(error);
  }
  if (!read) {
    error_ = error;
    // Converted tables say this on the sink's output. Stream and direct tables stay silent here.
    if (policy.tell_unreadable) sink.Out("Can't open file \"" + file_name + "\".\n");
    if (exists_ && policy.tell_why_unreadable) {
      sink.FlushOut();
      sink.Tell(Finding::Error(file_name),
                  "ERROR: Can't read the table \"" + file_name + "\": " + platform::ErrorText(error) + ".\n");
    }
    return 0;
  }
  const std::string_view bytes = policy.text == TableTextRules::kMapped
                                     ? std::string_view(reinterpret_cast<const char*>(mapping_.data()),
                                                        mapping_.size())
                                     : std::string_view(text);
  // The not-text check looks at the raw bytes, before any normalising.
  if (!IsText(sink, bytes)) return 0;
  if (policy.text == TableTextRules::kMapped) {
    Attach(bytes.data(), bytes.size());
  } else {
    // Only loaded text is normalised; mapped text is read exactly as it is on disk.
    NormalizeTableText(&text);
    loaded_text_ = std::move(text);
    Attach(loaded_text_.data(), loaded_text_.size());
  }
  return 1;
}

bool TableFile::IsText(MessageSink& sink, std::string_view bytes) {
  const char* looks_like = WhatItLooksLike(bytes);
  if (looks_like == nullptr) return true;
  refused_ = true;
  sink.Tell(Finding::Error(file_name_), NotTextMessage(file_name_, looks_like));
  return false;
}

void TableFile::Take(std::string_view file_name, std::string_view bytes, TableFilePolicy policy) {
  file_name_ = file_name;
  policy_ = policy;
  exists_ = true;
  refused_ = false;
  if (policy.text == TableTextRules::kMapped) {
    Attach(bytes.data(), bytes.size());
  } else {
    loaded_text_.assign(bytes);
    NormalizeTableText(&loaded_text_);
    Attach(loaded_text_.data(), loaded_text_.size());
  }
}

void TableFile::Attach(const char* data, size_t size) {
  // A null pointer, as from an empty view, is replaced by a literal, so data_ is never null and
  // rest() always forms a valid view.
  data_ = data == nullptr ? "" : data;
  size_ = size;
  start_ = 0;
  // For mapped text, line ends before the first line are not a line.
  if (policy_.text == TableTextRules::kMapped) {
    while (start_ < size_ && IsLineEnd(data_[start_])) ++start_;
  }
  loaded_ = true;
  Rewind();
}

void TableFile::Rewind() {
  cursor_ = start_;
  line_number_ = 0;
  file_line_ = 0;
  next_file_line_ = 1;
}

bool TableFile::CutLine(std::string_view* line) {
  if (cursor_ >= size_) return false;
  file_line_ = next_file_line_;
  if (policy_.text == TableTextRules::kLoaded) {
    const void* feed = std::memchr(data_ + cursor_, '\n', size_ - cursor_);
    // A last line without a line feed runs to the end. The cursor then stops at size_, so the next
    // call returns false.
    const size_t end = feed != nullptr ? static_cast<const char*>(feed) - data_ : size_;
    *line = std::string_view(data_ + cursor_, end - cursor_);
    cursor_ = end < size_ ? end + 1 : end;
    ++next_file_line_;
    return true;
  }
  // A mapped line's text is what a C string of it holds: it ends at its first
  // zero byte, found in the same pass as the line's end.
  const size_t start = cursor_;
  size_t text_end = std::string_view::npos;
  const char* const end = data_ + size_;
  for (;;) {
    cursor_ = static_cast<size_t>(FindLineStop(data_ + cursor_, end) - data_);
    // A stop that is neither the end nor a line end is a zero byte. The first one fixes where the
    // line's text ends; later ones are passed over.
    if (cursor_ == size_ || IsLineEnd(data_[cursor_])) break;
    if (text_end == std::string_view::npos) text_end = cursor_;  // a zero byte
    ++cursor_;
  }
  *line = std::string_view(data_ + start, std::min(cursor_, text_end) - start);
  while (cursor_ < size_ && IsLineEnd(data_[cursor_])) {
    // A CR directly followed by LF ends one line; any other line end ends one.
    const bool pair = data_[cursor_] == '\r' && cursor_ + 1 < size_ && data_[cursor_ + 1] == '\n';
    if (!pair) ++next_file_line_;
    ++cursor_;
  }
  return true;
}

bool TableFile::NextLine(std::string_view* line) {
  if (!CutLine(line)) return false;
  ++line_number_;
  return true;
}

// Moves file_line() but not line_number(), since CutLine is called without the count.
void TableFile::SkipLine() {
  std::string_view line;
  CutLine(&line);
}

std::string TableFile::ReadLine() {
  std::string_view line;
  // At the end of the text this returns an empty string, the same as a blank line.
  return NextLine(&line) ? std::string(line) : std::string();
}

}  // namespace buildlib
