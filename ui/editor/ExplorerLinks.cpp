// The frame's sound explorers working through the whole-instrument preset bar.
#include "ui/editor/ExplorerLinks.h"
#include "ui/explorer/NavigateurHote.h"
#include "ui/explorer/NavigateurPresets.h"
#include "ui/explorer/PanneauPresets.h"
#include "ui/presetbar/PresetBar.h"
#include "core/settings/Produits.h"

ExplorerLinks::ExplorerLinks (PresetBar& bar, PanneauPresets& panel, NavigateurHote& host)
    : presetBar (bar), presetsPanel (panel), soundBrowserHost (host)
{
}

void ExplorerLinks::connect (NavigateurPresets& n)
{
    n.publicationPermise = true;
    n.fichiers = [this]
    {
        // A file added or removed since the last listing must not move the bar's current preset.
        const bool listee = presetBar.getCurrentIndex() >= 0;
        // Taken before refresh(), which may change which file the bar calls current.
        const auto avant = presetBar.currentFile();
        presetBar.refresh();
        // When the current file differs after the refresh, the preset is found again by its name.
        // A bar that had no listed preset (index below 0) is left alone.
        if (listee && ! Produits::memeChemin (presetBar.currentFile(), avant))
            presetBar.selectByName (presetBar.getCurrentName());
        return presetBar.getPresets();
    };
    n.courant = [this] { return presetBar.currentFile(); };
    n.charger = [this] (const juce::File& file)
    {
        const auto& list = presetBar.getPresets();
        // Matches by path, because the explorer hands over a file and not an index of the bar's
        // list.
        for (int i = 0; i < list.size(); ++i)
            if (Produits::memeChemin (list.getReference (i), file))
            {
                presetBar.loadIndex (i);
                return;
            }
        // A file the bar does not list is still loaded, without an index.
        presetBar.chargerHorsListe (file);
    };
    // `n` is captured by reference, so it must stay alive as long as this callback can be called.
    n.renomme = [this, &n] (const juce::File& before, const juce::File& after)
    {
        // Asked before the listener and the refresh run, while the bar can still hold the old
        // path.
        const bool wasCurrent = Produits::memeChemin (presetBar.currentFile(), before);
        if (presetBar.onPresetRenamed)
            presetBar.onPresetRenamed (before, after);
        presetBar.refresh();
        // An empty `after` means the sound was removed, and the name is cleared; otherwise
        // "Pad.xml" gives the name "Pad".
        if (wasCurrent)
            presetBar.setCurrentName (after == juce::File() ? juce::String() : after.getFileNameWithoutExtension());
        // The other explorer lists the same files.
        if (&n != &presetsPanel.navigateur)
            rereadSide();
    };
    n.ouvrirPrises = [this, &n] (const juce::File& file)
    {
        // The sound that is already current is not loaded a second time.
        if (! Produits::memeChemin (presetBar.currentFile(), file))
            n.charger (file);
        // The full-size explorer lies over the window and would cover the takes; the side one
        // stays.
        if (&n == &soundBrowserHost.soundBrowser)
            soundBrowserHost.setVisible (false);
        if (onShowTakes)
            onShowTakes();
    };
    n.rendrePrise = [this] (const juce::File&, int) { presetBar.getPreview().reRenderPreview(); };
}

void ExplorerLinks::openExplore (juce::Rectangle<int> bounds)
{
    auto& n = soundBrowserHost.soundBrowser;
    n.setPalette (NavigateurPresets::paletteDuStyle());
    soundBrowserHost.setBounds (bounds);
    soundBrowserHost.setVisible (true);
    soundBrowserHost.toFront (false);
    // Comes after the palette, bounds and visibility, so that the explorer opens in its final
    // place and look.
    n.ouvrir();
}

void ExplorerLinks::followCurrent()
{
    presetsPanel.navigateur.followCurrent();
    soundBrowserHost.soundBrowser.followCurrent();
}

void ExplorerLinks::rereadSide()
{
    auto& side = presetsPanel.navigateur;
    if (side.isShowing())
    {
        side.relire();
        side.filtrer();
    }
}
