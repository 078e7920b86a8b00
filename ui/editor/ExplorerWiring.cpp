// The sound explorers' callbacks: both list the preset bar's files, load through the bar and
// tell the bar and the instrument service of renamed or removed sounds.
#include "ui/editor/PluginEditor.h"
#include "core/settings/Produits.h"
#include "ui/editor/EngineBarExplorer.h"
#include "ui/explorer/NavigateurPresets.h"

void OndavellEditor::brancherNavigateur (NavigateurPresets& n)
{
    n.publicationPermise = true;
    n.fichiers = [this]
    {
        // A file added or removed since the last listing must not move the bar's current preset.
        const bool listee = presetBar.getCurrentIndex() >= 0;
        const auto avant = presetBar.currentFile();
        presetBar.refresh();
        if (listee && ! Produits::memeChemin (presetBar.currentFile(), avant))
            presetBar.selectByName (presetBar.getCurrentName());
        return presetBar.getPresets();
    };
    n.courant = [this] { return presetBar.currentFile(); };
    n.charger = [this] (const juce::File& file)
    {
        const auto& list = presetBar.getPresets();
        for (int i = 0; i < list.size(); ++i)
            if (Produits::memeChemin (list.getReference (i), file))
            {
                presetBar.loadIndex (i);
                return;
            }
        presetBar.chargerHorsListe (file);
    };
    n.renomme = [this, &n] (const juce::File& before, const juce::File& after)
    {
        const bool etaitCourant = Produits::memeChemin (presetBar.currentFile(), before);
        if (presetBar.onPresetRenamed)
            presetBar.onPresetRenamed (before, after);
        presetBar.refresh();
        if (etaitCourant)
            presetBar.setCurrentName (after == juce::File() ? juce::String() : after.getFileNameWithoutExtension());
        // The other explorer lists the same files.
        if (&n != &presetsPanel.navigateur && presetsPanel.navigateur.isShowing())
        {
            presetsPanel.navigateur.relire();
            presetsPanel.navigateur.filtrer();
        }
    };
    n.ouvrirPrises = [this, &n] (const juce::File& file)
    {
        if (! Produits::memeChemin (presetBar.currentFile(), file))
            n.charger (file);
        if (&n == &soundBrowserHost.soundBrowser)
            soundBrowserHost.setVisible (false);
        switchTab (4);
    };
    n.rendrePrise = [this] (const juce::File&, int) { presetBar.reRenderPreview(); };
}

void OndavellEditor::ouvrirExplore()
{
    auto& n = soundBrowserHost.soundBrowser;
    n.setPalette (NavigateurPresets::paletteDuStyle());
    soundBrowserHost.setBounds (getLocalBounds());
    soundBrowserHost.setVisible (true);
    soundBrowserHost.toFront (false);
    n.ouvrir();
}
