// The routing page on a real processor (its routing matrix and modulation records) and the
// process's macro manager, in a real window: routes added and deleted as a user would, the chip
// logic, counts and texts, the MPE browser's typed depths and the macro links' ranges.
#include "RoutingTestSupport.h"
#include "support/GuiTestSupport.h"
#include "core/modulation/MacroManager.h"
#include "instrument/ModulationRecords.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "engines/sampler/SamplerEngine.h"
#include "ui/routing/RoutingMatrixEditor.h"
#include "ui/routing/RoutingUi.h"
#include "ui/style/Palette.h"
#include <gtest/gtest.h>
#include <optional>

namespace
{
// Each test gets a processor without depths and a page in a real window, so clicks take the same
// way as a user's. Changes made directly in the records need resyncRoutes() before the page's
// lists follow.
struct RoutingPage : ::testing::Test
{
    std::optional<OwnedProcessor> owned;
    std::unique_ptr<RoutingMatrixEditor> page;
    std::unique_ptr<guitest::TestWindow> window;

    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        // The filter belongs to the session and not to the page, so it outlives each test. It is
        // cleared before the page is built, which would otherwise open with an earlier test's
        // chips or text.
        auto& f = RoutingUi::Filtre::session();
        f = {};
        owned.emplace (ProcessorMode::privateRender);
        // Before the page is built, so that its lists start empty and the counts below are exact.
        routingtest::toutAZero (**owned);
        page = std::make_unique<RoutingMatrixEditor> (**owned);
        window = std::make_unique<guitest::TestWindow> (*page, 1040, 720);
        guitest::runFor (50);
    }

    void TearDown() override
    {
        // The window lets go of the page first, then the page of the processor it works on.
        window.reset();
        page.reset();
        owned.reset();
        RoutingUi::Filtre::session() = {};
    }

    ModulationRecords records() { return **owned; }

    // The label must be that of an existing chip, because the result is dereferenced after the
    // check.
    PastilleFiltre& chip (const char* label)
    {
        auto* c = page->getFilterChips().chipNamed (label);
        EXPECT_NE (c, nullptr) << label;
        return *c;
    }
};
} // namespace

TEST_F (RoutingPage, AddRouteDefaultsDeleteAndReuse)
{
    ASSERT_TRUE (guitest::click (page->addRouteButton));
    ASSERT_EQ (page->getRouteRows().size(), 1u);
    // A reference into the page's list, good only until the row is deleted; after that the rows
    // must be fetched again.
    auto& row = *page->getRouteRows().front();
    EXPECT_EQ (row.getName(), "routeRow1");
    EXPECT_EQ (row.sourceBox.getText(), "Mod Wheel (CC1)");
    EXPECT_EQ (row.destBox.getText(), "Synth: Filter Cutoff");
    EXPECT_TRUE (row.enableButton.getToggleState());
    EXPECT_EQ (RouteRow::amountText (records().routeSlots[0].amount.load()), "+0.50");
    EXPECT_TRUE (row.amountBar.isVisible());
    EXPECT_FALSE (row.rangeSlider.isVisible());
    EXPECT_EQ (page->getShown(), 1);
    EXPECT_EQ (chip ("WHEEL").nombre, 1);
    // A synth destination counts on the chips of the synth layers, not only on one of them, so SY3
    // shows this route as well.
    EXPECT_EQ (chip ("SY3").nombre, 1);

    // A range left behind must not survive a delete.
    records().routeSlots[0].rangeMin = 0.4f;
    records().routeSlots[0].slewRise = 300.0f;
    ASSERT_TRUE (guitest::click (row.deleteButton));
    // The click's handler must finish before its button is destroyed, so the row disappears only
    // later and the test waits for it.
    ASSERT_TRUE (guitest::runUntil ([this] { return page->getRouteRows().empty(); }));
    EXPECT_FALSE (records().routeSlots[0].active.load());
    ASSERT_TRUE (guitest::click (page->addRouteButton));
    EXPECT_EQ (records().routeSlots[0].rangeMin.load(), 0.0f);
    EXPECT_EQ (records().routeSlots[0].slewRise.load(), 0.0f);

    // Choosing a macro source swaps the bar for the range editor and leaves the amount alone.
    auto& again = *page->getRouteRows().front();
    // Item ids are the source's number plus 1, because a combo box keeps id 0 for "nothing
    // selected".
    again.sourceBox.setSelectedId (RoutingMatrix::srcMacro2 + 1, juce::sendNotificationSync);
    EXPECT_EQ (records().routeSlots[0].source.load(), RoutingMatrix::srcMacro2);
    EXPECT_TRUE (again.rangeSlider.isVisible());
    EXPECT_FALSE (again.amountBar.isVisible());
    EXPECT_EQ (records().routeSlots[0].amount.load(), 0.5f);
    EXPECT_EQ (again.sourceBox.getNumItems(), 13) << "Macro 5 is offered only when already set";
}

