#include "CliRunner.h"

#include <QHashFunctions>

int main(int argc, char** argv)
{
    // The PDF writer keeps its fonts in a hash: with a fixed seed the same
    // labels give the same bytes on every run.
    QHashSeed::setDeterministicGlobalSeed();
    return larkspan::cli::programMain(argc, argv);
}
