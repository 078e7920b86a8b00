// Import of audio files into a layer (WAV, AIFF, FLAC, Ogg), names, loop metadata through WAV,
// bounded reading of a lying header, replacement, restore, reload and bundle export.
#include "SamplerFilesTestUtil.h"
#include "engines/sampler/SampleAudioFile.h"
#include "engines/sampler/SamplerEngine.h"
#include <gtest/gtest.h>

TEST (SampleImport, RealRecordingsOfEachFormatBecomeMonoSamplesOfTheirOwnLength)
{
    struct Case { const char* path; };
    for (const auto& c : { Case { "shapes/vowel_a.wav" }, Case { "instruments/cello01.ogg" }, Case { "waveforms/saw1.flac" } })
    {
        SCOPED_TRACE (c.path);
        const auto file = sftest::lmms (c.path);
        // An empty File means the recording is not there; the test is then skipped instead of
        // failing.
        if (file == juce::File()) GTEST_SKIP() << "lmms-common is not installed";
        double rate = 0;
        // Decoded outside the engine, so length, rate and mono mix are checked against a separate
        // read.
        const auto reference = sftest::readAll (file, &rate);
        ASSERT_GT (reference.getNumSamples(), 0);

        SamplerEngine layer;
        const int i = layer.importSampleFile (file);
        ASSERT_EQ (i, 0);
        const auto& s = layer.layerSamples[0];
        EXPECT_EQ (s.index, 0);
        EXPECT_EQ (s.audio.getNumChannels(), 1);
        EXPECT_EQ (s.audio.getNumSamples(), reference.getNumSamples());
        EXPECT_EQ (s.sampleRate, rate);
        EXPECT_EQ (s.name, file.getFileNameWithoutExtension().toStdString());
        EXPECT_EQ (s.file, file.getFullPathName());
        EXPECT_FALSE (s.hasLoop);
        EXPECT_EQ (s.smpEnd, reference.getNumSamples());
        ASSERT_NE (s.playback, nullptr);
        // A buffer of the right length could still be silent; the level check rules that out.
        EXPECT_GT (testsupport::rms (s.audio.getReadPointer (0), s.audio.getNumSamples()), 1e-3);
        const int mid = reference.getNumSamples() / 2;
        float mix = 0;
        for (int ch = 0; ch < reference.getNumChannels(); ++ch) mix += reference.getSample (ch, mid);
        // Channels holding 0.2 and 0.4 must give 0.3, not their sum of 0.6.
        EXPECT_NEAR (s.audio.getSample (0, mid), mix / (float) reference.getNumChannels(), 1e-5f) << "the average of the channels";
        EXPECT_EQ (layer.parser.samples.size(), 1u) << "appended to the bank's pool";
        EXPECT_TRUE (layer.layerZones.empty()) << "no zone is made";
    }
}

TEST (SampleImport, AiffAndNamesCutTo19BytesWithoutSplittingACharacter)
{
    const auto dir = sftest::freshFolder ("names");
    const auto aiff = dir.getChildFile ("Grand Piano Soft Layer C4.aiff");
    {
        juce::AiffAudioFormat fmt;
        // The writer takes over the stream, and its destructor finishes the file. The enclosing
        // block therefore has to end before the import reads it.
        auto* stream = new juce::FileOutputStream (aiff);
        std::unique_ptr<juce::AudioFormatWriter> w (fmt.createWriterFor (stream, 48000.0, 2, 24, {}, 0));
        ASSERT_NE (w, nullptr);
        w->writeFromAudioSampleBuffer (sftest::sine (2, 4800, 440.0), 0, 4800);
    }
    SamplerEngine layer;
    ASSERT_EQ (layer.importSampleFile (aiff), 0);
    // The 19 bytes end inside the word "Layer"; plain letters take one byte each, so the cut may
    // fall anywhere.
    EXPECT_EQ (layer.layerSamples[0].name, "Grand Piano Soft La");
    EXPECT_EQ (layer.layerSamples[0].sampleRate, 48000.0);
    EXPECT_EQ (layer.parser.samples[0].sampleRate, 48000u);

    const auto accented = juce::String::fromUTF8 ("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9.wav");
    // The characters take two bytes each, so a cut at 19 bytes would split the tenth. Keeping
    // whole ones leaves nine, which is 18 bytes.
    EXPECT_EQ (SampleAudioFile::nameFromFile (dir.getChildFile (accented)).size(), 18u);

    EXPECT_EQ (layer.importSampleFile (dir.getChildFile ("missing.wav")), -1);
    // The extension says WAV but the content is text, so the import has to fail on what the file
    // holds.
    const auto text = dir.getChildFile ("not audio.wav");
    text.replaceWithText ("hello");
    EXPECT_EQ (layer.importSampleFile (text), -1);
    // Neither failed import may leave a slot behind.
    EXPECT_EQ (layer.layerSamples.size(), 1u);
}

