// The Shaper's state record: the bytes a new engine writes, round trips, every version's minimum
// size, the older layouts written here from their offset tables, clamps and repairs.
#include "effects/beatslots/ShaperFx.h"
#include "effects/beatslots/qel/EffectSynthDelay.h"
#include "effects/beatslots/qel/EffectSynthReverb.h"
#include "effects/beatslots/qel/EffectSynthShaper.h"
#include "effects/beatslots/qel/ShaperChunk.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cstring>
#include <vector>

using namespace qel;

namespace
{
// Record words are read as little-endian whatever the host's byte order, so the literal offsets in
// these tests mean the same everywhere. `at` is a byte offset, and at + 4 must not pass the end of
// the block.
int32_t i32 (const juce::MemoryBlock& b, int at) { return (int32_t) juce::ByteOrder::littleEndianInt (static_cast<const char*> (b.getData()) + at); }
float f32 (const juce::MemoryBlock& b, int at)
{
    // The bits are put together as an integer and then copied, because reading them through a cast
    // float pointer would break the aliasing rules and could be misaligned.
    const uint32_t u = juce::ByteOrder::littleEndianInt (static_cast<const char*> (b.getData()) + at);
    float f;
    std::memcpy (&f, &u, 4);
    return f;
}
// The value is made unsigned before the shift, so a negative one such as -4 is stored as its two's
// complement bytes FC FF FF FF. The buffer must already reach at + 4, since nothing here grows it.
void put (std::vector<uint8_t>& b, int at, int32_t v) { for (int k = 0; k < 4; ++k) b[(size_t) at + (size_t) k] = (uint8_t) ((uint32_t) v >> (8 * k)); }
void putF (std::vector<uint8_t>& b, int at, float v) { uint32_t u; std::memcpy (&u, &v, 4); put (b, at, (int32_t) u); }

/** One curve of a stage block at `at`: `count` points, point k at (x, y) given. */
void putCurve (std::vector<uint8_t>& b, int stageAt, int d, std::initializer_list<std::pair<float, float>> pts)
{
    // A stage block opens with ten 4-byte point counts, hence the 40 below. Ten curves of 384
    // bytes follow, each with room for 16 points of 24 bytes, so point 1 of curve 2 starts at 40 +
    // 768 + 24 = 832 within its block.
    put (b, stageAt + d * 4, (int) pts.size());
    int k = 0;
    for (auto [x, y] : pts)
    {
        // Only x and y are written. The four tangent floats behind them keep what the buffer held,
        // which is zero in one fresh from record().
        putF (b, stageAt + 40 + d * 384 + k * 24, x);
        putF (b, stageAt + 40 + d * 384 + k * 24 + 4, y);
        ++k;
    }
}

/** A record of `version` at its minimum size with every stage block holding flat 2-point curves. */
std::vector<uint8_t> record (int version)
{
    // Everything but the version and the curves stays zero. The stored stage order is therefore 0
    // in every place, and a load has to repair it into distinct stages.
    std::vector<uint8_t> b ((size_t) ShaperChunk::minimumSize (version), 0);
    put (b, 0, version);
    const int stages = version == 5 ? 7 : (version <= 9 ? 8 : 10);
    // The bytes before the stage blocks are the version, four 4-byte values per stage and three
    // floats, or 16 + 16 x stages: 7 gives 128, 8 gives 144 and 10 gives 176.
    const int stageAt = version == 5 ? 128 : (version <= 9 ? 144 : 176);
    // The height 0.25 differs from the 1.0 of a new engine, so a test can tell a loaded curve from
    // an untouched one.
    for (int s = 0; s < stages; ++s)
        for (int d = 0; d < 10; ++d)
            putCurve (b, stageAt + s * 3880, d, { { 0.0f, 0.25f }, { 1.0f, 0.25f } });
    return b;
}

juce::MemoryBlock stateOf (EffectSynthShaper& e) { return e.getChunk(); }
} // namespace

