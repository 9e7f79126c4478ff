#include "buildlib/table_row.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>

#include "buildlib/column_keys.h"
#include "buildlib/number_text.h"
#include "buildlib/table_sections.h"
#include "buildlib/table_warnings.h"
#include "hivecast/section_source.h"

namespace buildlib {

// A column's registry key as a zero-terminated text for the registry's
// getters. Every cell of every row is read through one, so usual keys are
// put together on the stack instead of in a new string each time.
class KeyText {
 public:
  explicit KeyText(const Column& column) {
    if (column.group.empty() && column.zero_terminated_name != nullptr) {
      text_ = column.zero_terminated_name;
      size_ = column.name.size();
      return;
    }
    const bool both = !column.group.empty() && !column.name.empty();
    const size_t length = column.group.size() + (both ? 1 : 0) + column.name.size();
    size_ = length;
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
  std::string_view view() const { return std::string_view(text_, size_); }

 private:
  char buffer_[128];
  std::string long_;  // a key too long for the buffer
  const char* text_;
  size_t size_ = 0;
};

// The key a row reads a column by: the table's shared entry when the row
// has the table's keys, else one put together for this read.
class RowKey {
 public:
  RowKey(const Column& column, ColumnKeys* keys) {
    if (keys != nullptr) {
      entry_ = &keys->Find(column);
    } else {
      text_.emplace(column);
      key_.emplace(text_->view());
    }
  }
  RowKey(const RowKey&) = delete;
  RowKey& operator=(const RowKey&) = delete;

  const CFileRegistry::Key& key() const { return entry_ != nullptr ? entry_->key : *key_; }
  // The table's entry of the key; null for a key of one read only.
  const ColumnKeys::Entry* entry() const { return entry_; }
  std::string_view view() const { return entry_ != nullptr ? entry_->key.name() : text_->view(); }
  // True once the table's warnings have heard of the key: they need not
  // be asked again. A key of one read only is never known.
  bool noted() const { return entry_ != nullptr && entry_->noted; }
  void set_noted() {
    if (entry_ != nullptr) entry_->noted = true;
  }

