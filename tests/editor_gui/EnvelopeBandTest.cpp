// The SAMPLER tab's amp envelope band: header texts open and folded, the fold state kept in the
// settings, folding clears the maximised state, the FX sub-tab keeps the editor hidden, the tree
// dump of the envelope editor and the microtonal toggle's place.
#include "instrument/SamplerSide.h"
#include "support/EditorHarness.h"
#include "engines/sampler/SamplerEngine.h"
#include "support/TestSupport.h"
#include "core/settings/PluginSettings.h"
#include "ui/inspect/ComponentTree.h"
#include "ui/sampler/ADSREditor.h"
#include <gtest/gtest.h>

namespace
{
using R = juce::Rectangle<int>;

// Each test starts without a settings file. Folding the band writes to that file and the next
// editor reads it back, so one test's fold would otherwise decide how the band opens in the next.
struct EnvelopeBand : ::testing::Test
{
    void SetUp() override
    {
        // The skip returns from SetUp at once, so without a display the settings file is left as
        // it was and the test body does not run.
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        PluginSettings::getSettingsFile().deleteFile();
    }
};

/** A component of the tree by name, showing or not. */
template <typename T = juce::Component>
T* enfant (juce::Component& root, const juce::String& name)
{
    // Reaches hidden components too, where `h.find` gives nullptr for them. The tests use it for
    // what must be read while hidden, and `h.find` to prove that something shows.
    return guitest::child<T> (root, name);
}

// The expected texts hold UTF-8 bytes written as escapes. They go through CharPointer_UTF8 because
// juce::String's plain `const char*` constructor expects ASCII.
juce::String u8 (const char* s) { return juce::String (juce::CharPointer_UTF8 (s)); }

// The button is dereferenced unchecked, so it has to exist in the tree, though it need not be
// showing.
juce::String header (guitest::EditorHarness& h)
{
    return enfant<juce::Button> (*h.editor, "bandHeaderButton")->getButtonText();
}
} // namespace

TEST_F (EnvelopeBand, HeaderReadsTheKnobsWhenFolded)
{
    guitest::EditorHarness h;
    // A reference into the processor's own layer: the values set here are what the editor reads,
    // and what its knobs write to later in the test.
    auto& env = SamplerSide (h.processor).samplerLayers[0].env;
    env.attack = 0.01f; env.hold = 0.0f; env.decay = 0.2f; env.sustain = 0.8f; env.release = 0.5f;
    env.enabled = true;
    auto* editor = enfant<ADSREditor> (*h.editor, "envelopeEditor");
    ASSERT_NE (editor, nullptr);
    // The envelope was set without going through the knobs, so the editor is refreshed before
    // anything is read from it.
    editor->rafraichir();
    EXPECT_EQ (header (h), u8 ("\xe2\x96\xbe  AMP ENVELOPE"));

    ASSERT_TRUE (guitest::click (*h.find ("bandHeaderButton")));
    // Times are held in seconds and shown in milliseconds below one second (0.01 gives 10 ms, 0.5
    // gives 500 ms); the sustain level 0.8 reads as 80 %.
    EXPECT_EQ (header (h), u8 ("\xe2\x96\xb8  AMP ENVELOPE   \xc2\xb7   A 10 ms \xc2\xb7 H 0 ms \xc2\xb7 D 200 ms \xc2\xb7 S 80 % \xc2\xb7 R 500 ms"));

    // The folded header follows the knobs on the poll: one decimal from 10 s, two below.
    editor->releaseKnob.setValue (12.5, juce::sendNotificationSync);
    // The synchronous notification runs the knob's listeners before setValue returns, so the
    // single poll below already sees both new values.
    editor->attackKnob.setValue (2.25, juce::sendNotificationSync);
    h.editor->pollNow();
    EXPECT_TRUE (header (h).endsWith ("R 12.5 s"));
    EXPECT_TRUE (header (h).contains ("A 2.25 s "));
    // The knob's change has also reached the layer's envelope, not only the header text.
    EXPECT_FLOAT_EQ (env.release.load(), 12.5f);
}

