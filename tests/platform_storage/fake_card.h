#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_folder.h"

namespace halvo {

// A pretend machine in a temporary folder: a sysfs tree, a mount table and block device nodes,
// so that card detection runs on real files without any real card. The device numbers are
// ones no loop device uses, and nothing here ever opens a node.
//   sdz1  removable card                 media/CARD
//   vdz1  partition of a fixed disk      media/FIXED
//   vdy   fixed disk without partitions  media/WHOLE
//   sdy1  removable card mounted twice   media/TWICE and media/AGAIN
//   sdx1  removable stick that also holds /boot (sdx2)   media/LIVE
//   media/EMPTY is a folder with nothing mounted on it; / is the machine's root.
class FakeCardMachine {
 public:
  static constexpr unsigned kMajor = 7;
  static constexpr unsigned kCardMinor = 250;

  FakeCardMachine() {
    namespace fs = std::filesystem;
    fs::permissions(root_.path(), fs::perms::owner_all | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read |
                                      fs::perms::others_exec);
    nodesMade_ = AddDisk("sdz", "1", {{"sdz1", 250}}) && AddDisk("vdz", "0", {{"vdz1", 251}}) &&
                 AddDisk("vdy", "0", {{"", 252}}) && AddDisk("sdy", "1", {{"sdy1", 253}}) &&
                 AddDisk("sdx", "1", {{"sdx1", 254}, {"sdx2", 255}});
    for (const char* folder : {"CARD", "FIXED", "WHOLE", "TWICE", "AGAIN", "LIVE", "EMPTY"}) {
      fs::create_directories(media(folder));
    }
    std::ofstream table(mountInfo());
    table << "28 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n";
    Mount(table, 90, 250, "CARD", "sdz1", " shared:5 - exfat ",
          " rw,uid=1000,gid=1000,fmask=0022,dmask=0022,codepage=437");
    Mount(table, 91, 251, "FIXED", "vdz1", " - vfat ", " rw");
    Mount(table, 92, 252, "WHOLE", "vdy", " - vfat ", " rw");
    Mount(table, 93, 253, "TWICE", "sdy1", " - vfat ", " rw");
    Mount(table, 94, 253, "AGAIN", "sdy1", " - vfat ", " rw");
    Mount(table, 95, 254, "LIVE", "sdx1", " - vfat ", " rw");
    table << "96 28 7:255 / /boot rw - ext4 " << root_ / "sdx2"
          << " rw\n";
  }

  bool nodesMade() const { return nodesMade_; }
  std::string root() const { return root_.path(); }
  std::string sysfs() const { return root_ / "sys"; }
  std::string mountInfo() const { return root_ / "mountinfo"; }
  std::string media(const std::string& name) const { return root_ / ("media/" + name); }
  std::string cardMount() const { return media("CARD"); }
  std::string cardDevice() const { return root_ / "sdz1"; }

 private:
  struct Part {
    std::string name;  // empty: the disk itself is the device
    unsigned minor;
  };

  // The disk's sysfs folder with its partitions, /sys/dev/block links and device nodes.
  bool AddDisk(const std::string& disk, const std::string& removable,
               std::initializer_list<Part> parts) {
    namespace fs = std::filesystem;
    const fs::path diskDir = fs::path(sysfs()) / "devices/virtual/block" / disk;
    fs::create_directories(diskDir);
    std::ofstream(diskDir / "removable") << removable << "\n";
    fs::create_directories(fs::path(sysfs()) / "dev/block");
    bool made = true;
    for (const Part& part : parts) {
      fs::path dir = diskDir;
      if (!part.name.empty()) {
        dir /= part.name;
        fs::create_directories(dir);
        std::ofstream(dir / "partition") << "1\n";
      }
      fs::create_symlink(dir,
                         fs::path(sysfs()) / "dev/block" / ("7:" + std::to_string(part.minor)));
      const std::string node = root_ / (part.name.empty() ? disk : part.name);
      made = made && ::mknod(node.c_str(), S_IFBLK | 0600, makedev(kMajor, part.minor)) == 0;
    }
    return made;
  }

  void Mount(std::ofstream& table, int id, unsigned minor, const std::string& folder,
             const std::string& node, const std::string& middle, const std::string& options) {
    table << id << " 28 7:" << minor << " / " << media(folder) << " rw,nosuid,nodev,relatime"
          << middle << root_ / node << options << "\n";
  }

  TempFolder root_;
  bool nodesMade_ = false;
};

}  // namespace halvo
