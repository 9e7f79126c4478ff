#include "buildlib/table_row.h"

#include <cstring>

namespace buildlib {

namespace {

// A column's registry key as a zero-terminated text for the registry's
// getters. Every cell of every row is read through one, so usual keys are
// put together on the stack instead of in a new string each time.
class KeyText {
 public:
  explicit KeyText(const Column& column) {
    if (column.group.empty() && column.zero_terminated_name != nullptr) {
      text_ = column.zero_terminated_name;
      return;
    }
    const bool both = !column.group.empty() && !column.name.empty();
    const size_t length = column.group.size() + (both ? 1 : 0) + column.name.size();
    if (length >= sizeof(buffer_)) {
      long_ = column.Key();
      text_ = long_.c_str();
      return;
    }
    char* out = buffer_;
    // An empty part may have no data at all: it is not copied.
    if (!column.group.empty()) {
      std::memcpy(out, column.group.data(), column.group.size());
      out += column.group.size();
    }
    if (both) *out++ = ' ';
    if (!column.name.empty()) {
      std::memcpy(out, column.name.data(), column.name.size());
      out += column.name.size();
    }
    *out = '\0';
    text_ = buffer_;
  }
  KeyText(const KeyText&) = delete;
  KeyText& operator=(const KeyText&) = delete;

  const char* c_str() const { return text_; }

 private:
  char buffer_[128];
  std::string long_;  // a key too long for the buffer
  const char* text_;
};

}  // namespace

std::string Column::Key() const {
  if (group.empty()) return std::string(name);
  if (name.empty()) return std::string(group);
  std::string key;
  key.reserve(group.size() + 1 + name.size());
  key.append(group).append(1, ' ').append(name);
  return key;
}

const char* CellTypeName(CellType type) {
  static constexpr const char* kNames[] = {"integer",          "byte",           "real", "text",
                                           "list of integers", "list of reals", "list of texts"};
  return kNames[static_cast<size_t>(type)];
}

int32_t Row::Int(const Column& column, int32_t def) const {
  return registry_.GetInt(section_, KeyText(column).c_str(), def);
}

uint8_t Row::Byte(const Column& column, uint8_t def) const {
  return registry_.GetByte(section_, KeyText(column).c_str(), def);
}

float Row::Real(const Column& column, float def) const {
  return registry_.GetFloat(section_, KeyText(column).c_str(), def);
}

std::string Row::Text(const Column& column, const std::string& def) const {
  return registry_.GetString(section_, KeyText(column).c_str(), def);
}

std::vector<int32_t> Row::IntList(const Column& column) const {
  std::vector<int32_t> list;
  registry_.GetIntList(section_, KeyText(column).c_str(), &list);
  return list;
}

std::vector<float> Row::RealList(const Column& column) const {
  std::vector<float> list;
  registry_.GetFloatList(section_, KeyText(column).c_str(), &list);
  return list;
}

std::vector<std::string> Row::TextList(const Column& column) const {
  std::vector<std::string> list;
  registry_.GetStringList(section_, KeyText(column).c_str(), &list);
  return list;
}

bool Row::Has(const Column& column) const {
  // The converter stores every cell as a text.
  return registry_.FindData(section_, KeyText(column).c_str(), registry::kText) != nullptr;
}

}  // namespace buildlib
