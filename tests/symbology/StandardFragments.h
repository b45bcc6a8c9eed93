#pragma once

// Modules of Code 128 symbol characters as ISO/IEC 15417 prints their
// bar/space widths, written out by hand: '1' a bar module, '0' a space module.

#include <string>

namespace larkspan::test {

inline const std::string START_B = "11010010000";       // 104: 2 1 1 2 1 4
inline const std::string STOP = "1100011101011";        // 106: 2 3 3 1 1 1 2
inline const std::string VAL_0_SPACE = "11011001100";   // 0: 2 1 2 2 2 2
inline const std::string VAL_1 = "11001101100";         // 1: 2 2 2 1 2 2
inline const std::string VAL_17_DIGIT1 = "10011100110"; // 17: 1 2 3 2 2 1
inline const std::string VAL_33_A = "10100011000";      // 33: 1 1 1 3 2 3
inline const std::string VAL_34_B = "10001011000";      // 34: 1 3 1 1 2 3
inline const std::string VAL_35_C = "10001000110";      // 35: 1 3 1 3 2 1
inline const std::string VAL_53 = "11011101110";        // 53: 2 1 3 1 3 1
inline const std::string VAL_68 = "10000100110";        // 68: 1 4 1 2 2 1
inline const std::string VAL_80 = "10100111100";        // 80: 1 1 1 2 4 2
inline const std::string VAL_98_SHIFT = "11110100010";  // 98: 4 1 1 3 1 1

} // namespace larkspan::test
