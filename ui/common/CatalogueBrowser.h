#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

class EcouteHote;
struct NotesTenues;

/** The sound browser of the installed and the catalogue's sounds as a page lays it over itself
    (the front panel's). The frame makes it over the page's catalogue service
    (SharedWindows::makeCatalogueBrowser); the page adds its component, hidden, and opens it.
    Thread: message. */
class CatalogueBrowser
{
public:
    /** The page's side of the browser. A missing one is skipped. */
    struct Links
    {
        /** The installed sounds, in the page's order. */
        std::function<juce::Array<juce::File>()> files;
        /** The sound playing. */
        std::function<juce::File()> current;
        /** Loads an installed sound. */
        std::function<void (const juce::File&)> load;
        /** The browser hid itself. */
        std::function<void()> closed;
    };

    virtual ~CatalogueBrowser() = default;

    /** The component laid over the page. */
    virtual juce::Component& getComponent() = 0;
    virtual void connect (Links) = 0;
    /** Where the demo takes are auditioned (null: nowhere). */
    virtual void setAuditionHost (EcouteHote*) = 0;
    /** Shows it, read afresh. */
    virtual void open() = 0;
    /** The sounds changed: its list follows while it shows, else its published state does. */
    virtual void soundsChanged() = 0;
    /** The notes played, into its sound card (repainted only when they changed). */
    virtual void feed (const NotesTenues&) = 0;
};
