#pragma once

#include <string>
#include <variant>

#include "common/unique_fd.h"
#include "platform/storage/format_steps.h"
#include "platform/storage/removable_card.h"

namespace halvo {

// The card's mount point, held by a descriptor of its parent folder from the check on: the
// unmount and the mount again act on the folders that were checked, whatever their paths
// name by then, and never follow a link.
class AnchoredMountPlace {
 public:
  // Walks from / to the card's mount point without following links and refuses a place that
  // anyone but root could change (see FindUntrustedFolder), or one where the card is no longer
  // mounted. The refusal text otherwise.
  static std::variant<AnchoredMountPlace, std::string> Check(const MountedCard& card);

  // 0 or the errno of the failure.
  int Unmount() const;
  // Mounts the card again on its folder, made again where the desktop removed it; refuses
  // anything but a root-owned folder there (a link put in its place, for one). Where the card
  // is then, the mount table says.
  MountResult MountAgain(const MountedCard& card, const std::string& fsType) const;

 private:
  AnchoredMountPlace(UniqueFd parent, std::string name)
      : parent_(std::move(parent)), name_(std::move(name)) {}
  std::string Path() const;  // the mount point through the parent's descriptor

  UniqueFd parent_;
  std::string name_;
};

}  // namespace halvo
