/*
 * Hands the arguments, without the program name, to `app::Run`.
 */
#include <iostream>

#include "app/Program.h"

int main(int argc, char** argv) {
    return app::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
