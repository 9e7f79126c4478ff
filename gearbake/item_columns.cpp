/*
 * Reads the column conventions that the item tables share: damage-kind reals, the shop and
 * crippled masks, and the "<skill> <value>" entries of "Lists". ReadSkillEntries clears the eleven
 * slots and hands the entries to ApplySkillEntries. Names that match neither skill block are
 * passed to a callback, which sorts them into table words and unknown names. Only after every
 * entry is applied does it ask CheckWords to warn about the cell.
 */
#include "gearbake/item_columns.h"

#include "buildlib/number_text.h"
#include "buildlib/shop_mask.h"
#include "buildlib/unknown_word.h"

namespace gearbake {

namespace {

// The group of the five shop columns, "Available In Shop 1" to "5".
constexpr char kShopGroup[] = "Available In Shop";

constexpr char kSkillListColumn[] = "Lists";
constexpr int32_t kNoSkill = -1;
// An entry that names no skill sets nothing.
constexpr buildlib::WordKind kSkillWord = {"a skill", "no skill"};

// The low 8 bits of a value, as the signed byte a skill slot holds.
int8_t LowByte(int32_t value) {
  // Examples: 300 keeps 0x2C, which is 44; 200 keeps 0xC8, which is -56 as a signed byte; -1 stays
  // -1.
  return static_cast<int8_t>(static_cast<uint8_t>(static_cast<uint32_t>(value) & 0xFF));
}

}  // namespace

DamageValues ReadDamageKinds(const buildlib::Row& row, std::string_view group, float def,
                             float scale) {
  DamageValues values;
  for (size_t kind = 0; kind < values.size(); ++kind) {
    // A missing cell gives `def`, and `def` is multiplied by `scale` like any read value.
    values[kind] = row.Real({group, kDamageColumnNames[kind]}, def) * scale;
  }
  return values;
}

uint32_t ShopMask(const buildlib::Row& row) {
  return buildlib::ShopMask(row, kShopGroup);
}

uint32_t CrippledMask(const std::vector<std::string>& parts) {
  uint32_t mask = 0;
  for (const std::string& part : parts) {
    // Masking with 31 keeps the shift inside a 32-bit value. Example: parts "1" and "35" set bits
    // 1 and 3 (35 AND 31 is 3), giving 10.
    mask |= uint32_t{1} << (static_cast<uint32_t>(buildlib::LeadingInt(part)) & 31);
  }
  return mask;
}

void ApplySkillEntries(const std::vector<std::string>& entries, SkillEntries* skills,
                       OtherSkillEntry other) {
  for (const std::string& entry : entries) {
    size_t space = entry.find(' ');
    // An entry without a space is dropped before any lookup, so `other` never sees it.
    if (space == std::string::npos) continue;
    std::string_view text(entry);
    std::string_view name = buildlib::TrimSpace(text.substr(0, space));
    std::string_view value = buildlib::TrimSpace(text.substr(space + 1));

    const std::string lowered = buildlib::ToLowerAscii(name);
    // The eight-skill block is searched first, so a name found in both blocks sets only the
    // eight-skill slot.
    int32_t slot = buildlib::LookupCode(buildlib::kEightSkillBlock, lowered, kNoSkill);
    if (slot != kNoSkill) {
      skills->eightSkills[static_cast<size_t>(slot)] = LowByte(buildlib::LeadingInt(value));
      continue;
    }
    slot = buildlib::LookupCode(buildlib::kThreeSkillBlock, lowered, kNoSkill);
    if (slot != kNoSkill) {
      skills->threeSkills[static_cast<size_t>(slot)] = LowByte(buildlib::LeadingInt(value));
      continue;
    }
    // `other` may be empty (its default), so it is called only when set.
    if (other) other(name, value);
  }
}

void ReadSkillEntries(const buildlib::Row& row, SkillEntries* skills,
                      std::span<const buildlib::VocabularyEntry> words, WordEntry on_word) {
  *skills = SkillEntries{};
  const std::vector<std::string> entries = row.TextList(kSkillListColumn);
  // Each view points into an element of `entries`, so `entries` must stay alive and unchanged
  // until CheckWords has used them.
  std::vector<std::string_view> unknown;  // views into `entries`
  ApplySkillEntries(entries, skills, [&](std::string_view name, std::string_view value) {
    const int32_t code = buildlib::LookupCode(words, buildlib::ToLowerAscii(name), kNoSkill);
    if (code == kNoSkill) {
      unknown.push_back(name);
    } else if (on_word) {
      on_word(code, value);
    }
  });
  // The warning lists all three vocabularies, so it can suggest the nearest word from any of them.
  if (!unknown.empty()) {
    buildlib::CheckWords(row, kSkillListColumn, unknown,
                         {buildlib::kEightSkillBlock, buildlib::kThreeSkillBlock, words},
                         kSkillWord);
  }
}

}  // namespace gearbake
