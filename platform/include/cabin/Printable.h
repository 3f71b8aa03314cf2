#pragma once
// Text from outside (a command-line argument, a key read from a file, a path) shown in a log or error
// line: control characters and bytes that are not UTF-8 are written as escapes, so the text can neither
// break the line nor drive the terminal, while readable UTF-8 (Chinese, Turkish) stays as it is.
#include <cstddef>
#include <string>
#include <string_view>

namespace cabin {

// \n \r \t and \\ as such, other controls (C0, DEL, C1) and stray bytes as \xHH. Text longer than
// maxBytes is cut there and ends in "...".
std::string Printable(std::string_view text, size_t maxBytes = 200);

// Like Printable, but for a whole log line built around outside text: backslashes stay as they are
// (the line's own quoting has already been done), only controls and stray bytes become \xHH.
std::string WithoutControls(std::string_view text, size_t maxBytes = 2000);

// Printable text in single quotes, with a quote inside written \'.
std::string Quoted(std::string_view text, size_t maxBytes = 200);

}  // namespace cabin
