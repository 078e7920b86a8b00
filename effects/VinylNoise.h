#pragma once
#include <cstdint>

/** The three vinyl noise recordings of the lo-fi effects: signed 16-bit mono samples at
    44.1 kHz, each a seamless loop. Generated at build time (resources/vinylnoise).
    Thread: any (constant data). */
namespace VinylNoise
{
constexpr int crackleLength = 429975;
constexpr int hissLength = 165375;
constexpr int staticMistLength = 209475;
constexpr double recordedRate = 44100.0;

extern const std::int16_t crackle[crackleLength];     ///< sparse clicks and pops
extern const std::int16_t hiss[hissLength];           ///< filtered surface hiss
extern const std::int16_t staticMist[staticMistLength]; ///< a dense haze of tiny clicks
} // namespace VinylNoise