// The record is checked at literal offsets and not through ShaperChunk's reader, so a field that
// moves fails here even when writing and reading still agree with each other.
TEST (ShaperState, NewEngineWritesEveryDefault)
{
    EffectSynthShaper e;
    const auto b = stateOf (e);
    // An ASSERT, because the reads below go up to offset 59352 and must not run on a shorter
    // block.
    ASSERT_EQ (b.getSize(), 59360u);
    EXPECT_EQ (i32 (b, 0), 14);
    for (int s = 0; s < 10; ++s)
    {
        EXPECT_EQ (i32 (b, 4 + s * 4), s);
        EXPECT_EQ (i32 (b, 44 + s * 4), 4);
        EXPECT_EQ (i32 (b, 84 + s * 4), 0);
        EXPECT_EQ (f32 (b, 124 + s * 4), 1.0f);
        for (int d = 0; d < 10; ++d)
        {
            // Stage 9 starts at 176 + 9 x 3880 = 35096 and ends at 38976, which is where the
            // repeat columns begin.
            const int at = 176 + s * 3880;
            EXPECT_EQ (i32 (b, at + d * 4), 2);
            EXPECT_EQ (f32 (b, at + 40 + d * 384 + 4), 1.0f);        // point 0 y
            EXPECT_EQ (f32 (b, at + 40 + d * 384 + 16), 0.33f);      // point 0 outDx
            EXPECT_EQ (f32 (b, at + 40 + d * 384 + 24), 1.0f);       // point 1 x
            EXPECT_EQ (f32 (b, at + 40 + d * 384 + 24 + 8), -0.33f); // point 1 inDx
        }
    }
    EXPECT_EQ (f32 (b, 164), 1.0f);
    EXPECT_EQ (f32 (b, 168), 1.0f);
    EXPECT_EQ (f32 (b, 172), 0.5f);
    EXPECT_EQ (i32 (b, 38976), 4);
    EXPECT_EQ (i32 (b, 38980), 1);
    EXPECT_EQ (i32 (b, 40148), 16);
    EXPECT_EQ (f32 (b, 40100), 0.3f);
    EXPECT_EQ (f32 (b, 40104), 0.3f);
    EXPECT_EQ (i32 (b, 39948), 1);
    EXPECT_EQ (i32 (b, 39952), 1);
    const auto delay = e.innerDelay()->getChunk();
    const auto reverb = e.innerReverb()->getChunk();
    ASSERT_EQ (delay.getSize(), 48u);
    ASSERT_EQ (reverb.getSize(), 32u);
    // The inner records lie back to back: the reverb's 32 bytes from 39956 end at 39988, and the
    // delay's 48 bytes end at 40036, where the first extra name starts. Comparing them with the
    // inner effects' own chunks keeps this check independent of their default values.
    EXPECT_EQ (std::memcmp (static_cast<const char*> (b.getData()) + 39988, delay.getData(), 48), 0);
    EXPECT_EQ (std::memcmp (static_cast<const char*> (b.getData()) + 39956, reverb.getData(), 32), 0);
    // The first block value. The block switches before it fill 49752 - 40152 = 9600 bytes, or
    // 2,400 words, and the values take as many again up to 59352.
    EXPECT_EQ (f32 (b, 49752), 1.0f);
    EXPECT_EQ (i32 (b, 59352), 0);
}

TEST (ShaperState, RoundTripBetweenEnginesIsByteEqual)
{
    EffectSynthShaper a;
    a.edit()->edit ([] (ShaperSettings& s)
    {
        // A swap keeps every stage in the order exactly once. A duplicate would be repaired by the
        // load, and the two records would then differ.
        std::swap (s.stageOrder[1], s.stageOrder[4]);
        s.stageDivision[3] = 7;
        s.stageEnabled[2] = true;
        s.stageMix[5] = 0.25f;
        s.stages[0].pointCount[4] = 3;
        s.stages[0].curves[4][2] = ShaperPt { 1.0f, 0.0f, -0.1f, 0.2f, 0.0f, 0.0f };
        s.blockMode[6] = true;
        s.blockOn[6][4][3] = 1;
        s.blockValue[6][4][3] = 0.125f;
        s.repeatCounts[4][2] = 4;
        s.noteRestart = 1;
        s.pitchBand = 1;
        s.delayFreeTime = true;
        s.tapeStop = 0.7f;
        std::strcpy (s.extraName1, "first");
    });
    // This change comes in through the parameter call and not through edit(), yet it must land in
    // the same record, at offset 172.
    a.SetParameterEx (12, 0.75f);   // LEVEL from the slot's knob
    const auto saved = a.getChunk();
    EffectSynthShaper b;
    ASSERT_EQ (b.setChunk (saved.getData(), (int) saved.getSize()), 1);
    const auto again = b.getChunk();
    // Comparing whole records also covers the fields that no line here names.
    EXPECT_EQ (saved, again);
    EXPECT_EQ (f32 (again, 172), 0.75f);
}

