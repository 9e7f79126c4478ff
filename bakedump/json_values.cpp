/*
 * Converts scalars, fixed blocks, value lists and texts between their in-memory bytes and JSON, in
 * both directions. Integers become JSON numbers and must lie in their kind's range when read back.
 * Finite reals are written as their shortest decimal. Non-finite reals and non-UTF-8 texts become
 * one-key hex objects under "bits" or "bytes". Failures report a reason and, for blocks and lists,
 * the index that failed.
 */
#include "bakedump/json_values.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace bakedump {

namespace {

using buildlib::ScalarKind;

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Both cases are accepted, though HexText itself writes upper case.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool BytesFromHex(std::string_view hex, std::string* bytes) {
  if (hex.size() % 2 != 0) return false;
  bytes->clear();
  // Two digits make each byte, high digit first, so "4A" gives 74.
  for (size_t i = 0; i < hex.size(); i += 2) {
    int high = HexValue(hex[i]);
    int low = HexValue(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes->push_back(static_cast<char>(high * 16 + low));
  }
  return true;
}

// The one-key object {key: "<hex>"} of a hex form, or null.
const std::string* HexForm(const Json& value, const char* key) {
  // There must be exactly one key, and it must be `key`, so {"bits": "00000000", "x": 1} is not a
  // hex form.
  if (!value.is_object() || value.size() != 1 || !value.contains(key)) return nullptr;
  const Json& hex = value[key];
  return hex.is_string() ? hex.get_ptr<const std::string*>() : nullptr;
}

// An integer kind: its range, as the JSON number must lie in it, and how a
// value of it is loaded and stored.
struct IntKind {
  int64_t min;
  int64_t max;
  // load and store go through memcpy, so the bytes need no particular alignment.
  int64_t (*load)(const void* data);
  void (*store)(int64_t value, void* data);
};

template <class T>
constexpr IntKind IntKindOf() {
  return {std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
          [](const void* data) {
            T value;
            std::memcpy(&value, data, sizeof value);
            return static_cast<int64_t>(value);
          },
          [](int64_t value, void* data) {
            // The narrowing loses nothing, because ScalarFromJson checks the range first.
            T narrowed = static_cast<T>(value);
            std::memcpy(data, &narrowed, sizeof narrowed);
          }};
}

// In ScalarKind order; reals are not among them.
constexpr IntKind kIntKinds[] = {IntKindOf<int8_t>(),  IntKindOf<uint8_t>(),
                                 IntKindOf<int16_t>(), IntKindOf<uint16_t>(),
                                 IntKindOf<int32_t>(), IntKindOf<uint32_t>()};

// This indexes by the enum's value, so only integer kinds may be passed. Both callers handle
// kFloat before calling it.
const IntKind& IntKindFor(ScalarKind kind) { return kIntKinds[static_cast<size_t>(kind)]; }

Json FloatToJson(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  // Infinities and NaNs have no JSON number, so their bit pattern is written with the most
  // significant digit first. Positive infinity becomes {"bits": "7F800000"}.
  if (!std::isfinite(value)) {
    char hex[9];
    for (int i = 0; i < 8; ++i) hex[i] = kHexDigits[(bits >> (28 - 4 * i)) & 0xF];
    hex[8] = '\0';
    return Json{{kBitsKey, hex}};
  }
  // The shortest decimal of the single, held as the double it reads as; the
  // JSON writer prints that double's shortest form. Should the double not
  // narrow back to the same single, the single's exact value is taken.
  char text[32];
  // One byte is kept back for the terminator that strtod needs.
  auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
  *end = '\0';
  double shortest = std::strtod(text, nullptr);
  // For example, 0.1f prints as "0.1", which strtod reads as the double 0.1 and which narrows back
  // to 0.1f. The dump therefore shows 0.1 instead of 0.100000001490116.
  if (static_cast<float>(shortest) != value || std::signbit(shortest) != std::signbit(value)) {
    shortest = value;
  }
  return Json(shortest);
}

bool FloatFromJson(const Json& value, float* out, std::string* reason) {
  if (const std::string* hex = HexForm(value, kBitsKey)) {
    std::string bytes;
    if (hex->size() != 8 || !BytesFromHex(*hex, &bytes)) {
      *reason = "\"bits\" must be 8 hex digits";
      return false;
    }
    uint32_t bits = 0;
    // Digits are read most significant first, so "3F800000" gives the bits of 1.0.
    for (char c : bytes) bits = (bits << 8) | static_cast<uint8_t>(c);
    std::memcpy(out, &bits, sizeof bits);
    return true;
  }
  if (!value.is_number()) {
    *reason = "expected a real number or {\"bits\": \"<8 hex digits>\"}";
    return false;
  }
  double number = value.get<double>();
  if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
    // Beyond the largest single by less than half a step still rounds to it.
    float narrowed = static_cast<float>(number);
    if (std::isinf(narrowed)) {
      *reason = "out of range for a single-precision real";
      return false;
    }
  }
  *out = static_cast<float>(number);
  return true;
}

}  // namespace

