// The factory voices and the engine's default sound sit in one loudness band on three phrase
// shapes, and a full ten-note chord stays under full scale by its gain, the engine's safety knee
// bending only a few of its samples.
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

TEST (FmFactoryLevels, EveryFactoryVoiceSitsInTheBandAndAFullChordStaysUnderFullScaleByGain)
{
    std::printf ("%-12s %9s %9s %9s %9s %9s\n", "voice", "melody", "chord", "repeated", "10-chord", "bent %");
    for (int v = -1; v < FmUsine::banque().nombre; ++v)
    {
        const juce::String nom = v < 0 ? juce::String ("default") : FmUsine::banque().nomVoix (v);
        SCOPED_TRACE (nom);
        const double a = SoundLevels::integratedLufs (jouer (v, melodyNotes(), 4.5), taux);
        const double b = SoundLevels::integratedLufs (jouer (v, heldChordNotes(), 4.0), taux);
        const double c = SoundLevels::integratedLufs (jouer (v, repeatedNotes(), 3.5), taux);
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
        std::printf ("%-12s %9.1f %9.1f %9.1f %9.1f %9.2f\n", nom.toRawUTF8(), a, b, c, peakLevelDb, bentPercent);
        // The last voice is the plain sine a voice is programmed from: it may be louder.
        const bool init = v == FmUsine::banque().nombre - 1;
        for (double lufs : { a, b, c })
        {
            EXPECT_GE (lufs, -26.0);
            EXPECT_LE (lufs, init ? 0.0 : -14.0);
        }
        // The safety knee bends from 0.8 towards full scale, which the few samples it bends near.
        EXPECT_LT (peakLevelDb, 0.0);
        EXPECT_LE (bentPercent, 1.0);
    }
}
} // namespace factorylevels
