#pragma once

#include "tools/validate/Content.h"
#include "tools/validate/Report.h"

// Checks terms.csv: it reads, and every term has a text in every language its header lists (a
// missing one would show the English text, or the key, to a player of that language). One line
// per missing text, "terms <line> <language code>: ...", naming the key and the language.
void CheckTerms(const Content& content, Report& report);
