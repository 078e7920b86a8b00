// The factory voices and the engine's default sound on three phrase shapes and a full ten-note
// chord at velocity 127: the voices are the listed bytes, so each one's level is what its bytes
// make. Most sit in one loudness band; those that do not have their measured figures recorded
// with the reason. Every full chord stays under full scale, the engine's safety knee bending only
// a few of its samples.
#include "engines/common/SafetyKnee.h"
#include "engines/fm/FmEngine.h"
#include "engines/fm/FmUsine.h"
#include "instrument/operations/SoundLevels.h"
#include "FmBlockRender.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>

namespace factorylevels
{
namespace
{
constexpr double taux = 48000.0;
constexpr int bloc = 512;

struct Note
{
    double debut, fin;
    int key, velocity;
};

/** Renders the notes (each on its own member channel) through a fresh engine playing voice v
    of the factory bank (-1: the engine as it starts, its default sound switched on). */
juce::AudioBuffer<float> jouer (int v, const std::vector<Note>& notes, double seconds)
{
    FmEngine e;
    e.prepare (taux, bloc);
    if (v >= 0)
        FmBanque::versParams (e.banque.voix[(size_t) v], e.params);
    e.params.set (FmIdx::enabled, 1.0f);
    juce::MidiBuffer midi;
    int canal = 2;
    for (const auto& n : notes)
    {
        midi.addEvent (juce::MidiMessage::noteOn (canal, n.key, (juce::uint8) n.velocity), (int) (n.debut * taux));
        midi.addEvent (juce::MidiMessage::noteOff (canal, n.key), (int) (n.fin * taux));
        canal = canal == 16 ? 2 : canal + 1;
    }
    return fmtest::renderInBlocks (e, midi, (int) (seconds * taux), bloc);
}

std::vector<Note> melodyNotes()
{
    // Up and down an octave and a half, velocities from 30 to 127.
    std::vector<Note> n;
    const int keys[] = { 55, 60, 64, 67, 72, 76, 79, 74, 71, 67, 62, 59 };
    const int vels[] = { 30, 60, 90, 127, 45, 110, 70, 100, 40, 127, 80, 55 };
    for (int i = 0; i < 12; ++i)
        n.push_back ({ 0.3 * i, 0.3 * i + 0.28, keys[i], vels[i] });
    return n;
}

std::vector<Note> heldChordNotes()
{
    std::vector<Note> n;
    for (int k : { 48, 55, 60, 64, 67 })
        n.push_back ({ 0.0, 3.0, k, 90 });
    return n;
}

std::vector<Note> repeatedNotes()
{
    std::vector<Note> n;
    for (int i = 0; i < 24; ++i)
        n.push_back ({ 0.125 * i, 0.125 * i + 0.1, 62, i % 2 == 0 ? 110 : 70 });
    return n;
}

std::vector<Note> fullChordNotes()
{
    std::vector<Note> n;
    for (int k : { 48, 52, 55, 60, 64, 67, 72, 76, 79, 84 })
        n.push_back ({ 0.0, 1.5, k, 127 });
    return n;
}
} // namespace

TEST (FmFactoryLevels, FactoryVoicesSitInTheBandOrAtTheirRecordedLevelAndAFullChordStaysUnderFullScale)
{
    // Figures outside the band (-26 to -14 LUFS; the Init Voice, the plain sine a voice is
    // programmed from, up to 0) and chords bending more than 1 % of their samples on the knee,
    // as measured, within 1.5 dB and 0.3 %; phrase 0 the melody, 1 the held chord, 2 the
    // repeated notes.
    struct Recorded { const char* voice; int phrase; double lufs; const char* why; };
    static const Recorded outside[] = {
        { "Hollow Pad", 0, -38.4, "attacks at rates 40 and slower: a 0.28 s note ends long before its top" },
        { "Hollow Pad", 2, -62.8, "the same attacks under notes of 0.1 s" },
        { "Steam Pad", 0, -44.0, "attacks at rates 35 and slower" },
        { "Steam Pad", 2, -62.1, "the same attacks under notes of 0.1 s" },
        { "Pluck 7", 0, -31.8, "carriers at L2 0 that decay at rates 55 and 50 from a touch of sensitivity 2" },
        { "Pluck 7", 1, -26.8, "the same decays" },
        { "Pluck 7", 2, -27.1, "the same decays" },
        { "Clav Pop", 0, -33.2, "carriers falling to 60 at rate 60, then to silence at rate 40" },
        { "Clav Pop", 1, -29.7, "the same carriers" },
        { "Clav Pop", 2, -28.6, "the same carriers" },
        { "Kalimba", 0, -30.9, "carriers decaying to silence (L2 0) at rates 45 to 60" },
        { "Kalimba", 1, -27.4, "the same decays" },
        { "Kalimba", 2, -27.1, "the same decays" },
        { "Celesta", 0, -28.8, "carriers decaying to silence at rates 40 to 55" },
        { "Celesta", 1, -26.6, "the same decays" },
        { "Celesta", 2, -26.2, "the same decays" },
        { "Noise Hit", 0, -35.7, "two sounding carriers (levels 85 and 99) decaying to silence at rates 65 and 60" },
        { "Noise Hit", 1, -28.3, "the same carriers" },
        { "Noise Hit", 2, -31.3, "the same carriers" },
        { "Air Organ", 0, -27.0, "six carriers at levels 70 to 99 share the output: one key at a time is quiet" },
        { "Air Organ", 2, -28.0, "the same, one key at a time" },
        { "Pipe Organ", 0, -26.5, "six carriers at levels 72 to 99 share the output" },
        { "Pipe Organ", 2, -27.5, "the same, one key at a time" },
        { "Gong Wash", 2, -11.9, "releases at rate 25: repeated notes pile up on one another's tails" },
        { "Sub Thump", 1, -26.1, "a carrier at half the key's pitch: the chord's energy lies low, where loudness weighs it less" },
    };
    struct Bent { const char* voice; double percent; };
    // Carriers at full level at velocity 127: ten of them bend a little more on the knee.
    static const Bent bentMore[] = { { "Synth Horn", 1.77 }, { "Init Voice", 1.12 } };

    std::printf ("%-12s %9s %9s %9s %9s %9s\n", "voice", "melody", "chord", "repeated", "10-chord", "bent %");
    for (int v = -1; v < FmUsine::banque().nombre; ++v)
    {
        const juce::String nom = v < 0 ? juce::String ("default") : FmUsine::banque().nomVoix (v);
        SCOPED_TRACE (nom);
        const double lufs[3] = { SoundLevels::integratedLufs (jouer (v, melodyNotes(), 4.5), taux),
                                 SoundLevels::integratedLufs (jouer (v, heldChordNotes(), 4.0), taux),
                                 SoundLevels::integratedLufs (jouer (v, repeatedNotes(), 3.5), taux) };
        const auto fullChord = jouer (v, fullChordNotes(), 2.0);
        float crete = 0.0f;
        int soundingSamples = 0, bent = 0;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < fullChord.getNumSamples(); ++i)
            {
                const float x = std::abs (fullChord.getSample (ch, i));
                crete = std::max (crete, x);
                soundingSamples += x > 1e-4f ? 1 : 0;
                bent += x > SafetyKnee::knee ? 1 : 0;
            }
        const double bentPercent = soundingSamples > 0 ? 100.0 * bent / soundingSamples : 0.0;
        const double peakLevelDb = 20.0 * std::log10 (std::max (crete, 1e-9f));
        std::printf ("%-12s %9.1f %9.1f %9.1f %9.1f %9.2f\n", nom.toRawUTF8(), lufs[0], lufs[1], lufs[2], peakLevelDb, bentPercent);
        const bool init = v == FmUsine::banque().nombre - 1;
        for (int phrase = 0; phrase < 3; ++phrase)
        {
            const Recorded* r = nullptr;
            for (const auto& o : outside)
                if (nom == o.voice && o.phrase == phrase)
                    r = &o;
            if (r != nullptr)
                EXPECT_NEAR (lufs[phrase], r->lufs, 1.5) << "phrase " << phrase << ": " << r->why;
            else
            {
                EXPECT_GE (lufs[phrase], -26.0) << "phrase " << phrase;
                EXPECT_LE (lufs[phrase], init ? 0.0 : -14.0) << "phrase " << phrase;
            }
        }
        // The safety knee bends from 0.8 towards full scale, which the few samples it bends near.
        EXPECT_LT (peakLevelDb, 0.0);
        double bentLimit = 1.0;
        for (const auto& b : bentMore)
            if (nom == b.voice)
                bentLimit = b.percent + 0.3;
        EXPECT_LE (bentPercent, bentLimit);
    }
}
} // namespace factorylevels
