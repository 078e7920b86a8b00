#pragma once
#include "ui/explorer/NavigateurPresets.h"
#include <functional>

class FrontSoundList;

/** The preset navigator of the front panel (alt-click on the name), hidden until opened: it
    reads the panel's sounds, loads the one chosen through the panel, and gives the panel the
    sounds it filters, in its order, to step through. Thread: message. */
class FrontPresetNavigator
{
public:
    /** Adds the navigator hidden to `panel`, reading `sounds` (which outlive it). `charger` loads
        a place of the sounds' list; `renomme` is called once the current sound followed a file
        renamed or removed in the navigator, `ferme` once the navigator hid. */
    void attach (juce::Component& panel, FrontSoundList& sounds, std::function<void (int)> charger,
                 std::function<void()> renomme, std::function<void()> ferme);

    NavigateurPresets& getNavigateur() noexcept { return navigateur; }
    /** The local sounds that pass the navigator's filters, in its order, that still exist; empty
        when nothing filters. */
    juce::Array<juce::File> sonsFiltres();
    /** The presets folder changed: a navigator that shows reads it again and keeps its row seen. */
    void sonsChanges();

private:
    NavigateurPresets navigateur;
};
