/*
 * Gives the cut-short notice only for an opened, truncated clip with frames recovered.
 */
#include "clip/scan_notice.h"

#include "language/cut_short_texts.h"

namespace halvo {

std::optional<std::u16string> ScanNotice(LanguageId language, const ScanResult& result) {
  if (!result.opened || !result.truncated || result.videoFrames <= 0) return std::nullopt;
  return CutShortText(language, result.videoFrames);
}

}  // namespace halvo
