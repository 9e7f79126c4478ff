#include "buildlib/shop_mask.h"

#include <array>

namespace buildlib {

namespace {

// The shops' numbers as their columns name them.
constexpr std::array<std::string_view, kShopCount> kShopNumbers{"1", "2", "3", "4", "5"};

}  // namespace

Column ShopColumn(std::string_view group, size_t shop) { return Column(group, kShopNumbers[shop]); }

uint32_t ShopMaskOf(FunctionRef<int32_t(size_t shop)> read_shop) {
  uint32_t mask = 0;
  for (size_t shop = 0; shop < kShopNumbers.size(); ++shop) {
    // Unsigned, so that a negative cell spills into the high bits without
    // the shift being undefined.
    mask |= static_cast<uint32_t>(read_shop(shop)) << shop;
  }
  return mask;
}

uint32_t ShopMask(std::string_view group, FunctionRef<int32_t(const Column&)> read_int) {
  return ShopMaskOf([&](size_t shop) { return read_int(ShopColumn(group, shop)); });
}

uint32_t ShopMask(const Row& row, std::string_view group) {
  return ShopMask(group, [&row](const Column& column) { return row.Int(column, 0); });
}

}  // namespace buildlib
