/*
 * Hands the command line and the filter function to the shared entry, whose result becomes the
 * exit status.
 */
#include "oskant.hpp"
#include "program_main.hpp"

int main(int argc, char** argv) {
    return kova::programmain(argc, argv, oskant::runoskant);
}
