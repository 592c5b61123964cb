#pragma once
// A file system of a few kilobytes (a tmpfs mounted on a scratch folder), for writes that must meet a
// full disk. Mounting needs the privilege the tests have as root; elsewhere Mounted() is false and
// the test is skipped.
#include <sys/mount.h>
#include <sys/stat.h>

#include <string>

namespace TestSupport {

class SmallDisk {
 public:
  SmallDisk(std::string folder, int kibibytes) : folder_(std::move(folder)) {
    ::mkdir(folder_.c_str(), 0755);
    const std::string options = "size=" + std::to_string(kibibytes) + "k";
    mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
  bool mounted_ = false;
};

}  // namespace TestSupport
