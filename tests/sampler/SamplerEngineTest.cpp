/*
 * Plays notes through a sampler layer and checks which zones sound, at what pitch and level, and
 * how voices end. Most tests describe a small SF2 bank in code, load it into a SamplerTestRig, set
 * fields of the layer, send notes and render audio. Notes and changed settings take effect during
 * a render, so a voice is inspected after at least one block. Where a test goes through several
 * cases on one rig, it requests all notes off and renders again, so that no old voice is mistaken
 * for the next one. Levels are measured after the start of the note, once the envelope has
 * settled.
 */
#include "SamplerTestRig.h"
#include "engines/sampler/SF2BankFile.h"
#include "engines/sampler/SamplerLayerXml.h"
#include "engines/sampler/ZoneClipboard.h"
#include <gtest/gtest.h>

namespace
{
using B = Sf2TestBank;
// SF2 generator numbers, used as the keys of the zone settings below. For opModes, 1 loops the
// sample and 0 plays it without a loop.
constexpr uint16_t opInstrument = 41, opKeyRange = 43, opVelRange = 44, opAtten = 48, opSampleId = 53, opModes = 54, opRoot = 58;

// Gives the position in the parser's list, which is what selectPreset takes; a program number is
// not such a position. The first match wins, and -1 means there is none.
int findPreset (const SF2Parser& p, int bank, int program)
{
    for (size_t i = 0; i < p.presets.size(); ++i)
        if (p.presets[i].bank == bank && p.presets[i].program == program) return (int) i;
    return -1;
}

// The window is not checked against the buffer: from + len must stay within the rendered length.
double channelRms (const juce::AudioBuffer<float>& b, int ch, int from, int len)
{
    return testsupport::rms (b.getReadPointer (ch) + from, len);
}
} // namespace

TEST (SamplerEngine, RealBanksPlayAtPitchAndLevel)
{
    struct Case { const char* path; int program; int key; double hz; };
    const Case cases[] = {
        { "/usr/share/sounds/sf2/TimGM6mb.sf2", 73, 69, 440.0 },    // flute A4
        { "/usr/share/sounds/sf2/sf_GMbank.sf2", 73, 72, 523.25 },  // flute C5
        { "/usr/share/sounds/sf2/sf_GMbank.sf2", 0, 57, 220.0 },    // piano A3
    };
    for (const auto& c : cases)
    {
        SamplerTestRig rig;
        juce::String err;
        ASSERT_TRUE (rig.layer.loadSF2 (testsupport::systemFile (c.path), err)) << err;
        // The preset has to be looked up, as banks may list their presets in any order.
        const int idx = findPreset (rig.layer.parser, 0, c.program);
        ASSERT_GE (idx, 0);
        rig.layer.selectPreset (idx);
        rig.noteOn (c.key, 100);
        const auto audio = rig.render (44100);
        ASSERT_TRUE (testsupport::allFinite (audio));
        // The first 4410 frames (100 ms) are skipped to leave the attack out. One bin of 16384
        // frames is about 2.7 Hz wide, which fits within the 1.5 % tolerance even at 220 Hz (3.3
        // Hz). A neighbouring key is about 6 % away and would fail.
        const double f = testsupport::peakFrequency (audio.getReadPointer (0) + 4410, 16384, 44100.0);
        EXPECT_NEAR (f, c.hz, c.hz * 0.015) << c.path << " program " << c.program;
        const double level = channelRms (audio, 0, 4410, 16384);
        EXPECT_GT (level, 0.005) << c.path;
        EXPECT_LT (testsupport::peakAbs (audio), 1.0f) << c.path;
    }
}

TEST (SamplerEngine, SineBankPitchLevelAndTransposition)
{
    SamplerTestRig rig;
    ASSERT_TRUE (rig.load (sineBank()));
    rig.noteOn (69, 127);
    // The third argument is the channel. Notes held together get different ones, as in MPE, where
    // a channel carries the bend and pressure of its own note.
    rig.noteOn (81, 127, 3);
    const auto audio = rig.render (22050);
    // Two sines at 441 and 882 Hz; the strongest bin is one of them.
    const double f = testsupport::peakFrequency (audio.getReadPointer (0) + 2048, 8192, 44100.0);
    EXPECT_TRUE (std::abs (f - 441.0) < 3.0 || std::abs (f - 882.0) < 5.0) << f;

    SamplerTestRig single;
    ASSERT_TRUE (single.load (sineBank()));
    single.noteOn (69, 127);
    const auto one = single.render (22050);
    EXPECT_NEAR (testsupport::peakFrequency (one.getReadPointer (0) + 2048, 8192, 44100.0), 441.0, 2.0);
    // Amplitude 0.5, full velocity, centre zone pan (0.707 a side), layer envelope at sustain 1.
    const double v = 127.0 * 129.0 / 16383.0;
    // 127 * 129 is 16383, so v is exactly 1 at full velocity, and the expected RMS is 0.5 * 0.7071
    // / 1.4142 = 0.25 on each side.
    const double expected = 0.5 * v * std::cos (juce::MathConstants<double>::pi / 4.0) / std::sqrt (2.0);
    EXPECT_NEAR (channelRms (one, 0, 4096, 8192), expected, expected * 0.03);
    EXPECT_NEAR (channelRms (one, 1, 4096, 8192), expected, expected * 0.03);
}

