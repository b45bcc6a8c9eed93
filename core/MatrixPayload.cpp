#include "MatrixPayload.h"

#include "symbology/Gs1DigitalLink.h"

namespace larkspan {

namespace {

constexpr char kGroupSeparator = 0x1D;

// Element strings as GS1 QR Code carries them after FNC1: each AI and its
// data, a GS after a variable-length field unless it is the last.
std::string gs1Data(const std::vector<gs1::Element>& elements)
{
    std::string data;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        data += elements[i].ai + elements[i].data;
        if (elements[i].variableLength && i + 1 < elements.size())
            data += kGroupSeparator;
    }
    return data;
}

QStringList elementLines(const std::vector<gs1::Element>& elements)
{
    QStringList lines;
    for (const gs1::Element& element : elements)
        lines.append(QString::fromStdString(gs1::humanReadable({element})));
    return lines;
}

} // namespace

MatrixPayload matrixPayload(const BarcodeRequest& request, gs1::Checking checking)
{
    MatrixPayload payload;
    const bool elementStrings = isGs1Matrix(request.symbology) || request.matrix.digitalLink;
    if (!isMatrix(request.symbology)) {
        payload.problem = QStringLiteral("not a matrix symbology");
        return payload;
    }
    if (!elementStrings) {
        const QByteArray utf8 = request.text.toUtf8();
        payload.data.assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
        payload.shown.append(request.text);
        return payload;
    }
    const gs1::ElementStrings parsed = gs1::parseElementStrings(request.text.toStdString(), checking);
    if (!parsed.message.empty()) {
        payload.problem = QString::fromStdString(parsed.message);
        return payload;
    }
    for (const std::string& warning : parsed.warnings)
        payload.warnings.append(QString::fromStdString(warning));
    payload.shown = elementLines(parsed.elements);
    if (isGs1Matrix(request.symbology)) {
        payload.data = gs1Data(parsed.elements);
        payload.elements = parsed.elements;
        payload.gs1 = true;
        return payload;
    }
    const std::string_view domain =
        request.matrix.dlDomain.empty() ? gs1::kGs1Resolver : std::string_view(request.matrix.dlDomain);
    gs1::DigitalLink link = gs1::toDigitalLink(parsed.elements, domain);
    if (!link.message.empty()) {
        payload.problem = QString::fromStdString(link.message);
        payload.warnings.clear();
        return payload;
    }
    payload.data = std::move(link.uri);
    return payload;
}

} // namespace larkspan
