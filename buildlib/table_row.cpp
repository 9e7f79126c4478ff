#include "buildlib/table_row.h"

namespace buildlib {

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
  return registry_.GetInt(section_, column.Key().c_str(), def);
}

uint8_t Row::Byte(const Column& column, uint8_t def) const {
  return registry_.GetByte(section_, column.Key().c_str(), def);
}

float Row::Real(const Column& column, float def) const {
  return registry_.GetFloat(section_, column.Key().c_str(), def);
}

std::string Row::Text(const Column& column, const std::string& def) const {
  return registry_.GetString(section_, column.Key().c_str(), def);
}

std::vector<int32_t> Row::IntList(const Column& column) const {
  std::vector<int32_t> list;
  registry_.GetIntList(section_, column.Key().c_str(), &list);
  return list;
}

std::vector<float> Row::RealList(const Column& column) const {
  std::vector<float> list;
  registry_.GetFloatList(section_, column.Key().c_str(), &list);
  return list;
}

std::vector<std::string> Row::TextList(const Column& column) const {
  std::vector<std::string> list;
  registry_.GetStringList(section_, column.Key().c_str(), &list);
  return list;
}

bool Row::Has(const Column& column) const {
  // The converter stores every cell as a text.
  return registry_.FindData(section_, column.Key().c_str(), registry::kText) != nullptr;
}

}  // namespace buildlib
