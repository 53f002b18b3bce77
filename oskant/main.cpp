/*
 * Runs runoskant through programmain, whose result becomes the process exit status.
 */
#include "common/program_main.hpp"
#include "oskant/oskant.hpp"

int main(int argc, char** argv) {
    return kova::programmain(argc, argv, oskant::runoskant);
}