TEST_F (RoutingPage, FullMatrixDisablesAddAndClaimsNothing)
{
    for (int i = 0; i < RoutingMatrix::numRoutes; ++i)
        page->addRoute();
    EXPECT_EQ (page->getRouteRows().size(), 16u);
    EXPECT_FALSE (page->addRouteButton.isEnabled());
    // Called directly, past the disabled button: the method has to refuse by itself and say so
    // with -1.
    EXPECT_EQ (page->addRoute(), -1);
    EXPECT_EQ (page->getRouteRows().size(), 16u);
}

TEST_F (RoutingPage, ChipSoloToggleFilterAndNoMatch)
{
    page->addRoute();
    // The second entry of the total: the page counts depths held in modulation records together
    // with the routes of the matrix.
    records().modLfos[1].depthMod.lfo[1] = 0.5f;   // LFO 2 · DEPTH from LFO 2
    page->resyncRoutes();
    EXPECT_EQ (page->getTotal(), 2);

    auto& f = RoutingUi::Filtre::session();
    // Clicked with its second argument true, the group chip makes its four members the whole
    // selection. The wheel route drops out and the LFO depth alone is shown.
    page->getFilterChips().clicPastille (chip ("LFO"), true, true);
    EXPECT_EQ (f.sources, juce::StringArray ({ "LFO 1", "LFO 2", "LFO 3", "LFO 4" }));
    for (auto* label : { "LFO", "LFO 1", "LFO 2", "LFO 3", "LFO 4" })
        EXPECT_TRUE (chip (label).actif) << label;
    EXPECT_EQ (page->getShown(), 1);

    // With false the click toggles one chip. The other three stay selected, but the group is no
    // longer complete and its chip goes off; the only LFO depth comes from LFO 2, so no row is
    // left.
    page->getFilterChips().clicPastille (chip ("LFO 2"), false, true);
    EXPECT_FALSE (f.sources.contains ("LFO 2"));
    EXPECT_FALSE (chip ("LFO").actif);
    EXPECT_EQ (page->getShown(), 0);
    EXPECT_TRUE (page->hasNoMatch());
    EXPECT_TRUE (page->clearButton.isEnabled());

    // A click on a half-selected group completes it instead of clearing it, and the members
    // already there keep their places.
    page->getFilterChips().clicPastille (chip ("LFO"), false, true);
    EXPECT_EQ (f.sources[f.sources.size() - 1], "LFO 2") << "added back at the end";

    ASSERT_TRUE (guitest::click (page->clearButton));
    EXPECT_FALSE (f.isActive());
    EXPECT_FALSE (page->clearButton.isEnabled());
    EXPECT_EQ (page->getShown(), 2);

    // Typing filters at each keystroke; the words begin tokens.
    page->filterField.setText ("synth cut", true);
    EXPECT_TRUE (guitest::runUntil ([this] { return page->getShown() == 1; }));
    EXPECT_EQ (f.texte, "synth cut");
    page->filterField.setText ("reverb", true);
    EXPECT_TRUE (guitest::runUntil ([this] { return page->getShown() == 0; }));
    EXPECT_TRUE (page->hasNoMatch());
}

