#pragma once

#include <string>

namespace halvo {

// Where Save Current proposes to save: the user's pictures folder the first time in a run, then
// the folder saved to last; never the card the clips come from unless the user goes there.
class SaveFolder {
 public:
  std::string Proposed() const;
  void Used(const std::string& picturePath);

 private:
  std::string last_;
};

// The user's pictures folder (XDG_PICTURES_DIR, else ~/Pictures), or the home folder when it
// does not exist.
std::string PicturesFolder();

}  // namespace halvo
