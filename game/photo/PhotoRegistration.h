#pragma once

// Lets the main menu open the photo studio (MenuLinks::showCutPanel). Call once, when the first
// scene is built.
void RegisterPhoto();
