// A style chosen while the editor is open colours the frame as an editor built in that style: the
// picture of a page after the switch is the picture of a fresh editor in the style on the same
// page. The frame's own controls are compared (top bar, preset bar, tabs, layer bar, envelope band,
// keyboard), the side panel with the bank list it hosts (its search box, sort and tag chips) and
// the mixer page but its strips; the other page shown and the side panel's explorer, which colour
// themselves, and the live figures (the meters, the mixer's strips with theirs, and the MPE
// monitor) are painted out of both pictures.
#include "support/GuiTestSupport.h"
#include "support/EditorHarness.h"
#include "ui/editor/PluginEditor.h"
#include "ui/style/Styles.h"
#include <gtest/gtest.h>

namespace
{
struct LiveStyle : ::testing::Test
{
    void TearDown() override { Styles::choisir (0); }
};

/** The name path of the deepest component of the editor at a point of its picture. */
juce::String pathAt (juce::Component& root, juce::Point<int> p)
{
    auto* c = root.getComponentAt (p);
    juce::StringArray names;
    for (; c != nullptr && c != &root; c = c->getParentComponent())
        names.insert (0, c->getName().isEmpty() ? juce::String ("?") : c->getName());
    return names.joinIntoString ("/");
}

/** The editor's picture on a page, with the page, the side panel's explorer and the live figures
    painted out. */
juce::Image pictureOf (guitest::EditorHarness& h, const juce::String& page)
{
    EXPECT_TRUE (h.editor->getPageOpener().open (page)) << page;
    guitest::runFor (100);
    auto& root = h.facade();
    auto image = root.createComponentSnapshot (root.getLocalBounds(), true, 1.0f);
    juce::Graphics g (image);
    g.setColour (juce::Colours::magenta);
    // The mixer page is compared too, all but its strips, which hold the live meters.
    std::vector<juce::Component*> out;
    if (page == "mixer")
        for (int s = 1; s <= 16; ++s)
            out.push_back (h.find ("strip" + juce::String (s)));
    else
        out.push_back (&h.editor->getPage (h.editor->getCurrentTab()).getPageComponent());
    for (auto* name : { "presetsExplorer", "cpuMeter", "masterMeter", "mpeMonitor" })
        out.push_back (h.find (name));
    for (auto* c : out)
        if (c != nullptr && c->isShowing())
            g.fillRect (root.getLocalArea (c, c->getLocalBounds()));
    return image;
}

/** Pixels that differ by more than a rounding step, and the components they lie in. */
struct Difference
{
    int pixels = 0;
    juce::StringArray where;
};

Difference differenceOf (juce::Component& root, const juce::Image& a, const juce::Image& b)
{
    Difference d;
    if (a.getBounds() != b.getBounds())
        return { a.getWidth() * a.getHeight(), { "the picture's size" } };
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (! guitest::near (a.getPixelAt (x, y), b.getPixelAt (x, y), 8))
            {
                ++d.pixels;
                if (d.where.size() < 12)
                    d.where.addIfNotAlreadyThere (pathAt (root, { x, y }));
            }
    return d;
}
} // namespace

TEST_F (LiveStyle, ASwitchWhileOpenColoursTheEditorAsAFreshOneInThatStyle)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    // From one style to another, every style reached once.
    struct Switch { int from, to; };
    for (const auto s : { Switch { 0, 2 }, Switch { 2, 1 }, Switch { 1, 0 } })
    {
        Styles::choisir (s.from);
        guitest::EditorHarness live;
        live.editor->getPageOpener().open ("sampler");
        guitest::runFor (100);
        Styles::choisir (s.to);
        guitest::EditorHarness fresh;
        for (const juce::String page : { "sampler", "mixer" })
        {
            SCOPED_TRACE (juce::String (Styles::tous()[(size_t) s.from].nom) + " to " + Styles::tous()[(size_t) s.to].nom + ", " + page);
            const auto before = pictureOf (live, page);
            if (page == "sampler")
            {
                // The comparison holds the side panel's bank list only where it shows.
                auto* bank = live.find ("bankPanel");
                ASSERT_TRUE (bank != nullptr && bank->isShowing()) << "the bank list in the side panel";
            }
            const auto d = differenceOf (live.facade(), before, pictureOf (fresh, page));
            EXPECT_EQ (d.pixels, 0) << "in " << d.where.joinIntoString (", ");
        }
    }
}
