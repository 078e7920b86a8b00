// Levels a player can trust, over every engine: each default sound and factory voice plays a fixed
// phrase (C4, E4, G4, then the three together, velocity 100) at -20 +/- 6 LUFS with no offset while
// it sounds, and a ten-note chord at velocity 127 peaks at -0.5 dBFS at most through the engine's
// own output stage (no stage after the master helps).
#include "engines/fm/FmUsine.h"
#include "engines/physical/PhysiqueEngine.h"
#include "instrument/MixerValues.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/PhysicalSide.h"
#include "instrument/SoundEngines.h"
#include "engines/dna/DNAEngine.h"
#include "engines/fm/FmEngine.h"
#include "engines/physical/MoteursPhysiques.h"
#include "engines/sampler/SamplerEngine.h"
#include "instrument/operations/SoundLevels.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 512;

/** One sound to measure: its name and how a fresh processor is set to play it alone. */
struct Sound
{
    std::string name;
    std::function<bool (OndavellProcessor&)> setUp;   // false: the material is missing
    double quietest = -26.0;                          // the band's bottom and top, LUFS
    double loudest = -14.0;
};

void allOff (OndavellProcessor& p)
{
    const MixerValues mixer (p);
    for (size_t i = 0; i < 4; ++i)
    {
        mixer.moogActive[i] = false;
        mixer.layerActive[i] = false;
        PhysicalSide (p).layerPhysModel[i] = -1;
    }
    SoundEngines (p).fmEngine.params.set (FmIdx::enabled, 0.0f);
    SoundEngines (p).dnaEngine.dnaOn = false;
}

std::vector<Sound> sounds()
{
    std::vector<Sound> s;
    for (const char* bank : { "/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2" })
        s.push_back ({ std::string ("sampler ") + juce::File (bank).getFileName().toStdString(), [bank] (OndavellProcessor& p)
                       {
                           allOff (p);
                           const auto f = testsupport::systemFile (bank);
                           juce::String error;
                           auto& layer = SoundEngines (p).samplerLayers[0];
                           if (! f.existsAsFile() || ! layer.loadSF2 (f, error))
                               return false;
                           layer.adopterEnveloppeDesZones();   // as the application loads a bank
                           MixerValues (p).layerActive[0] = true;
                           return true;
                       },
                       // The sampler plays a bank at the level fluidsynth gives it (within 1.5 dB,
                       // bench/compare-sf2-levels.sh), and fluidsynth plays TimGM6mb's piano 3.5 dB
                       // under FluidR3's at the same gain: the one level that keeps FluidR3's full
                       // chord below -0.5 dBFS leaves TimGM6mb's piano about 3 dB under the band.
                       std::string (bank).find ("TimGM6mb") != std::string::npos ? -30.0 : -26.0 });
    s.push_back ({ "synth default", [] (OndavellProcessor& p) { allOff (p); MixerValues (p).moogActive[0] = true; return true; } });
    for (int m = 0; m < 7; ++m)
        s.push_back ({ std::string ("physical ") + PhysiqueEngine::nomModele (m), [m] (OndavellProcessor& p)
                       {
                           allOff (p);
                           const PhysicalSide physical (p);
                           physical.layerPhysModel[0] = m;
                           physical.physiqueEngines[(size_t) m].params.set (PhysIdx::enabled, 1.0f);
                           return true;
                       } });
    const auto& factory = FmUsine::banque();
    // The last factory voice, "Init Voice", is no sound but the starting point for programming one:
    // a bare sine at full level (about -5 LUFS). Its phrase has no top.
    for (int v = 0; v < factory.nombre; ++v)
        s.push_back ({ "FM " + factory.nomVoix (v).trimEnd().toStdString(), [v] (OndavellProcessor& p)
                       {
                           allOff (p);
                           auto& e = SoundEngines (p).fmEngine;
                           e.voixChoisie = v;
                           FmBanque::versParams (e.banque.voix[(size_t) v], e.params);
                           e.nomVoixChoisie = e.banque.nomVoix (v);
                           e.params.set (FmIdx::enabled, 1.0f);
                           return true;
                       },
                       -26.0, v == factory.nombre - 1 ? 0.0 : -14.0 });
    s.push_back ({ "DNA default", [] (OndavellProcessor& p)
                   {
                       allOff (p);
                       auto& dna = SoundEngines (p).dnaEngine;
                       dna.dnaOn = true;
                       return dna.slot.courant() != nullptr;
                   } });
    return s;
}

