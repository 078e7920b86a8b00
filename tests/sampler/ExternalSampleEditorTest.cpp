// The outside audio editor: the stored choice, the export, the launch through a real program that
// records its arguments, and the watch that reloads the sample the file came from.
#include "SamplerTestRig.h"
#include "core/system/SystemeFichiers.h"
#include "engines/sampler/ExternalSampleEditor.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <chrono>
#include <thread>

namespace
{
// Deleting first gives every call an empty folder: an argv.txt left by an earlier run would end
// the launch test's wait at once and be read as the new result.
juce::File folder (const juce::String& name)
{
    auto f = testsupport::testHome().getChildFile ("outside").getChildFile (name);
    f.deleteRecursively();
    f.createDirectory();
    return f;
}

/** A shell script that writes its argument count and arguments, one a line, beside itself. */
juce::File recordingEditor (const juce::File& dir)
{
    // The space in the script's name makes the program path, and not just the argument, unfit for
    // splitting on blanks.
    const auto script = dir.getChildFile ("my editor.sh");
    const auto out = dir.getChildFile ("argv.txt");
    // printf reuses its format for each argument, so the count comes first and each argument
    // follows on its own line. Single quotes stop the script itself from expanding a $( ) or
    // backtick in the folder name, so that name must hold no single quote. The two false flags and
    // the "\n" keep header bytes and carriage returns away from the #! line, which the system
    // reads literally.
    script.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + out.getFullPathName() + "'\n", false, false, "\n");
    script.setExecutePermission (true);
    return script;
}
} // namespace

TEST (ExternalSampleEditor, TheStoredEditorIsAnAbsolutePathOnly)
{
    const auto pref = ExternalSampleEditor::prefFile();
    EXPECT_EQ (pref.getFileName(), "external_editor.txt");
    EXPECT_EQ (pref.getParentDirectory().getFileName(), "Tactivane");
    // Clears any choice stored earlier, so the empty result below comes from the absence of the
    // file.
    pref.deleteFile();
    EXPECT_EQ (ExternalSampleEditor::storedEditor(), juce::File());

    juce::String error;
    ASSERT_TRUE (ExternalSampleEditor::storeEditor (juce::File ("/usr/bin/audacity"), error)) << error;
    EXPECT_EQ (pref.loadFileAsString(), "/usr/bin/audacity");
    EXPECT_EQ (ExternalSampleEditor::storedEditor(), juce::File ("/usr/bin/audacity"));

    // These are written straight to the file, past storeEditor, so it is the reading side that has
    // to refuse relative paths, command text and blanks.
    for (const char* text : { "bin/editor", "audacity", "$(touch x)", "  ", "./editor" })
    {
        pref.replaceWithText (text);
        EXPECT_EQ (ExternalSampleEditor::storedEditor(), juce::File()) << text;
    }
    const auto plain = testsupport::testHome().getChildFile ("plain.txt");
    plain.replaceWithText ("text");
    plain.setExecutePermission (false);
    EXPECT_FALSE (ExternalSampleEditor::isUsableEditor (plain)) << "not executable";
    // Folders normally carry the execute bit too, so a permission test alone would accept this
    // one.
    EXPECT_FALSE (ExternalSampleEditor::isUsableEditor (juce::File ("/usr/bin"))) << "a folder";
    EXPECT_FALSE (ExternalSampleEditor::isUsableEditor (juce::File ("/no/such/editor")));
}

TEST (ExternalSampleEditor, OutsideTextArrivesAsOneArgumentAndRunsNothing)
{
    // Folder and file names carry command substitutions that would each leave a pwned file behind
    // if a shell ever read them as code.
    const auto dir = folder ("launch $(touch pwned) `touch pwned2` dir");
    const auto editor = recordingEditor (dir);
    const auto file = dir.getChildFile ("a sample $(touch pwned3) `touch pwned4`; touch pwned5.wav");
    file.replaceWithText ("x");
    ASSERT_TRUE (editor.existsAsFile()) << editor.getFullPathName();
    ASSERT_TRUE (ExternalSampleEditor::isUsableEditor (editor)) << editor.getFullPathName();
    ASSERT_TRUE (ExternalSampleEditor::open (editor, file));
    const auto argv = dir.getChildFile ("argv.txt");
    // The launch does not wait for the script, so this polls for its output: 200 tries of 10 ms,
    // about two seconds at most.
    for (int i = 0; i < 200 && ! argv.existsAsFile(); ++i) std::this_thread::sleep_for (std::chrono::milliseconds (10));
    // The shell's redirect creates argv.txt before printf fills it, so the file existing does not
    // yet mean its lines are there.
    std::this_thread::sleep_for (std::chrono::milliseconds (50));
    juce::StringArray lines;
    argv.readLines (lines);
    ASSERT_GE (lines.size(), 2);
    // This is the script's own $#. A path split at its spaces would give a higher count.
    EXPECT_EQ (lines[0], "1");
    EXPECT_EQ (lines[1], file.getFullPathName());
    // A relative touch writes to the working directory of whichever process runs it, hence several
    // folders. The last name is pwned5.wav because the extension would belong to the word after
    // the semicolon's touch.
    for (const auto& where : { dir, juce::File::getCurrentWorkingDirectory(), testsupport::testHome() })
        for (const char* name : { "pwned", "pwned2", "pwned3", "pwned4", "pwned5.wav" })
            EXPECT_FALSE (where.getChildFile (name).exists()) << where.getFullPathName() << "/" << name;

    // argv.txt exists, but a shell redirect creates files without the execute bit, so open has to
    // refuse it.
    EXPECT_FALSE (ExternalSampleEditor::open (argv, file)) << "not a program";
    EXPECT_FALSE (SystemeFichiers::openWith (juce::File::getCurrentWorkingDirectory().getChildFile ("x"), file));
}

