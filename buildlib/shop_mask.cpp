#include "buildlib/shop_mask.h"

#include <array>

namespace buildlib {

namespace {

// The shops' numbers as their columns name them.
constexpr std::array<std::string_view, kShopCount> kShopNumbers{"1", "2", "3", "4", "5"};

}  // namespace

uint32_t ShopMask(std::string_view group, FunctionRef<int32_t(const Column&)> read_int) {
  uint32_t mask = 0;
  for (size_t shop = 0; shop < kShopNumbers.size(); ++shop) {
    // Unsigned, so that a negative cell spills into the high bits without
    // the shift being undefined.
    mask |= static_cast<uint32_t>(read_int(Column(group, kShopNumbers[shop]))) << shop;
  }
  return mask;
}

uint32_t ShopMask(const Row& row, std::string_view group) {
  return ShopMask(group, [&row](const Column& column) { return row.Int(column, 0); });
}

}  // namespace buildlib
