#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

class PanneauPrises;

/** The takes panel's two menus: a take's (play, open, store the pattern or the selection, choose a
    .mid file, LISTEN place, site default, render again, show, clear) and the header's (render all
    previews, show the preset), with the chooser of a take's file. Their items act on the preset of
    the moment the menu was built. Thread: message. */
class TakeMenus
{
public:
    explicit TakeMenus (PanneauPrises& owner) : panel (owner) {}

    /** The take menu of a slot and the header menu as built for showing (their items run the
        actions with the values of the moment they were built). */
    juce::PopupMenu buildTakeMenu (int slot);
    juce::PopupMenu buildHeaderMenu();
    /** Shows a slot's menu beside its row, the header menu under its button. */
    void menuPrise (int slot);
    void menuTete();
    /** Chooses the MIDI file of take `slot` for the preset the menu was built for. */
    void choisirFichier (const juce::File& presetOfMenu, int slot);

private:
    PanneauPrises& panel;
    std::unique_ptr<juce::FileChooser> selecteur;
};
