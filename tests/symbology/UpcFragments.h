#pragma once

// Module patterns of the UPC standard ('1' bar, '0' space), written out from
// its tables so tests can build expected symbols without our encoder.

#include <array>
#include <string>
#include <string_view>

namespace larkspan::test::upc {

inline const std::string START_GUARD = "101";
inline const std::string CENTRE_GUARD = "01010";
inline const std::string UPCA_END_GUARD = "101";
inline const std::string UPCE_END_GUARD = "010101";

// UPC character set, left-hand odd parity (L).
inline const std::array<std::string, 10> L_CODE{"0001101", "0011001", "0010011", "0111101", "0100011",
                                                "0110001", "0101111", "0111011", "0110111", "0001011"};
// UPC character set, left-hand even parity (G).
inline const std::array<std::string, 10> G_CODE{"0100111", "0110011", "0011011", "0100001", "0011101",
                                                "0111001", "0000101", "0010001", "0001001", "0010111"};
// UPC character set, right-hand (R).
inline const std::array<std::string, 10> R_CODE{"1110010", "1100110", "1101100", "1000010", "1011100",
                                                "1001110", "1010000", "1000100", "1001000", "1110100"};

inline int digitAt(std::string_view digits, std::size_t i)
{
    return digits[i] - '0';
}

// START_GUARD + L(d1..d6) + CENTRE_GUARD + R(d7..d12) + UPCA_END_GUARD.
inline std::string upcAModules(std::string_view twelve)
{
    std::string m = START_GUARD;
    for (std::size_t i = 0; i < 6; ++i)
        m += L_CODE[digitAt(twelve, i)];
    m += CENTRE_GUARD;
    for (std::size_t i = 6; i < 12; ++i)
        m += R_CODE[digitAt(twelve, i)];
    return m + UPCA_END_GUARD;
}

// START_GUARD + six digits in L ('O') or G ('E') as parity says + UPCE_END_GUARD.
inline std::string upcEModules(std::string_view six, std::string_view parity)
{
    std::string m = START_GUARD;
    for (std::size_t i = 0; i < 6; ++i)
        m += parity[i] == 'O' ? L_CODE[digitAt(six, i)] : G_CODE[digitAt(six, i)];
    return m + UPCE_END_GUARD;
}

} // namespace larkspan::test::upc
