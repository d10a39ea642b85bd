#pragma once

// Fills the links whose target panels are the shell's: the city map and the dress-up panel
// return to the main menu, the milestone road and the shop open dress-up through the older
// menu, the photo studio plays that menu's opening when it closes, the show shows and hides the
// tutorial guide, and the guides point at the main menu's Live (4) and Dress (5, 7) buttons. Each
// link reaches a live panel or the panel's own SetShow. Call once per first scene.
void RegisterMenu();
