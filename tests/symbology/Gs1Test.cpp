#include "symbology/Gs1.h"
#include "symbology/Itf14.h"
#include "symbology/Upc.h"

#include "UpcFragments.h"

#include <gtest/gtest.h>


namespace larkspan::test {
namespace {

TEST(Gs1Numbers, CompletedOrRefusedWithOneLine)
{
    struct Row
    {
        const char* text;
        std::size_t length;
        const char* digits;  // completed number, or
        const char* message; // the refusal
    };
    // Check digits: the GS1 standard's worked examples and the
    // GTINs printed on them.
    const Row rows[] = {
        {"590123412345", 13, "5901234123457", ""},
        {"5901234123457", 13, "5901234123457", ""},
        {"5901234123453", 13, "", "the check digit should be 7, not 3"},
        {"9638507", 8, "96385074", ""},
        {"96385074", 8, "96385074", ""},
        {"1540014128876", 14, "15400141288763", ""},
        {"5901a34123457", 13, "", "character 5 is not a digit"},
        {"59012341234", 13, "", "EAN-13 takes 12 or 13 digits, not 11"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const gs1::Digits got = gs1::completeNumber(row.text, row.length, "EAN-13");
        EXPECT_EQ(got.message, row.message);
        if (*row.message == '\0') {
            EXPECT_EQ(got.digits, row.digits);
        }
    }
}

TEST(Gs1ElementStrings, ParsedOrRefusedNamingTheAi)
{
    struct Row
    {
        const char* text;
        const char* message; // empty: accepted
        std::vector<bool> variable;
    };
    const Row rows[] = {
        {"(01)09501101530003(17)261231(10)AB-12", "", {false, false, true}},
        {"(00)1061414112345678970", "AI 00: 18 digits, not 19", {}},
        {"(00)106141411234567897", "", {false}},
        {"(3103)001250(15)240200(21)X1", "", {false, false, true}},
        {"(414)9501101020917(420)12345(421)528AB1", "", {false, true, true}},
        {"(17)261331", "AI 17: 261331 is not a date", {}},
        {"(17)250229", "AI 17: 250229 is not a date", {}},
        {"(17)240229", "", {false}},
        {"(01)09501101530004", "AI 01: the check digit should be 3, not 4", {}},
        {"(01)0950110153000", "AI 01: 14 digits, not 13", {}},
        {"(30)12A", "AI 30: character 3 is not a digit", {}},
        {"(10)AB#1", "AI 10: character 3 is not in the GS1 character set", {}},
        {"(21)123456789012345678901", "AI 21: at most 20 characters, not 21", {}},
        {"(421)5X", "AI 421: at least 4 characters, not 2", {}},
        {"(99)ABC", "AI 99 is not supported", {}},
        {"(01)09501101530003(1\nx)5", "the AI at character 20 is not 2 to 4 digits", {}},
        {"(10)", "AI 10: the data is empty", {}},
        {"01)123", "the text must start with an AI in parentheses, as in (01)09501101530003", {}},
        {"(10)AB(17", "the ( at character 7 is not closed", {}},
        {"(400)123456789012345678901234567890(10)1234567890123", "GS1-128 holds at most 48 characters of data, not 49",
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const gs1::ElementStrings got = gs1::parseElementStrings(row.text);
        EXPECT_EQ(got.message, row.message);
        if (got.message.empty()) {
            std::vector<bool> variable;
            for (const gs1::Element& e : got.elements)
                variable.push_back(e.variableLength);
            EXPECT_EQ(variable, row.variable);
            EXPECT_EQ(gs1::humanReadable(got.elements), row.text);
        }
    }
}

std::string modulesOf(const std::vector<larkspan::upc::Element>& elements)
{
    std::string m;
    for (const larkspan::upc::Element& e : elements)
        m.append(static_cast<std::size_t>(e.modules), e.shade == larkspan::upc::Shade::Bar ? '1' : '0');
    return m;
}

TEST(EanAndItf, ModulesFollowTheStandardsTables)
{
    using namespace test::upc;
    // EAN-13 5901234123457: first digit 5 gives parity OEEOOE to digits 2-7.
    const std::string ean13 = START_GUARD + L_CODE[9] + G_CODE[0] + G_CODE[1] + L_CODE[2] + L_CODE[3] + G_CODE[4] +
                              CENTRE_GUARD + R_CODE[1] + R_CODE[2] + R_CODE[3] + R_CODE[4] + R_CODE[5] +
                              R_CODE[7] + UPCA_END_GUARD;
    EXPECT_EQ(modulesOf(larkspan::upc::encodeEan13("5901234123457")), ean13);
    // EAN-8 96385074: four L digits, four R digits.
    const std::string ean8 = START_GUARD + L_CODE[9] + L_CODE[6] + L_CODE[3] + L_CODE[8] + CENTRE_GUARD +
                             R_CODE[5] + R_CODE[0] + R_CODE[7] + R_CODE[4] + UPCA_END_GUARD;
    EXPECT_EQ(modulesOf(larkspan::upc::encodeEan8("96385074")), ean8);
    // ITF: start nnnn, "15" as 1 = WNNNW in the bars and 5 = WNWNN in the spaces.
    const std::vector<itf::Element> itf = itf::encodeItf14("15400141288763");
    const std::vector<itf::Element> head{{true, false}, {false, false}, {true, false}, {false, false},
                                         {true, true},  {false, true},  {true, false}, {false, false},
                                         {true, false}, {false, true},  {true, false}, {false, false},
                                         {true, true},  {false, false}};
    EXPECT_TRUE(std::equal(head.begin(), head.end(), itf.begin()));
    const std::vector<itf::Element> stop{{true, true}, {false, false}, {true, false}};
    EXPECT_TRUE(std::equal(stop.begin(), stop.end(), itf.end() - 3));
}

} // namespace
} // namespace larkspan::test
