// The application opens on a sound given by the renderer's instrument options: the state it opens
// on is the renderer's, byte for byte in the preset file both write, also after a MIDI file was
// played; a refused value ends the run with 2 and the renderer's message.
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace
{
/** The preset the application saved under `name` in the test home, and the one the renderer wrote
    to `rendered`, as text. */
void expectSamePreset (const juce::String& name, const juce::File& rendered)
{
    const auto saved = testsupport::testHome().getChildFile ("Documents/Tactivane/Presets/" + name + ".xml");
    ASSERT_TRUE (saved.existsAsFile()) << saved.getFullPathName();
    ASSERT_TRUE (rendered.existsAsFile()) << rendered.getFullPathName();
    EXPECT_EQ (saved.loadFileAsString(), rendered.loadFileAsString()) << name;
}
} // namespace

TEST (Application, OpensOnTheRenderersSound)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    const auto bank = testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2");
    const auto piano = testsupport::systemFile ("/usr/share/lmms/samples/instruments/piano01.ogg");
    juce::Array<juce::File> songs;
    juce::File ("/usr/share/games/openttd/baseset/openmsx").findChildFiles (songs, juce::File::findFiles, false, "*.mid");
    if (! bank.existsAsFile() || ! piano.existsAsFile() || songs.isEmpty())
        GTEST_SKIP() << "timgm6mb-soundfont, lmms-common or openttd-openmsx missing";
    songs.sort();
    const auto home = testsupport::testHome();

    struct Case
    {
        const char* name;
        juce::StringArray sound;
        juce::StringArray renderOnly;
    };
    const Case cases[] = {
        { "Bank", { "--sf2", bank.getFullPathName(), "--preset", "3" }, {} },
        { "Sample", { "--sample", piano.getFullPathName(), "--root", "60" }, {} },
        { "Song", { "--sf2", bank.getFullPathName(), "--midi", songs[0].getFullPathName(), "--seconds", "3" },
          { "--out", home.getChildFile ("song.wav").getFullPathName() } },
    };
    for (const auto& c : cases)
    {
        auto app = c.sound;
        app.addArray ({ "--do", juce::String ("save:") + c.name, "--quit" });
        const auto ran = testsupport::runProgram (ONDAVELL_APP_BINARY, app);
        EXPECT_EQ (ran.exitCode, 0) << c.name << ": " << ran.output;

        const auto rendered = home.getChildFile (juce::String ("render/") + c.name + ".xml");
        rendered.getParentDirectory().createDirectory();
        auto render = c.sound;
        render.addArray (c.renderOnly);
        render.addArray ({ "--save-preset", rendered.getFullPathName() });
        const auto r = testsupport::runProgram (ONDAVELL_RENDER_BINARY, render);
        EXPECT_EQ (r.exitCode, 0) << c.name << ": " << r.output;
        expectSamePreset (c.name, rendered);
    }
}

TEST (Application, RefusesABadSoundWithTheRenderersMessage)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    struct Case
    {
        juce::StringArray args;
        const char* says;
    };
    const Case cases[] = {
        { { "--voice", "3", "--quit" }, "--syx and --voice need --fm" },
        { { "--sf2", "/nowhere/none.sf2", "--quit" }, "none.sf2" },
        { { "--master-fx", "99", "--quit" }, "--master-fx takes up to 8 effect type ids" },
        { { "--load", "x.xml", "--sf2", "y.sf2", "--quit" }, "--load cannot go with sound options" },
        { { "--sf2", "--quit" }, "needs a file" },
    };
    for (const auto& c : cases)
    {
        const auto ran = testsupport::runProgram (ONDAVELL_APP_BINARY, c.args);
        EXPECT_EQ (ran.exitCode, 2) << c.args.joinIntoString (" ") << ": " << ran.output;
        EXPECT_TRUE (ran.output.contains (c.says)) << c.args.joinIntoString (" ") << ": " << ran.output;
    }
}
