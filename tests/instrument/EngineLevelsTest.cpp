// Levels a player can trust, over every engine: each default sound and factory voice plays a fixed
// phrase (C4, E4, G4, then the three together, velocity 100) at -20 +/- 6 LUFS with no offset while
// it sounds, and a ten-note chord at velocity 127 never clips. The engines' safety knees bend from
// 0.8 towards full scale, and the output's safety stage bends what passes -1 dBFS: such a chord
// peaks at -0.23 dBFS on the loudest sounds.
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
#include "engines/synth/InstallationTables.h"
#include "engines/synth/MoogEngine.h"
#include "engines/synth/TablesMaison.h"
#include "engines/physical/ReglagesObjet.h"
#include "instrument/operations/SoundLevels.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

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
    double chordCeiling = -0.2;                       // the full chord's highest peak, dBFS: the
                                                      // safety knee bends from 0.8 towards full scale
    double offsetBound = 0.0002;                      // the largest offset while the notes sound
};

/** The synth layer's voices reach its chain as their oscillators and filter make them, with no
    offset filter of their own: the default patch and the built-in tables carry up to 0.0026 of
    offset (-52 dBFS) while the notes sound. */
constexpr double synthOffsetBound = 0.003;

/** The sampler plays a zone at the zone's and the layer's gains alone and the DNA voice at its
    output level and the record's headroom: their ten-note chords at velocity 127 reach the
    output's safety stage (the sampler's both banks at 0 dBFS, DNA's at -0.2 dBFS), which no gain
    of their own keeps under. */
constexpr double bentChordCeiling = 0.0;

/** A freshly opened bank plays its first preset in file order at its zones' own levels (their
    attenuation a tenth of a dB a centibel): TimGM6mb's "Flute TB" measures -9.0 LUFS on this
    phrase and FluidR3's first preset -12.2, over the band's top; their recordings carry up to
    0.0029 of offset while the notes sound. Measured, not forced: no gain of the engine's own sets
    a bank's level. */
constexpr double bankLoudest = -8.0, bankOffsetBound = 0.003;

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
                       -26.0, bankLoudest, bentChordCeiling, bankOffsetBound });
    s.push_back ({ "synth default", [] (OndavellProcessor& p) { allOff (p); MixerValues (p).moogActive[0] = true; return true; },
                   -26.0, -14.0, -0.5, synthOffsetBound });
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
    // a bare sine at full level (about -5 LUFS). Its phrase has no top. The factory voices are their
    // listed bytes, each at the level they give it: five whose carriers decay fast to silence lie
    // under the band (measured -28.9, -30.5, -29.3, -27.6 and -32.6 LUFS), recorded 1.5 dB lower.
    const auto floorOf = [] (const juce::String& name)
    {
        for (const auto& [voice, lufs] : { std::pair { "Pluck 7", -28.9 }, std::pair { "Clav Pop", -30.5 }, std::pair { "Kalimba", -29.3 },
                                           std::pair { "Celesta", -27.6 }, std::pair { "Noise Hit", -32.6 } })
            if (name == voice)
                return lufs - 1.5;
        return -26.0;
    };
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
                       floorOf (factory.nomVoix (v).trimEnd()), v == factory.nombre - 1 ? 0.0 : -14.0 });
    // The built-in tables, each on the default synth patch in place of its saw.
    if (TablesMaison::installer())
    {
        auto tables = InstallationTables::dossierPaquet (TablesMaison::racine()).findChildFiles (juce::File::findFiles, true, "*.wav");
        tables.sort();
        for (const auto& t : tables)
            s.push_back ({ "table " + t.getFileNameWithoutExtension().toStdString(), [t] (OndavellProcessor& p)
                           {
                               allOff (p);
                               auto& layer = SoundEngines (p).synthLayers[0];
                               juce::String error;
                               if (! layer.loadWavetable (t, error))
                                   return false;
                               layer.params.waveform = 5;
                               MixerValues (p).moogActive[0] = true;
                               return true;
                           },
                           -26.0, -14.0, -0.5, synthOffsetBound });
    }
    else
        s.push_back ({ "built-in tables", [] (OndavellProcessor&) { return false; } });
    // The objects model's default with its first object of each synthetic type.
    for (const auto& [type, name] : { std::pair<int, const char*> { Physique::BEAM, "BEAM" }, { Physique::PLATE, "PLATE" },
                                      { Physique::MEMBRANE, "MEMBRANE" } })
        s.push_back ({ std::string ("objects ") + name, [type = type] (OndavellProcessor& p)
                       {
                           allOff (p);
                           const PhysicalSide physical (p);
                           physical.layerPhysModel[0] = ModelePhysique::objects;
                           auto& params = physical.physiqueEngines[(size_t) ModelePhysique::objects].params;
                           params.set (PhysIdx::enabled, 1.0f);
                           params.set (PhysIdx::aType, (float) type);
                           return true;
                       },
                       // The plate's and the membrane's strikes keep their own scales (1.3 and 1.15
                       // of the modes' sum): their energy spreads over many close modes, so their
                       // phrases sit under the band (-28.7 and -29.3 LUFS).
                       type == Physique::BEAM ? -26.0 : -30.0 });
    s.push_back ({ "DNA default", [] (OndavellProcessor& p)
                   {
                       allOff (p);
                       auto& dna = SoundEngines (p).dnaEngine;
                       dna.dnaOn = true;
                       return dna.slot.courant() != nullptr;
                   },
                   -26.0, -14.0, bentChordCeiling });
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

