#pragma once

#include <string>
#include <string_view>

// The asset urls the game builds from table cells. Pictures are named in tables without their
// ".png"; sounds by name, their clips being "<name>.mp3"; a rig by its id, its data being the
// "magic" rig file of the folder named by the id.
namespace asseturl {

std::string Picture(std::string_view folder, std::string_view name);
std::string Sound(std::string_view name);
std::string Rig(int id);

}  // namespace asseturl
