// Showing a page of the frame by its name (--page and the tests' way to a page).
#include "ui/editor/PageOpener.h"
#include "ui/editor/FrameTooltips.h"
#include "ui/editor/PluginEditor.h"
#include "ui/bank/PresetBrowserPanel.h"
#include "ui/explorer/NavigateurHote.h"
#include "ui/explorer/PanneauPresets.h"
#include "ui/presetbar/PresetBar.h"
#include "ui/sampler/SamplerPage.h"

bool PageOpener::open (const juce::String& name)
{
    // Whatever the page opened (an overlay, a call-out, a panel) gets its tooltips once shown.
    const juce::ScopeGuard tooltipsOfWhatShows { [this] { FrameTooltips::fill (editor); } };
    if (name == "routing")
    {
        editor.getSideWindows().openRouting();
        return true;
    }
    if (! allPageNames().contains (name))
        return false;
    // Another page shows: the full-window bank panel and the explorer go away.
    if (! name.startsWith ("bank/"))
        editor.getBankPanels().closeFullScreenBrowser();
    if (! name.startsWith ("explorer"))
        editor.getSoundBrowserHost().setVisible (false);
    if (name == "simple")
    {
        if (editor.isFullView())
            editor.toggleView();
        return true;
    }
    if (! editor.isFullView())
        editor.toggleView();
    if (name == "bank" || name == "bank/edit")
    {
        // The SAMPLER tab, whose side panel holds the SoundFont list.
        open ("sampler");
        auto* bankPanel = editor.getBankPanels().getBankPanel();
        if (name == "bank/edit" && bankPanel != nullptr && ! bankPanel->sf2Page.getRowTable().empty())
        {
            bankPanel->sf2Page.clickRow (0, 10);
            bankPanel->sf2Page.openEditPopup();
        }
        return true;
    }
    if (name == "bank/full" || name == "bank/detail")
    {
        editor.getBankPanels().openFullScreenBrowser();
        // The detail of the first of the user's presets.
        auto* browserOverlay = editor.getBankPanels().getBrowserOverlay();
        if (name == "bank/detail" && browserOverlay != nullptr)
        {
            browserOverlay->myPresetsPage.syncMyDetail (0, false);
            browserOverlay->myPresetsPage.setDetailOpen (true);
        }
        return true;
    }
    if (name == "bar/packs")
    {
        editor.getPresetBar().getFileActions().openPackBrowser();
        return true;
    }
    if (name == "bar/settings")
    {
        // Inside the window, so that a screenshot of the page shows it.
        editor.getPresetBar().getFileActions().openSettings (&editor);
        return true;
    }
    if (name == "explorer" || name == "explorer/tags")
    {
        editor.getExplorerLinks().openExplore (editor.getLocalBounds());
        if (name == "explorer/tags")
            editor.getSoundBrowserHost().soundBrowser.chipPanel.openChips (2);
        return true;
    }
    if (name == "presets" || name == "presets/folded")
    {
        // The SAMPLER tab's first face holds the panel.
        editor.switchTab (0);
        editor.getSamplerPage().switchSubTab (0);
        editor.getPresetsPanel().setPlie (name == "presets/folded", false);
        return true;
    }
    if (name == "perf")
    {
        // The profile over the tab shown.
        editor.getMeters().showPerfPanel (true);
        return true;
    }
    if (name == "microtonal")
    {
        // The tuning strip opens under the page shown.
        if (! editor.getFrameButtons().microtonal.getToggleState())
            editor.getFrameButtons().microtonal.setToggleState (true, juce::sendNotificationSync);
        return true;
    }
    const auto pageName = name.upToFirstOccurrenceOf ("/", false, false);
    for (int i = 0; i < (int) pageRows().size(); ++i)
        if (editor.getPage (i).getPageName() == pageName)
        {
            editor.getPage (i).showSubPage (name.fromFirstOccurrenceOf ("/", false, false));
            editor.switchTab (i);
        }
    return true;
}
