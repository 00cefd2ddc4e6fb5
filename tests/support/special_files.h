#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace halvo {

// Directory entries a writer must never write through, each made at a path.
enum class SpecialFile { Fifo, SymbolicLink, Folder, Device };

inline const char* Name(SpecialFile kind) {
  switch (kind) {
    case SpecialFile::Fifo:
      return "FIFO";
    case SpecialFile::SymbolicLink:
      return "symbolic link";
    case SpecialFile::Folder:
      return "folder";
    case SpecialFile::Device:
      return "device node";
  }
  return "";
}

// Makes `kind` at `path`; a link points at `linkTarget`, a device is a copy of /dev/null.
// False when this machine does not allow it (device nodes need root).
inline bool MakeSpecialFile(SpecialFile kind, const std::string& path,
                            const std::string& linkTarget) {
  switch (kind) {
    case SpecialFile::Fifo:
      return ::mkfifo(path.c_str(), 0600) == 0;
    case SpecialFile::SymbolicLink:
      return ::symlink(linkTarget.c_str(), path.c_str()) == 0;
    case SpecialFile::Folder:
      return ::mkdir(path.c_str(), 0700) == 0;
    case SpecialFile::Device:
      return ::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
  }
  return false;
}

// The file type bits of the entry itself (links not followed); 0 when absent.
inline mode_t EntryType(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

constexpr SpecialFile kSpecialFiles[] = {SpecialFile::Fifo, SpecialFile::SymbolicLink,
                                         SpecialFile::Folder, SpecialFile::Device};

// A settings.ini of one special kind in a fresh folder; a link points at a victim file there.
class SpecialTarget {
 public:
  explicit SpecialTarget(SpecialFile kind) {
    WriteBytes(victim(), kVictimBytes);
    made_ = MakeSpecialFile(kind, path(), victim());
    type_ = EntryType(path());
  }

  // False when this user may not make the entry (device nodes need root).
  bool made() const { return made_; }
  const std::string& folder() const { return folder_.path(); }
  std::string path() const { return folder_ / "settings.ini"; }
  // Still the same kind of entry, and nothing written through it.
  bool Untouched() const {
    return EntryType(path()) == type_ && ReadBytes(victim()) == kVictimBytes;
  }

 private:
  std::string victim() const { return folder_ / "victim"; }

  inline static const std::vector<uint8_t> kVictimBytes{1, 2, 3};
  TempFolder folder_;
  bool made_ = false;
  mode_t type_ = 0;
};

}  // namespace halvo
