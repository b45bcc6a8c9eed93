#include "Gs1DigitalLink.h"

#include "Gs1Checks.h"
#include "Gs1Dictionary.h"

#include <algorithm>
#include <optional>

namespace larkspan::gs1 {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isAlpha(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isUnreserved(char c)
{
    return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

char lowered(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isDigits(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), isDigit);
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string percentEncoded(std::string_view value)
{
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string out;
    for (char c : value) {
        if (isUnreserved(c)) {
            out += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
    }
    return out;
}

// Every %XX as its byte; nullopt when a "%" is not followed by two hex digits.
// Other characters are kept: validateElement judges what they make.
std::optional<std::string> percentDecoded(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// Outside text as a message may quote it: printable ASCII only and short,
// so the message stays one line.
std::string shown(std::string_view text)
{
    constexpr std::size_t kMost = 24;
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < kMost; ++i)
        out += text[i] > ' ' && text[i] < 0x7f ? text[i] : '?';
    return text.size() > kMost ? out + "..." : out;
}

// A path segment or query name as a message names it.
std::string named(std::string_view segment)
{
    return isDigits(segment) ? "AI " + shown(segment) : "'" + shown(segment) + "'";
}

std::string aiOf(std::string_view ai)
{
    return "AI " + std::string(ai);
}

std::string joined(AiList ais)
{
    std::string out;
    for (std::string_view ai : ais)
        out += (out.empty() ? "" : ", ") + std::string(ai);
    return out;
}

// "qualifiers of AI 01 go 22, 10, 21 or 235", or that it takes none.
std::string qualifierOrders(const AiEntry& key)
{
    if (key.dlQualifiers.empty())
        return aiOf(key.ai) + " takes no qualifiers";
    std::string out = "qualifiers of " + aiOf(key.ai) + " go ";
    for (std::size_t i = 0; i < key.dlQualifiers.size(); ++i)
        out += (i == 0 ? "" : " or ") + joined(key.dlQualifiers[i]);
    return out;
}

std::string primaryKeys()
{
    std::string out;
    for (const AiEntry& entry : dictionary())
        if (entry.dlPrimaryKey)
            out += (out.empty() ? "AI " : ", ") + std::string(entry.ai);
    return out;
}

const AiEntry* primaryKeyEntry(std::string_view ai)
{
    const AiEntry* entry = isDigits(ai) ? findAi(ai) : nullptr;
    return entry != nullptr && entry->dlPrimaryKey ? entry : nullptr;
}

bool isQualifierOf(const AiEntry& key, std::string_view ai)
{
    return std::any_of(key.dlQualifiers.begin(), key.dlQualifiers.end(), [&](AiList sequence) {
        return std::find(sequence.begin(), sequence.end(), ai) != sequence.end();
    });
}

// Whether ais appear in sequence in its order, others of it left out.
bool followsOrder(const std::vector<std::string_view>& ais, AiList sequence)
{
    auto at = sequence.begin();
    for (std::string_view ai : ais) {
        at = std::find(at, sequence.end(), ai);
        if (at == sequence.end())
            return false;
        ++at;
    }
    return true;
}

// The scheme's length with "://", or 0 when text starts with neither http
// nor https, in any case.
std::size_t schemeLength(std::string_view text)
{
    for (std::string_view scheme : {std::string_view("https://"), std::string_view("http://")}) {
        if (text.size() >= scheme.size() && std::equal(scheme.begin(), scheme.end(), text.begin(),
                                                       [](char a, char b) { return a == lowered(b); }))
            return scheme.size();
    }
    return 0;
}

// A host name or IPv4 address, with an optional port.
bool isHost(std::string_view host)
{
    const std::size_t colon = host.find(':');
    const std::string_view name = host.substr(0, colon);
    if (name.empty() || !std::all_of(name.begin(), name.end(),
                                     [](char c) { return isAlpha(c) || isDigit(c) || c == '-' || c == '.'; }))
        return false;
    return colon == std::string_view::npos || isDigits(host.substr(colon + 1));
}

// A path segment a URI may carry as it is: unreserved characters, %XX and
// the few others a path allows.
bool isPathSegment(std::string_view segment)
{
    constexpr std::string_view kOthers = "!$&'()*+,;=:@";
    if (segment.empty())
        return false;
    for (std::size_t i = 0; i < segment.size(); ++i) {
        const char c = segment[i];
        if (c == '%') {
            if (i + 2 >= segment.size() || hexValue(segment[i + 1]) < 0 || hexValue(segment[i + 2]) < 0)
                return false;
            i += 2;
        } else if (!isUnreserved(c) && kOthers.find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

struct Domain
{
    std::string base;
    std::string message;
};

Domain checkedDomain(std::string_view domain)
{
    const Domain refused{{},
                         "the domain must be an http:// or https:// address: a host and optionally a path, "
                         "without query or fragment"};
    const std::size_t scheme = schemeLength(domain);
    if (scheme == 0)
        return refused;
    std::string_view rest = domain.substr(scheme);
    if (!rest.empty() && rest.back() == '/')
        rest.remove_suffix(1);
    const std::size_t slash = rest.find('/');
    if (!isHost(rest.substr(0, slash)))
        return refused;
    if (slash != std::string_view::npos) {
        const std::vector<std::string_view> segments = split(rest.substr(slash + 1), '/');
        if (!std::all_of(segments.begin(), segments.end(), isPathSegment))
            return refused;
    }
    return {std::string(domain.substr(0, scheme)) + std::string(rest), {}};
}

// The first element of each AI; an AI given again must have the same data.
std::string distinctElements(const std::vector<Element>& elements, std::vector<const Element*>& distinct)
{
    for (const Element& element : elements) {
        if (std::string problem = validateElement(element.ai, element.data); !problem.empty())
            return problem;
        const auto same = std::find_if(distinct.begin(), distinct.end(),
                                       [&](const Element* seen) { return seen->ai == element.ai; });
        if (same == distinct.end())
            distinct.push_back(&element);
        else if ((*same)->data != element.data)
            return aiOf(element.ai) + " is given twice with different values";
    }
    return {};
}

// The one element that is a primary key, or why there is not one.
std::string onePrimaryKey(const std::vector<const Element*>& elements, const Element*& key)
{
    std::vector<std::string_view> keys;
    for (const Element* element : elements) {
        if (findAi(element->ai)->dlPrimaryKey) {
            keys.push_back(element->ai);
            key = element;
        }
    }
    if (keys.empty())
        return "the element strings have no primary key (" + primaryKeys() + ")";
    if (keys.size() > 1)
        return "the element strings have more than one primary key (AI " + joined(keys) +
               "); a GS1 Digital Link URI takes one";
    return {};
}

// The qualifier sequence of key that holds every qualifier present.
std::string qualifierSequence(const AiEntry& key, const std::vector<const Element*>& elements,
                              AiList& sequence)
{
    std::vector<std::string_view> present;
    for (const Element* element : elements)
        if (isQualifierOf(key, element->ai))
            present.push_back(element->ai);
    if (present.empty())
        return {};
    for (AiList candidate : key.dlQualifiers) {
        const auto holds = [&](std::string_view ai) {
            return std::find(candidate.begin(), candidate.end(), ai) != candidate.end();
        };
        if (std::all_of(present.begin(), present.end(), holds)) {
            sequence = candidate;
            return {};
        }
    }
    return "AI " + joined(present) + " cannot qualify " + aiOf(key.ai) + " together: " + qualifierOrders(key);
}

void appendPair(std::string& uri, char before, std::string_view ai, std::string_view data, char between)
{
    uri += before;
    uri += ai;
    uri += between;
    uri += percentEncoded(data);
}

} // namespace

std::string domainProblem(std::string_view domain)
{
    return checkedDomain(domain).message;
}

DigitalLink toDigitalLink(const std::vector<Element>& elements, std::string_view domain)
{
    const Domain base = checkedDomain(domain);
    if (!base.message.empty())
        return {{}, base.message};
    std::vector<const Element*> distinct;
    const Element* key = nullptr;
    AiList sequence;
    std::string problem = distinctElements(elements, distinct);
    if (problem.empty())
        problem = onePrimaryKey(distinct, key);
    if (problem.empty())
        problem = qualifierSequence(*findAi(key->ai), distinct, sequence);
    if (!problem.empty())
        return {{}, problem};

    const AiEntry& keyEntry = *findAi(key->ai);
    std::string uri = base.base;
    appendPair(uri, '/', key->ai, key->data, '/');
    for (std::string_view ai : sequence)
        for (const Element* element : distinct)
            if (element->ai == ai)
                appendPair(uri, '/', ai, element->data, '/');
    char before = '?';
    for (const Element* element : distinct) {
        if (element == key || isQualifierOf(keyEntry, element->ai))
            continue;
        if (!findAi(element->ai)->dlDataAttribute)
            return {{},
                    aiOf(element->ai) +
                        " cannot go in a GS1 Digital Link URI: it is neither a qualifier of " +
                        aiOf(key->ai) + " nor a data attribute"};
        appendPair(uri, before, element->ai, element->data, '=');
        before = '&';
    }
    return {uri, {}};
}

namespace {

// Checks ai's raw (percent-encoded) value and appends it; empty, or why not.
std::string appendDecoded(std::vector<Element>& elements, std::string_view ai, std::string_view raw,
                          std::string_view where)
{
    std::optional<std::string> data = percentDecoded(raw);
    if (!data)
        return aiOf(ai) + ": malformed percent-encoding in the " + std::string(where);
    // A URI may carry a GTIN-8, -12 or -13 as it is printed; its element
    // string is the GTIN-14 with leading zeros.
    if (ai == "01" && (data->size() == 8 || data->size() == 12 || data->size() == 13) && isDigits(*data))
        data->insert(0, 14 - data->size(), '0');
    if (std::string problem = validateElement(ai, *data); !problem.empty())
        return problem;
    Element element;
    element.ai = ai;
    element.data = *data;
    element.variableLength = !findAi(ai)->predefinedLength;
    elements.push_back(std::move(element));
    return {};
}

// The index of the primary key among the path's segments: the last AI of a
// pair /AI/value that is a primary key, since a key's qualifiers are never
// keys themselves and whatever comes before the key is the domain's path.
std::optional<std::size_t> primaryKeyAt(const std::vector<std::string_view>& segments)
{
    for (std::size_t pairs = 1; 2 * pairs <= segments.size(); ++pairs) {
        const std::size_t at = segments.size() - 2 * pairs;
        if (primaryKeyEntry(segments[at]) != nullptr)
            return at;
    }
    return std::nullopt;
}

// The path's key and qualifiers from segment key on.
std::string readPath(const std::vector<std::string_view>& segments, std::size_t key,
                     std::vector<Element>& elements)
{
    const AiEntry& keyEntry = *primaryKeyEntry(segments[key]);
    if (std::string problem = appendDecoded(elements, keyEntry.ai, segments[key + 1], "path");
        !problem.empty())
        return problem;
    std::vector<std::string_view> qualifiers;
    for (std::size_t at = key + 2; at < segments.size(); at += 2) {
        const std::string_view ai = segments[at];
        if (!isDigits(ai) || !isQualifierOf(keyEntry, ai))
            return named(ai) + " cannot qualify " + aiOf(keyEntry.ai) +
                   " in the path: " + qualifierOrders(keyEntry);
        qualifiers.push_back(ai);
        const auto ordered = [&](AiList sequence) { return followsOrder(qualifiers, sequence); };
        if (!std::any_of(keyEntry.dlQualifiers.begin(), keyEntry.dlQualifiers.end(), ordered))
            return aiOf(ai) + " cannot follow " + aiOf(qualifiers[qualifiers.size() - 2]) +
                   " in the path: " + qualifierOrders(keyEntry);
        if (std::string problem = appendDecoded(elements, ai, segments[at + 1], "path"); !problem.empty())
            return problem;
    }
    return {};
}

// One query parameter name=value whose name is all digits.
std::string readParameter(std::string_view name, std::string_view value, const AiEntry& key,
                          std::vector<Element>& elements)
{
    const AiEntry* entry = name.size() <= 4 ? findAi(name) : nullptr;
    if (entry == nullptr)
        return named(name) + " in the query is not a GS1 AI";
    const auto same =
        std::find_if(elements.begin(), elements.end(), [&](const Element& e) { return e.ai == name; });
    if (same != elements.end()) {
        const std::optional<std::string> data = percentDecoded(value);
        if (data && *data == same->data)
            return {};
        return data ? aiOf(name) + " is given twice with different values"
                    : aiOf(name) + ": malformed percent-encoding in the query";
    }
    if (entry->dlPrimaryKey)
        return "the URI has more than one primary key (" + aiOf(key.ai) + " and " + aiOf(name) + ")";
    if (isQualifierOf(key, name))
        return aiOf(name) + " qualifies " + aiOf(key.ai) + " and goes in the path, not the query";
    if (!entry->dlDataAttribute)
        return aiOf(name) + " cannot be a data attribute in the query";
    return appendDecoded(elements, name, value, "query");
}

std::string readQuery(std::string_view query, const AiEntry& key, std::vector<Element>& elements)
{
    for (std::string_view parameter : split(query, '&')) {
        const std::size_t equals = parameter.find('=');
        const std::string_view name = parameter.substr(0, equals);
        // Other parameters are for the resolver, not GS1.
        if (!isDigits(name))
            continue;
        if (equals == std::string_view::npos)
            return named(name) + " in the query has no value";
        if (std::string problem = readParameter(name, parameter.substr(equals + 1), key, elements);
            !problem.empty())
            return problem;
    }
    return {};
}

} // namespace

ElementStrings fromDigitalLink(std::string_view uri)
{
    const std::size_t scheme = schemeLength(uri);
    if (scheme == 0)
        return {{}, "the URI must start with http:// or https://"};
    std::string_view rest = uri.substr(scheme);
    rest = rest.substr(0, rest.find('#'));
    const std::size_t question = rest.find('?');
    const std::string_view query =
        question == std::string_view::npos ? std::string_view() : rest.substr(question + 1);
    rest = rest.substr(0, question);
    const std::size_t slash = rest.find('/');
    if (!isHost(rest.substr(0, slash)))
        return {{}, "the URI has no valid host name after its scheme"};
    const std::vector<std::string_view> segments = slash == std::string_view::npos
                                                       ? std::vector<std::string_view>()
                                                       : split(rest.substr(slash + 1), '/');
    if (std::any_of(segments.begin(), segments.end(), [](std::string_view s) { return s.empty(); }))
        return {{}, "the URI's path has an empty segment (\"//\" or a \"/\" at its end)"};

    const std::optional<std::size_t> key = primaryKeyAt(segments);
    if (!key) {
        if (!segments.empty() && primaryKeyEntry(segments.back()) != nullptr)
            return {{}, aiOf(segments.back()) + " has no value in the path"};
        return {{}, "the URI has no primary key (" + primaryKeys() + ")"};
    }
    ElementStrings result;
    result.message = readPath(segments, *key, result.elements);
    if (result.message.empty())
        result.message = readQuery(query, *primaryKeyEntry(segments[*key]), result.elements);
    if (!result.message.empty())
        result.elements.clear();
    return result;
}

} // namespace larkspan::gs1
