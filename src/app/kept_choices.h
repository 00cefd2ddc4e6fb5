#pragma once

#include <optional>
#include <string>

#include "language/language_id.h"

namespace halvo {

// What the player keeps across runs, in Qt's settings: the file halvo-player.conf of the folder
// Halvo in the user's XDG configuration folder ($XDG_CONFIG_HOME, else ~/.config).
enum class KeptFolder { Open };

// The language chosen last from the Language menu, as its LanguageId value; nothing when none
// was kept.
std::optional<int> KeptLanguage();
void KeepLanguage(LanguageId language);

// The folder clips were opened from last; empty when none was kept.
std::string KeptFolderPath(KeptFolder kind);
void KeepFolder(KeptFolder kind, const std::string& folder);

}  // namespace halvo
