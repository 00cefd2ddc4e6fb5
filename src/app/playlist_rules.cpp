/*
 * Index rules for the playlist's next and previous entries; only forward wraps.
 */
#include "app/playlist_rules.h"

namespace halvo {

int NextEntry(int selected, int count) { return selected + 1 >= count ? 0 : selected + 1; }

int PreviousEntry(int selected) { return selected - 1 < 0 ? -1 : selected - 1; }

}  // namespace halvo
