// The help table's look-up and the INFO panel's tick on a hand-built tree: a table row, object
// B's fallback to object A, tooltips with and without the right-click hint, what changes nothing,
// no repaint while the mouse stays, and a control recreated at a freed address.
#include "support/GuiTestSupport.h"
#include "ui/front/Aide.h"
#include "ui/front/PanneauInfo.h"
#include "ui/modulation/ModulatableSlider.h"
#include <gtest/gtest.h>
#include <set>

namespace
{
/** A root with a knob for object B's TUNE, a button with a help key, and a plain tooltip holder. */
struct Tree
{
    // Declared first, so it is destroyed last: the panel holds on to this root, and the four
    // controls are its children, so all of them go before it does.
    juce::Component root;
    ModulatableSlider knobB;
    juce::TextButton ney { "NEY" };
    // Hands back whatever `tip` holds at the moment of the call, so one holder can serve a whole
    // row of tooltip cases.
    struct Bulle : juce::Component, juce::TooltipClient
    {
        juce::String tip;
        juce::String getTooltip() override { return tip; }
    } bulle;
    juce::TextButton captionOnly { "ALONE" };
    PanneauInfo panel { root };

    Tree()
    {
        // Object B's key has no row of its own in the table; the panel must reach the row of
        // "phys_aTune" through it.
        knobB.paramId = "phys_bTune";
        ney.getProperties().set ("aide", "flute_kind_shakuhachi");
        // The casts give the list one common type, since the controls are of different classes.
        // The panel itself stays outside the tree it explains.
        for (auto* c : { (juce::Component*) &knobB, (juce::Component*) &ney, (juce::Component*) &bulle, (juce::Component*) &captionOnly })
            root.addAndMakeVisible (*c);
    }
};
} // namespace

TEST (HelpTable, LookUpIsExactWithObjectBFallingBackToA)
{
    std::set<std::string> keys;
    for (const auto& e : Aide::toutes())
    {
        // `insert` gives false in `second` for a key already seen, so a duplicate row fails here
        // and names its key.
        EXPECT_TRUE (keys.insert (e.cle).second) << e.cle;
        EXPECT_TRUE (e.titre.isNotEmpty() && e.ligne1.isNotEmpty() && e.ligne2.isNotEmpty()) << e.cle;
    }
    // Must come before the comparison below: if both look-ups gave null, the two would be equal
    // and the fallback would seem to work.
    ASSERT_NE (Aide::chercher ("phys_aHit"), nullptr);
    EXPECT_EQ (Aide::chercher ("phys_bHit"), Aide::chercher ("phys_aHit"));
    EXPECT_EQ (Aide::chercher ("phys_bOn")->titre, "ON (object A)");
    // Near misses on an exact look-up: a B key whose A twin has no row either, the wrong case, one
    // letter short, one letter too many, the empty key and a bare prefix.
    for (const char* none : { "phys_bCapKey", "PHYS_AHIT", "phys_aHi", "phys_aHitX", "", "phys_b" })
        EXPECT_EQ (Aide::chercher (none), nullptr) << none;
}

TEST (HelpTable, QuotedRowsKeepTheirCharacters)
{
    const auto* colour = Aide::chercher ("phys_noiseColor");
    ASSERT_NE (colour, nullptr);
    EXPECT_EQ (colour->titre.toStdString(), "COLOR (rub \xc2\xb7 blow)");
    const auto* bend = Aide::chercher ("brass_windBend");
    ASSERT_NE (bend, nullptr);
    EXPECT_EQ (bend->titre.toStdString(), "PITCH BEND \xe2\x80\xba TUBE (bend)");
    const auto* sympa = Aide::chercher ("phys_bodySympa");
    ASSERT_NE (sympa, nullptr);
    EXPECT_EQ (sympa->ligne3.toStdString(), "Their tuning is in the \xe2\x8b\xaf panel next to the body.");
}

