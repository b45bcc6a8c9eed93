#pragma once
// Data Matrix ECC 200 (ISO/IEC 16022): text to a grid of modules. Pure: no
// drawing, no Qt. The data is encoded in the fewest codewords any mix of the
// six encodation schemes allows (see DataMatrixEncodation.h), padded, given
// its Reed-Solomon check codewords (144x144's in the order readers take,
// see DataMatrix.cpp) and placed with the finder and clock patterns; the
// renderer adds the quiet zone (at least one module).
#include "symbology/Gs1.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace larkspan {

// One of the 30 ECC 200 sizes, as the standard's symbol attribute table gives it.
struct DataMatrixSize
{
    int rows = 0;
    int columns = 0;
    int regionRows = 0;    // the data region inside its finder and clock
    int regionColumns = 0; // patterns; the symbol holds rows / (regionRows + 2) of them down
    int dataCodewords = 0;
    int checkCodewords = 0;
    int blocks = 1; // Reed-Solomon blocks the codewords are interleaved over
    bool square() const { return rows == columns; }
};

// The 24 squares (10x10 to 144x144), then the 6 rectangles (8x18 to 16x48),
// each group by growing capacity.
std::span<const DataMatrixSize> dataMatrixSizes();

enum class DataMatrixShape : unsigned char {
    Square,    // the smallest square that holds the data (the default)
    Rectangle, // the smallest of the six rectangles
    Any,       // the smallest of all 30 by data capacity; a square on a tie
};

enum class DataMatrixInput : unsigned char {
    // UTF-8 text. All of it in ISO 8859-1 (ASCII included): written as those
    // bytes with no ECI, since readers take 8859-1 when no ECI says otherwise.
    // Anything beyond: ECI 000026 and the UTF-8 bytes, which readers that
    // know ECIs give back as the text (others show the UTF-8 bytes).
    Utf8,
    // Bytes as they are, with no ECI: readers take them as ISO 8859-1.
    Bytes,
};

struct DataMatrixOptions
{
    DataMatrixShape shape = DataMatrixShape::Square;
    DataMatrixInput input = DataMatrixInput::Utf8; // ignored by encodeDataMatrixGs1
    // A fixed size, such as 24x24 or 16x48, whatever the shape; 0x0 picks the
    // smallest of `shape`.
    int rows = 0;
    int columns = 0;
};

struct DataMatrixSymbol
{
    int rows = 0;
    int columns = 0;
    std::vector<std::uint8_t> modules;   // rows * columns, row by row; 1 dark
    std::vector<std::uint8_t> codewords; // data (padded), then check codewords, as placed
    int dataCodewords = 0;               // of them the encoded data, before the padding
    bool dark(int row, int column) const { return modules[std::size_t(row * columns + column)] != 0; }
};

// The symbol, or one printable line saying why there is none:
//   "there is no data to encode"
//   "the text is not UTF-8 at byte 7"
//   "11x11 is not a Data Matrix size (10x10 to 144x144 in steps, 8x18 to 16x48)"
//   "the data needs 88 codewords; 24x24 holds 36"  (a fixed size, or the largest of the shape)
using DataMatrixResult = std::variant<DataMatrixSymbol, std::string>;

DataMatrixResult encodeDataMatrix(std::string_view text, const DataMatrixOptions& options = {});

// GS1 DataMatrix: FNC1 as the first codeword, then each element's AI and
// data, with FNC1 after a variable-length element that is not the last.
// The elements are taken as given (gs1::parseElementStrings checks them).
DataMatrixResult encodeDataMatrixGs1(const std::vector<gs1::Element>& elements,
                                     const DataMatrixOptions& options = {});

// The modules of a size holding the given codewords (data, then check, in
// the order placed): the finder and clock patterns and Annex F's placement.
// Throws std::invalid_argument unless there are as many as the size holds.
std::vector<std::uint8_t> dataMatrixModules(const DataMatrixSize& size,
                                            std::span<const std::uint8_t> codewords);

} // namespace larkspan
