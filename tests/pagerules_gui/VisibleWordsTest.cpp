// The words every page shows, read from its component tree as --dump-tree writes it (texts,
// tooltips and the text properties) and from what its paint() draws: no other maker's or
// product's name, and no text decoded twice (UTF-8 bytes read one character a byte, as
// "Documents â€º FretNoises").
#include "PageRules.h"
#include "support/GuiTestSupport.h"
#include "support/EditorHarness.h"
#include "instrument/OwnedProcessor.h"
#include "ui/editor/PageOpener.h"
#include "ui/editor/PageTable.h"
#include "ui/editor/PluginEditor.h"
#include "ui/front/FacadeTactivane.h"
#include "ui/inspect/ComponentTree.h"
#include "ui/midi/MidiViewPages.h"
#include "ui/online/BrowserActions.h"
#include "ui/savedialog/SaveDialogPage.h"
#include <gtest/gtest.h>
#include <map>
#include "ui/editor/CatalogueNavigator.h"

namespace
{
/** The reason a text breaks the rule, empty when it keeps it. */
juce::String fault (const juce::String& text)
{
    // Whole words, so a stored folder name that carries one inside another word does not count.
    const auto words = juce::StringArray::fromTokens (text.toLowerCase(), " \t\n/()[]{}.,;:!?\"'-_+|", "");
    for (const auto* brand : { "moog", "erae", "serum" })
        if (words.contains (brand))
            return "names \"" + juce::String (brand) + "\"";
    const auto* t = text.toUTF32().getAddress();
    for (int i = 0; t[i] != 0; ++i)
    {
        const auto c = t[i], next = t[i + 1];
        // A control character of the second range, or a lead byte of a UTF-8 sequence followed by
        // a continuation byte, each as a character of its own: bytes read as Latin-1.
        if (c >= 0x80 && c <= 0x9f)
            return "holds a character 0x" + juce::String::toHexString ((int) c) + " (UTF-8 read as Latin-1)";
        if (c >= 0xc2 && c <= 0xf4 && next >= 0x80 && next <= 0xbf)
            return "holds \"" + juce::String::charToString (c) + juce::String::charToString (next) + "\" (UTF-8 read as Latin-1)";
        // The same read as Windows' code page: "â€" starts every such arrow, dash and dot.
        if (c == 0xe2 && next == 0x20ac)
            return "holds \"\xc3\xa2\xe2\x82\xac\" (UTF-8 read as Windows-1252)";
    }
    return {};
}

/** Every breach under a dumped node: "path: field: reason (text)". */
void collect (const juce::var& node, const juce::String& path, juce::StringArray& out)
{
    const auto here = path + "/" + node["name"].toString();
    auto check = [&] (const juce::String& field, const juce::var& v)
    {
        if (! v.isString())
            return;
        if (const auto f = fault (v.toString()); f.isNotEmpty())
            out.addIfNotAlreadyThere (here + ": " + field + ": " + f + " (" + v.toString().substring (0, 80) + ")");
    };
    check ("text", node["text"]);
    check ("tooltip", node["tooltip"]);
    if (auto* props = node["props"].getDynamicObject())
        for (const auto& p : props->getProperties())
            check ("props." + p.name.toString(), p.value);
    if (auto* children = node["children"].getArray())
        for (const auto& c : *children)
            collect (c, here, out);
}
} // namespace

// The painted words are read back as they were drawn, spaces and characters past ASCII
// included, so a name or mojibake a paint() draws is found like one a component holds.
TEST (VisibleWords, PaintedTextReadsAsDrawn)
{
    struct Painter : juce::Component
    {
        juce::String text;
        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colours::white);
            g.setColour (juce::Colours::black);
            g.setFont (13.0f);
            g.drawText (text, getLocalBounds(), juce::Justification::centredLeft);
        }
    };
    const struct
    {
        juce::String text;
        bool breaks;
    } cases[] = {
        { "VA SYNTH", false },
        { "MOOG SYNTH", true },
        { juce::String::fromUTF8 ("Documents \xe2\x80\xba FretNoises"), false },
        { juce::String::fromUTF8 ("Documents \xc3\xa2\xe2\x82\xac\xc2\xba FretNoises"), true },
        { juce::String::fromUTF8 ("\xc3\x89" "chelle  \xc2\xb5 19"), false },
    };
    for (const auto& c : cases)
    {
        Painter p;
        p.text = c.text;
        p.setSize (400, 20);
        const auto painted = PageRules::paintedTexts (p);
        ASSERT_EQ (painted.size(), 1u) << c.text;
        // Two spaces drawn read as one gap.
        EXPECT_EQ (painted[0].text, c.text.replace ("  ", " ")) << c.text;
        EXPECT_EQ (fault (painted[0].text).isNotEmpty(), c.breaks) << c.text;
    }
}

TEST (VisibleWords, NoPageShowsAnotherMakersNameOrATextDecodedTwice)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::tolerateXErrors();
    std::map<juce::String, juce::StringArray> found;
    auto take = [&] (const juce::String& page, juce::Component& root)
    {
        guitest::runFor (60);
        juce::StringArray out;
        collect (ComponentTree::dump (root), "", out);
        for (const auto& painted : PageRules::paintedTexts (root))
            if (const auto f = fault (painted.text); f.isNotEmpty())
                out.addIfNotAlreadyThere (painted.path + ": painted: " + f + " (" + painted.text.substring (0, 80) + ")");
        if (! out.isEmpty())
            found[page] = out;
    };
    for (const auto& page : allPageNames())
    {
        if (page == "bar/packs")   // a window of its own
            continue;
        guitest::EditorHarness h;
        ASSERT_TRUE (h.editor->getPageOpener().open (page)) << page;
        take (page, h.facade());
        juce::PopupMenu::dismissAllActiveMenus();
    }
    {
        guitest::FacadeHarness h;
        take ("front", *h.facade);
        if (h.panel().openNavigator)
            for (const auto& page : BrowserActions::pages())
            {
                h.panel().openNavigator();
                BrowserActions::showPage (*CatalogueNavigator::of (h.panel().getCatalogue()), page);
                take (page, *h.facade);
            }
    }
    OwnedProcessor processor;
    audioProcessor (*processor).prepareToPlay (48000.0, 512);
    juce::StringArray windows (SaveDialogPage::names());
    windows.addArray (MidiViewPages::names());
    for (const auto& page : windows)
    {
        auto content = SaveDialogPage::handles (page) ? SaveDialogPage::build (page, *processor) : MidiViewPages::build (page, *processor);
        ASSERT_NE (content, nullptr) << page;
        guitest::TestWindow win (*content, content->getWidth(), content->getHeight());
        take (page, *content);
    }
    for (const auto& [page, lines] : found)
        ADD_FAILURE() << "page " << page << ":\n  " << lines.joinIntoString ("\n  ");
}
