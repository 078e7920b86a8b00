#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** The preset explorer as a page lays it over itself to list, filter and load the user's sounds
    (the front panel's navigator). The frame makes it (SharedWindows::makeSoundNavigator); the
    page adds its component, hidden, and opens it. Thread: message. */
class SoundNavigator
{
public:
    /** The page's side of the navigator. A missing one is skipped. */
    struct Links
    {
        /** The sounds offered, in the page's order. */
        std::function<juce::Array<juce::File>()> files;
        /** The sound playing. */
        std::function<juce::File()> current;
        /** Loads one of the files offered. */
        std::function<void (const juce::File&)> load;
        /** A file was renamed (`after`) or removed (an empty `after`) in the navigator. */
        std::function<void (const juce::File& before, const juce::File& after)> renamed;
        /** The navigator hid itself. */
        std::function<void()> closed;
    };

    virtual ~SoundNavigator() = default;

    /** The component laid over the page. */
    virtual juce::Component& getComponent() = 0;
    virtual void connect (Links) = 0;
    /** Shows it, read afresh. */
    virtual void open() = 0;
    /** Shows only the sounds of one pack ("" for every pack). */
    virtual void showPack (const juce::String& pack) = 0;
    /** The sounds that pass its filters, in its order, that still exist; empty when nothing
        filters. */
    virtual juce::Array<juce::File> filteredSounds() = 0;
    /** The sounds' folder changed: while it shows, it reads them again and keeps its row seen. */
    virtual void soundsChanged() = 0;
};