TEST_F (RoutingPage, BrowserRowsTypedDepthsAndDelete)
{
    auto& tune = SoundEngines (**owned).samplerLayers[1].tuneMod;
    // Two depths on one record give two rows. Rise and fall belong to the record, which is why the
    // rows are marked as shared.
    tune.cc74 = 2.0f;
    tune.pressure = 1.0f;
    page->resyncRoutes();
    auto& browser = page->getBrowser();
    ASSERT_EQ (browser.getRows().size(), 2u);
    auto& row = *browser.getRows().front();
    EXPECT_EQ (row.group, "S2");
    EXPECT_EQ (row.name, "TUNE");
    EXPECT_TRUE (row.shared);
    EXPECT_EQ (row.riseSlider.getTooltip(), "Rise/Fall shared by 2 routings on S2 TUNE");

    struct Typed { const char* text; float span; bool stored; float depth; const char* shown; };
    // Text without a number counts as 0 and is stored, but a value that is not finite is refused.
    // Depths are limited to ten times the span: 300 on a span of 1 becomes 10, and -900 on 48
    // becomes -480. An empty last field means that the displayed text is not compared.
    const Typed cases[] = {
        { "12 st", 48.0f, true, 12.0f, "+12.0 st" },
        { "-3", 48.0f, true, -3.0f, "-3.00 st" },
        { "abc", 48.0f, true, 0.0f, "0.000 st" },
        { "nan", 48.0f, false, 0.0f, "" },
        { "300", 1.0f, true, 10.0f, "" },
        { "-900", 48.0f, true, -480.0f, "" },
    };
    for (const auto& c : cases)
    {
        // Starts at a value none of the cases expects, so a depth that parseDepth fails to write
        // is noticed.
        float d = 99.0f;
        EXPECT_EQ (MpeKnobRow::parseDepth (c.text, c.span, d), c.stored) << c.text;
        if (c.stored)
            EXPECT_FLOAT_EQ (d, c.depth) << c.text;
        if (*c.shown != 0)
            EXPECT_EQ (MpeKnobRow::depthText (d, " st"), c.shown) << c.text;
    }

    row.valueLabel.setText ("12 st", juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (tune.cc74.load(), 12.0f);
    EXPECT_EQ (row.valueLabel.getText(), "+12.0 st");
    row.valueLabel.setText ("nan", juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (tune.cc74.load(), 12.0f) << "non-finite text is refused";

    // The shared slew follows in the other row.
    row.riseSlider.setValue (120.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (tune.slewRise.load(), 120.0f);
    auto& other = *browser.getRows()[1];
    // Called by hand in place of the row's timer, so the check does not depend on timing.
    other.tick();
    EXPECT_DOUBLE_EQ (other.riseSlider.getValue(), 120.0);

    // Deletes this row's depth alone: the pressure depth of the same record keeps its row until it
    // is deleted in turn.
    ASSERT_TRUE (guitest::click (row.deleteButton));
    EXPECT_EQ (tune.cc74.load(), 0.0f);
    ASSERT_TRUE (guitest::runUntil ([&browser] { return browser.getRows().size() == 1u; }));
    // The list has been rebuilt, so the row is fetched anew instead of using the earlier
    // references.
    ASSERT_TRUE (guitest::click (browser.getRows().front()->deleteButton));
    ASSERT_TRUE (guitest::runUntil ([&browser] { return browser.getRows().empty(); }));
}

TEST_F (RoutingPage, MacroLinkRangeInControlUnits)
{
    auto& manager = MacroManager::get();
    double glide = 0.0;
    auto knob = std::make_shared<MacroKnobTarget>();
    knob->setValue = [&glide] (double v) { glide = v; };
    // The range in the control's own units. The link's slider runs from 0 to 1, and positions are
    // converted through this range.
    knob->getRange = [] { return juce::Range<double> (0.0, 2000.0); };
    manager.registerSliderTarget ("routingTestGlide", knob, "S1 Glide");
    manager.addSliderMapping (0, knob, 0.0, 2000.0);
    // The mapping was added directly in the manager, so the list has to be rebuilt to show it.
    page->getMacroLinks().rebuildMacroConnections();
    ASSERT_EQ (page->getMacroLinks().getRows().size(), 1u);
    auto& row = *page->getMacroLinks().getRows().front();
    EXPECT_EQ (row.couches(), juce::StringArray ({ "S1" }));
    ASSERT_NE (row.rangeSlider, nullptr);
    EXPECT_EQ (RoutingUi::minMaxTexte (*row.rangeSlider), juce::String (juce::CharPointer_UTF8 ("0.00 \xe2\x80\x93 1.00")));

    // 0.25 of the range 0 to 2000 is stored as 500, in the control's units.
    row.rangeSlider->setMinValue (0.25, juce::sendNotificationSync);
    const auto& m = manager.sliderMappings (0).front();
    EXPECT_DOUBLE_EQ (m.min, 500.0);
    EXPECT_DOUBLE_EQ (m.max, 2000.0) << "the other end is left as the manager holds it";

    ASSERT_TRUE (guitest::click (row.deleteButton));
    ASSERT_TRUE (guitest::runUntil ([this] { return page->getMacroLinks().getRows().empty(); }));
    EXPECT_TRUE (manager.sliderMappings (0).empty());
}

TEST_F (RoutingPage, FilterChipsWrapInsideTheWindowAboveTheRoutes)
{
    // Each chip keeps the room its label and count need, also once counts come to chips after
    // the page was laid out (two routes: a count on WHEEL and on each synth layer).
    const auto check = [this] (int w, const char* what)
    {
        std::vector<juce::Rectangle<int>> chips;
        // haut starts at -1, so a page without its viewport fails the last comparison instead of
        // passing unnoticed.
        int bas = 0, haut = -1;
        for (auto* c : page->getChildren())
        {
            if (auto* chip = dynamic_cast<PastilleFiltre*> (c))
            {
                chips.push_back (c->getBounds());
                bas = std::max (bas, c->getBottom());
                // A narrower chip would cut its label or count, so chips that do not fit must go
                // to the next row and not shrink.
                EXPECT_EQ (c->getWidth(), chip->largeurVoulue()) << what << ", width " << w << ", chip " << chip->libelle << " " << chip->nombre;
            }
            else if (dynamic_cast<juce::Viewport*> (c) != nullptr)
                haut = c->getY();
        }
        // Leaves the lambda only, not the test, so the remaining widths are still checked.
        ASSERT_FALSE (chips.empty());
        for (size_t i = 0; i < chips.size(); ++i)
        {
            EXPECT_LE (chips[i].getRight(), w - 16) << what << ", width " << w << ", chip " << i;
            for (size_t j = i + 1; j < chips.size(); ++j)
                EXPECT_FALSE (chips[i].intersects (chips[j])) << what << ", width " << w << ", chips " << i << " and " << j;
        }
        EXPECT_GE (haut, bas) << what << ", width " << w << ": the routes start under the last chip row";
    };
    for (int w : { 1040, 700, 420 })
    {
        page->setSize (w, 720);
        check (w, "no counts");
    }
    page->addRoute();
    page->addRoute();
    EXPECT_EQ (chip ("SY1").nombre, 2);
    // The size has not changed since the routes were added, so the page must lay its chips out
    // again by itself when the counts widen them.
    check (420, "counts after the layout");
    for (int w : { 1040, 700 })
    {
        page->setSize (w, 720);
        check (w, "counts");
    }
}

TEST_F (RoutingPage, ChipCountsStandApartFromTheirLabels)
{
    // The count sits on a badge of its own after a gap of the chip's ground, so that "SY2" and 1
    // never read as "SY21", nor "LFO 1" and 1 as "LFO 11".
    struct Case { const char* label; int count; };
    for (const auto& c : { Case { "SY2", 1 }, Case { "LFO 1", 1 }, Case { "LFO 1", 11 }, Case { "MASTER", 16 } })
    {
        PastilleFiltre chip (c.label, { c.label }, DS::TEXT_MID);
        chip.nombre = c.count;
        chip.setSize (chip.largeurVoulue(), 22);
        const auto image = guitest::paint (chip);
        const int w = image.getWidth();
        // Tells whether column x shows nothing but the chip's ground over rows 5 to 16, within a
        // small colour tolerance.
        auto ground = [&image] (int x)
        {
            for (int y = 5; y <= 16; ++y)
                if (! guitest::near (image.getPixelAt (x, y), DS::BG2, 6))
                    return false;
            return true;
        };
        // A gap of the ground right after the label's last letter...
        const int labelEnd = 20 + (int) std::ceil (RoutingUi::police (11.0f, true).getStringWidthFloat (c.label));
        for (int x = labelEnd + 1; x <= labelEnd + 5; ++x)
            EXPECT_TRUE (ground (x)) << c.label << " " << c.count << ": ink at x " << x;
        // ...then the badge: its edge reaches above and below the digits (rows 5 and 16), where
        // bare digits never do.
        int edge = -1;
        // Looks for the first column beyond the gap where both rows are inked, stopping 8 pixels
        // before the end so that the chip's own border is not taken for a badge.
        for (int x = labelEnd + 6; x < w - 8 && edge < 0; ++x)
            if (! guitest::near (image.getPixelAt (x, 5), DS::BG2, 6) && ! guitest::near (image.getPixelAt (x, 16), DS::BG2, 6))
                edge = x;
        EXPECT_GE (edge, 0) << c.label << " " << c.count << ": no badge around the count";
    }
}

TEST_F (RoutingPage, AShortListLeavesThePageToAGuideALongOneScrolls)
{
    // Two rows in a page 720 high: the guide takes what the sections leave, to the page's foot.
    page->addRoute();
    page->addRoute();
    const auto guide = page->getGuideArea();
    ASSERT_FALSE (guide.isEmpty());
    // The browser's parent holds all the sections, and its own parent is the visible area.
    // Comparing their heights tells whether the list scrolls.
    auto* content = page->getBrowser().getParentComponent();
    ASSERT_NE (content, nullptr);
    EXPECT_EQ (guide.getBottom(), content->getHeight());
    EXPECT_EQ (content->getHeight(), content->getParentComponent()->getHeight()) << "the content is the page's height";
    for (const auto& row : page->getRouteRows())
        EXPECT_LE (row->getBottom(), guide.getY());
    EXPECT_LE (page->addRouteButton.getBottom(), guide.getY());

    // Sixteen routes fill the page: no guide, the list scrolls.
    for (int i = 2; i < RoutingMatrix::numRoutes; ++i)
        page->addRoute();
    EXPECT_TRUE (page->getGuideArea().isEmpty());
    EXPECT_GT (content->getHeight(), content->getParentComponent()->getHeight());

    // A filter that hides every row shows its own line, not the guide.
    auto& f = RoutingUi::Filtre::session();
    f.texte = "no such route";
    // The text was set in the session's filter and not typed in the field, so the filter has to be
    // applied by hand.
    page->appliquerFiltre();
    ASSERT_TRUE (page->hasNoMatch());
    EXPECT_TRUE (page->getGuideArea().isEmpty());
}