TEST (ShaperState, EveryMinimumSizeIsAcceptedAndOneByteLessRefused)
{
    for (int v = 5; v <= 14; ++v)
    {
        auto bytes = record (v);
        EffectSynthShaper e;
        const auto before = e.getChunk();
        // A refused load must leave the engine untouched, so its full record is compared with the
        // one taken before the attempt.
        EXPECT_EQ (e.setChunk (bytes.data(), (int) bytes.size() - 1), 0) << v;
        EXPECT_EQ (e.getChunk(), before) << v;
        EXPECT_EQ (e.setChunk (bytes.data(), (int) bytes.size()), 1) << v;
        EXPECT_EQ (e.edit()->settings().stages[0].curves[4][0].y, 0.25f) << v;
        bytes.resize (bytes.size() + 100, 0xff);   // longer records: the extra bytes are ignored
        EXPECT_EQ (e.setChunk (bytes.data(), (int) bytes.size()), 1) << v;
    }
    for (int v : { 4, 15, -1 })
    {
        // 60,000 bytes are more than the 59,360 of a current record, so only the version number
        // can cause the refusal.
        std::vector<uint8_t> bytes (60000, 0);
        put (bytes, 0, v);
        EffectSynthShaper e;
        EXPECT_EQ (e.setChunk (bytes.data(), (int) bytes.size()), 0) << v;
    }
    EffectSynthShaper e;
    EXPECT_EQ (e.setChunk (nullptr, 100), 0);
    const int32_t fourteen = 14;
    // Three bytes cannot hold the 4-byte version word, although the number behind the pointer is
    // an accepted one.
    EXPECT_EQ (e.setChunk (&fourteen, 3), 0);
}

TEST (ShaperState, OlderVersionsLoadWithTheirRules)
{
    {   // Version 5: seven stages; 7..9 appended off; level up to 4; the grids and note mode kept.
        auto b = record (5);
        // With seven stages each per-stage list is 28 bytes long, which puts the order at 4, the
        // switches at 60, the mixes at 88 and the level at 124.
        for (int s = 0; s < 7; ++s) put (b, 4 + s * 4, 6 - s);
        put (b, 60 + 6 * 4, 1);
        putF (b, 124, 3.0f);
        putF (b, 88, 2.0f);
        EffectSynthShaper e;
        // These are set before the load because a version 5 load has to leave them alone; the
        // checks below find them unchanged.
        e.edit()->edit ([] (ShaperSettings& s) { s.noteRestart = 1; s.blockOn[2][4][5] = 1; s.blockColumns = 8; });
        ASSERT_EQ (e.setChunk (b.data(), (int) b.size()), 1);
        const auto& s = e.edit()->settings();
        EXPECT_EQ (s.stageOrder[0], 6);
        EXPECT_EQ (s.stageOrder[6], 0);
        for (int k = 7; k < 10; ++k)
        {
            EXPECT_EQ (s.stageOrder[k], k);
            EXPECT_FALSE (s.stageEnabled[k]);
            EXPECT_EQ (s.stageDivision[k], 4);
            EXPECT_EQ (s.stages[k].pointCount[3], 2);
        }
        EXPECT_TRUE (s.stageEnabled[6]);
        // The stored mix of 2.0 is clamped to 1.0, while the level of 3.0 survives. In a version
        // 14 record the level is cut to 1.0.
        EXPECT_EQ (s.stageMix[0], 1.0f);
        EXPECT_EQ (s.level, 3.0f);
        EXPECT_TRUE (s.legacyReverb);
        EXPECT_EQ (s.noteRestart, 1);
        EXPECT_EQ (s.blockOn[2][4][5], 1);
        EXPECT_EQ (s.blockColumns, 8);
        EXPECT_EQ (s.repeatColumns, 4);
    }
    {   // Version 8: the built-in reverb, no inner states, a one-point curve made flat.
        auto b = record (8);
        // The repeat columns follow the last stage block: 144 + 8 x 3880 = 31184.
        put (b, 31184, 30);      // repeat columns, clamped to 24
        put (b, 31188, 0);       // a repeat count, clamped to 1
        putCurve (b, 144, 2, { { 0.5f, 0.5f } });
        EffectSynthShaper e;
        ASSERT_EQ (e.setChunk (b.data(), (int) b.size()), 1);
        const auto& s = e.edit()->settings();
        EXPECT_TRUE (s.legacyReverb);
        EXPECT_FALSE (s.hasReverbState);
        EXPECT_FALSE (s.hasDelayState);
        EXPECT_EQ (s.repeatColumns, 24);
        EXPECT_EQ (s.repeatCounts[0][0], 1);
        EXPECT_EQ (s.stages[0].pointCount[2], 2);
        // The repaired curve lies at 1.0, not at the 0.5 of the single point that was stored.
        EXPECT_EQ (s.stages[0].curves[2][0].y, 1.0f);
        EXPECT_EQ (s.stageOrder[8], 8);
        EXPECT_EQ (s.stageOrder[9], 9);
        EXPECT_EQ (s.tapeStop, 0.3f);
        const auto saved = e.getChunk();
        EXPECT_EQ (i32 (saved, 0), 14);          // saved again as the current version
        EXPECT_EQ (i32 (saved, 39948), 0);
    }
    {   // Version 11: no block values (all 1.0); version 13: delayFreeTime off.
        auto b11 = record (11);
        put (b11, 40148, 0);     // block columns, clamped to 1
        // Word 7 of the switches is stage 0, division 0, column 7. Any stored 5 there is read as
        // on and kept as 1.
        put (b11, 40152 + 4 * 7, 5);
        EffectSynthShaper e;
        ASSERT_EQ (e.setChunk (b11.data(), (int) b11.size()), 1);
        EXPECT_EQ (e.edit()->settings().blockColumns, 1);
        EXPECT_EQ (e.edit()->settings().blockOn[0][0][7], 1);
        EXPECT_EQ (e.edit()->settings().blockValue[3][4][2], 1.0f);
        EXPECT_FALSE (e.edit()->settings().legacyReverb);

        auto b14 = record (14);
        put (b14, 59356, 1);
        // The order of these two loads matters. Version 14 turns the flag on first, so finding it
        // off after version 13 shows that the load cleared it and did not just keep the old value.
        ASSERT_EQ (e.setChunk (b14.data(), (int) b14.size()), 1);
        EXPECT_TRUE (e.edit()->settings().delayFreeTime);
        auto b13 = record (13);
        put (b13, 59352, 1);
        ASSERT_EQ (e.setChunk (b13.data(), (int) b13.size()), 1);
        EXPECT_FALSE (e.edit()->settings().delayFreeTime);
        EXPECT_EQ (e.edit()->settings().noteRestart, 1);
    }
}

