/*
 * Forwards the panel's calls to a sound navigator obtained from SharedWindows, and connects that
 * navigator to the panel's sound list. attach() must come before open(), as it supplies the
 * callbacks and adds the component to the panel. The pointer may stay null for the object's whole
 * life, so each forwarding method tests it.
 */
#include "ui/front/FrontPresetNavigator.h"
#include "ui/common/SharedWindows.h"
#include "ui/front/FrontSoundList.h"

FrontPresetNavigator::FrontPresetNavigator()
{
    if (auto* windows = SharedWindows::get())
        navigator = windows->makeSoundNavigator();
}

FrontPresetNavigator::~FrontPresetNavigator() = default;

void FrontPresetNavigator::attach (juce::Component& panel, FrontSoundList& sounds, std::function<void (int)> charger,
                                   std::function<void()> renomme, std::function<void()> onClosed)
{
    if (navigator == nullptr)
        return;
    // The links hold the sound list by reference and are called long after attach() returns, so
    // the list must outlive the navigator.
    SoundNavigator::Links links;
    links.files = [&sounds] { return sounds.mesPresets(); };
    links.current = [&sounds] { return sounds.fichierCourant(); };
    links.load = [&sounds, charger] (const juce::File& f)
    {
        // A file outside the presets folder's list is ignored.
        if (const int i = sounds.mesPresets().indexOf (f); i >= 0)
            charger (i);
    };
    links.renamed = [&sounds, renomme] (const juce::File& ancien, const juce::File& nouveau)
    {
        // The list follows the file first, so that the panel's callback already finds the new
        // current sound.
        sounds.renomme (ancien, nouveau);
        renomme();
    };
    links.closed = std::move (onClosed);
    navigator->connect (std::move (links));
    panel.addChildComponent (navigator->getComponent());
}

void FrontPresetNavigator::open()
{
    if (navigator != nullptr)
        navigator->open();
}

bool FrontPresetNavigator::isOpen() const { return navigator != nullptr && navigator->getComponent().isVisible(); }

void FrontPresetNavigator::setBounds (juce::Rectangle<int> area)
{
    if (navigator != nullptr)
        navigator->getComponent().setBounds (area);
}

void FrontPresetNavigator::showPack (const juce::String& pack)
{
    if (navigator != nullptr)
        navigator->showPack (pack);
}

// An empty result therefore means either no filter or no navigator; FrontSoundList::indexAfter()
// then steps through the whole list.
juce::Array<juce::File> FrontPresetNavigator::filteredSounds() { return navigator != nullptr ? navigator->filteredSounds() : juce::Array<juce::File>(); }

void FrontPresetNavigator::soundsChanged()
{
    if (navigator != nullptr)
        navigator->soundsChanged();
}
