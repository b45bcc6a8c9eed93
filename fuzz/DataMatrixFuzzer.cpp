// Data Matrix from any text: UTF-8, bytes or GS1 elements, in any shape or
// fixed size. Properties: a refusal is one printable line; a symbol has a
// size of the table that the options allow, its modules are its codewords
// placed, and its finder pattern is whole.
#include "FuzzSupport.h"

#include "symbology/DataMatrix.h"

#include <algorithm>

namespace {

using larkspan::DataMatrixSize;
using larkspan::DataMatrixSymbol;

bool printableLine(const std::string& message)
{
    return !message.empty() &&
           std::all_of(message.begin(), message.end(), [](char c) { return c >= ' ' && c < 0x7f; });
}

// Elements split at GS, the first two characters of each its AI.
std::vector<larkspan::gs1::Element> elementsOf(const std::string& text)
{
    std::vector<larkspan::gs1::Element> elements;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\x1d', start), text.size());
        const std::string piece = text.substr(start, end - start);
        elements.push_back({piece.substr(0, 2), piece.size() > 2 ? piece.substr(2) : "", true});
        start = end + 1;
    }
    return elements;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::span<const DataMatrixSize> sizes = larkspan::dataMatrixSizes();
    larkspan::DataMatrixOptions options;
    options.shape = larkspan::DataMatrixShape(input.ConsumeIntegralInRange(0, 2));
    const int kind = input.ConsumeIntegralInRange(0, 2);
    options.input = larkspan::DataMatrixInput(kind == 1);
    if (const std::size_t fixed = input.ConsumeIntegralInRange<std::size_t>(0, sizes.size() + 1);
        fixed < sizes.size()) {
        options.rows = sizes[fixed].rows;
        options.columns = sizes[fixed].columns;
    } else if (fixed == sizes.size()) {
        options.rows = input.ConsumeIntegralInRange(-1, 200);
        options.columns = input.ConsumeIntegralInRange(-1, 200);
    }
    const std::string text = input.ConsumeRemainingBytesAsString();
    const larkspan::DataMatrixResult result = kind == 2
                                                  ? larkspan::encodeDataMatrixGs1(elementsOf(text), options)
                                                  : larkspan::encodeDataMatrix(text, options);
    if (const auto* refusal = std::get_if<std::string>(&result)) {
        LARKSPAN_FUZZ_CHECK(printableLine(*refusal));
        return 0;
    }
    const DataMatrixSymbol& symbol = std::get<DataMatrixSymbol>(result);
    const auto chosen = std::find_if(sizes.begin(), sizes.end(), [&](const DataMatrixSize& s) {
        return s.rows == symbol.rows && s.columns == symbol.columns;
    });
    LARKSPAN_FUZZ_CHECK(chosen != sizes.end());
    if (options.rows != 0 || options.columns != 0)
        LARKSPAN_FUZZ_CHECK(symbol.rows == options.rows && symbol.columns == options.columns);
    else if (options.shape != larkspan::DataMatrixShape::Any)
        LARKSPAN_FUZZ_CHECK(chosen->square() == (options.shape == larkspan::DataMatrixShape::Square));
    LARKSPAN_FUZZ_CHECK(symbol.dataCodewords > 0 && symbol.dataCodewords <= chosen->dataCodewords);
    LARKSPAN_FUZZ_CHECK(symbol.codewords.size() ==
                        std::size_t(chosen->dataCodewords + chosen->checkCodewords));
    LARKSPAN_FUZZ_CHECK(symbol.modules == larkspan::dataMatrixModules(*chosen, symbol.codewords));
    for (int r = 0; r < symbol.rows; ++r)
        LARKSPAN_FUZZ_CHECK(symbol.dark(r, 0));
    for (int c = 0; c < symbol.columns; ++c)
        LARKSPAN_FUZZ_CHECK(symbol.dark(symbol.rows - 1, c));
    return 0;
}
