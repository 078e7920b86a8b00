#pragma once
#include "core/events/PollTicker.h"
#include "instrument/ModulationRecords.h"
#include "ui/kit/PollWhileShowing.h"
#include "ui/routing/MacroLinkRows.h"
#include "ui/routing/MpeKnobBrowser.h"
#include "ui/routing/RouteRow.h"
#include "ui/routing/RoutingFilterChips.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>
#include <vector>

class OndavellProcessor;

/** The routing page: every modulation of the instrument in one scrolled list under a filter
    band (free text, SOURCE and LAYER chips, a count). Sections: the per-parameter MPE, LFO and
    envelope amounts, the CC and macro routes of the 16-slot routing matrix, and the macro links.
    The filter lives in RoutingUi::Filtre::session(), so it outlives the page.
    Thread: message. */
class RoutingMatrixEditor : public juce::Component, private PollTicker::Client
{
public:
    explicit RoutingMatrixEditor (OndavellProcessor&);
    ~RoutingMatrixEditor() override;

    std::function<void()> onClose;
    /** A row of the MPE section edited a depth. */
    std::function<void()> onModulationEdited;

    /** Adds the row of a routing slot at the end of the CC & MACRO section. */
    void ajouterLigneRoute (int slot);
    /** Rebuilds the route rows from the slots marked active (after a change of the whole state). */
    void resyncRoutes();
    /** Applies the filter to every section; updates chips, counts, the clear button and layout. */
    void appliquerFiltre();
    void placerContenu();
    /** Claims a free slot and starts the default route in it (the add button); -1 when full. */
    int addRoute();
    /** True while the user works a control of some row. */
    bool occupe() const;

    int getShown() const noexcept { return shown; }
    /** The guide to the three sections under the list, in the scrolled content; empty while the
        list fills the page. */
    juce::Rectangle<int> getGuideArea() const noexcept { return guideArea; }
    int getTotal() const noexcept { return total; }
    bool hasNoMatch() const noexcept { return noMatch; }
    const std::vector<std::unique_ptr<RouteRow>>& getRouteRows() const noexcept { return lignesRoute; }
    RoutingFilterChips& getFilterChips() noexcept { return chips; }
    MacroLinkRows& getMacroLinks() noexcept { return macroLinks; }
    MpeKnobBrowser& getBrowser() noexcept { return browser; }
    /** The number of (record, source) pairs of the catalogue whose depth counts. */
    int countPairs();

    juce::TextButton closeButton { juce::CharPointer_UTF8 ("\xc3\x97") };
    juce::TextEditor filterField;
    juce::TextButton clearButton { "Clear" };
    juce::TextButton addRouteButton { "+ Add route" };

    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;

private:
    class Contenu;
    bool frameTick() override;
    void removeRoute (RouteRow*);

    OndavellProcessor& processor;   ///< for the knob catalogue
    ModulationRecords modulation;
    RoutingFilterChips chips;
    juce::Rectangle<int> countArea;
    /** The height of the filter band under the title: the chip rows wrap, so it grows with them. */
    int filterBandHeight = 114;
    int shown = 0, total = 0;
    std::unique_ptr<Contenu> contenu;
    MacroLinkRows macroLinks;
    juce::Viewport viewport;
    MpeKnobBrowser browser;
    std::vector<MpeKnobEntry> catalogue;
    std::vector<std::unique_ptr<RouteRow>> lignesRoute;
    std::vector<int> slotsRoute;
    int routeHeaderY = 0, macroHeaderY = 0;
    /** The guide under the last section, where the list leaves the page's lower part free
        (empty when it does not). */
    juce::Rectangle<int> guideArea;
    int visibleRoutes = 0;
    bool noMatch = false;
    juce::WeakReference<RoutingMatrixEditor>::Master masterReference;
    friend class juce::WeakReference<RoutingMatrixEditor>;
    /** The once-a-second look, while the page shows; declared last, so it leaves before the rows go. */
    PollWhileShowing showingPoll { *this, *this, 1000 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoutingMatrixEditor)
};
