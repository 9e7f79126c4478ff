// The shops that sell a thing, as one mask.
//
// Tables mark the game's five shops in five integer columns "<group> 1" to
// "<group> 5" ("Shop 1" ... in the spell tables, "Available In Shop 1" ... in
// the item tables). Shop n's value is shifted left by n - 1 and OR-ed into
// the mask. Values are not reduced to 0 or 1 first: a 1 sets exactly the
// shop's own bit, other values spill into the neighbouring shops' bits (a 3
// in shop 2 means shops 2 and 3).
#ifndef BAKE_BUILDLIB_SHOP_MASK_H_
#define BAKE_BUILDLIB_SHOP_MASK_H_

#include <cstdint>
#include <string_view>

#include "buildlib/record_fields.h"
#include "buildlib/table_row.h"

namespace buildlib {

inline constexpr int kShopCount = 5;

// The mask from the five shop columns of `group`, each read by `read_int`
// (a missing cell reads as 0).
uint32_t ShopMask(std::string_view group, FunctionRef<int32_t(const Column&)> read_int);
// The column of shop `shop` (0 to 4) of `group`, and the mask from the five
// shops' values, read_shop(shop) each: for a reader that finds the columns
// once and reads row after row.
Column ShopColumn(std::string_view group, size_t shop);
uint32_t ShopMaskOf(FunctionRef<int32_t(size_t shop)> read_shop);

// The same from a converted table's row.
uint32_t ShopMask(const Row& row, std::string_view group);

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_SHOP_MASK_H_
