#pragma once
#include "ui/routing/MacroConnectionRow.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <map>
#include <memory>
#include <vector>

/** The MACRO LINKS rows of the routing page: one row for each control the macro manager maps,
    made again from the manager's connections, with the row's edits and deletes written back
    to it. The rows are children of the page's scrolled content. Thread: message. */
class MacroLinkRows
{
public:
    explicit MacroLinkRows (juce::Component& content);
    ~MacroLinkRows();

    /** After the rows were made again. */
    std::function<void()> onRebuilt;

    void rebuildMacroConnections();
    /** rebuildMacroConnections() on a later turn of the message loop (when the rows still exist). */
    void reconstruireLiensBientot();

    const std::vector<std::unique_ptr<MacroConnectionRow>>& getRows() const noexcept { return lignesMacro; }
    /** Adds each row's "MACRO" source and its layer keywords to the counts. */
    void countInto (std::map<juce::String, int>& sourceCounts, std::map<juce::String, int>& layerCounts) const;
    /** Shows the rows the session's filter accepts; returns how many show. */
    int appliquerFiltre();
    int getVisibleCount() const noexcept { return visibleMacros; }
    /** Stacks the shown rows from `y`, 32 px each; returns the y under them. */
    int placer (int y, int width);
    /** True while the user works a row's control. */
    bool occupe() const;

private:
    juce::Component& content;
    std::vector<std::unique_ptr<MacroConnectionRow>> lignesMacro;
    int visibleMacros = 0;
    juce::WeakReference<MacroLinkRows>::Master masterReference;
    friend class juce::WeakReference<MacroLinkRows>;

    JUCE_DECLARE_NON_COPYABLE (MacroLinkRows)
};
