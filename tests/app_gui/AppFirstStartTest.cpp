// The first start on a fresh home, as a player meets it: a sound given on the command line is
// still the one that plays once the delivered sounds are in, and a state stored by a quit before
// the front panel's first pick does not skip that pick at the next start.
#include "AppRunSupport.h"
#include "instrument/DriverSide.h"
#include "instrument/FrontPanelSide.h"
#include "instrument/OwnedProcessor.h"
#include "support/GuiTestSupport.h"
#include "core/settings/Produits.h"
#include <gtest/gtest.h>

namespace
{
juce::File settingsFile() { return testsupport::testHome().getChildFile (".config/Tactivane.settings"); }

void forgetEverything()
{
    for (const auto& f : { Produits::documents(), Produits::donnees(), settingsFile() })
        f.deleteRecursively();
}

int deliveredPacks()
{
    return juce::File (ONDAVELL_APP_BINARY).getSiblingFile ("Sons").findChildFiles (juce::File::findFiles, false, "*.ovakpack").size();
}

/** How many delivered sounds the record names installed. */
int installedSounds()
{
    const auto root = juce::parseXML (Produits::donnees().getChildFile ("sons-livres.xml"));
    int n = 0;
    if (root != nullptr)
        for (auto* e : root->getChildWithTagNameIterator ("Son"))
            n += e->getStringAttribute ("etat") == "installe" ? 1 : 0;
    return n;
}

/** The instrument document of the state the application stored at its end; null when none. */
std::unique_ptr<juce::XmlElement> storedState()
{
    juce::PropertiesFile props (settingsFile(), testsupport::settingsFileOptions());
    juce::MemoryBlock blob;
    if (! blob.fromBase64Encoding (props.getValue ("filterState")) || blob.getSize() < 9)
        return nullptr;
    return juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (blob.getData()) + 8, (int) blob.getSize() - 9));
}

/** Runs the application with `args` until every delivered sound is installed, then a moment
    more for the change that announced it to be handled, and ends it as a window manager would. */
void runThroughTheInstall (const juce::StringArray& args)
{
    const auto pid = apprun::start (args);
    ASSERT_NE (pid, 0);
    bool ended = false;
    ASSERT_TRUE (apprun::waitForWindow (pid, ended)) << (ended ? "the application ended" : "no window");
    EXPECT_TRUE (testsupport::waitUntil ([] { return installedSounds() == deliveredPacks(); }, 180000)) << installedSounds();
    juce::Thread::sleep (2000);
    EXPECT_TRUE (apprun::quitWith (pid, SIGTERM));
}
} // namespace

TEST (FirstStart, ASoundGivenOnTheCommandLineStaysOnceTheDeliveredSoundsAreIn)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    ASSERT_GT (deliveredPacks(), 10);

    forgetEverything();
    const auto batch = guitest::runBatch (ONDAVELL_APP_BINARY, { "--fm", "--page", "front" });
    ASSERT_EQ (batch.code, 0) << batch.out;
    EXPECT_EQ (installedSounds(), deliveredPacks());
    EXPECT_NE (guitest::treeNode (batch.tree, "frontPanel")["props"]["son"].toString(), "Acid Thread");

    forgetEverything();
    runThroughTheInstall ({ "--fm" });
    const auto state = storedState();
    ASSERT_NE (state, nullptr);
    EXPECT_FALSE (state->hasAttribute ("presetFacade")) << state->getStringAttribute ("presetFacade");
    ASSERT_NE (state->getChildByName ("FM"), nullptr);
    EXPECT_EQ (state->getChildByName ("FM")->getDoubleAttribute ("enabled"), 1.0) << "the FM engine still plays";
}

TEST (FirstStart, AQuitBeforeTheFirstPickDoesNotSkipIt)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    forgetEverything();
    {
        // What a quit in the first second of the first start stores: the start state, no sound
        // picked yet.
        OwnedProcessor early { ProcessorMode::privateRender };
        DriverSide (*early).writesSettings = true;   // as the application's own processor stores it
        juce::MemoryBlock blob;
        audioProcessor (*early).getStateInformation (blob);
        juce::PropertiesFile props (settingsFile(), testsupport::settingsFileOptions());
        props.setValue ("filterState", blob.toBase64Encoding());
        ASSERT_TRUE (props.saveIfNeeded());
    }
    runThroughTheInstall ({});
    const auto state = storedState();
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (juce::File (state->getStringAttribute ("presetFacade")).getFileName(), "Acid Thread.xml")
        << "the first window opened on the starting sound";
}

// The macro page on a first start: its preset list holds every delivered sound once they are in,
// its › arrow steps through them, and BACK leads to the front panel.
TEST (FirstStart, TheMacroPageListsAndStepsThroughEveryDeliveredSound)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    ASSERT_GT (deliveredPacks(), 10);
    auto bar = [] (const guitest::BatchRun& run) { return guitest::treeNode (run.tree, "presetBar")["props"]; };

    forgetEverything();
    const auto once = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "simple", "--do", "click:macroPanel/nextButton" });
    ASSERT_EQ (once.code, 0) << once.out;
    EXPECT_EQ (installedSounds(), deliveredPacks());
    EXPECT_EQ ((int) bar (once)["count"], deliveredPacks()) << "every installed sound in the list";
    const auto first = bar (once)["current"].toString();
    EXPECT_TRUE (first.isNotEmpty());
    EXPECT_TRUE ((bool) guitest::treeNode (once.tree, "macroBackButton")["visible"]);

    forgetEverything();
    const auto twice = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "simple", "--do", "click:macroPanel/nextButton",
                                                                 "--do", "click:macroPanel/nextButton" });
    ASSERT_EQ (twice.code, 0) << twice.out;
    EXPECT_NE (bar (twice)["current"].toString(), first) << "the second step moves on";
    EXPECT_EQ ((int) bar (twice)["index"], (int) bar (once)["index"] + 1);

    const auto back = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "simple", "--do", "click:macroPanel/macroBackButton" });
    ASSERT_EQ (back.code, 0) << back.out;
    // The tree is the full editor's: BACK hid it, and the front panel shows in its place.
    EXPECT_EQ (back.tree["name"].toString(), "OndavellEditor");
    EXPECT_FALSE ((bool) back.tree["visible"]) << "BACK shows the front panel";
}
