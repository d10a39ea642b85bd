#pragma once

// Connects the title screen and the menus to the screens that come back to them or use them:
// the city map and the dress-up panel return to the main menu, the milestone road and the shop
// open dress-up through the older menu, the photo studio plays that menu's opening when it
// closes, a bought no-ads offer hides the menu's button, and the city map opens the good-review
// prompt. Each link reaches a live panel or the panel's own SetShow. Call once per first scene,
// after the screens have registered.
void RegisterMenu();
