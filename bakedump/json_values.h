// How field values look in a dump, and how a dump's values are read back.
//
// - Integers are JSON integers.
// - Reals are the shortest decimal that reads back as the same single
//   (0.1, 1.0, -0.0); infinities and NaNs, which JSON cannot hold, are an
//   object with the single's four bytes as a hex number: {"bits": "7F800000"}
//   (any real may be given that way, so every bit pattern round-trips).
// - Texts are JSON strings when they are valid UTF-8; any other text is an
//   object with its bytes in hex: {"bytes": "E9746521"}.
// Reading refuses a value of the wrong type or out of the field's range with
// a reason; the caller adds where it was.
#ifndef BAKE_BAKEDUMP_JSON_VALUES_H_
#define BAKE_BAKEDUMP_JSON_VALUES_H_

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "buildlib/record_fields.h"

namespace bakedump {

// Keeps the keys in declaration order.
using Json = nlohmann::ordered_json;

// Key of the hex form of a text, and of a real.
inline constexpr const char* kBytesKey = "bytes";
inline constexpr const char* kBitsKey = "bits";

bool IsValidUtf8(std::string_view text);

Json TextToJson(const std::string& text);
// False with *reason set when `value` is neither form of a text.
bool TextFromJson(const Json& value, std::string* text, std::string* reason);

Json ScalarToJson(buildlib::ScalarKind kind, const void* data);
bool ScalarFromJson(const Json& value, buildlib::ScalarKind kind, void* data, std::string* reason);

// A value field: one scalar, or the array of a fixed block.
Json ValueToJson(buildlib::ScalarKind kind, const void* data, uint32_t count, bool block);
bool ValueFromJson(const Json& value, buildlib::ScalarKind kind, void* data, uint32_t count,
                   bool block, std::string* reason, size_t* bad_index);

// A list of values: an array of what ValueToJson gives for each element.
Json ValueListToJson(buildlib::ValueListRef& list);
bool ValueListFromJson(const Json& value, buildlib::ValueListRef& list, std::string* reason,
                       std::string* bad_place);

// Upper-case hex pairs without separators.
std::string HexText(std::string_view bytes);

}  // namespace bakedump

#endif  // BAKE_BAKEDUMP_JSON_VALUES_H_