TEST (SampleImport, AHeaderClaimingMoreDataThanTheFileHoldsIsBoundedByItsBytes)
{
    // A 16-bit mono header written field by field; writeInt and writeShort are little-endian, as
    // RIFF requires. Its sizes claim about 2 GB, but 1000 frames follow, which makes a file of 44
    // + 2000 = 2044 bytes.
    juce::MemoryOutputStream m;
    m.write ("RIFF", 4); m.writeInt (0x7ffffff0); m.write ("WAVE", 4);
    m.write ("fmt ", 4); m.writeInt (16);
    m.writeShort (1); m.writeShort (1); m.writeInt (44100); m.writeInt (88200); m.writeShort (2); m.writeShort (16);
    m.write ("data", 4); m.writeInt (0x7ffffff0);
    for (int i = 0; i < 1000; ++i) m.writeShort ((short) (i * 20));
    const auto f = sftest::freshFolder ("lying").getChildFile ("big.wav");
    f.replaceWithData (m.getData(), m.getDataSize());

    SamplerEngine layer;
    const int i = layer.importSampleFile (f);
    ASSERT_EQ (i, 0);
    // At two bytes per frame, 2044 bytes bound the result to 1022 frames. That is slightly above
    // the 1000 real ones because the header is counted too.
    EXPECT_LE (layer.layerSamples[0].audio.getNumSamples(), (int) f.getSize() / 2);

    // A metadata chunk claiming gigabytes is refused before the framework's reader allocates it.
    for (const char* id : { "cue ", "smpl", "bext" })
    {
        juce::MemoryOutputStream w;
        w.write ("RIFF", 4); w.writeInt (0); w.write ("WAVE", 4);
        w.write ("fmt ", 4); w.writeInt (16);
        w.writeShort (1); w.writeShort (1); w.writeInt (44100); w.writeInt (88200); w.writeShort (2); w.writeShort (16);
        // The audio part is well formed this time, 100 frames in 200 bytes, so the chunk after it
        // is what must cause the refusal.
        w.write ("data", 4); w.writeInt (200);
        w.writeRepeatedByte (1, 200);
        // Nearly 4 GB as an unsigned size, or -16 if read as signed, with 64 bytes actually
        // following.
        w.write (id, 4); w.writeInt ((int) 0xfffffff0u);
        w.writeRepeatedByte (0, 64);
        auto bytes = w.getMemoryBlock();
        // The RIFF size counts what comes after its own field, hence the 8 taken off. It sits at
        // offset 4 and is filled in once the total is known: 44 + 200 + 8 + 64 = 316 bytes give
        // 308.
        const auto riffSize = (juce::uint32) bytes.getSize() - 8;
        std::memcpy ((char*) bytes.getData() + 4, &riffSize, 4);
        const auto g = f.getSiblingFile ("claims.wav");
        g.replaceWithData (bytes.getData(), bytes.getSize());
        EXPECT_EQ (layer.importSampleFile (g), -1) << id;
    }
    EXPECT_EQ (layer.layerSamples.size(), 1u);
}

