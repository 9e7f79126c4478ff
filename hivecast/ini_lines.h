// IniLines: cuts the INI text that the builders write for one table into its
// lines and says what each is; the rules of the text are listed in
// hivecast/ini_reader.h. Both readings of the text (into a RegistryWriter,
// and in place by IniRegistry) take their lines from here.
#ifndef BAKE_HIVECAST_INI_LINES_H_
#define BAKE_HIVECAST_INI_LINES_H_

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace hivecast {

// A section that replaced an earlier one of the same name.
struct RepeatedSection {
  size_t line = 0;  // 1-based line of the later section line
  std::string name;
};

struct IniLine {
  enum class Kind {
    kSection,       // "[name]": `name`
    kValue,         // "key=value": `key`, `value`
    kOther,         // no '=', or nothing the reader takes
    kBrokenSection  // a '[' line without ']'
  };
  Kind kind = Kind::kOther;
  size_t number = 0;  // 1-based
  std::string_view name;
  std::string_view key;
  std::string_view value;
};

class IniLines {
 public:
  explicit IniLines(std::string_view text) : text_(text) {}

  // The next line, false after the last.
  bool Next(IniLine* line) {
    if (at_ >= text_.size()) return false;
    ++number_;
    const char* begin = text_.data() + at_;
    const size_t left = text_.size() - at_;
    const void* feed = std::memchr(begin, '\n', left);
    size_t length = feed != nullptr ? static_cast<size_t>(static_cast<const char*>(feed) - begin) : left;
    at_ += length + 1;
    if (length != 0 && begin[length - 1] == '\r') --length;
    const std::string_view text(begin, length);
    line->number = number_;
    if (length != 0 && text.front() == '[') {
      const size_t close = text.rfind(']');
      if (close == std::string_view::npos) {
        line->kind = IniLine::Kind::kBrokenSection;
        return true;
      }
      line->kind = IniLine::Kind::kSection;
      line->name = text.substr(1, close - 1);
      return true;
    }
    const void* equals = std::memchr(begin, '=', length);
    if (equals == nullptr) {
      line->kind = IniLine::Kind::kOther;
      return true;
    }
    const size_t key_size = static_cast<size_t>(static_cast<const char*>(equals) - begin);
    line->kind = IniLine::Kind::kValue;
    line->key = text.substr(0, key_size);
    line->value = text.substr(key_size + 1);
    return true;
  }

  // Where the next line starts.
  size_t at() const { return at_ < text_.size() ? at_ : text_.size(); }

 private:
  std::string_view text_;
  size_t at_ = 0;
  size_t number_ = 0;
};

}  // namespace hivecast

#endif  // BAKE_HIVECAST_INI_LINES_H_
