#pragma once

// Shared by every harness: a headless application object made once per process,
// helpers that turn fuzzer bytes into Qt values, and a check that stops the
// run when a property of the code under test does not hold.

#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace larkspan::fuzz {

// A string of at most maxBytes bytes, read as UTF-8 (invalid sequences become
// replacement characters) or, when the first byte says so, as raw UTF-16 code
// units, so lone surrogates and every code point reach the code under test.
QString consumeText(FuzzedDataProvider& input, std::size_t maxBytes);

// The rest of the input as a string, the same way.
QString consumeRemainingText(FuzzedDataProvider& input);

// A folder of this process under /dev/shm (or the temporary folder), made once,
// emptied by the harness as it needs.
const QString& scratchFolder();

// The arguments for the one application object of the process, after
// setting up a headless Qt: fonts and painting need the object, made before
// the first input, offscreen so no display is needed.
struct QtArguments
{
    int argc;
    char** argv;
};
QtArguments& headlessQt();

// Writes bytes to path, replacing it; aborts when that fails, since a harness
// that cannot set up its input tests nothing.
void writeFile(const QString& path, const QByteArray& bytes);

} // namespace larkspan::fuzz

// A property that must hold for every input; a failure is a finding.
#define LARKSPAN_FUZZ_CHECK(condition)                                                                       \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition);            \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)
