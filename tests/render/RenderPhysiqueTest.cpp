// ondavell-render's physical options, run as a user runs them.
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace
{
struct Sortie { int code; juce::String texte; };

Sortie lancer (const juce::StringArray& args)
{
    juce::StringArray cmd { ONDAVELL_RENDER_BINARY };
    cmd.addArray (args);
    juce::ChildProcess p;
    if (! p.start (cmd, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return { -1, {} };
    auto out = p.readAllProcessOutput();
    p.waitForProcessToFinish (60000);
    return { (int) p.getExitCode(), out };
}

juce::File partition()
{
    return juce::File (ONDAVELL_TEST_FIXTURES_DIR).getParentDirectory().getParentDirectory().getChildFile ("bench/scores/chord16.mid");
}
} // namespace

TEST (RenderPhysique, ModelsAndParameters)
{
    const auto dossier = testsupport::testHome().getChildFile ("physique");
    dossier.createDirectory();
    const auto wav = dossier.getChildFile ("p.wav");
    const juce::String midi = partition().getFullPathName();

    struct Cas { juce::StringArray args; int code; const char* texte; } cas[] = {
        { { "--physical", "flute", "--physical-set", "playMono=0,windKind=3" }, 0, "rendered" },
        { { "--physical", "brass", "--physical-set", "playMono=0,windMute=4,windCrack=1" }, 0, "rendered" },
        { { "--physical", "sax", "--physical-set", "playMono=0,saxGrowl=1" }, 0, "rendered" },
        { { "--physical", "banjo" }, 1, "unknown physical model banjo" },
        { { "--physical", "objects", "--physical-set", "aDecay=2,nope=1" }, 1, "nope" },
        { { "--physical", "objects", "--physical-set", "aDecay=loud" }, 1, "aDecay" },
        { { "--physical-layers", "objects,none,epiano" }, 1, "four models" },
        { { "--physical", "objects", "--physical-set", "aDecay=99,bOn=0" }, 0, "rendered" },
        { { "--physical", "epiano", "--physical-layers", "epiano,none,none,piano" }, 0, "rendered" },
        { { "--physical", "piano", "--physical-set", "pianoModel=1,pianoStiff=0,pianoBoard=1" }, 0, "rendered" } };
    for (const auto& c : cas)
    {
        juce::StringArray args { "--midi", midi, "--out", wav.getFullPathName(), "--seconds", "0.5" };
        args.addArray (c.args);
        const auto r = lancer (args);
        EXPECT_EQ (r.code, c.code) << c.args.joinIntoString (" ") << "\n" << r.texte;
        EXPECT_TRUE (r.texte.contains (c.texte)) << r.texte;
    }
}
