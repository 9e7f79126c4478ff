#include "magicbake/modifier_code.h"

#include <cstdio>
#include <cstdlib>

#include "buildlib/converter_run.h"

namespace magicbake {

namespace {

[[noreturn]] void EndRunAtLongCode() {
  std::printf("ERROR: modifier code contain more then 4 symbols.\n");
  // The table being converted leaves no temporary files behind, as at the
  // tenth error; std::exit flushes the console text above.
  buildlib::ConverterRun::RemoveCurrentTempFiles();
  std::exit(kLongCodeStatus);
}

}  // namespace

ModifierCode ModifierCodeOf(std::string_view text) {
  if (text.size() > kModifierCodeLength) EndRunAtLongCode();
  ModifierCode code{};
  for (size_t i = 0; i < text.size(); ++i) code[i] = static_cast<uint8_t>(text[i]);
  return code;
}

std::vector<ModifierCode> ModifierCodesOf(const std::vector<std::string>& texts) {
  std::vector<ModifierCode> codes;
  codes.reserve(texts.size());
  for (const std::string& text : texts) codes.push_back(ModifierCodeOf(text));
  return codes;
}

}  // namespace magicbake
