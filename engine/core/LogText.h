#pragma once

#include <string>
#include <string_view>

namespace eng {

// A log line as a terminal or a log file shows it.
//
// Colour markup, "<color=#RRGGBB>" or "<color=#RRGGBBAA>" up to "</color>" (the game colours some
// of its lines so), becomes a 24-bit terminal colour when `colour` is set and is dropped
// otherwise, so a file or a pipe never holds the tags. Control bytes other than a tab, DEL, and
// bytes that are not well-formed UTF-8 (a file's raw bytes quoted in an error) are shown as
// "\xNN": a line can neither move the cursor, nor change the terminal's colours, nor split into
// two lines that look like separate entries.
std::string ForTerminal(std::string_view text, bool colour);

}  // namespace eng
