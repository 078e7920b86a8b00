// The application reopens with its last state: a preset given with --load is what the settings
// file holds after an interrupt, a start without --load restores it and stores it again, and an
// unreadable preset is reported while the restored state stays.
#include "AppRunSupport.h"
#include "support/TestSupport.h"
#include "instrument/EditingSide.h"
#include "instrument/FrontPanelSide.h"
#include "instrument/MixerValues.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/PerformanceSide.h"
#include "instrument/SoundEngines.h"
#include "engines/synth/MoogEngine.h"
#include "sequencing/ArpData.h"
#include "instrument/document/PresetFile.h"
#include <gtest/gtest.h>

namespace
{
/** The host state blob stored in the settings file (empty when none). */
juce::MemoryBlock storedBlob (const juce::File& settings)
{
    juce::PropertiesFile props (settings, testsupport::settingsFileOptions());
    juce::MemoryBlock blob;
    if (! blob.fromBase64Encoding (props.getValue ("filterState")))
        blob.reset();
    return blob;
}

/** Replaces the stored blob, keeping the file's other settings. */
void storeBlob (const juce::File& settings, const juce::MemoryBlock& blob)
{
    juce::PropertiesFile props (settings, testsupport::settingsFileOptions());
    props.setValue ("filterState", blob.toBase64Encoding());
    ASSERT_TRUE (props.saveIfNeeded());
}

/** The sound of the preset file below: values far from the start state. */
void setSound (OndavellProcessor& p)
{
    MixerValues (p).masterVolume = 0.37f;
    SoundEngines (p).synthLayers[1].params.filterCutoff = 0.21f;
    PerformanceSide (p).arpData.pattern = 5;
    EditingSide (p).engineName[3] = "Restart pad";
}
} // namespace

TEST (Application, ReopensWithItsLastStateAfterAnInterruptOrATermination)
{
    ASSERT_TRUE (juce::File (ONDAVELL_APP_BINARY).existsAsFile());
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";

    const auto home = testsupport::testHome();
    const auto settings = home.getChildFile (".config/Tactivane.settings");
    settings.deleteFile();
    const auto dir = home.getChildFile ("appstate");
    ASSERT_TRUE (dir.createDirectory());
    const auto preset = dir.getChildFile ("Restart pad.ondapreset");
    {
        OwnedProcessor source { ProcessorMode::privateRender };
        setSound (*source);
        ASSERT_TRUE (PresetFile::ecrire (*source, preset, "Restart pad").wasOk());
    }
    const auto broken = dir.getChildFile ("Broken.ondapreset");
    ASSERT_TRUE (broken.replaceWithText ("<OndavellPreset name=\"x\"><Mixer"));

    struct Run
    {
        const char* what;
        juce::StringArray args;
        int signal;
        const char* printed;   // a line the run prints, or null
    };
    const Run runs[] = {
        { "--load, then SIGINT", { "--load", preset.getFullPathName() }, SIGINT, nullptr },
        { "plain start, then SIGINT", {}, SIGINT, nullptr },
        { "unreadable --load, then SIGTERM", { "--load", broken.getFullPathName() }, SIGTERM, "status: Invalid preset file" },
    };
    for (const auto& run : runs)
    {
        SCOPED_TRACE (run.what);
        // The blob of the last run without its final zero byte still restores; finding the byte
        // again afterwards shows that this run stored its own state.
        if (auto last = storedBlob (settings); last.getSize() > 9)
        {
            last.setSize (last.getSize() - 1);
            storeBlob (settings, last);
        }
        const auto output = dir.getChildFile ("output.txt");
        const pid_t pid = apprun::start (run.args, output);
        ASSERT_NE (pid, 0);
        bool ended = false;
        EXPECT_TRUE (apprun::waitForWindow (pid, ended));
        ASSERT_FALSE (ended) << "the application exited during start-up: " << output.loadFileAsString();
        ASSERT_TRUE (apprun::quitWith (pid, run.signal)) << "the application did not quit";
        if (run.printed != nullptr)
            EXPECT_TRUE (output.loadFileAsString().contains (run.printed)) << output.loadFileAsString();

        // The stored blob restores the loaded sound and the preset's path.
        const auto blob = storedBlob (settings);
        ASSERT_GT (blob.getSize(), 9u);
        EXPECT_EQ (static_cast<const char*> (blob.getData())[blob.getSize() - 1], 0);
        EXPECT_EQ (juce::ByteOrder::littleEndianInt (static_cast<const char*> (blob.getData()) + 4), blob.getSize() - 9);
        OwnedProcessor restored { ProcessorMode::privateRender };
        audioProcessor (*restored).setStateInformation (blob.getData(), (int) blob.getSize());
        EXPECT_EQ (MixerValues (*restored).masterVolume.load(), 0.37f);
        EXPECT_EQ (SoundEngines (*restored).synthLayers[1].params.filterCutoff.load(), 0.21f);
        EXPECT_EQ (PerformanceSide (*restored).arpData.pattern.get(), 5);
        EXPECT_EQ (EditingSide (*restored).engineName[3], "Restart pad");
        EXPECT_EQ (FrontPanelSide (*restored).presetFacade, preset.getFullPathName());
    }
    dir.deleteRecursively();
}
