/*
 * Builds a file dialog's filter line by erasing the pattern from the text in every form, bracketed
 * or bare, trimming the spaces, then appending the pattern once in parentheses.
 */
#include "common/file_type_line.h"

namespace halvo {
namespace {

void EraseAll(std::u16string& text, std::u16string_view part) {
  // Searching resumes at the erase point, so an occurrence formed by joining the text around an
  // erased one is also removed.
  for (size_t at = text.find(part); at != std::u16string::npos; at = text.find(part, at)) {
    text.erase(at, part.size());
  }
}

void Trim(std::u16string& text) {
  while (!text.empty() && text.back() == u' ') text.pop_back();
  while (!text.empty() && text.front() == u' ') text.erase(0, 1);
}

}  // namespace

std::u16string FileTypeLine(std::u16string_view text, std::string_view pattern) {
  const std::u16string wide(pattern.begin(), pattern.end());  // patterns are ASCII
  std::u16string words(text);
  // The bracketed form is erased first so its parentheses go with it; erasing the bare pattern
  // first would leave "()".
  EraseAll(words, u"(" + wide + u")");
  EraseAll(words, wide);
  Trim(words);
  // With no words left the result is just "(*.jpg)", without a leading space.
  return words + (words.empty() ? u"(" : u" (") + wide + u")";
}

}  // namespace halvo
