/*
 * Runs runveldra through programmain, whose result becomes the exit status.
 */
#include "common/program_main.hpp"
#include "veldra/veldra.hpp"

int main(int argc, char** argv) {
    return kova::programmain(argc, argv, veldra::runveldra);
}