TEST_F (EnvelopeBand, FoldStateIsKeptInTheSettings)
{
    {
        // This harness lives in its own block, so its editor is gone before the second one is
        // built, which can then know of the fold only through the settings.
        guitest::EditorHarness h;
        EXPECT_NE (h.find ("envelopeEditor"), nullptr);   // no setting: the band opens
        ASSERT_TRUE (guitest::click (*h.find ("bandHeaderButton")));
        EXPECT_TRUE (PluginSettings::getPanneauPlie ("enveloppe"));
        EXPECT_TRUE (PluginSettings::getSettingsFile().loadFileAsString().contains ("plie_enveloppe"));
    }
    guitest::EditorHarness h;
    EXPECT_EQ (h.find ("envelopeEditor"), nullptr);
    EXPECT_EQ (h.find ("bandMaximiseButton"), nullptr);
    // Only the start is compared, because this test sets no envelope values.
    EXPECT_TRUE (header (h).startsWith (u8 ("\xe2\x96\xb8  AMP ENVELOPE   \xc2\xb7   A ")));
    ASSERT_TRUE (guitest::click (*h.find ("bandHeaderButton")));
    EXPECT_FALSE (PluginSettings::getPanneauPlie ("enveloppe"));
    EXPECT_NE (h.find ("envelopeEditor"), nullptr);
}

TEST_F (EnvelopeBand, FoldingClearsTheMaximisedState)
{
    guitest::EditorHarness h;
    ASSERT_TRUE (guitest::click (*h.find ("bandMaximiseButton")));
    EXPECT_EQ (enfant<juce::Button> (*h.editor, "bandMaximiseButton")->getButtonText(), "[x]");
    // Maximised or not, the band ends at the same edges: 158 + 766 and 800 + 124 both give 924, 4
    // + 1492 and 264 + 1232 both give 1496.
    EXPECT_EQ (h.find ("envelopeEditor")->getBounds(), R (4, 158, 1492, 766));   // the whole SAMPLER area
    EXPECT_EQ (h.find ("samplerPage"), nullptr);

    ASSERT_TRUE (guitest::click (*h.find ("bandHeaderButton")));
    // Folding hides this button, so its text is read through `enfant`; `h.find` would return
    // nullptr here.
    EXPECT_EQ (enfant<juce::Button> (*h.editor, "bandMaximiseButton")->getButtonText(), "[ ]");
    ASSERT_TRUE (guitest::click (*h.find ("bandHeaderButton")));
    EXPECT_EQ (h.find ("envelopeEditor")->getBounds(), R (264, 800, 1232, 124));
    EXPECT_NE (h.find ("samplerPage"), nullptr);
}

TEST_F (EnvelopeBand, OnTheFxSubTabUnfoldingOnlyChangesTheHeader)
{
    guitest::EditorHarness h;
    // Folded while still on the SAMPLER sub-tab, so that the click made on the FX sub-tab is the
    // one that unfolds.
    ASSERT_TRUE (guitest::click (*h.find ("bandHeaderButton")));
    ASSERT_TRUE (guitest::click (*h.find ("samplerSubTabFx")));
    auto* headerButton = enfant<juce::Button> (*h.editor, "bandHeaderButton");
    headerButton->triggerClick();
    // triggerClick only posts the click, so the message loop has to run until the setting changes;
    // reading the header straight away would see the old text.
    ASSERT_TRUE (guitest::runUntil ([&] { return ! PluginSettings::getPanneauPlie ("enveloppe"); }));
    EXPECT_EQ (header (h), u8 ("\xe2\x96\xbe  AMP ENVELOPE"));
    EXPECT_EQ (h.find ("envelopeEditor"), nullptr);
    EXPECT_EQ (h.find ("bandMaximiseButton"), nullptr);
    ASSERT_TRUE (guitest::click (*h.find ("samplerSubTabSampler")));
    EXPECT_NE (h.find ("envelopeEditor"), nullptr);

    // Other tabs never show the band's editor.
    ASSERT_TRUE (h.editor->getPageOpener().open ("mod"));
    EXPECT_FALSE (enfant<ADSREditor> (*h.editor, "envelopeEditor")->isVisible());
}

