#include "cli/Cli.h"

#include <iostream>

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    const int status = halfplane::runCli(argc, argv, std::cout, std::cerr, std::cin);
    std::cout.flush();
    return status;
}