TEST (SamplerEngine, LoadFailuresKeepThePlayingBank)
{
    SamplerTestRig rig;
    ASSERT_TRUE (rig.load (sineBank(), "keep.sf2"));
    const auto path = rig.layer.sf2;
    const auto zones = rig.layer.layerZones.size();

    // A bank with a sample but without instrument or preset: it can be read, yet there is nothing
    // to play.
    B empty;
    empty.addSample ("s", B::sine (100, 441, 44100), 0, 100);
    const auto noPresets = empty.write (testsupport::testHome().getChildFile ("nopresets.sf2"));
    juce::MemoryBlock real;
    ASSERT_TRUE (testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2").loadFileAsData (real));
    const auto cut = testsupport::testHome().getChildFile ("cut.sf2");
    // The cut keeps the RIFF header at the start but loses the end of the file, where SF2 keeps
    // its preset tables. A check of the header alone would accept it.
    cut.replaceWithData (real.getData(), real.getSize() * 3 / 4);

    struct Case { juce::File file; juce::String error; };
    const Case cases[] = {
        { testsupport::testHome().getChildFile ("nothere.sf2"), "Cannot open file" },
        { testsupport::systemFile ("/usr/share/sounds/sf3/FluidR3Mono_GM.sf3"), SF2Parser::errCompressed },
        { noPresets, "SF2 contains no presets" },
        { cut, SF2Parser::errNotSf2 },
    };
    // The cases run one after another on the same rig, so each failed load must leave path, zones
    // and parsed presets as they were for the next one, and for the note played at the end.
    for (const auto& c : cases)
    {
        juce::String err;
        EXPECT_FALSE (rig.layer.loadSF2 (c.file, err));
        // Only the beginning is compared, which leaves room for details after the fixed text.
        EXPECT_TRUE (err.startsWith (c.error)) << err;
        EXPECT_EQ (rig.layer.sf2, path);
        EXPECT_EQ (rig.layer.layerZones.size(), zones);
        EXPECT_EQ (rig.layer.parser.presets.size(), 1u);
    }
    rig.noteOn (69);
    EXPECT_GT (channelRms (rig.render (8192), 0, 2048, 4096), 0.05);
}

TEST (SamplerEngine, PresetSelectionAndEmptying)
{
    B b;
    b.addSample ("long", B::sine (3000, 441, 44100), 500, 2500);   // loop 2000 frames
    b.addSample ("short", B::sine (3000, 441, 44100), 500, 600);   // loop 100 frames
    b.addSample ("bad", B::sine (3000, 441, 44100), 900, 900);     // loop end not after start
    b.addInstrument ("i", { { B::gen (opModes, 1), B::gen (opSampleId, 0) },
                            { B::gen (opModes, 0), B::gen (opSampleId, 0) },   // same sample, no loop: ignored
                            { B::gen (opModes, 1), B::gen (opSampleId, 1) },
                            { B::gen (opModes, 1), B::gen (opSampleId, 2) } });
    b.addPreset ("p0", 0, { { B::gen (opInstrument, 0) } });
    b.addPreset ("p1", 1, { { B::range (opKeyRange, 10, 20), B::gen (opInstrument, 0) } });

    SamplerTestRig rig;
    ASSERT_TRUE (rig.load (b));
    auto& s = rig.layer.layerSamples;
    // Four zones share three samples: the second zone names sample 0 again and adds no entry. Its
    // setting without a loop does not change the loop that the first zone gave the sample.
    ASSERT_EQ (s.size(), 3u);
    EXPECT_TRUE (s[0].hasLoop);
    // The two lengths fit a quarter of the loop with a ceiling of 256: 2000 / 4 = 500 is held at
    // 256, while 100 / 4 = 25 stays.
    EXPECT_EQ (s[0].xfadeLen, 256);
    EXPECT_EQ (s[1].xfadeLen, 25);
    // A loop whose end is not after its start is replaced by the whole sample, 0 to 3000.
    EXPECT_EQ (s[2].loopStart, 0);
    EXPECT_EQ (s[2].loopEnd, 3000);
    // presetZone ties each layer zone to its place in the preset, also where two zones share a
    // sample.
    for (int i = 0; i < 4; ++i) EXPECT_EQ (rig.layer.layerZones[(size_t) i].presetZone, i);

    rig.layer.selectPreset (1);
    EXPECT_EQ (rig.layer.preset, 1);
    // With two presets, -1 and 2 lie just outside the valid positions on either side; both leave
    // the selection alone.
    for (int bad : { -1, 2 })
    {
        rig.layer.selectPreset (bad);
        EXPECT_EQ (rig.layer.preset, 1);
    }
    rig.layer.createNewPreset ("x");
    EXPECT_TRUE (rig.layer.layerZones.empty());
    EXPECT_TRUE (rig.layer.layerSamples.empty());
    EXPECT_TRUE (rig.layer.sf2.isEmpty());
    EXPECT_FALSE (rig.layer.isInUse());
    // Position 0 was valid before the layer was emptied; selecting it now must not bring the old
    // bank's zones back.
    rig.layer.selectPreset (0);
    EXPECT_TRUE (rig.layer.layerZones.empty());

    // A layer without preset and zones renders nothing even when notes arrive.
    rig.noteOn (60);
    const auto audio = rig.render (2048);
    EXPECT_EQ (testsupport::peakAbs (audio), 0.0f);
}

TEST (SamplerEngine, ZoneChoiceRoundRobinLayersAndFallback)
{
    B b;
    for (int i = 0; i < 3; ++i) b.addSample ("s" + std::to_string (i), B::sine (4410, 441, 44100), 100, 4400);
    b.addInstrument ("rr", { { B::range (opKeyRange, 60, 61), B::range (opVelRange, 64, 127), B::gen (opSampleId, 0) },
                             { B::range (opKeyRange, 60, 61), B::range (opVelRange, 64, 127), B::gen (opSampleId, 1) },
                             { B::range (opKeyRange, 60, 61), B::range (opVelRange, 64, 127), B::gen (opSampleId, 2) } });
    b.addPreset ("rr", 0, { { B::gen (opInstrument, 0) } });
    SamplerTestRig rig;
    ASSERT_TRUE (rig.load (b));

    // Plays one short note and returns its main sample and the number of further zones sounding in
    // the same voice. All notes are cut and one more block is rendered before returning, so the
    // next call with the same key cannot find this voice again.
    auto playAndTake = [&] (int key, int vel) {
        rig.noteOn (key, vel);
        rig.render (SamplerTestRig::block);
        auto* v = rig.voicePlaying (key);
        // An ASSERT needs a function returning void, so the lambda uses EXPECT and guards the null
        // pointer itself.
        EXPECT_NE (v, nullptr);
        const int idx = v != nullptr ? v->sampleIndex : -1;
        const size_t extras = v != nullptr ? v->numExtraLayers() : 0;
        rig.noteOff (key);
        rig.render (SamplerTestRig::block);
        rig.layer.requestAllNotesOff();
        rig.render (SamplerTestRig::block);
        return std::make_pair (idx, extras);
    };

    rig.layer.layersSimultaneous = false;
    std::vector<int> seq;
    for (int i = 0; i < 4; ++i) seq.push_back (playAndTake (60, 100).first);
    EXPECT_EQ (seq, (std::vector<int> { 0, 1, 2, 0 }));
    EXPECT_EQ (playAndTake (61, 100).first, 0);   // key 61 keeps its own counter
    // Velocity 10 is outside 64..127, so no zone matches. The four notes before left key 60's
    // counter at sample 1, and the fallback takes its turn from that same counter.
    EXPECT_EQ (playAndTake (60, 10).first, 1);    // velocity fallback pass, cycling on

    rig.layer.layersSimultaneous = true;
    // The counter of key 60 now stands at 2, but it has no say here: the three zones sound in one
    // voice, sample 0 as the main one and two as extras.
    const auto both = playAndTake (60, 100);
    EXPECT_EQ (both.first, 0);
    EXPECT_EQ (both.second, 2u);
}

TEST (SamplerEngine, AVelocityOutsideEveryLayerPlaysTheNearestLayerOnly)
{
    // Three velocity layers on key 60, the middle one of two zones sounding together: 20..40
    // (sample 0), 50..80 (samples 1 and 3), 90..110 (sample 2).
    B b;
    for (int i = 0; i < 4; ++i) b.addSample ("s" + std::to_string (i), B::sine (4410, 441, 44100), 100, 4400);
    // Zones are numbered in the order they are passed to addInstrument, and here that number
    // equals the sample number, so index 2 in the cases below is the top layer with sample 2.
    const auto zone = [] (int lo, int hi, int sample) {
        return B::Bag { B::range (opKeyRange, 60, 60), B::range (opVelRange, lo, hi), B::gen (opSampleId, sample) };
    };
    b.addInstrument ("layers", { zone (20, 40, 0), zone (50, 80, 1), zone (90, 110, 2), zone (50, 80, 3) });
    b.addPreset ("layers", 0, { { B::gen (opInstrument, 0) } });
    SamplerTestRig rig;
    ASSERT_TRUE (rig.load (b));
    rig.layer.layersSimultaneous = true;
    // A copy, not a reference: every case starts again from the zones as loaded and changes its
    // own set.
    const auto zonesAsLoaded = rig.layer.layerZones;

    // Replaces the velocity bounds of one zone before the note is played.
    struct Bound { size_t zone; int velLo, velHi; };
    struct Case { const char* what; int vel; std::vector<Bound> changed; int primary; size_t extras; };
    // The expected layer is the one whose bounds the velocity misses by least. Velocity 48 misses
    // 40 by 8 and 50 by 2, so the middle layer plays with both its zones. With bounds 110..90,
    // velocity 100 misses by 10 and the middle layer by 20, so the top layer still plays. With
    // 90..0 it misses the upper bound by 100, so the middle layer wins. A lower bound of
    // 2147483647 must give a huge distance and not wrap round.
    const Case cases[] = {
        { "inside the lowest layer", 30, {}, 0, 0 },
        { "below every layer", 5, {}, 0, 0 },
        { "above every layer", 120, {}, 2, 0 },
        { "in a gap, nearer the layer above", 48, {}, 1, 1 },
        { "in a gap, nearer the layer below", 82, {}, 1, 1 },
        { "in a gap, as far from both: the one below", 45, {}, 0, 0 },
        { "in a gap, as far from both, above the middle layer", 85, {}, 1, 1 },
        // One zone of the top layer with its bounds the wrong way round: it no longer holds
        // velocity 100, and the note plays the nearest layer alone, not every layer of the key.
        { "an inverted bound", 100, { { 2, 110, 90 } }, 2, 0 },
        { "an inverted bound far off", 86, { { 2, 127, 0 } }, 1, 1 },
        // A bound read as 0 from text without a number.
        { "an upper bound of 0", 100, { { 2, 90, 0 } }, 1, 1 },
        { "a lower bound past the range", 100, { { 2, 2147483647, 110 } }, 1, 1 },
    };
    for (const auto& c : cases)
    {
        auto zones = zonesAsLoaded;
        for (const auto& changed : c.changed)
        {
            zones[changed.zone].velLo = changed.velLo;
            zones[changed.zone].velHi = changed.velHi;
        }
        // Puts the edited zones into the layer without loading the bank again.
        rig.layer.restoreZoneSnapshot (zones);
        rig.noteOn (60, c.vel);
        rig.render (SamplerTestRig::block);
        auto* v = rig.voicePlaying (60);
        ASSERT_NE (v, nullptr) << c.what;
        EXPECT_EQ (v->sampleIndex, c.primary) << c.what;
        EXPECT_EQ (v->numExtraLayers(), c.extras) << c.what;
        // The extra layers sound inside the voice of the note and do not take voices of their own.
        EXPECT_EQ (rig.activeVoices(), 1) << c.what;
        rig.noteOff (60);
        // Without this and the render after it, the releasing voice could still be found for key
        // 60 in the next case.
        rig.layer.requestAllNotesOff();
        rig.render (SamplerTestRig::block);
    }
}

TEST (SamplerEngine, StereoPairRootKeySoloAndEnvelope)
{
    B b;
    // The last two arguments are the root key in the sample header, 64, and the SF2 sample type: 4
    // is a left half and 2 a right half.
    b.addSample ("L", B::sine (4410, 441, 44100), 100, 4400, 44100, 64, 4);
    b.addSample ("R", B::sine (4410, 441, 44100), 100, 4400, 44100, 64, 2);
    b.addInstrument ("pair", { { B::gen (17, -500), B::gen (opSampleId, 0) }, { B::gen (17, 500), B::gen (opSampleId, 1) } });
    b.addInstrument ("root48", { { B::range (opKeyRange, 70, 80), B::gen (opRoot, 48), B::gen (opSampleId, 0) } });
    b.addInstrument ("lone right", { { B::range (opKeyRange, 90, 100), B::gen (opSampleId, 1) } });
    // The preset range keeps the pair to keys 0..69. The other two zones carry no range here, so
    // the ranges of their instruments decide, and the three regions do not overlap.
    b.addPreset ("p", 0, { { B::range (opKeyRange, 0, 69), B::gen (opInstrument, 0) }, { B::gen (opInstrument, 1) },
                           { B::gen (opInstrument, 2) } });
    SamplerTestRig rig;
    ASSERT_TRUE (rig.load (b));

    rig.layer.env.enabled = true;
    // With the layer envelope enabled, its sustain replaces that of the zone. A linear level of 0
    // has no finite value in dB, so the voice is expected to hold 144 dB of attenuation instead.
    rig.layer.env.sustain = 0.0f;
    rig.noteOn (60);
    rig.render (SamplerTestRig::block);
    auto* v = rig.voicePlaying (60);
    ASSERT_NE (v, nullptr);
    EXPECT_EQ (v->sampleIndex, 0);
    EXPECT_EQ (v->numExtraLayers(), 0u);      // zones sounding together: the right half is never chosen
    EXPECT_EQ (v->getZone().pan, 0.0f);       // the left half starts from the centre whatever its pan
    EXPECT_EQ (v->getZone().sustain, 144.0f);
    // Key 60 is four semitones below the header root of 64, so the ratio is about 0.794.
    EXPECT_NEAR (v->getPitchRatio(), std::exp2 (-4.0 / 12.0), 1e-6);   // header root 64

    rig.layer.layersSimultaneous = false;
    // Key 60 is still held, so this note goes out on another channel.
    rig.noteOn (62, 100, 6);
    rig.render (SamplerTestRig::block);
    auto* one = rig.voicePlaying (62);
    ASSERT_NE (one, nullptr);
    EXPECT_EQ (one->numExtraLayers(), 0u);    // one zone chosen: the left half plays for both, centred
    EXPECT_EQ (one->getZone().pan, 0.0f);
    rig.layer.requestAllNotesOff();
    rig.render (SamplerTestRig::block);
    rig.layer.layersSimultaneous = true;

    rig.noteOn (72, 100, 3);
    rig.render (SamplerTestRig::block);
    auto* w = rig.voicePlaying (72);
    ASSERT_NE (w, nullptr);
    // From root 48, key 72 is 24 semitones up, a ratio of 4. The header root of 64 would give 8
    // semitones, about 1.59.
    EXPECT_NEAR (w->getPitchRatio(), std::exp2 (24.0 / 12.0), 1e-6);  // zone root 48 wins

    rig.noteOn (95, 100, 5);
    rig.render (SamplerTestRig::block);
    auto* r = rig.voicePlaying (95);
    ASSERT_NE (r, nullptr);                   // a right half where no left half plays sounds alone
    EXPECT_EQ (r->sampleIndex, 1);

    rig.layer.requestAllNotesOff();
    // A solo on a layer that the key does not have must give silence, with no fallback to another
    // layer.
    rig.layer.soloLayer = 1;
    rig.noteOn (60, 100, 4);
    rig.render (SamplerTestRig::block);
    EXPECT_EQ (rig.voicePlaying (60), nullptr);   // only layer 0 covers key 60
}

// Every zone plays at the one level its zone and the layer give however it reached the layer: from a bank
// (initialAttenuation read at a tenth of a dB a centibel), pasted into another layer, or from the
// bank the layer was saved to; the left half of a stereo pair plays from the centre at its own level;
// the level follows the velocity.
TEST (SamplerEngine, EveryZonePlaysAtTheEngineLevelHoweverItReachedTheLayer)
{
    // SF2 counts pan in tenths of a percent, so -500 and 500 are the far left and the far right.
    constexpr uint16_t opPan = 17;
    B b;
    // The samples have root 69 and the notes below use key 69, so they play unshifted and pitch
    // has no part in the measured level.
    b.addSample ("mono", B::sine (4410, 441, 44100, 0.5), 100, 4400, 44100, 69);
    b.addSample ("L", B::sine (4410, 441, 44100, 0.5), 100, 4400, 44100, 69, 4);
    b.addSample ("R", B::sine (4410, 441, 44100, 0.5), 100, 4400, 44100, 69, 2);
    b.addInstrument ("mono", { { B::gen (opAtten, 250), B::gen (opModes, 1), B::gen (opSampleId, 0) } });
    b.addInstrument ("pair", { { B::gen (opPan, -500), B::gen (opModes, 1), B::gen (opSampleId, 1) },
                               { B::gen (opPan, 500), B::gen (opModes, 1), B::gen (opSampleId, 2) } });
    b.addPreset ("mono", 0, { { B::gen (opInstrument, 0) } });
    b.addPreset ("pair", 1, { { B::gen (opInstrument, 1) } });

    // The sine's RMS (amplitude 0.5): a centred zone has the pan law's 3 dB less on each side,
    // the mono one its 25 dB of attenuation too.
    const double full = 20.0 * std::log10 (0.5 / std::sqrt (2.0));
    const double mono = full - 3.0103 - 25.0, pair = full - 3.0103;

    // The route by which the zones reach the layer that is played: straight from the loaded bank,
    // through the clipboard, through a bank saved from the layer, or through sample files and
    // layer XML.
    enum class Way { bank, pasted, saved, bundled };
    struct Case { const char* what; int preset; Way way; int velocity; double leftDb, rightDb; };
    // Amplitude follows velocity in a straight line, so velocity 64 is 20 * log10 (127 / 64),
    // about 5.95 dB, below full velocity.
    const Case cases[] = {
        { "mono zone from the bank", 0, Way::bank, 127, mono, mono },
        { "mono zone at velocity 64", 0, Way::bank, 64, mono - 20.0 * std::log10 (127.0 / 64.0), mono - 20.0 * std::log10 (127.0 / 64.0) },
        { "mono zone pasted into an empty layer", 0, Way::pasted, 127, mono, mono },
        { "mono zone from the bank the layer was saved to", 0, Way::saved, 127, mono, mono },
        { "stereo pair from the bank", 1, Way::bank, 127, pair, pair },
        { "stereo pair pasted into an empty layer", 1, Way::pasted, 127, pair, pair },
        { "mono zone written out as a file zone", 0, Way::bundled, 127, mono, mono },
        { "stereo pair written out as file zones", 1, Way::bundled, 127, pair, pair },
    };
    for (const auto& c : cases)
    {
        SamplerTestRig source;
        ASSERT_TRUE (source.load (b, "levels.sf2"));
        source.layer.selectPreset (c.preset);
        SamplerTestRig target;
        // The bank route plays the source rig itself; the other routes point this at the target
        // once it holds the zones.
        SamplerTestRig* played = &source;
        juce::String error;
        if (c.way == Way::pasted)
        {
            target.layer.createNewPreset ("pasted");
            ZoneClipboard clip;
            // The pair has zones 0 and 1 but the mono preset has zone 0 alone, so the check below
            // asks just that something was pasted.
            clip.copy (source.layer, { 0, 1 });
            ASSERT_GT (clip.paste (target.layer), 0) << c.what;
            played = &target;
        }
        else if (c.way == Way::saved)
        {
            const auto file = testsupport::testHome().getChildFile ("levels-saved.sf2");
            ASSERT_TRUE (SF2BankFile::saveLayer (source.layer, file, error)) << c.what << ": " << error;
            ASSERT_TRUE (target.layer.loadSF2 (file, error)) << c.what << ": " << error;
            played = &target;
        }
        else if (c.way == Way::bundled)
        {
            // As a pack holds the layer: its samples as files, the layer naming no bank.
            const auto folder = testsupport::testHome().getChildFile ("levels-bundled");
            // Files left by an earlier case or run must not stand in for samples that this export
            // failed to write.
            folder.deleteRecursively();
            ASSERT_TRUE (source.layer.exportSamplesForBundle (folder, "L1").complete()) << c.what;
            juce::XmlElement layer ("Layer");
            SamplerLayerXml::writeLayerXml (&layer, source.layer);
            layer.getChildByName ("Sampler")->setAttribute ("sf2", juce::String());
            int missing = 0;
            // The number of samples that could not be found comes back through the pointer.
            // Checking it first tells a lost file apart from a wrong level.
            SamplerLayerXml::readLayerXml (&layer, target.layer, nullptr, &missing, 44100.0, SamplerTestRig::block);
            ASSERT_EQ (missing, 0) << c.what;
            played = &target;
        }
        played->noteOn (69, c.velocity);
        const auto audio = played->render (8192);
        // Silence gives minus infinity here, which also fails the comparison.
        const auto db = [&] (int ch) { return 20.0 * std::log10 (channelRms (audio, ch, 4096, 4096)); };
        EXPECT_NEAR (db (0), c.leftDb, 0.1) << c.what;
        EXPECT_NEAR (db (1), c.rightDb, 0.1) << c.what;
    }
}

TEST (SamplerEngine, ReleaseTriggersAndLoopingReleaseSamplesEnd)
{
    B b;
    b.addSample ("body", B::sine (4410, 441, 44100), 100, 4400);
    b.addSample ("rel", B::sine (4410, 882, 44100), 100, 4400);
    b.addInstrument ("i", { { B::gen (opModes, 1), B::gen (opSampleId, 0) },
                            { B::range (opKeyRange, 60, 72), B::gen (opModes, 1), B::gen (opSampleId, 1) } });
    b.addPreset ("p", 0, { { B::gen (opInstrument, 0) } });
    SamplerTestRig rig;
    ASSERT_TRUE (rig.load (b));
    // A short release lets the two bodies die away well within the final second of the test.
    rig.layer.env.release = 0.02f;
    rig.layer.layerZones[1].releaseMode = true;
    // The flag was set directly in the list, so the list is handed back through
    // restoreZoneSnapshot, the call that also puts edited zones into play in the velocity test.
    rig.layer.restoreZoneSnapshot (rig.layer.layerZones);

    // Key 64 lies in the ranges of both zones and key 50 in that of the body alone, so just one of
    // the two note-offs may start a release sample.
    rig.noteOn (64);
    rig.noteOn (50, 100, 3);
    rig.render (1024);
    ASSERT_NE (rig.voicePlaying (64), nullptr);
    // The release zone covers key 64 too but must stay out of the note-on.
    EXPECT_EQ (rig.voicePlaying (64)->sampleIndex, 0);
    rig.noteOff (64, 0);
    rig.noteOff (50, 0, 3);
    rig.render (SamplerTestRig::block);
    int releaseVoices = 0;
    // The releasing body and the release note both belong to key 64, so looking up the key could
    // return either; the sample index tells them apart.
    for (int i = 0; i < 64; ++i)
        if (rig.voice (i)->isActive() && rig.voice (i)->sampleIndex == 1)
        {
            ++releaseVoices;
            EXPECT_EQ (rig.voice (i)->getCurrentlyPlayingNote().initialNote, 64);
            // The note-off came with velocity 0. The release note starts at 1, the lowest velocity
            // a note-on can have, since 0 means note-off in MIDI.
            EXPECT_EQ (rig.voice (i)->getCurrentlyPlayingNote().noteOnVelocity.as7BitInt(), 1);
        }
    EXPECT_EQ (releaseVoices, 1);
    EXPECT_EQ (rig.activeVoices(), 3);   // two releasing bodies and the release note; key 50 adds none

    // The release note gets no note-off; its looping sample still ends.
    rig.render (44100);
    EXPECT_EQ (rig.activeVoices(), 0);
}

TEST (SamplerEngine, EnvelopeAdoption)
{
    struct Case { float a1, a2; bool adopted; };
    // Attacks of 0.100 and 0.1005 count as the same and the layer takes them over; 0.103 is too
    // far off and the zones keep their own envelopes.
    for (const auto& c : { Case { 0.100f, 0.1005f, true }, Case { 0.100f, 0.103f, false } })
    {
        SamplerEngine layer;
        SF2Zone z1, z2;
        z1.attack = c.a1; z2.attack = c.a2;
        layer.restoreZoneSnapshot ({ z1, z2 });
        // Starts from the opposite of the expected result, so the call has to write the flag in
        // both cases and cannot pass by leaving it alone.
        layer.env.enabled = ! c.adopted;
        layer.adopterEnveloppeDesZones();
        EXPECT_EQ (layer.env.enabled.load(), c.adopted);
        if (c.adopted) EXPECT_FLOAT_EQ (layer.env.attack.load(), 0.100f);
    }
}

// A level below 0 dB raises a zone, with the velocity's fall at most mostGainDb over full level
// (as fluidsynth plays such banks): -200 cB is 20 dB up, of which velocity 127 keeps 4.15.
TEST (SamplerEngine, NegativeAttenuationRaisesTheGainAtMostMostGainDb)
{
    SamplerTestRig loud, plain;
    ASSERT_TRUE (loud.load (sineBank ({ B::gen (opAtten, -200) }), "loud.sf2"));
    ASSERT_TRUE (plain.load (sineBank(), "plain.sf2"));
    // The zone keeps the full 20 dB; the limit applies when the note is played, not when the bank
    // is read.
    EXPECT_FLOAT_EQ (loud.layer.layerZones[0].atten, -20.0f);
    for (auto* r : { &loud, &plain }) r->noteOn (69, 127);
    const auto a = loud.render (8192), b2 = plain.render (8192);
    // Both renders share sine, pan law and envelope, so the ratio leaves just the gain that comes
    // from the attenuation.
    EXPECT_NEAR (20.0 * std::log10 (channelRms (a, 0, 4096, 4096) / channelRms (b2, 0, 4096, 4096)), SF2Zone::mostGainDb, 0.01);
}

TEST (SamplerEngine, LayerPanGainAndOutputRamp)
{
    struct Case { float pan; float left, right; };
    // A pan of exactly 0 leaves both sides at full level. Any other value goes through the
    // equal-power law, so 0.001 already puts each side at about cos (45 degrees) = 0.7071, and 1
    // silences the left.
    for (const auto& c : { Case { 0.0f, 1.0f, 1.0f }, Case { 0.001f, 0.7071f, 0.7071f }, Case { 1.0f, 0.0f, 1.0f } })
    {
        SamplerTestRig rig;
        ASSERT_TRUE (rig.load (sineBank()));
        rig.noteOn (69, 127);
        // Rendered and thrown away so that both rigs are compared over the same block, after the
        // attack.
        rig.render (4096);
        const auto ref = rig.render (SamplerTestRig::block);
        SamplerTestRig panned;
        ASSERT_TRUE (panned.load (sineBank()));
        panned.layer.pan = c.pan;
        panned.noteOn (69, 127);
        panned.render (4096);
        const auto p = panned.render (SamplerTestRig::block);
        const double l0 = channelRms (ref, 0, 0, 256), r0 = channelRms (ref, 1, 0, 256);
        EXPECT_NEAR (channelRms (p, 0, 0, 256), l0 * c.left, 1e-3) << c.pan;
        EXPECT_NEAR (channelRms (p, 1, 0, 256), r0 * c.right, 1e-3) << c.pan;
    }

    // Output gain 1 -> 0.5 between blocks: the next block ramps across its samples.
    // (A sample without loop: an equal-power loop crossfade would swell the level.)
    SamplerTestRig rig;
    ASSERT_TRUE (rig.load (sineBank ({}, 44100, false)));
    rig.noteOn (69, 127);
    rig.render (4096);
    const auto before = rig.render (SamplerTestRig::block);
    rig.layer.outputGain = 0.5f;
    const auto ramp = rig.render (SamplerTestRig::block);
    const auto after = rig.render (SamplerTestRig::block);
    // Whole 100-sample cycles: mean gain about 0.9 at the start of the block, 0.6 at its end.
    const double first = channelRms (ramp, 0, 0, 100), last = channelRms (ramp, 0, 156, 100), steady = channelRms (after, 0, 0, 200);
    const double full = channelRms (before, 0, 0, 200);
    EXPECT_NEAR (first / full, 0.9, 0.03);
    EXPECT_NEAR (last / full, 0.6, 0.03);
    EXPECT_NEAR (steady / full, 0.5, 0.01);
}

TEST (SamplerEngine, MonoSwitchReleasesAndLegatoGlides)
{
    SamplerTestRig rig;
    ASSERT_TRUE (rig.load (sineBank()));
    // Half a second of release keeps both voices sounding well past the one block rendered after
    // the switch.
    rig.layer.env.release = 0.5f;
    rig.noteOn (60); rig.noteOn (64, 100, 3);
    rig.render (SamplerTestRig::block);
    ASSERT_EQ (rig.activeVoices(), 2);
    // The switch is noticed by the next render, which is where the held notes are released.
    rig.layer.mono = true;
    rig.render (SamplerTestRig::block);
    for (int key : { 60, 64 })
    {
        auto* v = rig.voicePlaying (key);
        ASSERT_NE (v, nullptr);   // released with its tail, still sounding
        // 5 is the stage of a released voice; a held one reports 4, as the legato check below
        // expects.
        EXPECT_EQ (v->getEnvStage(), 5);
    }
    // The synth's list of held notes must be empty as well, so that mono mode starts without keys
    // from before the switch.
    EXPECT_TRUE (rig.layer.synth.getHeldNotes().empty());

    // Legato 60 -> 67 with a 100 ms glide at 44.1 kHz: the pitch arrives after 4,410 samples.
    SamplerTestRig lg;
    ASSERT_TRUE (lg.load (sineBank()));
    lg.layer.mono = true; lg.layer.legato = true; lg.layer.glideMs = 100.0f;
    lg.noteOn (60);
    lg.render (1024);
    lg.noteOn (67, 100, 3);
    lg.render (SamplerTestRig::block);
    auto* v = lg.voicePlaying (67);
    ASSERT_NE (v, nullptr);
    EXPECT_EQ (lg.activeVoices(), 1);
    // The factor starts seven semitones down, at about 0.67, and one block is about 6 % of the
    // glide, so it is still far from 1.
    EXPECT_LT (v->getGlideFactor(), 0.95f);
    EXPECT_EQ (v->getEnvStage(), 4);   // no new attack
    // Together with the block before, this passes the 4,410 samples of the glide, so the factor
    // must have settled at exactly 1.
    lg.render (4410);
    EXPECT_FLOAT_EQ (v->getGlideFactor(), 1.0f);
}

TEST (SamplerEngine, PolyphonyCapStealsQuietest)
{
    SamplerTestRig rig;
    ASSERT_TRUE (rig.load (sineBank()));
    // Velocity rises with the key from 20 to 89, so the lowest keys are the softest. Six notes
    // more than the 64 voices arrive, spread over channels 2 to 16.
    for (int i = 0; i < 70; ++i) rig.noteOn (20 + i, 20 + i, 2 + i % 15);
    rig.render (SamplerTestRig::block * 4);
    EXPECT_EQ (rig.activeVoices(), 64);
    EXPECT_EQ (rig.voicePlaying (20), nullptr);   // the softest notes were taken over
    EXPECT_NE (rig.voicePlaying (89), nullptr);
}

TEST (SamplerEngine, AuditionPlaysTheLoopRegionWithFades)
{
    SamplerTestRig rig;
    ASSERT_TRUE (rig.load (sineBank()));
    // A one-frame loop at frame 125 (a crest of the sine): the audition repeats that frame's value.
    auto& s = rig.layer.layerSamples[0];
    // Start and end are the same frame, and the end counts as part of the loop. At 441 Hz and 44.1
    // kHz a period is 100 frames, so crests fall at 25, 125 and so on.
    s.loopStart = 125;
    s.loopEnd = 125;
    // The audition reads the baked playback buffer, which has to be rebuilt after the loop points
    // change.
    rig.layer.rebakeLoop (s);
    const float frame = s.playback->getSample (0, 125);
    // The checks below scale with this value; near zero they would hold for silence too.
    ASSERT_GT (std::abs (frame), 0.4f);
    rig.layer.auditionRequest = 0;
    const auto a = rig.render (1024);
    EXPECT_NEAR (a.getSample (0, 1000), frame * 0.85f, 1e-5f);   // faded in after 5 ms
    // Frame 10 is under 5 % of the way through a 5 ms fade of about 220 frames, so the output must
    // still be below a tenth of its final level.
    EXPECT_LT (std::abs (a.getSample (0, 10)), std::abs (frame) * 0.85f * 0.1f);
    // -1 asks for the end of the audition. It fades out within the next render, and the block
    // after that must be exactly silent.
    rig.layer.auditionRequest = -1;
    rig.render (1024);
    EXPECT_LE (rig.layer.audition.level(), 0.0001f);
    EXPECT_EQ (testsupport::peakAbs (rig.render (256)), 0.0f);

    rig.layer.auditionRequest = 7;   // beyond the list
    rig.render (256);
    EXPECT_EQ (rig.layer.audition.level(), 0.0f);
}

TEST (SamplerEngine, PerNotePanCentreIsUnity)
{
    struct Case { float pan; float expected; };
    for (const auto& c : { Case { 0.0f, 1.0f }, Case { 0.001f, 0.7071f } })
    {
        SamplerTestRig rig;
        ASSERT_TRUE (rig.load (sineBank ({}, 44100, false)));
        // Any pitch bend amount on the pan makes it a value per note. With the bend at rest the
        // amount adds nothing, so just the layer pan is left to measure.
        rig.layer.panMod.pitchbend = 0.5f;   // pan per note; the bend stays centred
        rig.layer.pan = c.pan;
        rig.noteOn (69, 127);
        rig.render (4096);
        const auto out = rig.render (SamplerTestRig::block);
        // Confirms that the per-note path is in use; otherwise the levels below would merely
        // repeat the layer pan test.
        EXPECT_TRUE (rig.layer.panPerNote.load());
        SamplerTestRig ref;
        ASSERT_TRUE (ref.load (sineBank ({}, 44100, false)));
        ref.noteOn (69, 127);
        ref.render (4096);
        const auto r = ref.render (SamplerTestRig::block);
        // 200 samples are two whole periods of the sine, so the RMS does not depend on where in a
        // cycle the block begins.
        for (int ch = 0; ch < 2; ++ch)
            EXPECT_NEAR (testsupport::rms (out.getReadPointer (ch), 200) / testsupport::rms (r.getReadPointer (ch), 200),
                         c.expected, 2e-3) << c.pan;
    }
}