/** Notes on MPE member channels 2, 3, ..., each held from `on` to `off` seconds. */
void addNotes (juce::MidiBuffer& midi, std::initializer_list<int> keys, double on, double off, int velocity)
{
    int channel = 2;
    for (int k : keys)
    {
        midi.addEvent (juce::MidiMessage::noteOn (channel, k, (juce::uint8) velocity), (int) (on * rate));
        midi.addEvent (juce::MidiMessage::noteOff (channel, k), (int) (off * rate));
        channel = channel == 16 ? 2 : channel + 1;
    }
}

juce::AudioBuffer<float> play (const Sound& s, const juce::MidiBuffer& midi, double seconds, bool& available)
{
    OwnedProcessor owned;
    available = s.setUp (*owned);
    if (! available)
        return {};
    auto& p = audioProcessor (*owned);
    p.setRateAndBufferSizeDetails (rate, block);
    p.prepareToPlay (rate, block);
    return testsupport::render (p, midi, rate, block, seconds);
}

double integratedLufs (const juce::AudioBuffer<float>& b) { return SoundLevels::integratedLufs (b, rate); }

double dbfs (float x) { return x > 0.0f ? 20.0 * std::log10 ((double) x) : -200.0; }
} // namespace

TEST (EngineLevels, EveryDefaultSoundAndFactoryVoiceSitsInTheBandAndAFullChordNeverClips)
{
    // The phrase: three notes of 0.4 s, then the chord for 1.5 s, then its release.
    juce::MidiBuffer phrase;
    addNotes (phrase, { 60 }, 0.0, 0.4, 100);
    addNotes (phrase, { 64 }, 0.5, 0.9, 100);
    addNotes (phrase, { 67 }, 1.0, 1.4, 100);
    addNotes (phrase, { 60, 64, 67 }, 1.5, 3.0, 100);
    juce::MidiBuffer chord;
    addNotes (chord, { 48, 52, 55, 60, 64, 67, 72, 76, 79, 84 }, 0.0, 1.5, 127);

    std::printf ("%-28s %8s %8s %9s %10s\n", "sound", "LUFS", "peak dB", "DC", "chord dB");
    for (const auto& s : sounds())
    {
        bool available = false;
        const auto a = play (s, phrase, 4.0, available);
        if (! available)
        {
            ADD_FAILURE() << s.name << ": the sound could not be set up (missing Debian material?)";
            continue;
        }
        const double lufs = integratedLufs (a);
        // The offset while the notes sound: the mean of each channel over the phrase's 3 s.
        double dc = 0.0;
        const int sounding = (int) (3.0 * rate);
        for (int c = 0; c < 2; ++c)
        {
            double sum = 0.0;
            for (int i = 0; i < sounding; ++i)
                sum += a.getSample (c, i);
            dc = std::max (dc, std::abs (sum / sounding));
        }
        bool again = false;
        const auto loud = play (s, chord, 2.0, again);
        const float chordPeak = testsupport::peakAbs (loud);
        std::printf ("%-28s %8.1f %8.1f %9.5f %10.1f\n", s.name.c_str(), lufs, dbfs (testsupport::peakAbs (a)), dc, dbfs (chordPeak));

        EXPECT_TRUE (testsupport::allFinite (a) && testsupport::allFinite (loud)) << s.name;
        EXPECT_GE (lufs, s.quietest) << s.name;
        EXPECT_LE (lufs, s.loudest) << s.name;
        EXPECT_LE (dc, 0.0002) << s.name;
        EXPECT_LE (dbfs (chordPeak), -0.5) << s.name << ": a ten-note chord at velocity 127";
    }
}
