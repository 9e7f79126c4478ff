/*
 * Shows a registry file slot by slot and counts what it cannot read or follow. The section table
 * sits after the header; each slot gives a next-slot link and a node offset, and each section node
 * holds a key table whose offsets count from that node. Every slot line reports its name, its home
 * slot (the name's hash modulo the table size) and whether a lookup can reach it by following next
 * links from that home. Problems become "DAMAGED:" lines and raise the count that Show returns,
 * which main turns into status 1. A slot budget stops tables that overlap from being shown again
 * and again.
 */
#include "bakedump/registry_view.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bakedump/view_lines.h"
#include "bakedump/json_values.h"
#include "registry/registry_format.h"

namespace bakedump {

namespace {

// The magic fills the first four bytes, and the section count is the u16 right after it.
constexpr size_t kMagicSize = 4;
constexpr size_t kIntSize = 4;

// A node's name, or why it could not be read.
struct NodeName {
  bool ok = false;
  std::string name;
  size_t end = 0;  // the offset after the name
};

class RegistryViewer {
 public:
  RegistryViewer(std::string_view bytes, StreamedText* out) : bytes_(bytes), out_(out) {}

  size_t Show() {
    uint16_t sections = 0;
    if (!U16(kMagicSize, &sections)) {
      Damage(0, 0, "the file ends before its section count");
      return damages_;
    }
    Line(0, 0, "registry file, " + std::to_string(sections) + " section(s)");
    Table(registry::kHeaderSize, sections, 0, /*base=*/0, /*sections=*/true);
    return damages_;
  }

 private:
  // A slot table of `count` slots at `at`; node offsets count from `base`.
  void Table(size_t at, size_t count, int depth, size_t base, bool sections) {
    // The whole table must fit before any slot is read, so the U16 and U32 results in the loop
    // below can be ignored.
    if (!Fits(at, count * registry::kSlotSize)) {
      Damage(at, depth,
             "the table of " + std::to_string(count) + " slot(s) runs past the file's end");
      return;
    }
    // slots_shown_ only grows when count fits in what is left, so budget_ - slots_shown_ never
    // wraps below zero.
    if (count > budget_ - slots_shown_) {
      Damage(at, depth, "more slots than the file has room for: its tables overlap; not followed");
      return;
    }
    slots_shown_ += count;
    std::vector<NodeName> names(count);
    std::vector<uint16_t> next(count);
    std::vector<size_t> node(count);
    for (size_t i = 0; i < count; ++i) {
      size_t slot = at + i * registry::kSlotSize;
      uint32_t offset = 0;
      U16(slot, &next[i]);
      U32(slot + 2, &offset);
      node[i] = base + offset;
      // A section node has its key count u16 at offset 0 and its name length at 2; a value node
      // has its type byte at 0 and its length at 1.
      names[i] = Name(node[i], sections ? registry::kSectionNodeHeader : registry::kValueNodeHeader,
                      sections ? 2 : 1);
    }
    std::vector<size_t> homes(count, SIZE_MAX);
    for (size_t i = 0; i < count; ++i) {
      // Unreadable names keep a home of SIZE_MAX, which ReachableSlots skips and no chain can
      // match.
      if (names[i].ok) homes[i] = registry::Hash(names[i].name) % count;
    }
    std::vector<bool> reachable = ReachableSlots(homes, next);
    for (size_t i = 0; i < count; ++i) {
      size_t slot = at + i * registry::kSlotSize;
      std::string link =
          next[i] == registry::kEndOfChain ? "end" : "next " + std::to_string(next[i]);
      std::string head = std::string(sections ? "section" : "key") + " slot " + std::to_string(i) +
                         ", " + link + ", node at " + HexOffset(node[i]);
      // A link past the table is damage; the slot's node is then neither shown nor followed.
      if (next[i] != registry::kEndOfChain && next[i] >= count) {
        Damage(slot, depth, head + ": the next slot is past the table's end");
        continue;
      }
      if (!names[i].ok) {
        Damage(slot, depth, head + ": the node does not fit in the file");
        continue;
      }
      size_t home = homes[i];
      std::string reach = reachable[i] ? "" : "; NOT reachable from its home slot";
      // An unreachable slot counts as damage but is still shown and followed, so its contents are
      // not lost.
      if (!reach.empty()) ++damages_;
      Line(slot, depth,
           head + ": " + TextToJson(names[i].name).dump() + ", home slot " + std::to_string(home) +
               reach);
      if (sections) {
        Section(node[i], names[i], depth + 1);
      } else {
        Value(node[i], names[i], depth + 1);
      }
    }
  }

  void Section(size_t at, const NodeName& name, int depth) {
    uint16_t keys = 0;
    U16(at, &keys);  // fits: the name was read after it
    Line(at, depth, "section node, " + std::to_string(keys) + " key(s)");
    Table(name.end, keys, depth + 1, at, /*sections=*/false);
  }

