/*
 * Scores one recording against another and words the result as text. Both files are loaded and
 * mixed to mono, but only the reference is analysed into a profile; failures come back as a
 * message in the same string.
 */
#include "engines/dna/DNAComparaison.h"
#include "engines/dna/DNAAnalyzer.h"
#include "engines/dna/DNASampleLoader.h"
#include "engines/dna/edit/DNATabTextes.h"

juce::String DNAComparaison::comparer (const juce::File& reference, const juce::File& other, int note,
                                       const std::map<juce::String, double>& weights)
{
    const auto ref = DNASampleLoader::lire (reference);
    const auto cand = DNASampleLoader::lire (other);
    // Both error texts are joined, so the message can report two unreadable files at once.
    if (ref.error.isNotEmpty() || cand.error.isNotEmpty() || ref.buffer.getNumSamples() == 0 || cand.buffer.getNumSamples() == 0)
        return "Cannot compare: " + ref.error + cand.error;
    // One rate is passed on for both signals and nothing is resampled here, so the rates must be
    // equal.
    if (ref.sampleRate != cand.sampleRate)
        return "Cannot compare: the two files have different sample rates.";
    const auto refMono = ref.mono();
    const auto profile = DNAAnalyzer::analyser (refMono, ref.sampleRate, note);
    const auto detail = DNAScore::comparer (refMono, profile, cand.mono(), ref.sampleRate, DNAScore::poidsDepuis (weights));
    return ligne (other.getFileName(), detail, weights.empty());
}

juce::String DNAComparaison::ligne (const juce::String& otherName, const DNAScore::Detail& d, bool sansPoids)
{
    auto text = DNATabTextes::ligneScore ("Score vs " + otherName, d);
    if (sansPoids)
        text << "   no scoreWeights in instrument.json: total is 0";
    for (const auto& n : d.notes)
        text << "   " << n;
    return text;
}
