#pragma once
#include "engines/dna/DNAScore.h"
#include <juce_core/juce_core.h>
#include <atomic>
#include <map>

/** Scores any recording against a zone's reference sample with the calibration's score (0 means
    identical) and words the result as the DNA tab's status line.
    Thread: any (a worker: reads files and analyses); allocates. */
class DNAComparaison
{
public:
    DNAComparaison() = delete;

    /** Reads both files, checks that their rates agree, mixes each to mono, analyses the reference
        for `note` and scores `other` with `weights`: the status line, "Score vs ..." or
        "Cannot compare: ...". */
    static juce::String comparer (const juce::File& reference, const juce::File& other, int note,
                                  const std::map<juce::String, double>& weights);

    /** "Score vs NAME:  total   (stft ... dB · T60 ... oct · ... ct · envelope ... dB · level +x.x dB)",
        the empty-weights tail and each of the score's notes. */
    static juce::String ligne (const juce::String& otherName, const DNAScore::Detail& detail, bool sansPoids);
};