TEST (SampleImport, LoopMetadataSurvivesAWavRoundTripAndAnUnusableLoopIsIgnored)
{
    const auto dir = sftest::freshFolder ("loops");
    const auto looped = sftest::writeWav (dir.getChildFile ("looped.wav"), sftest::sine (1, 4000, 220.0), 44100.0, 24, sftest::loopMeta (1000, 3000));
    // The loop ends at 800, before its start at 1000, so it cannot be played.
    const auto backwards = sftest::writeWav (dir.getChildFile ("backwards.wav"), sftest::sine (1, 4000, 220.0), 44100.0, 24, sftest::loopMeta (1000, 800));
    const auto plain = sftest::writeWav (dir.getChildFile ("plain.wav"), sftest::sine (2, 2000, 330.0), 22050.0, 16);

    SampleAudioFile decoded;
    juce::AudioFormatManager fm;
    fm.registerBasicFormats();
    // Reading the file directly first separates a loop lost in the WAV from one lost in the
    // engine.
    ASSERT_TRUE (decoded.read (fm, looped, true));
    EXPECT_TRUE (decoded.hasLoop);
    EXPECT_EQ (decoded.loopStart, 1000);
    EXPECT_EQ (decoded.loopEnd, 3000);

    SamplerEngine layer;
    ASSERT_EQ (layer.importSampleFile (plain), 0);
    EXPECT_FALSE (layer.layerSamples[0].hasLoop) << "import does not consult the loop";

    ASSERT_TRUE (layer.replaceSample (0, looped));
    // A reference, so the checks after the second replacement see the new values through it. It
    // holds only while layerSamples does not reallocate.
    const auto& s = layer.layerSamples[0];
    EXPECT_TRUE (s.hasLoop);
    EXPECT_EQ (s.loopStart, 1000);
    EXPECT_EQ (s.loopEnd, 3000);
    EXPECT_EQ (s.name, "looped");
    EXPECT_EQ (s.sampleRate, 44100.0);
    EXPECT_EQ (s.smpEnd, 4000);
    EXPECT_FALSE (s.replaced) << "an imported sample whose file exists stays imported";

    ASSERT_TRUE (layer.replaceSample (0, backwards));
    // The loop falls back to the whole sample, 0 to 4000, so nothing of the earlier 1000 to 3000
    // lingers.
    EXPECT_FALSE (s.hasLoop);
    EXPECT_EQ (s.loopStart, 0);
    EXPECT_EQ (s.loopEnd, 4000);
}

TEST (SampleImport, ReplacingASoundFontSampleMarksItAndAFailedReplacementCanBeRestored)
{
    const auto dir = sftest::freshFolder ("replace");
    const auto wav = sftest::writeWav (dir.getChildFile ("new.wav"), sftest::sine (1, 3000, 440.0));
    const auto tiny = sftest::writeWav (dir.getChildFile ("tiny.wav"), sftest::sine (1, 1, 440.0));
    SamplerEngine layer;
    ASSERT_EQ (layer.importSampleFile (wav), 0);
    // With an empty path the replacement below sets the replaced flag; a sample that has an
    // existing file keeps it false.
    layer.layerSamples[0].file.clear();                        // as a sample cut from a bank
    // The root key and the fade length belong to the slot, not to the new audio, so both must
    // outlive the replacement.
    layer.layerSamples[0].rootKey = 67;
    layer.layerSamples[0].xfadeLen = 12;

    // Taken before the replacement. The copy shares the baked buffer, which lets restoreSample put
    // it back without another bake.
    const LoadedSample saved = layer.layerSamples[0];
    ASSERT_TRUE (layer.replaceSample (0, wav));
    EXPECT_TRUE (layer.layerSamples[0].replaced);
    EXPECT_EQ (layer.layerSamples[0].rootKey, 67);
    EXPECT_EQ (layer.layerSamples[0].xfadeLen, 12);

    EXPECT_FALSE (layer.replaceSample (0, tiny)) << "fewer than 2 frames";
    EXPECT_FALSE (layer.replaceSample (1, wav));
    EXPECT_FALSE (layer.replaceSample (0, dir.getChildFile ("nothing.wav")));

    layer.restoreSample (0, saved);
    EXPECT_EQ (layer.layerSamples[0].playback, saved.playback) << "shared, not re-baked";
    EXPECT_FALSE (layer.layerSamples[0].replaced);
    EXPECT_TRUE (layer.layerSamples[0].file.isEmpty());
    // No check follows: restoring into a slot that does not exist just has to return.
    layer.restoreSample (3, saved);
}

