#pragma once

/** Capacities of the synth layer, in one place. */
namespace synthlimits
{
constexpr int numVoices = 64;            ///< voices owned by one layer
constexpr int defaultPolyphony = 15;     ///< polyphony cap of a new layer
constexpr int maxUnison = 7;             ///< unison copies per oscillator
constexpr int frameSize = 2048;          ///< samples per wavetable frame
constexpr int frameMask = frameSize - 1;
constexpr int numMipLevels = 11;         ///< band-limited levels 0..10
constexpr int maxFrames = 256;           ///< frames kept from a wavetable file
constexpr int maxSpectralSourceFrames = 64;
constexpr int minFrameSize = 4;          ///< frame sizes a "clm " chunk may give
constexpr int maxFrameSize = 65536;
constexpr int maxClmTextBytes = 256;     ///< bytes of "clm " text that are read
constexpr double maxNoiseSeconds = 30.0; ///< longest noise recording kept
constexpr int numFilterTypes = 25;
}
