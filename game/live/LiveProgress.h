#pragma once

// Writes the player's progress to storage now, the same way a focus loss does (the profile into
// its save keys, then the global save file), so a recorded result survives a crash. Does nothing
// before the profile has been loaded or while no save store is open.
namespace LiveProgress {
void Persist();
}