TEST (SampleImport, ReloadFallsBackToTheSamplesOwnFileAndKeepsItsChannelLayout)
{
    const auto dir = sftest::freshFolder ("reload");
    const auto mono = sftest::writeWav (dir.getChildFile ("mono.wav"), sftest::sine (1, 2000, 440.0));
    const auto stereo = sftest::writeWav (dir.getChildFile ("stereo.wav"), sftest::sine (2, 3000, 440.0));
    const auto looped = sftest::writeWav (dir.getChildFile ("looped.wav"), sftest::sine (1, 5000, 440.0), 44100.0, 24, sftest::loopMeta (100, 4000));
    SamplerEngine layer;
    ASSERT_EQ (layer.importSampleFile (mono), 0);
    // The range still fits in the 3000-frame file loaded next, so the reload must leave it at 100
    // to 1500.
    layer.setSampleRange (0, 100, 1500);

    ASSERT_TRUE (layer.reloadSampleFromFile (0, stereo));
    auto& s = layer.layerSamples[0];
    EXPECT_EQ (s.audio.getNumChannels(), 1) << "mixed into a mono sample";
    EXPECT_EQ (s.audio.getNumSamples(), 3000);
    EXPECT_EQ (s.file, stereo.getFullPathName());
    EXPECT_EQ (s.smpStart, 100);
    EXPECT_EQ (s.smpEnd, 1500);

    // The third argument keeps the existing audio while a channel is added. The next reload takes
    // its layout from this count and not from the file: the same stereo file was mixed to one
    // channel above.
    s.audio.setSize (2, s.audio.getNumSamples(), true);        // a two-channel sample keeps both
    // The previous reload stored the stereo path in the slot, and that is what the missing file
    // falls back to.
    ASSERT_TRUE (layer.reloadSampleFromFile (0, dir.getChildFile ("gone.wav")));
    EXPECT_EQ (s.audio.getNumChannels(), 2);
    EXPECT_EQ (s.file, stereo.getFullPathName()) << "the missing file fell back to the sample's own";

    // Like replaceSample, a reload takes over the loop stored in the file.
    ASSERT_TRUE (layer.reloadSampleFromFile (0, looped));
    EXPECT_TRUE (s.hasLoop);
    EXPECT_EQ (s.loopStart, 100);
    EXPECT_EQ (s.loopEnd, 4000);

    // With both files gone the slot's own path leads nowhere either, so the fallback has nothing
    // to read.
    stereo.deleteFile();
    looped.deleteFile();
    EXPECT_FALSE (layer.reloadSampleFromFile (0, dir.getChildFile ("gone.wav")));
    // The mono file still exists, so this refusal comes from the index alone.
    EXPECT_FALSE (layer.reloadSampleFromFile (4, mono));
}

TEST (BundleExport, WritesEachSampleAs24BitWavAndReportsTheOnesItCouldNotWrite)
{
    const auto src = sftest::freshFolder ("bundle-src");
    const auto out = sftest::freshFolder ("bundle-out").getChildFile ("nested");
    SamplerEngine layer;
    // The lengths run from 500 to 503 frames, so an exported file can be matched to its sample.
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ (layer.importSampleFile (sftest::writeWav (src.getChildFile ("s" + juce::String (i) + ".wav"), sftest::sine (1, 500 + i, 440.0))), i);
    // A sample without a name is exported under "sample".
    layer.layerSamples[0].name.clear();
    // The slash and the exclamation mark are dropped but the spaces around the slash stay, so the
    // expected file name has two in a row.
    layer.layerSamples[3].name = "Kick / 808!";
    layer.layerSamples[3].replaced = true;
    layer.layerSamples[2].index = -1;                           // an empty slot is not exported
    // create() also makes the parent folders, so a folder now stands where the WAV should go. The
    // file inside keeps it from being removed as an empty folder.
    out.getChildFile ("L1_1_s1.wav").getChildFile ("keep").create();   // sample 1 cannot be written there

    const auto result = layer.exportSamplesForBundle (out, "L1");
    // Three entries for four slots: the empty slot 2 is left out, while sample 1 is listed
    // although its write fails. The paths are those from before the export.
    ASSERT_EQ (result.previousFiles.size(), 3u);
    EXPECT_EQ (result.previousFiles[0].first, 0);
    EXPECT_EQ (result.previousFiles[0].second, src.getChildFile ("s0.wav"));
    EXPECT_EQ (result.previousFiles[2].first, 3);
    EXPECT_FALSE (result.complete());
    // Holds the slot index of the sample. The skipped slot 2 does not count as a failure.
    EXPECT_EQ (result.failed, std::vector<int> { 1 });

    const auto kick = out.getChildFile ("L1_3_Kick  808.wav");
    EXPECT_EQ (layer.layerSamples[3].file, kick.getFullPathName());
    EXPECT_EQ (layer.layerSamples[0].file, out.getChildFile ("L1_0_sample.wav").getFullPathName());
    EXPECT_EQ (layer.layerSamples[1].file, src.getChildFile ("s1.wav").getFullPathName()) << "unwritten: unchanged";
    EXPECT_FALSE (layer.layerSamples[3].replaced);
    // Writing the sample clears its replaced flag, and the list records which slots that happened
    // to.
    EXPECT_EQ (layer.exportClearedIndices, std::vector<int> { 3 });

    juce::AudioFormatManager fm;
    fm.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> r (fm.createReaderFor (kick));
    ASSERT_NE (r, nullptr);
    EXPECT_EQ (r->bitsPerSample, 24u);
    EXPECT_EQ (r->lengthInSamples, 503);
    // findFiles leaves out folders, so the blocking one is not counted; the WAVs of samples 0 and
    // 3 make two.
    EXPECT_EQ (out.findChildFiles (juce::File::findFiles, false, "*").size(), 2) << "no temporary file left behind";

    out.getChildFile ("L1_1_s1.wav").deleteRecursively();
    // Samples 0 and 3 now point at the files of the first run, and exporting to those same names
    // must work as well.
    EXPECT_TRUE (layer.exportSamplesForBundle (out, "L1").complete());
}