TEST_F (EnvelopeBand, TreeDumpGivesTheEditorsModeDetailAndCurve)
{
    guitest::EditorHarness h;
    // With the layer's envelope off, the editor reports the SF2 mode that the dump is checked for
    // below.
    SamplerSide (h.processor).samplerLayers[0].env.enabled = false;
    auto* editor = enfant<ADSREditor> (*h.editor, "envelopeEditor");
    editor->rafraichir();
    const auto tree = ComponentTree::dump (*h.editor);
    // A depth-first search that returns the first node with the name, or a void var when there is
    // none. It is a std::function so that the lambda can call itself.
    std::function<juce::var (const juce::var&)> chercher = [&] (const juce::var& node) -> juce::var
    {
        if (node["name"] == "envelopeEditor")
            return node;
        // getArray gives nullptr for a node without a children array, which ends the descent
        // there.
        if (auto* children = node["children"].getArray())
            for (const auto& c : *children)
                if (auto found = chercher (c); ! found.isVoid())
                    return found;
        return {};
    };
    const auto node = chercher (tree);
    ASSERT_FALSE (node.isVoid());
    EXPECT_EQ (node["mode"].toString(), "SF2 ENVELOPE");
    EXPECT_EQ (node["detail"].toString(), "each zone plays its own");
    const auto a = editor->layout.curveArea;
    // Both sides are turned into JSON text, so the order x, y, width, height counts as well as the
    // values.
    EXPECT_EQ (juce::JSON::toString (node["curveArea"], true),
               juce::JSON::toString (juce::Array<juce::var> { a.getX(), a.getY(), a.getWidth(), a.getHeight() }, true));
    // Two empty rectangles would also compare equal; this shows that the curve was laid out.
    EXPECT_GT (a.getWidth(), 0);
}

TEST_F (EnvelopeBand, MicrotonalToggleShowsItsPanel)
{
    guitest::EditorHarness h;
    auto* mu = enfant<juce::TextButton> (*h.editor, "microtonalButton");
    ASSERT_NE (mu, nullptr);
    EXPECT_TRUE (mu->isEnabled());
    EXPECT_EQ (mu->getTooltip(), "Microtonal tuning (SCL)");

    // The panel takes its place at the bottom of the content, inside the canvas: the page area
    // above gives up its height (the envelope band then takes what is left, as on any page area
    // too short for the sampler page), and the view neither grows nor scrolls.
    auto* page = enfant<juce::Component> (*h.editor, "samplerPage");
    auto* band = enfant<juce::Component> (*h.editor, "envelopeEditor");
    ASSERT_NE (page, nullptr);
    ASSERT_NE (band, nullptr);
    const auto pageBefore = page->getBounds();
    ASSERT_TRUE (page->isShowing());
    // The state is set silently and the handler called by hand, so it runs once and has finished
    // before the panel is looked up.
    mu->setToggleState (true, juce::dontSendNotification);
    mu->onClick();
    auto* panel = enfant<juce::Component> (*h.editor, "microtonalPanel");
    ASSERT_NE (panel, nullptr);
    EXPECT_TRUE (panel->isShowing());
    EXPECT_EQ (panel->getHeight(), 250);
    EXPECT_EQ (panel->getBottom(), 1100);
    // The bounds above are in canvas units, so the panel is converted to the editor's coordinates
    // before it is compared with the window's height.
    EXPECT_LE (h.editor->getLocalArea (panel, panel->getLocalBounds()).getBottom(), h.editor->getHeight());
    EXPECT_TRUE (band->isShowing());
    // A 250 high panel ending at 1100 starts at 850, and the band has to end above that.
    EXPECT_LT (band->getBottom(), panel->getY());
    mu->setToggleState (false, juce::dontSendNotification);
    mu->onClick();
    EXPECT_FALSE (panel->isVisible());
    EXPECT_EQ (page->getBounds(), pageBefore);
    EXPECT_TRUE (page->isShowing());
}
