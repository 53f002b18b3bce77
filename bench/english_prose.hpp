// English-like ASCII text: words drawn by rank, sentences with capitals, commas and stops.
#pragma once

#include <string>

#include "bench/random_draw.hpp"

namespace benchload {

class EnglishProse {
  public:
    EnglishProse();

    void word(Random& random, std::string& out) const;
    // Words joined by spaces, now and then a comma, a number or a quoted or bracketed word,
    // beginning with a capital and ending in a stop.
    void sentence(Random& random, std::string& out) const;

  private:
    RankedWords words_;
};

}  // namespace benchload