TEST (BundleExport, SixteenBitAudioComesBackExactlyFromItsWavAndAFinerRecordingStaysAsItWas)
{
    // 16-bit values (as a SoundFont's samples are) through the bundle's 24-bit file read back as
    // the same numbers, so the sample plays and bakes its loop as it did from the bank.
    const auto src = sftest::freshFolder ("sixteen-src");
    const auto out = sftest::freshFolder ("sixteen-out");
    juce::AudioBuffer<float> sixteen (1, 4000), finer (1, 4000);
    for (int i = 0; i < 4000; ++i)
    {
        const double v = 0.99 * std::sin (2.0 * juce::MathConstants<double>::pi * 440.0 * i / 44100.0);
        // Dividing by 32768 puts each value on the 16-bit grid, which a float holds exactly. A
        // 24-bit file has 256 steps for each 16-bit one, so it can store these values without
        // rounding.
        sixteen.setSample (0, i, (float) (std::lround (v * 32767.0) / 32768.0));
        finer.setSample (0, i, (float) (std::lround (v * 8388607.0) / 8388608.0));
    }
    // -1.0 is -32768 / 32768. A scale of 32767, or a clamp one step short, would show here.
    sixteen.setSample (0, 0, -1.0f);   // the most negative 16-bit value
    SamplerEngine layer;
    ASSERT_EQ (layer.importSampleFile (sftest::writeWav (src.getChildFile ("a.wav"), sixteen)), 0);
    ASSERT_EQ (layer.importSampleFile (sftest::writeWav (src.getChildFile ("b.wav"), finer, 44100.0, 24)), 1);
    // Taken from the import and not from finer, so the later comparison measures the export alone
    // and not the first WAV write.
    const auto before = layer.layerSamples[1].audio;
    ASSERT_TRUE (layer.exportSamplesForBundle (out, "L1").complete());

    SamplerEngine back;
    // The export stored the new paths in the slots, so a fresh engine reads the bundle's files and
    // not the sources.
    ASSERT_EQ (back.importSampleFile (juce::File (layer.layerSamples[0].file)), 0);
    ASSERT_EQ (back.importSampleFile (juce::File (layer.layerSamples[1].file)), 1);
    // ASSERT stops at the first frame that differs instead of reporting up to 4000 of them.
    for (int i = 0; i < 4000; ++i)
        ASSERT_EQ (back.layerSamples[0].audio.getSample (0, i), sixteen.getSample (0, i)) << "frame " << i;
    EXPECT_TRUE (back.layerSamples[0].playback->is16Bit());
    int offGrid = 0;
    for (int i = 0; i < 4000; ++i)
    {
        const float v = back.layerSamples[1].audio.getSample (0, i);
        // Allows two 24-bit steps, about 2.4e-7, for rounding on the way through the file.
        ASSERT_NEAR (v, before.getSample (0, i), 2.0f / 8388608.0f) << "frame " << i;
        // Scaling by a power of two is exact in float, so the product is whole only for a value on
        // the 16-bit grid. By chance about one 24-bit value in 256 lands there, roughly 16 of
        // 4000, so the bound of 3000 leaves wide room.
        offGrid += v * 32768.0f != std::nearbyint (v * 32768.0f) ? 1 : 0;
    }
    EXPECT_GT (offGrid, 3000) << "a recording finer than 16 bits keeps its own values";
    EXPECT_FALSE (back.layerSamples[1].playback->is16Bit());
}