std::string HexText(std::string_view bytes) {
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (char c : bytes) {
    hex.push_back(kHexDigits[static_cast<uint8_t>(c) >> 4]);
    hex.push_back(kHexDigits[static_cast<uint8_t>(c) & 0xF]);
  }
  return hex;
}

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    uint8_t b = static_cast<uint8_t>(text[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    size_t extra;
    uint32_t code;
    uint32_t min;
    // A lead byte's high bits give the number of continuation bytes and the smallest code point
    // that length may encode.
    if ((b & 0xE0) == 0xC0) {
      extra = 1;
      code = b & 0x1F;
      min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2;
      code = b & 0x0F;
      min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3;
      code = b & 0x07;
      min = 0x10000;
    } else
      return false;
    // At least `extra` bytes must follow the lead, so a two-byte lead as the last byte of the text
    // fails here.
    if (text.size() - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      uint8_t c = static_cast<uint8_t>(text[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits, so 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
      code = (code << 6) | (c & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not UTF-8.
    if (code < min || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
    i += extra + 1;
  }
  return true;
}

Json TextToJson(const std::string& text) {
  // Valid UTF-8 stays a JSON string. Any other bytes are written as {"bytes": "<hex>"}, which
  // TextFromJson reads back to the same bytes.
  if (IsValidUtf8(text)) return Json(text);
  return Json{{kBytesKey, HexText(text)}};
}

bool TextFromJson(const Json& value, std::string* text, std::string* reason) {
  if (value.is_string()) {
    *text = value.get<std::string>();
    return true;
  }
  if (const std::string* hex = HexForm(value, kBytesKey)) {
    if (BytesFromHex(*hex, text)) return true;
    *reason = "\"bytes\" must be pairs of hex digits";
    return false;
  }
  *reason = "expected a text or {\"bytes\": \"<hex>\"}";
  return false;
}

Json ScalarToJson(ScalarKind kind, const void* data) {
  if (kind == ScalarKind::kFloat) {
    float value;
    std::memcpy(&value, data, sizeof value);
    return FloatToJson(value);
  }
  return Json(IntKindFor(kind).load(data));
}

bool ScalarFromJson(const Json& value, ScalarKind kind, void* data, std::string* reason) {
  if (kind == ScalarKind::kFloat) {
    float f = 0;
    if (!FloatFromJson(value, &f, reason)) return false;
    std::memcpy(data, &f, sizeof f);
    return true;
  }
  const IntKind& integer = IntKindFor(kind);
  bool in_range = false;
  int64_t number = 0;
  // Non-negative integers come through as unsigned, so they are compared as uint64 against the
  // kind's maximum. For example, 300 for uint8 is refused as out of range (0 to 255).
  if (value.is_number_unsigned()) {
    uint64_t u = value.get<uint64_t>();
    in_range = u <= static_cast<uint64_t>(integer.max);
    // This cast wraps only when u exceeds int64's range, and in_range is already false then for
    // every kind here.
    number = static_cast<int64_t>(u);
  } else if (value.is_number_integer()) {
    number = value.get<int64_t>();
    in_range = number >= integer.min && number <= integer.max;
  } else {
    *reason = std::string("expected an integer (") + buildlib::ScalarKindName(kind) + ")";
    return false;
  }
  if (!in_range) {
    *reason = "out of range for " + std::string(buildlib::ScalarKindName(kind)) + " (" +
              std::to_string(integer.min) + " to " + std::to_string(integer.max) + ")";
    return false;
  }
  integer.store(number, data);
  return true;
}

Json ValueToJson(ScalarKind kind, const void* data, uint32_t count, bool block) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  // A value that is not a block is written as one bare scalar. A block becomes an array of `count`
  // scalars spaced ScalarSize bytes apart.
  if (!block) return ScalarToJson(kind, bytes);
  Json array = Json::array();
  for (uint32_t i = 0; i < count; ++i)
    array.push_back(ScalarToJson(kind, bytes + i * buildlib::ScalarSize(kind)));
  return array;
}

bool ValueFromJson(const Json& value, ScalarKind kind, void* data, uint32_t count, bool block,
                   std::string* reason, size_t* bad_index) {
  auto* bytes = static_cast<uint8_t*>(data);
  *bad_index = SIZE_MAX;
  if (!block) return ScalarFromJson(value, kind, bytes, reason);
  // The array must match the block's length exactly, so 3 numbers for a block of 4 floats are
  // refused.
  if (!value.is_array() || value.size() != count) {
    *reason = "expected an array of " + std::to_string(count) + " numbers";
    return false;
  }
  for (uint32_t i = 0; i < count; ++i) {
    if (!ScalarFromJson(value[i], kind, bytes + i * buildlib::ScalarSize(kind), reason)) {
      *bad_index = i;
      return false;
    }
  }
  return true;
}

Json ValueListToJson(buildlib::ValueListRef& list) {
  Json array = Json::array();
  for (size_t i = 0; i < list.size(); ++i) {
    array.push_back(ValueToJson(list.kind(), list.data(i), list.count(), list.block()));
  }
  return array;
}

bool ValueListFromJson(const Json& value, buildlib::ValueListRef& list, std::string* reason,
                       std::string* bad_place) {
  if (!value.is_array()) {
    *reason = "expected an array";
    return false;
  }
  // The list takes the array's length before any element is read.
  list.resize(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    size_t bad_index;
    if (!ValueFromJson(value[i], list.kind(), list.data(i), list.count(), list.block(), reason,
                       &bad_index)) {
      *bad_place = "/" + std::to_string(i);
      if (bad_index != SIZE_MAX) *bad_place += "/" + std::to_string(bad_index);
      return false;
    }
  }
  return true;
}

}  // namespace bakedump
