/*
 * The manager's connections become one row each, and the row callbacks write back to the manager
 * through weak references. A rebuild throws away the rows and creates hidden ones, so
 * appliquerFiltre has to show the matching ones before placer stacks them. Removing a link asks
 * for a deferred rebuild instead of touching the list at once.
 */
#include "ui/routing/MacroLinkRows.h"
#include "ui/routing/RoutingUi.h"

MacroLinkRows::MacroLinkRows (juce::Component& c) : content (c) {}

MacroLinkRows::~MacroLinkRows()
{
    // Cleared first, so weak references held by queued rebuilds and row callbacks read null from
    // here on.
    masterReference.clear();
    lignesMacro.clear();
}

void MacroLinkRows::rebuildMacroConnections()
{
    for (auto& row : lignesMacro)
        content.removeChildComponent (row.get());
    lignesMacro.clear();
    auto& manager = MacroManager::get();
    for (const auto& info : manager.getAllConnections())
    {
        const auto knob = info.knob.lock();
        // A knob that no longer exists gets 0..1, and its row then shows the stored limits against
        // that range.
        const auto range = knob != nullptr ? knob->range() : juce::Range<double> (0.0, 1.0);
        auto row = std::make_unique<MacroConnectionRow> (info, range);
        row->setName ("macroRow" + juce::String ((int) lignesMacro.size() + 1));
        juce::WeakReference<MacroLinkRows> self (this);
        const int macro = info.macro;
        if (info.kind == 0)
        {
            std::weak_ptr<MacroKnobTarget> weak = info.knob;
            // The other end is read from the manager's current mapping of that knob.
            auto rangeEnd = [macro, weak] (bool maximum) -> double
            {
                // Falls back to 0 or 1 when the knob is gone or no longer mapped to this macro.
                if (macro >= 0 && macro < MacroManager::numMacros)
                    if (auto k = weak.lock())
                        for (const auto& m : MacroManager::get().sliderMappings (macro))
                            if (m.knob.lock() == k)
                                return maximum ? m.max : m.min;
                return maximum ? 1.0 : 0.0;
            };
            // The manager takes both ends together, so the unmoved one is read afresh: with 20..80
            // stored, dragging the minimum to 35 sends 35 and 80.
            row->onMinChange = [macro, weak, rangeEnd] (double v)
            {
                if (auto k = weak.lock())
                    MacroManager::get().addSliderMapping (macro, k, v, rangeEnd (true));
            };
            row->onMaxChange = [macro, weak, rangeEnd] (double v)
            {
                if (auto k = weak.lock())
                    MacroManager::get().addSliderMapping (macro, k, rangeEnd (false), v);
            };
            row->onRemove = [self, macro, weak]
            {
                if (auto k = weak.lock())
                    MacroManager::get().removeSlider (macro, k);
                // This runs inside the row's own button click; rebuilding at once would destroy
                // the row and this lambda while both are still in use.
                if (auto* rows = self.get())
                    rows->reconstruireLiensBientot();
            };
        }
        else
        {
            std::weak_ptr<MacroButtonTarget> weak = info.button;
            row->onRemove = [self, macro, weak]
            {
                if (auto b = weak.lock())
                    MacroManager::get().removeButton (macro, b);
                if (auto* rows = self.get())
                    rows->reconstruireLiensBientot();
            };
        }
        content.addChildComponent (*row);
        lignesMacro.push_back (std::move (row));
    }
    if (onRebuilt)
        onRebuilt();
}

void MacroLinkRows::reconstruireLiensBientot()
{
    juce::WeakReference<MacroLinkRows> self (this);
    juce::MessageManager::callAsync ([self]
    {
        // The rows object may have been destroyed before the message arrives.
        if (auto* rows = self.get())
            rows->rebuildMacroConnections();
    });
}

void MacroLinkRows::countInto (std::map<juce::String, int>& sourceCounts, std::map<juce::String, int>& layerCounts) const
{
    // Counts rows hidden by the filter too, and adds to whatever the caller's maps already hold.
    for (auto& row : lignesMacro)
    {
        ++sourceCounts["MACRO"];
        for (const auto& t : row->couches())
            ++layerCounts[t];
    }
}

int MacroLinkRows::appliquerFiltre()
{
    const auto& f = RoutingUi::Filtre::session();
    visibleMacros = 0;
    for (auto& row : lignesMacro)
    {
        auto tags = row->couches();
        // A row without a layer borrows the filter's own list, so it is not judged on an empty
        // one.
        if (tags.isEmpty())
            tags = f.couches;
        // The text uses the number shown on the badge, so macro 2 on "SY2 Cutoff" reads "MACRO 3
        // SY2 Cutoff".
        const bool ok = f.accepte ("MACRO", tags, "MACRO " + juce::String (row->macro + 1) + " " + row->cible);
        row->setVisible (ok);
        visibleMacros += ok ? 1 : 0;
    }
    return visibleMacros;
}

int MacroLinkRows::placer (int y, int width)
{
    // Hidden rows take no space: from y = 100, three rows with one hidden return 164.
    for (auto& row : lignesMacro)
        if (row->isVisible())
        {
            row->setBounds (0, y, width, 32);
            y += 32;
        }
    return y;
}

bool MacroLinkRows::occupe() const
{
    // True while a range slider is held; switch rows never count as busy.
    for (auto& row : lignesMacro)
        if (row->occupe())
            return true;
    return false;
}
