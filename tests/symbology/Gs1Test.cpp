#include "symbology/Gs1.h"
#include "symbology/Itf14.h"
#include "symbology/Upc.h"

#include "UpcFragments.h"
#include "support/Decode.h"

#include <gtest/gtest.h>

#include <QImage>

namespace larkspan::test {
namespace {

// Draws elements of whole modules at 2 pixels a module, 60 pixels high.
template <typename Widths>
QImage raster(const Widths& widths)
{
    int total = 0;
    for (const auto& [bar, modules] : widths)
        total += modules;
    QImage image(total * 2, 60, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    int x = 0;
    for (const auto& [bar, modules] : widths) {
        for (int px = 0; px < modules * 2; ++px, ++x)
            if (bar)
                for (int y = 0; y < image.height(); ++y)
                    image.scanLine(y)[x] = 0;
    }
    return image;
}

std::vector<std::pair<bool, int>> widthsOf(const std::vector<larkspan::upc::Element>& elements)
{
    std::vector<std::pair<bool, int>> out;
    for (const larkspan::upc::Element& e : elements)
        out.emplace_back(e.shade == larkspan::upc::Shade::Bar, e.modules);
    return out;
}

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

TEST(EanAndItf, DecodeBackThroughAnIndependentReader)
{
    struct Row
    {
        const char* digits;
        Format format;
        const char* read;
    };
    const Row rows[] = {
        {"5901234123457", Format::Ean13, "5901234123457"},
        {"4006381333931", Format::Ean13, "4006381333931"},
        {"0036000291452", Format::UpcA, "036000291452"}, // a leading 0 reads as the UPC-A inside
        {"96385074", Format::Ean8, "96385074"},
        {"15400141288763", Format::Itf, "15400141288763"},
        {"00012345678905", Format::Itf, "00012345678905"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.digits);
        QImage image;
        if (row.format == Format::Itf) {
            std::vector<std::pair<bool, int>> widths;
            for (const itf::Element& e : itf::encodeItf14(row.digits))
                widths.emplace_back(e.bar, e.wide ? 3 : 1); // 3:1, a ratio the standard allows
            image = raster(widths);
        } else {
            const std::string digits = row.digits;
            image = raster(widthsOf(digits.size() == 8 ? larkspan::upc::encodeEan8(digits) : larkspan::upc::encodeEan13(digits)));
            EXPECT_EQ(image.width(), (digits.size() == 8 ? 67 : 95) * 2);
        }
        const Decoded got = decode(image, row.format);
        ASSERT_TRUE(got.ok);
        EXPECT_EQ(got.text, row.read);
    }
    EXPECT_EQ(itf::encodeItf14("15400141288763").size(), 4u + 70u + 3u);
    // 48 narrow and 29 wide elements: with 10X quiet zones 140.5X, GS1's
    // 142.75 mm at X = 1.016 mm.
    EXPECT_DOUBLE_EQ(itf::itf14Width(2.5), 120.5);
}

} // namespace
} // namespace larkspan::test
