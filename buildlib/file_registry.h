// CFileRegistry: reads a registry file (see registry/registry_format.h) in place.
//
// Nothing is parsed when a file is opened; every lookup checks each offset and
// length against the mapping before it reads, and walks a chain at most as many
// steps as the table has slots, so a damaged file gives "not found", never a
// read outside the mapping or an endless walk.
//
// A Section is a handle on one section node. The builders list the sections
// once (by slot) and then read every value through the handle, so filling a
// record never searches a section by name: with names that differ only in
// their digits the byte-sum hash puts thousands of them on one chain.
//
// Getters (field_getters.cpp) read a value by the type the column asks for.
// Values stored as texts are read as numbers or lists by their spelling:
//   integer  [+-]?[0-9]+ within int32
//   real     [+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?
//            (an integer spelling outside int32 counts as a real)
// after trimming white space; lists are the text cut at commas, each piece
// trimmed, empty pieces dropped.
#ifndef BAKE_BUILDLIB_FILE_REGISTRY_H_
#define BAKE_BUILDLIB_FILE_REGISTRY_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "buildlib/mapped_registry_file.h"
#include "registry/registry_format.h"

namespace buildlib {

class CFileRegistry {
 public:
  // One section of an open registry file; valid while the registry stays open.
  class Section {
   public:
    Section() = default;
    std::string_view name() const { return name_; }
    bool valid() const { return node_ != nullptr; }

   private:
    friend class CFileRegistry;
    const uint8_t* node_ = nullptr;  // the section node
    size_t room_ = 0;                // bytes of the file from node_ on
    std::string_view name_;
  };

  // A key name looked up in section after section. Its hash is taken once,
  // and it remembers the key slot it was last found at: the sections of one
  // table hold the same keys in the same places, so the next section is
  // tried at that slot before its chain is walked. The name's text must
  // outlive the key.
  class Key {
   public:
    Key(const char* name)  // NOLINT: implicit, so a key can be named by its text
        : name_(name != nullptr ? std::string_view(name) : std::string_view()),
          hash_(registry::Hash(name_)),
          named_(name != nullptr) {}
    explicit Key(std::string_view name) : name_(name), hash_(registry::Hash(name)) {}
    std::string_view name() const { return name_; }

   private:
    friend class CFileRegistry;
    std::string_view name_;
    uint32_t hash_ = 0;
    bool named_ = true;  // false for a null name: the section itself
    // Where the key was last found: the key count of that section and the
    // slot. A lookup that finds the key elsewhere moves them; they are a
    // guess only, checked against the name every time.
    mutable size_t last_key_count_ = 0;
    mutable size_t last_slot_ = 0;
  };

  CFileRegistry() = default;
  ~CFileRegistry() { Close(); }
  CFileRegistry(const CFileRegistry&) = delete;
  CFileRegistry& operator=(const CFileRegistry&) = delete;

  // Maps the file and checks its magic number: 1 if it is a registry file, else 0.
  int Open(const std::string& path);
  // Reads a registry held in memory, which must outlive the reading; 1 if
  // it starts with the magic number, else 0.
  int OpenBytes(std::string_view bytes);
  // Why the last Open failed, when the file exists but could not be mapped:
  // the text the builders report as an error. Empty after a success, a
  // missing file or a wrong magic number, which are not reported.
  const std::string& open_error() const { return file_.error(); }
  // 1 if the first four bytes are the magic number; else closes and returns 0.
  int IsValid();
  void Close();
  bool is_open() const { return data_ != nullptr; }

  // Points at the value data of `key` in `section` stored as `type`, or null.
  // A single value of the element type satisfies a list type; *single is then
  // 1 (it is set to 1 for non-list requests, 0 for lists, before the match).
  // With a null key, points at the section node when the section exists.
  const uint8_t* FindData(const char* section, const char* key, uint8_t type,
                          int* single = nullptr) const;
  const uint8_t* FindData(const Section& section, const Key& key, uint8_t type,
                          int* single = nullptr) const;

  // The section with this name (case-insensitive), or an invalid handle.
  Section FindSection(std::string_view name) const;

  // All sections in slot order (slot 0 first). A slot whose node lies outside
  // the file yields an invalid handle with an empty name.
  std::vector<Section> Sections() const;
  // The number of section slots the header counts (0 for a file too short to
  // say), and the section at one of them: an invalid handle for a slot or a
  // node that lies outside the file.
  size_t section_count() const { return SectionCount(); }
  Section SectionAt(size_t slot) const { return SectionAtSlot(slot); }
  // Names of all sections in slot order; returns 1.
  int GetSectionNames(std::vector<std::string>* names) const;

  // Field getters; they never report. Defaults apply to a missing section or
  // key and to a value of an unusable type or spelling.
  int32_t GetInt(const Section& section, const Key& key, int32_t def) const;
  uint8_t GetByte(const Section& section, const Key& key, uint8_t def) const;
  float GetFloat(const Section& section, const Key& key, float def) const;
  std::string GetString(const Section& section, const Key& key, const std::string& def) const;
  // The list getters return 1 when the cell was found, else 0 with the output emptied.
  int GetIntList(const Section& section, const Key& key, std::vector<int32_t>* out) const;
  int GetFloatList(const Section& section, const Key& key, std::vector<float>* out) const;
  int GetStringList(const Section& section, const Key& key, std::vector<std::string>* out) const;

  // The cell as the converter stored it (every cell is a text): true with a
  // view into the mapping when the section has the key as a text.
  bool GetRawText(const Section& section, const Key& key, std::string_view* text) const;

  // The same getters by section name.
  int32_t GetInt(const char* section, const char* key, int32_t def) const;
  uint8_t GetByte(const char* section, const char* key, uint8_t def) const;
  float GetFloat(const char* section, const char* key, float def) const;
  std::string GetString(const char* section, const char* key, const std::string& def) const;
  int GetIntList(const char* section, const char* key, std::vector<int32_t>* out) const;
  int GetFloatList(const char* section, const char* key, std::vector<float>* out) const;
  int GetStringList(const char* section, const char* key, std::vector<std::string>* out) const;

 private:
  // A value found for a getter: its stored type and a bounds-checked view of its data.
  struct Value {
    uint8_t type = 0;
    const uint8_t* data = nullptr;
    size_t room = 0;  // bytes of the file from data on
  };
  // Finds `key` in `section` whatever its type.
  bool FindValue(const Section& section, const Key& key, Value* value) const;
  Section SectionAtSlot(size_t slot) const;
  uint16_t SectionCount() const;

  CMappedFile file_;               // when the registry is a file
  const uint8_t* data_ = nullptr;  // the registry's bytes, mapped or in memory
  size_t size_ = 0;
};

}  // namespace buildlib

#endif  // BAKE_BUILDLIB_FILE_REGISTRY_H_
