#pragma once

// Lets the main menu open the no-ads offer (MenuLinks::showNoAd). Call once, when the first scene
// is built.
void RegisterStorePanels();
