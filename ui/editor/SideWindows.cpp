// The full editor's side windows (detached tabs, INFO, MATRIX: ui/editor/SideWindowManager) and
// its layer menu.
#include "ui/editor/PluginEditor.h"
#include "ui/sampler/SamplerPage.h"
#include "ui/synth/SynthPage.h"
#include "ui/routing/RoutingMatrixEditor.h"

void OndavellEditor::buildSideWindows()
{
    frameButtons.popOut.setTooltip ("Pop out the current tab into its own floating window");
    // The current tab is read at the click, not when the handler is set.
    frameButtons.popOut.onClick = [this] { detachTab (currentTab); };
    sideWindows.onTabWindowClosed = [this] (int n) { reattachTab (n); };
    sideWindows.connectButtons (frameButtons, *this);
    // The MOD page edits the same LFO and envelope records: it re-reads them after an edit here.
    sideWindows.getRoutingPage().onModulationEdited = [this]
    {
        for (auto& page : pages)
            if (page->getPageName() == "mod")
                page->refreshFromState();
    };

    layerMenu = std::make_unique<LayerMenu> (processor);
    layerMenu->connect (getSamplerPage(), getSynthPage(), [this] { refreshAllFromState (true); });
    layerMenu->onStatus = [this] (const juce::String& text) { statusLine.show (text); };
}

// Ignores a tab that is out of range, already out or not detachable, so callers need not check.
void OndavellEditor::detachTab (int n)
{
    if (n < 0 || n >= (int) pages.size() || sideWindows.isDetached (n) || ! pages[(size_t) n]->isDetachable())
        return;
    sideWindows.detach (n, *pages[(size_t) n], pageRows()[(size_t) n].windowTitle);
    tabStrip.setDetached (n, true);

    if (n == currentTab)
    {
        // The tab shown has just left the main window, so the first docked one takes its place:
        // with tab 0 already out and tab 2 leaving, tab 1 shows. If every tab is out, tab 0 is
        // selected.
        for (int t = 0; t < (int) pages.size(); ++t)
            if (! sideWindows.isDetached (t))
            {
                switchTab (t);
                return;
            }
        switchTab (0);
    }
    else
        resized();
}

// Reached from the window's close button through onTabWindowClosed. The page is docked and its tab
// unmarked before switchTab, which therefore finds it no longer detached.
void OndavellEditor::reattachTab (int n)
{
    if (n < 0 || n >= (int) pages.size() || ! sideWindows.isDetached (n))
        return;
    sideWindows.reattach (n, *pages[(size_t) n], content);
    tabStrip.setDetached (n, false);
    switchTab (n);
}
