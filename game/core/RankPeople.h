#pragma once

#include <string>

// One row of the ranking board.
struct RankPeople {
    int iconindex = 0;  // avatar picture number
    std::string name;
    int city = 0;  // city picture number, 1-20
    int ranknub = 0;
    int fans = 0;
};
