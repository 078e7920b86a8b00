#pragma once
#include <juce_core/juce_core.h>
#include <array>

class FmParams;

/** A bank of up to 32 packed six-operator voices (128 bytes each, the bulk-dump layout),
    kept exactly as loaded. A plain value type. */
struct FmBanque
{
    using Voix = std::array<unsigned char, 128>;

    std::array<Voix, 32> voix {};  ///< voice 0 first (4096 bytes)
    int nombre = 0;                ///< voices held, 0..32
    juce::String nom;              ///< the bank's name (file name, "Factory", or a saved name)
    int bankInFile = 0;            ///< which bank of its file this is (0 = the first)
    int banksInFile = 1;           ///< banks the file holds; the others are read by their index

    /** Writes a packed voice into the parameters through FmParams::set; every byte is masked and
        limited, so a malformed voice never fails. Only the voice format's fields are written.
        Thread: message (atomic stores, no allocation). */
    static void versParams (const Voix& v, FmParams& params) noexcept;

    /** Name of voice i (control characters as blanks, trailing blanks removed), or empty when
        i is outside 0..nombre-1. Thread: any (allocates the string). */
    juce::String nomVoix (int i) const;
};
