// The takes panel's clicks and the take actions behind them; its menus are TakeMenus.
#include "ui/midi/PanneauPrises.h"

void PanneauPrises::mouseDown (const juce::MouseEvent& e)
{
    const int code = codeA (e.getPosition());
    if (code == 100)
    {
        if (plier)
            plier();
        return;
    }
    if (code == 101 && presetPose())
    {
        menus.menuTete();
        return;
    }
    // With no preset the only click that still acts is save (code 102). The fold zone was already
    // answered above, so the panel folds either way.
    if (! presetPose())
    {
        if (code == 102 && enregistrerPreset)
            enregistrerPreset();
        return;
    }
    if (code < 0 || code > 4)
        return;
    // The right 28 pixels of a row open its menu like a right click: in a panel 300 wide, that is
    // x from 273 on.
    if (e.mods.isPopupMenu() || e.getPosition().x > getWidth() - 28)
        menus.menuPrise (code);
    else if (notesChoisies >= 1)
    {
        // While the page has notes chosen, a plain click on a row stores them there instead of
        // playing the take.
        if (rangerSelection)
            rangerSelection (code);
        enRendu.begin (code, juce::Time::getMillisecondCounter());
        relire = true;
        majProprietes();
        repaint();
    }
    else
        jouer (code);
}

void PanneauPrises::mouseDoubleClick (const juce::MouseEvent& e)
{
    const int code = codeA (e.getPosition());
    // With notes chosen, single clicks store rather than play, so a double click must not open the
    // file as well.
    if (! presetPose() || code < 0 || code > 4 || notesChoisies >= 1 || e.getPosition().x > getWidth() - 28)
        return;
    const auto midi = etat.prises[(size_t) code].midi;
    if (existeEnFichier (midi) && ouvrirMidi)
        ouvrirMidi (midi);
}

// A preview on disk is played; otherwise one is requested, provided the take has notes. A slot
// with neither does nothing.
void PanneauPrises::jouer (int slot)
{
    if (! apercusPossibles())
        return;
    const auto wav = presetPose() ? PresetPreviewRenderer::previewWavFileFor (preset, slot) : juce::File();
    if (existeEnFichier (wav))
    {
        if (jouerWav)
            jouerWav (wav);
        repaint();
    }
    else if (etat.prises[(size_t) slot].hasNotes && rendreApercu)
    {
        rendreApercu (preset, slot);
        enRendu.begin (slot, juce::Time::getMillisecondCounter());
        majProprietes();
        repaint();
    }
}

void PanneauPrises::apresEcriture (int slot)
{
    // The old WAV goes first: it holds the earlier notes, jouer() would play it, and isRendering()
    // stays false while the slot counts as having one.
    if (presetPose())
        PresetPreviewRenderer::previewWavFileFor (preset, slot).deleteFile();
    if (rendreApercu && apercusPossibles())
    {
        const auto xml = juce::parseXML (preset);
        const auto midi = PresetPreviewRenderer::demoMidiFileForPreset (preset, slot, xml.get());
        if (existeEnFichier (midi))
        {
            rendreApercu (preset, slot);
            enRendu.begin (slot, juce::Time::getMillisecondCounter());
        }
    }
    relire = true;
    poll();
}
