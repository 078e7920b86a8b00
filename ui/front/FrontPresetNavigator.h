#pragma once
#include "ui/common/SoundNavigator.h"
#include <functional>
#include <memory>

class FrontSoundList;

/** The preset navigator of the front panel (alt-click on the name), hidden until opened: it
    reads the panel's sounds, loads the one chosen through the panel, and gives the panel the
    sounds it filters, in its order, to step through. The frame makes the navigator
    (SharedWindows); without a maker the panel has none and every call does nothing.
    Thread: message. */
class FrontPresetNavigator
{
public:
    FrontPresetNavigator();
    ~FrontPresetNavigator();

    /** Adds the navigator hidden to `panel`, reading `sounds` (which outlive it). `charger` loads
        a place of the sounds' list; `renomme` is called once the current sound followed a file
        renamed or removed in the navigator, `onClosed` once the navigator hid. */
    void attach (juce::Component& panel, FrontSoundList& sounds, std::function<void (int)> charger,
                 std::function<void()> renomme, std::function<void()> onClosed);

    /** The navigator the frame made, or null. */
    SoundNavigator* getNavigator() const noexcept { return navigator.get(); }
    /** Opens it. */
    void open();
    /** True while it shows. */
    bool isOpen() const;
    /** Lays it over `area` of the panel. */
    void setBounds (juce::Rectangle<int> area);
    /** Shows only the sounds of one pack. */
    void showPack (const juce::String& pack);
    /** The local sounds that pass the navigator's filters, in its order, that still exist; empty
        when nothing filters. */
    juce::Array<juce::File> filteredSounds();
    /** The presets folder changed: a navigator that shows reads it again and keeps its row seen. */
    void soundsChanged();

private:
    std::unique_ptr<SoundNavigator> navigator;
};
