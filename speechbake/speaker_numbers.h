// SpeakerNumbers: the number each speaker's name was given, in the order the
// names first came.
//
// Every line of a speech table looks its speaker up, by table and again by
// group, so this lookup is where parsing spends the most after cutting the
// lines: an open table of the names' views, hashed a word at a time, instead
// of a node per name and a general-purpose hash of every byte. The numbers
// depend only on the order the names come in, never on the hash.
#ifndef BAKE_SPEECHBAKE_SPEAKER_NUMBERS_H_
#define BAKE_SPEECHBAKE_SPEAKER_NUMBERS_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace speechbake {

class SpeakerNumbers {
 public:
  // The number of `name`, and false; or, for a name not seen before, `next`
  // (which it is given from now on) and true. The name's bytes must stay
  // where they are while the numbers are used.
  std::pair<uint32_t, bool> FindOrAdd(std::string_view name, uint32_t next) {
    if (2 * (count_ + 1) > slots_.size()) Grow();
    const uint64_t hash = Hash(name);
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
      Slot& slot = slots_[at];
      if (slot.number == kFree) {
        slot = Slot{name, hash, next};
        ++count_;
        return {next, true};
      }
      if (slot.hash == hash && slot.name == name) return {slot.number, false};
    }
  }

 private:
  static constexpr uint32_t kFree = UINT32_MAX;
  struct Slot {
    std::string_view name;
    uint64_t hash = 0;
    uint32_t number = kFree;
  };

  // A word at a time, each mixed in by a multiplication, then mixed through.
  static uint64_t Hash(std::string_view name) {
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ name.size();
    size_t at = 0;
    for (; at + 8 <= name.size(); at += 8) {
      uint64_t word;
      std::memcpy(&word, name.data() + at, 8);
      hash = (hash ^ word) * 0xBF58476D1CE4E5B9ull;
      hash ^= hash >> 31;
    }
    uint64_t rest = 0;
    if (at < name.size()) std::memcpy(&rest, name.data() + at, name.size() - at);
    // Every bit of every word reaches the low bits that pick the slot: names
    // such as "Hero165" and "Hero265" differ only in their last bytes.
    hash ^= rest;
    hash = (hash ^ (hash >> 33)) * 0xFF51AFD7ED558CCDull;
    hash = (hash ^ (hash >> 33)) * 0xC4CEB9FE1A85EC53ull;
    return hash ^ (hash >> 33);
  }

  // Doubles the table (64 slots at first), keeping it at most half full.
  void Grow() {
    std::vector<Slot> old(slots_.empty() ? 64 : 2 * slots_.size());
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.number == kFree) continue;
      size_t at = slot.hash & mask;
      while (slots_[at].number != kFree) at = (at + 1) & mask;
      slots_[at] = slot;
    }
  }

  std::vector<Slot> slots_;
  size_t count_ = 0;
};

}  // namespace speechbake

#endif  // BAKE_SPEECHBAKE_SPEAKER_NUMBERS_H_
