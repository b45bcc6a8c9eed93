// Test entry point: a headless QApplication, so widgets, fonts and painting
// work in every test binary without a display.
#include <QApplication>
#include <QHashFunctions>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // The PDF writer keeps its fonts in a hash: with a fixed seed the same
    // labels give the same bytes on every run.
    QHashSeed::setDeterministicGlobalSeed();
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