TEST (ShaperState, NamesAreCutAndOrdersRepaired)
{
    auto b = record (14);
    const char* forty = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
    // All 32 bytes of the field are filled. The load keeps 31 characters, up to the digit 4, and
    // needs the last byte for the terminator.
    std::memcpy (b.data() + 40036, forty, 32);   // no NUL inside the field
    const int order[10] = { 3, 3, 12, 0, -4, 5, 6, 7, 8, 9 };
    for (int k = 0; k < 10; ++k) put (b, 4 + k * 4, order[k]);
    putF (b, 172, 7.0f);
    EffectSynthShaper e;
    ASSERT_EQ (e.setChunk (b.data(), (int) b.size()), 1);
    const auto& s = e.edit()->settings();
    EXPECT_EQ (std::string (s.extraName1), std::string (forty, 31));
    // Clamped: 3 3 9 0 0 5 6 7 8 9; first occurrences stay, the repeats take 1, 2, 4 in order.
    const int expected[10] = { 3, 1, 9, 0, 2, 5, 6, 7, 8, 4 };
    for (int k = 0; k < 10; ++k) EXPECT_EQ (s.stageOrder[k], expected[k]) << k;
    EXPECT_EQ (s.level, 1.0f);

    ShaperSettings w;
    std::memset (w.extraName2, 'x', 32);   // not terminated in memory: still written as 31 + NUL
    const auto written = ShaperChunk::write (w);
    // The second name starts at 40036 + 32 = 40068, so these are its last character and its
    // terminator.
    EXPECT_EQ (static_cast<const char*> (written.getData())[40068 + 30], 'x');
    EXPECT_EQ (static_cast<const char*> (written.getData())[40068 + 31], 0);
}

TEST (ShaperState, AdapterStateAndTexts)
{
    BeatSlotsFx::ShaperFx fx;
    EXPECT_TRUE (fx.hasState());
    const auto before = fx.getState();
    // An empty block is no record, so the effect keeps the state it has.
    fx.setState (juce::MemoryBlock());
    EXPECT_EQ (fx.getState(), before);
    EXPECT_EQ (fx.displayFor (2, 0.0f), "-inf dB");
    EXPECT_EQ (fx.displayFor (2, 0.5f), "0.0 dB");
    EXPECT_EQ (fx.displayFor (0, 0.26f), "26 %");
    EXPECT_EQ (BeatSlotsFx::display (BeatSlotsFx::Shaper, 2, 0.5f), "0.0 dB");
}