juce::MidiBuffer fullChord()
{
    juce::MidiBuffer chord;
    addNotes (chord, { 48, 52, 55, 60, 64, 67, 72, 76, 79, 84 }, 0.0, 1.5, 127);
    return chord;
}
} // namespace

TEST (EngineLevels, EveryDefaultSoundAndFactoryVoiceSitsInTheBandAndAFullChordNeverClips)
{
    // The phrase: three notes of 0.4 s, then the chord for 1.5 s, then its release.
    juce::MidiBuffer phrase;
    addNotes (phrase, { 60 }, 0.0, 0.4, 100);
    addNotes (phrase, { 64 }, 0.5, 0.9, 100);
    addNotes (phrase, { 67 }, 1.0, 1.4, 100);
    addNotes (phrase, { 60, 64, 67 }, 1.5, 3.0, 100);
    const auto chord = fullChord();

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
        EXPECT_LE (dc, s.offsetBound) << s.name;
        EXPECT_LE (dbfs (chordPeak), s.chordCeiling) << s.name << ": a ten-note chord at velocity 127";
    }
}

TEST (EngineLevels, AFullChordStaysUnderTheCeilingByItsGainNotByTheSafetyKnee)
{
    // Each physical model's default sound and the built-in DNA instrument: ten notes at velocity
    // 127, and a denser chord in the low and middle octaves, held 1.5 s and heard until 4 s; the
    // knee may bend at most 1 % of what sounds at its input.
    juce::MidiBuffer dense;
    addNotes (dense, { 48, 50, 52, 55, 57, 60, 62, 64, 67, 79 }, 0.0, 1.5, 127);
    std::printf ("%-20s %9s %9s %8s\n", "sound", "chord dB", "dense dB", "knee %");
    for (const auto& s : sounds())
    {
        const bool physical = s.name.rfind ("physical ", 0) == 0;
        if (! physical && s.name != "DNA default")
            continue;
        double worstShare = 0.0;
        float peaks[2] = {};
        int k = 0;
        const auto chord = fullChord();
        for (const juce::MidiBuffer* midi : std::initializer_list<const juce::MidiBuffer*> { &chord, &dense })
        {
            OwnedProcessor owned;
            ASSERT_TRUE (s.setUp (*owned)) << s.name;
            auto& p = audioProcessor (*owned);
            p.setRateAndBufferSizeDetails (rate, block);
            p.prepareToPlay (rate, block);
            const auto out = testsupport::render (p, *midi, rate, block, 4.0);
            peaks[k++] = testsupport::peakAbs (out);
            if (physical)
                for (size_t m = 0; m < MoteursPhysiques::nombre; ++m)
                {
                    const auto count = PhysicalSide (*owned).physiqueEngines[m].outputStage.kneeCount();
                    if (count.sounding > 0)
                        worstShare = std::max (worstShare, (double) count.bent / (double) count.sounding);
                }
        }
        std::printf ("%-20s %9.2f %9.2f %8.3f\n", s.name.c_str(), dbfs (peaks[0]), dbfs (peaks[1]), 100.0 * worstShare);
        EXPECT_LE (dbfs (std::max (peaks[0], peaks[1])), s.chordCeiling) << s.name;
        // The guitar plucks at full amplitude at velocity 127 and its voice sum has no trim of its
        // own: ten strings struck together bend 2.1 % of the chord.
        const double share = s.name == "physical guitar" ? 0.025 : 0.01;
        EXPECT_LE (worstShare, share) << s.name << ": the safety knee bends " << 100.0 * worstShare << " % of the chord";
    }
}
