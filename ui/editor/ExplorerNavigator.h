#pragma once
#include "ui/common/SoundNavigator.h"
#include "ui/explorer/NavigateurPresets.h"

class FrontPresetNavigator;

/** The preset explorer as the sound navigator a page lays over itself (the front panel's, opened
    by alt-click on the name): it reads the page's sounds, loads the one chosen through the page,
    and gives the page the sounds it filters, in its order, to step through. Thread: message. */
class ExplorerNavigator : public SoundNavigator
{
public:
    ExplorerNavigator();

    juce::Component& getComponent() override { return navigateur; }
    void connect (Links) override;
    void open() override { navigateur.ouvrir(); }
    void showPack (const juce::String& pack) override { navigateur.library.filtrePack = pack; }
    juce::Array<juce::File> filteredSounds() override;
    void soundsChanged() override;

    /** The explorer that the front panel's navigator shows, or null when it has none. */
    static NavigateurPresets* of (const FrontPresetNavigator&);

private:
    NavigateurPresets navigateur;
};
