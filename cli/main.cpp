#include "CliRunner.h"

int main(int argc, char** argv)
{
    return larkspan::cli::programMain(argc, argv);
}
