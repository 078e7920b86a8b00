// The routing page full of routings with long names (MPE depths on the longest parameter names of
// the catalogue, CC routes between the longest source and destination names, a macro link) keeps
// the page rules at the size it takes in a 1000 x 700 window and at its own, in every style: every
// name reads whole, nothing crosses, every control has its tooltip.
#include "PageRules.h"
#include "support/GuiTestSupport.h"
#include "core/modulation/MacroManager.h"
#include "core/modulation/RoutingMatrix.h"
#include "effects/FxSlotChain.h"
#include "effects/FxSlotParams.h"
#include "engines/physical/MoteursPhysiques.h"
#include "engines/physical/PhysiqueParams.h"
#include "instrument/ModulationRecords.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "ui/routing/RoutingMatrixEditor.h"
#include "ui/routing/RoutingUi.h"
#include "ui/style/Styles.h"
#include <gtest/gtest.h>
#include <cstring>

namespace
{
/** The source or destination of the routing matrix with the longest name. */
int longest (int count, const char* (*name) (int) noexcept)
{
    int best = 1;
    for (int i = 1; i < count; ++i)
        if (std::strlen (name (i)) > std::strlen (name (best)))
            best = i;
    return best;
}
} // namespace

TEST (PageRules, TheRoutingPageFullOfLongNamesReadsWhole)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::tolerateXErrors();
    RoutingUi::Filtre::session() = {};
    OwnedProcessor owned (ProcessorMode::privateRender);
    auto& processor = *owned;
    const SoundEngines engines (processor);
    auto& physical = engines.physiqueEngines;
    struct Depth
    {
        ModAmounts* record;
        int source;
    };
    const Depth depths[] = {
        { &physical.ePiano.params.mods[(size_t) PhysiqueParams::indexDe ("ampStereo")], 4 },      // E.PIANO TREMOLO STEREO
        { &physical.guitare.params.mods[(size_t) PhysiqueParams::indexDe ("gtrSlidePos")], 0 },   // GUITAR SLIDE>POSITION
        { &physical.ePiano.fx.slots[0].mixMod, 1 },                                               // E.PIANO FX1 PITCH SHIFT MIX
        { &engines.masterFxChain.slots[7].mixMod, 14 },                                           // MASTER: FX8 HARMONIZER MIX
    };
    physical.ePiano.fx.slots[0].type.store (5);
    engines.masterFxChain.slots[7].type.store (6);
    for (const auto& d : depths)
        setMpeDepth (*d.record, d.source, 0.5f);

    auto& manager = MacroManager::get();
    auto knob = std::make_shared<MacroKnobTarget>();
    knob->setValue = [] (double) {};
    knob->getRange = [] { return juce::Range<double> (0.0, 1.0); };
    manager.registerSliderTarget ("routingRulesTremolo", knob, "PHYS E.PIANO Tremolo Stereo");
    manager.addSliderMapping (0, knob, 0.0, 1.0);

    ModulationRecords records (processor);
    for (const int source : { longest (RoutingMatrix::numSources, RoutingMatrix::sourceName), (int) RoutingMatrix::srcMacro1 })
    {
        const int slot = records.routeSlots.claimSlot();
        ASSERT_GE (slot, 0);
        records.routeSlots[slot].start (source, longest (RoutingMatrix::numDests, RoutingMatrix::destName), 0.5f);
    }

    for (int style = 0; style < 3; ++style)
    {
        // As the style menu does: the shared looks fill their colours again, and the page is
        // built in them.
        Styles::choisir (style);
        RoutingMatrixEditor page (processor);
        page.setName ("routingPage");
        guitest::TestWindow window (page, 1040, 720);
        page.resyncRoutes();
        page.getMacroLinks().rebuildMacroConnections();
        ASSERT_GE (page.getBrowser().getRows().size(), std::size (depths));
        ASSERT_EQ (page.getRouteRows().size(), 2u);
        ASSERT_EQ (page.getMacroLinks().getRows().size(), 1u);
        // The page in a 1000 x 700 window, and at its own size.
        for (const auto size : { juce::Point<int> (976, 676), juce::Point<int> (1040, 720) })
        {
            SCOPED_TRACE ("style " + juce::String (style) + ", " + juce::String (size.x) + "x" + juce::String (size.y));
            page.setSize (size.x, size.y);
            guitest::runFor (50);
            for (const auto& b : PageRules::check (page))
                ADD_FAILURE() << b.rule << " | " << b.path << ": " << b.detail;
        }
    }
    Styles::choisir (0);
    manager.removeSliderFromAll (knob);
    RoutingUi::Filtre::session() = {};
}