  void Value(size_t at, const NodeName& name, int depth) {
    // Reading this byte is in bounds: Name already checked that the node's header fits.
    uint8_t type = static_cast<uint8_t>(bytes_[at]);
    size_t data = name.end;
    bool list = (type & registry::kListFlag) != 0;
    uint8_t element = type & static_cast<uint8_t>(~registry::kListFlag);
    if (element > registry::kText) {
      Damage(at, depth, "value of unknown type " + std::to_string(type));
      return;
    }
    static constexpr const char* kTypeNames[] = {"integer", "real", "text"};
    uint16_t count = 1;
    // A single value has no count and reads one element; a list has a u16 count right after the
    // name.
    if (list && !U16(data, &count)) {
      Damage(data, depth, "the list's count runs past the file's end");
      return;
    }
    if (list) data += 2;
    Json values = Json::array();
    for (size_t i = 0; i < count; ++i) {
      Json value;
      // The first element that runs past the end turns the whole value into one damage line, and
      // the elements read before it are not shown.
      if (!Element(element, &data, &value)) {
        Damage(data, depth, std::string(kTypeNames[element]) + " value runs past the file's end");
        return;
      }
      values.push_back(std::move(value));
    }
    std::string shown = list ? values.dump() : values[0].dump();
    Line(at, depth,
         std::string(list ? "list of " : "") + kTypeNames[element] + (list ? "s" : "") + ": " +
             shown);
  }

  bool Element(uint8_t type, size_t* at, Json* value) {
    if (type == registry::kText) {
      uint16_t length = 0;
      // A text is a u16 length followed by that many bytes; integers and reals are four bytes
      // each, passed to ScalarToJson as the file holds them.
      if (!U16(*at, &length) || !Fits(*at + 2, length)) return false;
      *value = TextToJson(std::string(bytes_.substr(*at + 2, length)));
      *at += 2 + length;
      return true;
    }
    if (!Fits(*at, kIntSize)) return false;
    *value = ScalarToJson(
        type == registry::kInteger ? buildlib::ScalarKind::kInt32 : buildlib::ScalarKind::kFloat,
        bytes_.data() + *at);
    *at += kIntSize;
    return true;
  }

  // Which slots a lookup reaches: each name's chain walked once from its
  // home slot (at most one visit per slot), marking the slots on it whose
  // names have that home.
  static std::vector<bool> ReachableSlots(const std::vector<size_t>& homes,
                                          const std::vector<uint16_t>& next) {
    std::vector<bool> reachable(homes.size(), false);
    std::vector<bool> walked(homes.size(), false);
    for (size_t home : homes) {
      if (home >= homes.size() || walked[home]) continue;
      walked[home] = true;
      size_t slot = home;
      // The step limit ends a chain whose links loop. For example, with homes {1, 1, 1} and next
      // {end, 2, end}, the walk from 1 marks slots 1 and 2, while slot 0 is never on that chain
      // and stays unreachable.
      for (size_t steps = 0; steps < homes.size() && slot < homes.size(); ++steps) {
        if (homes[slot] == home) reachable[slot] = true;
        if (next[slot] == registry::kEndOfChain) break;
        slot = next[slot];
      }
    }
    return reachable;
  }

  // The name of a node at `at`: its length is the u16 at `length_at` bytes in,
  // the name follows the node's `header` bytes.
  NodeName Name(size_t at, size_t header, size_t length_at) const {
    NodeName result;
    uint16_t length = 0;
    // The header must fit before its length is read, and then the name must fit after it;
    // otherwise ok stays false.
    if (!Fits(at, header) || !U16(at + length_at, &length) || !Fits(at + header, length)) {
      return result;
    }
    result.ok = true;
    result.name = std::string(bytes_.substr(at + header, length));
    result.end = at + header + length;
    return result;
  }

  bool Fits(size_t at, size_t length) const {
    // Written as a remainder comparison so that at + length cannot overflow.
    return at <= bytes_.size() && bytes_.size() - at >= length;
  }
  bool U16(size_t at, uint16_t* value) const {
    if (!Fits(at, 2)) return false;
    *value = static_cast<uint16_t>(static_cast<uint8_t>(bytes_[at]) |
                                   (static_cast<uint8_t>(bytes_[at + 1]) << 8));
    return true;
  }
  bool U32(size_t at, uint32_t* value) const {
    if (!Fits(at, 4)) return false;
    std::memcpy(value, bytes_.data() + at, 4);
    return true;
  }

  void Line(size_t at, int depth, const std::string& text) {
    *out_ += LineStart(at, depth) + text + '\n';
  }
  void Damage(size_t at, int depth, const std::string& text) {
    // Each damage line adds one to the count that Show returns.
    ++damages_;
    Line(at, depth, "DAMAGED: " + text);
  }

  std::string_view bytes_;
  StreamedText* out_;
  size_t damages_ = 0;
  // In a sound file every slot is six bytes of its own, so a file cannot
  // show more slots than this; tables that overlap would repeat forever.
  size_t budget_ = bytes_.size() / registry::kSlotSize + 1;
  size_t slots_shown_ = 0;
};

}  // namespace

bool IsRegistryFile(std::string_view bytes) {
  if (bytes.size() < kMagicSize) return false;
  uint32_t magic;
  // The first four bytes are compared with registry::kMagic in host byte order.
  std::memcpy(&magic, bytes.data(), kMagicSize);
  return magic == registry::kMagic;
}

size_t ShowRegistry(std::string_view bytes, StreamedText* out) {
  // A new viewer for each call, so the damage count and slot budget start from zero every time.
  return RegistryViewer(bytes, out).Show();
}

}  // namespace bakedump
