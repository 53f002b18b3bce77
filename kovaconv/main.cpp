#include "kovaconv.hpp"
#include "program_main.hpp"

int main(int argc, char** argv) {
    return kova::programmain(argc, argv, kovaconv::runkovaconv);
}