 private:
  ColumnKeys::Entry* entry_ = nullptr;
  std::optional<KeyText> text_;
  std::optional<CFileRegistry::Key> key_;
};

namespace {

// The shortest text that reads back as the same single.
std::string RealText(float value) {
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string EmptyListText() { return "an empty list"; }

}  // namespace

// The default's text is made only for a column's first read or a cell that
// fell back to it: most reads need neither.
template <class DefaultText>
void Row::Note(RowKey& key, CellType type, DefaultText default_text, bool fell_back) const {
  if (!key.noted()) {
    if (warnings_->FirstRead(key.view())) warnings_->NoteRead(key.view(), type, default_text());
    key.set_noted();
  }
  std::string_view text;
  if (fell_back && FindText(key, &text) && !TableWarnings::CellReadsAs(type, text)) {
    warnings_->CheckCell(line_, key.view(), type, text, default_text());
  }
}

namespace {
// The kind of the warnings a row gives itself, for the flood summary.
constexpr char kRowWarning[] = "word";
}  // namespace

void Row::Warn(const Column& column, const std::string& text) const {
  if (CountWarning(column)) ShowWarning(column, text);
}

bool Row::CountWarning(const Column& column) const {
  if (warnings_ == nullptr) return false;
  const int index = warnings_->ColumnIndex(column.Key());
  warnings_->NoteUnknownWord(line_, index);
  return warnings_->Count(kRowWarning, index);
}

void Row::ShowWarning(const Column& column, const std::string& text, std::string_view word,
                      std::string_view suggestion) const {
  if (warnings_ == nullptr) return;
  const int index = warnings_->ColumnIndex(column.Key());
  warnings_->Emit(line_, warnings_->ColumnLabel(index) + ": " + text,
                  CellDetail(index, std::string(word), std::string(suggestion)));
}

void Row::ShowError(const Column& column, const std::string& text, std::string_view word,
                    std::string_view suggestion) const {
  if (warnings_ == nullptr) return;
  const int index = warnings_->ColumnIndex(column.Key());
  const std::string label = index >= 0 ? warnings_->ColumnLabel(index)
                                       : "column \"" + column.Key() + "\" (not in the header)";
  warnings_->EmitError(line_, label + ": " + text,
                       CellDetail(index, std::string(word), std::string(suggestion)));
}

bool Row::FindText(RowKey& key, std::string_view* text) const {
  if (registry_ != nullptr) return registry_->GetRawText(*section_, key.key(), text);
  // The converter's section holds the row's place last, and under a key that
  // several columns share, the value of the last that gives one.
  const ColumnKeys::Entry& entry = *key.entry();
  if (entry.sort_order) {
    *text = place_;
    return true;
  }
  std::string_view value;
  // The columns after the header's column_names come after all of those.
  for (size_t column = std::min(entry.more_end, cells_.size()); column-- > entry.more_first;) {
    if (TableSections::CellValue(cells_[column], &value)) {
      *text = hivecast::ValueAsRead(value);
      return true;
    }
  }
  for (size_t i = entry.columns.size(); i-- > 0;) {
    const uint32_t column = entry.columns[i];
    if (column < cells_.size() && TableSections::CellValue(cells_[column], &value)) {
      *text = hivecast::ValueAsRead(value);
      return true;
    }
  }
  return false;
}

bool Row::RawText(const Column& column, std::string_view* text) const {
  RowKey key(column, keys_);
  return FindText(key, text);
}

int32_t Row::Int(const Column& column, int32_t def) const {
  RowKey key(column, keys_);
  int32_t value = def;
  if (registry_ != nullptr) {
    value = registry_->GetInt(*section_, key.key(), def);
  } else if (std::string_view text; FindText(key, &text) && !IntFromText(text, &value)) {
    value = def;
  }
  if (warnings_ != nullptr) {
    Note(key, CellType::kInt, [def] { return std::to_string(def); }, value == def);
  }
  return value;
}

uint8_t Row::Byte(const Column& column, uint8_t def) const {
  RowKey key(column, keys_);
  uint8_t value = def;
  if (registry_ != nullptr) {
    value = registry_->GetByte(*section_, key.key(), def);
  } else if (std::string_view text; FindText(key, &text)) {
    // The low 8 bits of the integer reading (300 gives 44).
    int32_t number = def;
    if (!IntFromText(text, &number)) number = def;
    value = static_cast<uint8_t>(static_cast<uint32_t>(number) & 0xFF);
  }
  if (warnings_ != nullptr) {
    Note(key, CellType::kByte, [def] { return std::to_string(def); }, value == def);
  }
  return value;
}

float Row::Real(const Column& column, float def) const {
  RowKey key(column, keys_);
  float value = def;
  if (registry_ != nullptr) {
    value = registry_->GetFloat(*section_, key.key(), def);
  } else if (std::string_view text; FindText(key, &text) && !FloatFromText(text, &value)) {
    value = def;
  }
  // Bit equality: a NaN default still counts as falling back.
  if (warnings_ != nullptr) {
    Note(key, CellType::kReal, [def] { return RealText(def); },
         std::memcmp(&value, &def, sizeof value) == 0);
  }
  return value;
}

std::string Row::Text(const Column& column, const std::string& def) const {
  std::string text;
  ReadText(column, def.c_str(), &text);
  return text;
}

void Row::ReadText(const Column& column, const char* def, std::string* text) const {
  RowKey key(column, keys_);
  if (warnings_ != nullptr) {
    Note(key, CellType::kText, [def] { return "\"" + std::string(def) + "\""; }, false);
  }
  // Straight from where the cell is into the record's text, keeping its storage.
  std::string_view cell;
  if (FindText(key, &cell)) {
    text->assign(cell);
  } else {
    text->assign(def);
  }
}

std::vector<int32_t> Row::IntList(const Column& column) const {
  RowKey key(column, keys_);
  std::vector<int32_t> list;
  bool found = false;
  if (registry_ != nullptr) {
    found = registry_->GetIntList(*section_, key.key(), &list) != 0;
  } else if (std::string_view text; FindText(key, &text)) {
    found = IntListFromText(text, &list);
  }
  if (warnings_ != nullptr) Note(key, CellType::kIntList, EmptyListText, !found);
  return list;
}

std::vector<float> Row::RealList(const Column& column) const {
  RowKey key(column, keys_);
  std::vector<float> list;
  bool found = false;
  if (registry_ != nullptr) {
    found = registry_->GetFloatList(*section_, key.key(), &list) != 0;
  } else if (std::string_view text; FindText(key, &text)) {
    found = FloatListFromText(text, &list);
  }
  if (warnings_ != nullptr) Note(key, CellType::kRealList, EmptyListText, !found);
  return list;
}

std::vector<std::string> Row::TextList(const Column& column) const {
  RowKey key(column, keys_);
  std::vector<std::string> list;
  if (registry_ != nullptr) {
    registry_->GetStringList(*section_, key.key(), &list);
  } else if (std::string_view text; FindText(key, &text)) {
    TextListFromText(text, &list);
  }
  if (warnings_ != nullptr) Note(key, CellType::kTextList, EmptyListText, false);
  return list;
}

bool Row::Has(const Column& column) const {
  RowKey key(column, keys_);
  // The converter stores every cell as a text.
  if (registry_ != nullptr) return registry_->FindData(*section_, key.key(), registry::kText) != nullptr;
  std::string_view text;
  return FindText(key, &text);
}

}  // namespace buildlib
