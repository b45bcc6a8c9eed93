#pragma once
// GS1 Digital Link URIs: element strings written as a web address and read
// back. The path carries the one primary key and its qualifiers, the query
// the data attributes; which AI may go where comes from GS1's Barcode
// Syntax Dictionary (Gs1Dictionary.h). Pure: text in, text or one message
// out; no Qt.
#include "Gs1.h"

#include <string>
#include <string_view>
#include <vector>

namespace larkspan::gs1 {

// GS1's own resolver, the domain when none is given.
inline constexpr std::string_view kGs1Resolver = "https://id.gs1.org";

struct DigitalLink
{
    std::string uri;
    std::string message; // empty on success, else one line and no uri
};

// The URI of elements under domain: domain/KEY/value, then the key's
// qualifiers present as /AI/value in the order the dictionary gives them,
// then every other element as ?AI=value&AI=value in the order given.
// domain is an http:// or https:// address, optionally with a path
// ("https://example.com/products"); a trailing slash is dropped, a query or
// fragment refused. Values keep A-Z a-z 0-9 - . _ ~ and are otherwise
// percent-encoded (%2F). Every element must pass validateElement; an AI given
// twice with one value is written once. Refused, naming the AIs: no primary
// key or more than one, qualifiers from different alternatives of the key,
// an AI that is neither a qualifier of the key nor a data attribute, one AI
// with two values. GTINs are not padded: AI 01 takes its 14 digits.
DigitalLink toDigitalLink(const std::vector<Element>& elements, std::string_view domain = kGs1Resolver);

// Why domain cannot start a URI (toDigitalLink's words), or empty.
std::string domainProblem(std::string_view domain);

// The elements of a URI, in path order, then query order; variableLength is
// set from the dictionary. The scheme is http or https (any case), the host a
// name or address with an optional port; any path may come before the
// primary key, which is the last pair /KEY/value in the path that only
// qualifiers of the key follow. Percent-encoding is decoded (malformed is
// refused); the fragment is ignored, and so are query parameters whose name
// is not all digits. Refused, with one line naming the AI: no primary key,
// a path AI that does not qualify the key or breaks the qualifiers' order,
// a query AI that is not a data attribute, is a qualifier of the key or a
// second primary key, one AI with two values, and any value that fails
// validateElement. An AI repeated with the same value is kept once.
ElementStrings fromDigitalLink(std::string_view uri);

} // namespace larkspan::gs1