TEST (HelpPanel, ExplainsFromTheTableOrFromCaptionAndTooltip)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    Tree t;
    EXPECT_EQ (t.panel.getTitle(), "");

    t.panel.explain (&t.knobB);
    // Asks for the row before reading its title, so a table without it makes the test expect
    // "INFO" instead of reading through null.
    EXPECT_EQ (t.panel.getTitle(), Aide::chercher ("phys_aTune") != nullptr ? Aide::chercher ("phys_aTune")->titre : "INFO");

    t.panel.explain (&t.ney);
    EXPECT_EQ (t.panel.getTitle(), "SHAKUHACHI (flute)");
    const auto lines = t.panel.shownLines();
    // Stops the test on any other count, because the lines are then read by index.
    ASSERT_EQ (lines.size(), 3);
    EXPECT_TRUE (lines[1].startsWith ("SOUND  "));
    EXPECT_EQ (lines[2], "TIP  No keys: KEY CLICKS is greyed out.");

    // A hint after a text is cut off with its separating dot. A hint alone becomes a sentence with
    // a capital and a full stop. Spaces around a plain tip are trimmed.
    struct Case { const char* tip; const char* line; } cases[] = {
        { "Sets the level \xc2\xb7 right-click: LFO, Envelope, Play controls, Macro", "Sets the level" },
        { "right-click: LFO, Envelope, Play controls, Macro", "Right-click: LFO, Envelope, Play controls, Macro." },
        { "  Plain tip  ", "Plain tip" },
    };
    for (const auto& c : cases)
    {
        // The tips hold the bytes of a middle dot, so they are read as UTF-8; a plain `char*`
        // handed to `juce::String` is taken as ASCII.
        t.bulle.tip = juce::CharPointer_UTF8 (c.tip);
        t.panel.explain (&t.knobB);   // another control first, so the next one is new
        t.panel.explain (&t.bulle);
        EXPECT_EQ (t.panel.getTitle(), "INFO") << c.tip;
        EXPECT_EQ (t.panel.shownLines(), juce::StringArray (juce::CharPointer_UTF8 (c.line))) << c.tip;
    }
}

TEST (HelpPanel, KeyWithoutRowCaptionOrTooltipGivesInfo)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    Tree t;
    // With no tooltip and a key that has no row, nothing is left to quote, yet the panel must
    // still show its general title and the right-click line.
    t.bulle.tip = {};
    t.bulle.getProperties().set ("aide", "phys_noSuchKey");
    t.panel.explain (&t.bulle);
    EXPECT_EQ (t.panel.getTitle(), "INFO");
    EXPECT_EQ (t.panel.shownLines(), juce::StringArray ("Right-click: LFO, Envelope, Play controls, Macro."));
}

TEST (HelpPanel, CaptionAloneOrOutsideTheRootChangesNothingAndRestingRepaintsNothing)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    Tree t;
    t.panel.explain (&t.ney);
    // Read after the first explanation, so the count already includes it; every later step must
    // leave the number as it is.
    const int changes = t.panel.changements();
    t.panel.explain (&t.ney);
    t.panel.explain (&t.ney);
    EXPECT_EQ (t.panel.changements(), changes) << "the mouse stayed on one control";

    // Four things that must not replace the flute's text: a button with a caption but no key or
    // tooltip, a button with a tooltip outside the root, the panel itself, and null.
    t.panel.explain (&t.captionOnly);
    juce::TextButton outside ("OUT");
    outside.setTooltip ("Not in the editor");
    t.panel.explain (&outside);
    t.panel.explain (&t.panel);
    t.panel.explain (nullptr);
    EXPECT_EQ (t.panel.changements(), changes);
    EXPECT_EQ (t.panel.getTitle(), "SHAKUHACHI (flute)");
}

TEST (HelpPanel, ControlRecreatedAtAFreedAddressIsExplained)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    Tree t;
    // Placement new in one buffer makes both buttons share an address, which the heap would not
    // promise. A panel that compared bare pointers would take the second for the first and keep
    // the old title.
    alignas (juce::TextButton) unsigned char place[sizeof (juce::TextButton)];
    auto* first = new (place) juce::TextButton ("FIRST");
    first->setTooltip ("First button");
    t.root.addAndMakeVisible (*first);
    t.panel.explain (first);
    EXPECT_EQ (t.panel.getTitle(), "FIRST");
    // Called by hand because placement new has no matching delete. The component's destructor also
    // takes it out of the root, so the second can be added cleanly.
    first->~TextButton();

    auto* second = new (place) juce::TextButton ("SECOND");
    ASSERT_EQ ((void*) second, (void*) first);
    second->setTooltip ("Second button");
    t.root.addAndMakeVisible (*second);
    t.panel.explain (second);
    EXPECT_EQ (t.panel.getTitle(), "SECOND");
    // Needed before the scope ends: the buffer goes before the tree does, and the root would be
    // left with a dead child.
    second->~TextButton();
}
