// The words of the generated texts, written as the text shows them (Hangul, kana, English),
// each list most frequent first: a word's rank gives it its weight in the draw.
#pragma once

#include <span>
#include <string_view>

namespace benchload {

// A Korean particle in its two forms: after a final consonant and after a vowel.
struct Particle {
    std::string_view afterconsonant;
    std::string_view aftervowel;
};

std::span<const std::string_view> koreannouns();
std::span<const Particle> koreanparticles();
std::span<const std::string_view> koreanpredicates();   // ending a sentence
std::span<const std::string_view> koreanconnectives();  // verb forms inside a sentence
std::span<const std::string_view> koreanadverbs();
std::span<const std::string_view> koreandeterminers();
std::span<const std::string_view> koreanopeners();   // opening a sentence
std::span<const std::string_view> koreancounters();  // after a number
std::span<const std::string_view> loanwords();       // ASCII words in Korean text

std::span<const std::string_view> englishwords();

std::span<const std::string_view> kanawords();  // hiragana endings and particles
std::span<const std::string_view> katakanawords();

}  // namespace benchload
