/*
 * Turns numbers and zone states into the short texts and classes of the DNA tab. For a grid cell,
 * etatCase first picks a state and texteEtat then words it, so both must be given the same zone
 * and an unchanged instrument. The other functions stand alone, and the score lines share one
 * layout through ligneScore.
 */
#include "engines/dna/edit/DNATabTextes.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include "core/params/ParamDesc.h"
#include <algorithm>
#include <cmath>

namespace DNATabTextes
{
juce::String valeur (const ParamDesc& row, double value)
{
    const juce::String unit (row.unit);
    const auto v = (float) value;
    // The plus sign starts above 0.05, so a value shown as 0.0 carries none: 0.04 gives "0.0 dB"
    // and 12 gives "+12.0 dB".
    if (unit == "dB")
        return (v > 0.05f ? "+" : "") + juce::String (v, 1) + " dB";
    if (unit == "Hz")
    {
        // Two decimals below 10 kHz and one from there on: 1000 gives "1.00 kHz" and 12500 gives
        // "12.5 kHz".
        if (v >= 1000.0f)
            return juce::String (v / 1000.0f, v < 10000.0f ? 2 : 1) + " kHz";
        return juce::String (juce::roundToInt (v)) + " Hz";
    }
    if (unit == "ms")
    {
        if (v >= 1000.0f)
            return juce::String (v / 1000.0f, 2) + " s";
        return juce::String (juce::roundToInt (v)) + " ms";
    }
    return juce::String (v, 2);
}

juce::String noteEtNumero (int note)
{
    // The middle dot is two UTF-8 bytes, so it goes through CharPointer_UTF8; a juce::String made
    // from a plain char pointer expects ASCII.
    return DNAInstrumentLoader::nomNote (note) + juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 ")) + juce::String (note);
}

juce::String texteCase (int note, const juce::String& layer)
{
    return DNAInstrumentLoader::nomNote (note) + juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 ")) + layer;
}

juce::String ligneAB (const DNAScore::Detail& d)
{
    return "score B vs A " + juce::String (d.total, 3) + " (stft " + juce::String (d.stft, 2) + " dB, T60 "
           + juce::String (d.t60, 3) + " oct, " + juce::String (d.freqCents, 1) + " ct, envelope "
           + juce::String (d.envelope, 2) + " dB)";
}

juce::String ligneModele (const DNAScore::Detail& d)
{
    return ligneScore ("Model vs sample", d);
}

juce::String ligneScore (const juce::String& head, const DNAScore::Detail& d)
{
    const juce::String point (juce::CharPointer_UTF8 (" \xc2\xb7 "));
    // Only the plus is added by hand, as a negative number brings its own minus sign.
    return head + ":  " + juce::String (d.total, 3) + "   (stft " + juce::String (d.stft, 2) + " dB" + point + "T60 "
           + juce::String (d.t60, 3) + " oct" + point + juce::String (d.freqCents, 1) + " ct" + point + "envelope "
           + juce::String (d.envelope, 2) + " dB" + point + "level " + (d.gainDb >= 0.0 ? "+" : "")
           + juce::String (d.gainDb, 1) + " dB)";
}

juce::String calibrerTout (int k, int total, int note, const juce::String& layer)
{
    return "Calibrate all: " + juce::String (k) + " / " + juce::String (total) + " (" + DNAInstrumentLoader::nomNote (note)
           + " " + layer + ")";
}

juce::String niveauB (float gainDb)
{
    return (gainDb >= 0.0f ? "+" : "") + juce::String (gainDb, 1) + " dB";
}

juce::String resumeCourbe (const std::vector<float>& scores)
{
    if (scores.empty())
        return {};
    const float first = scores.front(), last = scores.back();
    // The percentage is the drop from first to last, as a lower score is better: 0.8 to 0.4 gives
    // 50, and a score that rose gives a negative number. The floor avoids dividing by a first
    // score of 0.
    const auto gain = juce::roundToInt ((1.0 - last / std::max ((double) first, 1e-9)) * 100.0);
    return juce::String (first, 3) + "  ->  " + juce::String (last, 3) + "   (" + juce::String (gain) + " %)";
}

juce::String descriptionModele (const DNAInstrument& instrument, int zone)
{
    // The zone must be a valid index in both zoneParams and zones; neither is tested here.
    const auto& p = instrument.zoneParams[(size_t) zone];
    return "plucked string, " + juce::String (p.partialCount) + " partials, " + juce::String (p.bodyModeCount)
           + " body modes" + juce::String (juce::CharPointer_UTF8 ("   \xc2\xb7   "))
           + (instrument.zones[(size_t) zone].calibratedParams.isObject() ? "hand-set" : "as measured");
}

EtatCase etatCase (const DNAInstrument& instrument, int zone, bool sampleExists)
{
    if (zone < 0 || (size_t) zone >= instrument.zones.size())
        return EtatCase::vide;
    // The order of the tests sets the priority: a missing sample hides everything else, even a
    // ready record with a score.
    if (! sampleExists)
        return EtatCase::missing;
    // zoneParams may be shorter than zones; a zone without a record counts as not ready.
    const bool ready = (size_t) zone < instrument.zoneParams.size() && instrument.zoneParams[(size_t) zone].valid;
    if (! ready)
        return EtatCase::attente;
    return instrument.zones[(size_t) zone].score.has_value() ? EtatCase::score : EtatCase::dna;
}

juce::String texteEtat (const DNAInstrument& instrument, int zone, EtatCase state)
{
    switch (state)
    {
        case EtatCase::missing: return "missing";
        case EtatCase::attente: return juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa6"));
        case EtatCase::dna: return "DNA";
        // The score is read without a test, which holds when the state came from etatCase for this
        // zone.
        case EtatCase::score: return juce::String (*instrument.zones[(size_t) zone].score, 2);
        case EtatCase::vide: break;
    }
    return {};
}

int classeConfiance (const std::vector<int>& readyNotes, int key)
{
    if (readyNotes.empty())
        return 2;
    // The binary searches need the notes in ascending order. A key that is itself a ready note is
    // always class 0, whatever the gaps around it.
    if (std::binary_search (readyNotes.begin(), readyNotes.end(), key))
        return 0;
    const auto above = std::upper_bound (readyNotes.begin(), readyNotes.end(), key);
    // Beyond the ends, the distance to the nearest end note decides. With notes 48 and 60, key 45
    // is 3 away and gives 0, key 66 is 6 away and gives 1, and key 67 gives 2.
    if (above == readyNotes.begin() || above == readyNotes.end())
    {
        const int distance = above == readyNotes.begin() ? readyNotes.front() - key : key - readyNotes.back();
        return distance < 4 ? 0 : (distance <= 6 ? 1 : 2);
    }
    // Between two notes the width of the gap counts, not the distance to the nearer one: with
    // notes 48 and 60, key 49 is in a gap of 12 and gets class 1. Stepping back from above is
    // valid because begin was handled before.
    const int gap = *above - *(above - 1);
    return gap < 8 ? 0 : (gap <= 12 ? 1 : 2);
}

juce::String piedGrille (const DNAInstrument& instrument, int zone)
{
    const juce::String sep (juce::CharPointer_UTF8 ("   \xc2\xb7   "));
    const auto& z = instrument.zones[(size_t) zone];
    auto text = noteEtNumero (z.note) + "  " + z.layer + sep + z.sample;
    if (z.dna.has_value())
        text << sep << juce::String (z.dna->f0Hz, 2) << " Hz";
    // A score takes the place of the status text, which appears only for a zone that has no score
    // and no usable record.
    if (z.score.has_value())
        text << sep << "score " << juce::String (*z.score, 3);
    else if (! ((size_t) zone < instrument.zoneParams.size() && instrument.zoneParams[(size_t) zone].valid)
             && zone < instrument.zoneStatus.size())
        text << sep << instrument.zoneStatus[zone];
    return text;
}

juce::String texteReset (int scope)
{
    // Any scope other than 1 is worded as a single zone, here and in aideReset.
    return scope == 1 ? "Reset all" : "Reset";
}

juce::String aideReset (int scope)
{
    return scope == 1 ? "Forget the hand settings and calibrations of every cell: back to their measured DNA"
                      : "Forget the hand settings of this zone: back to its measured DNA";
}
} // namespace DNATabTextes
