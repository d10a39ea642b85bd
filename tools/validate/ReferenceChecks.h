#pragma once

#include "tools/validate/Content.h"
#include "tools/validate/Report.h"

// Checks what the game expects of its tables: the rows it looks up exist (device languages,
// cases, sub-cases, people, slots, dress items, animations, chats, comment pools, constants),
// the lists inside text cells have their form and every id in them has its row, and the
// random-name and random-fans tables can serve every draw.
void CheckReferences(const Content& content, Report& report);

// The fan count a player reaches by winning every sub-case of the career at the first try with
// the best pieces on offer and the larger of the two per-pick bonuses: the figure the last
// random-fans threshold must exceed. Retries and the special cases, which can be played without
// end, are not counted.
long long FlawlessCareerFans(const Content& content);