TEST (ShaperRender, StateFileShapesAToneAndSavesAsTheCurrentVersion)
{
    auto dir = testsupport::testHome().getChildFile ("shaper");
    dir.createDirectory();
    const auto tone = dir.getChildFile ("tone.wav"), out = dir.getChildFile ("out.wav");
    {
        // The inner scope destroys the writer before the renderer opens the file. Until then the
        // WAV header may not hold the final length.
        juce::AudioBuffer<float> b (1, 48000 * 2);
        for (int i = 0; i < b.getNumSamples(); ++i) b.setSample (0, i, 0.5f * (float) std::sin (2.0 * 3.14159265 * 440.0 * i / 48000.0));
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (new juce::FileOutputStream (tone), 48000.0, 1, 24, {}, 0));
        w->writeFromAudioSampleBuffer (b, 0, b.getNumSamples());
    }
    ShaperSettings s;   // VOL rises in a straight line from 0 to 1 over one bar (2 s at 120 BPM)
    s.stageEnabled[kVol] = true;
    // Tangents of a third on both axes put the control points at (1/3, 1/3) and (2/3, 2/3), on the
    // line between the end points, so the curve does not bend. Curve 4 belongs to division 4, the
    // one a new engine's stages use.
    s.stages[kVol].curves[4][0] = ShaperPt { 0.0f, 0.0f, 0, 0, 1.0f / 3.0f, 1.0f / 3.0f };
    s.stages[kVol].curves[4][1] = ShaperPt { 1.0f, 1.0f, -1.0f / 3.0f, -1.0f / 3.0f, 0, 0 };
    const auto ramp = dir.getChildFile ("vol-ramp.bin");
    // The block returned by write() is a temporary, but it lives until the end of this full
    // expression, so the pointer stays valid during the call.
    ASSERT_TRUE (ramp.replaceWithData (ShaperChunk::write (s).getData(), (size_t) ShaperChunk::kSize));
    juce::StringArray cmd { ONDAVELL_RENDER_BINARY, "--input", tone.getFullPathName(), "--host-bpm", "120", "--master-fx", "35",
                            "--shaper-state", "1:" + ramp.getFullPathName(), "--out", out.getFullPathName() };
    auto r = testsupport::runProgram (cmd);
    ASSERT_EQ (r.exitCode, 0) << r.output;
    juce::AudioFormatManager fm;
    fm.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (fm.createReaderFor (out));
    ASSERT_NE (reader, nullptr);
    juce::AudioBuffer<float> audio (1, (int) reader->lengthInSamples);
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, false);
    for (double at : { 0.25, 0.5, 0.75 })
    {
        // The bar is 96,000 samples long at 48 kHz. For 0.5 the window starts at sample 48,000 and
        // the peak should be near 0.5 x 0.5 = 0.25. Its 480 samples span more than four cycles of
        // the 440 Hz tone, so they hold full peaks.
        const int i = (int) (at * 96000.0);
        EXPECT_NEAR (audio.getMagnitude (0, i, 480), 0.5f * (float) at, 0.02f) << at;
    }

    std::vector<uint8_t> v8 ((size_t) ShaperChunk::minimumSize (8), 0);
    // Setting the low byte is enough, since the version is little-endian and the other three bytes
    // are zero.
    v8[0] = 8;
    const auto old = dir.getChildFile ("v8.bin"), saved = dir.getChildFile ("v14.bin");
    ASSERT_TRUE (old.replaceWithData (v8.data(), v8.size()));
    cmd = { ONDAVELL_RENDER_BINARY, "--input", tone.getFullPathName(), "--seconds", "0.1", "--master-fx", "35",
            "--shaper-state", "1:" + old.getFullPathName(), "--save-shaper-state", "1:" + saved.getFullPathName(),
            "--out", out.getFullPathName() };
    r = testsupport::runProgram (cmd);
    ASSERT_EQ (r.exitCode, 0) << r.output;
    juce::MemoryBlock back;
    ASSERT_TRUE (saved.loadFileAsData (back));
    ASSERT_EQ (back.getSize(), 59360u);
    EXPECT_EQ (i32 (back, 0), 14);
    // Type 1 is not the Shaper, so the program must fail with a message and not drop the state
    // silently.
    cmd = { ONDAVELL_RENDER_BINARY, "--input", tone.getFullPathName(), "--master-fx", "1", "--shaper-state", "1:" + old.getFullPathName(),
            "--out", out.getFullPathName() };
    r = testsupport::runProgram (cmd);
    EXPECT_NE (r.exitCode, 0);
    EXPECT_TRUE (r.output.contains ("not a BS Shaper")) << r.output;
}
