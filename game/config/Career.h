#pragma once

#include <array>

// The shape of the career, shared by the profile, the screens and the content checks
// (tools/validate): ten cities of four sub-cases each, numbered 1 to 40 across the career, and
// the special cases played outside its progress.
namespace Career {

// Sub-cases in each city (each case of the career).
inline constexpr int kSubCasesPerCity = 4;
// The last sub-case of the career (the fourth of case 10): the sub-case counter never passes it,
// whatever the last case of the tables is.
inline constexpr int kLastSubCase = 40;
// Sub-cases above this are special cases, played outside the career's progress.
inline constexpr int kSpecialCaseAbove = 500;
// Sub-cases above this are never recorded as passed.
inline constexpr int kUnrecordedCaseAbove = 1000;
// The special cases the theme panel offers.
inline constexpr std::array<int, 3> kSpecialCases = {1001, 1002, 1003};

}  // namespace Career