TEST (ExternalSampleEditor, TheExportIsATwentyFourBitCopyOfTheAudio)
{
    SamplerEngine layer;
    const auto wav = testsupport::writeSineWav (folder ("src").getChildFile ("s.wav"), 440.0, 5000, 2);
    // The import returns the new sample's index, used just below to reach it in layerSamples.
    ASSERT_EQ (layer.importSampleFile (wav), 0);
    const auto& s = layer.layerSamples[0];
    EXPECT_EQ (ExternalSampleEditor::ownFile (s), wav);

    const auto target = ExternalSampleEditor::exportFile (3, 12);
    EXPECT_EQ (target.getFileName(), "sample_L3_12.wav");
    EXPECT_EQ (target.getParentDirectory().getFileName(), "Export");
    juce::String error;
    ASSERT_TRUE (ExternalSampleEditor::writeExport (s, target, error)) << error;
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (target));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->bitsPerSample, 24u);
    EXPECT_EQ ((int) reader->lengthInSamples, s.audio.getNumSamples());
    EXPECT_EQ ((int) reader->numChannels, s.audio.getNumChannels());
    juce::AudioBuffer<float> back ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&back, 0, back.getNumSamples(), 0, true, true);
    // Every 97th frame of the first channel is compared. A 24-bit step is about 1.2e-7, so 1e-6
    // leaves room for rounding to that depth but not for a coarser one.
    for (int i = 0; i < back.getNumSamples(); i += 97)
        EXPECT_NEAR (back.getSample (0, i), s.audio.getSample (0, i), 1e-6f);
    EXPECT_EQ (target.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*.tmp").size(), 0) << "no temporary left";

    // A sample without audio is aimed at the same target as the good export, so a writer that
    // cleared the target before checking its input would be caught.
    LoadedSample empty;
    EXPECT_FALSE (ExternalSampleEditor::writeExport (empty, target, error));
    EXPECT_TRUE (target.existsAsFile()) << "a failed export leaves the previous file";
}

TEST (ExternalSampleEditor, TheWatchReloadsTheSampleItCameFromOnlyWhenTheFileChanges)
{
    // Both layers hold a sample 0, so a reload that kept the index but lost the layer would show
    // up in b.
    SamplerEngine a, b;
    const auto dir = folder ("watch");
    const auto wav = testsupport::writeSineWav (dir.getChildFile ("w.wav"), 440.0, 4000);
    ASSERT_EQ (a.importSampleFile (wav), 0);
    ASSERT_EQ (b.importSampleFile (testsupport::writeSineWav (dir.getChildFile ("other.wav"), 220.0, 3000)), 0);
    ExternalSampleEditor link;
    // The file's state at this call is the baseline, so the first poll reports nothing.
    link.watch (a, 0, wav);
    EXPECT_EQ (link.poll(), ExternalSampleEditor::Change::none);

    testsupport::writeSineWav (wav, 440.0, 6000);
    // The rewrite may fall within the same timestamp tick as the first write, so the time is
    // pushed forward to make the change certain to be seen.
    wav.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (5));
    EXPECT_EQ (link.poll(), ExternalSampleEditor::Change::reloaded);
    EXPECT_EQ (a.layerSamples[0].audio.getNumSamples(), 6000);
    EXPECT_EQ (b.layerSamples[0].audio.getNumSamples(), 3000) << "the other layer's sample 0 is untouched";
    EXPECT_EQ (link.poll(), ExternalSampleEditor::Change::none) << "no change since";

    wav.replaceWithText ("not audio");
    // Ten seconds ahead keeps this stamp apart from the one already seen, which was set five
    // seconds ahead.
    wav.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (10));
    EXPECT_EQ (link.poll(), ExternalSampleEditor::Change::failed);
    EXPECT_EQ (a.layerSamples[0].audio.getNumSamples(), 6000) << "the sample is kept";
    EXPECT_EQ (link.poll(), ExternalSampleEditor::Change::none) << "not retried until the file changes again";
}
