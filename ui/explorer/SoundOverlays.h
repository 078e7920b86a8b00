#pragma once
#include "library/BibliothequeSons.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

class NavigateurPresets;

/** The windows the explorer opens over the whole editor for one sound: the save dialog in its
    edit form and the publication window. Each covers the explorer's top-level component at its
    full size; they are deleted on a later turn of the message loop, never from inside their own
    callbacks. Thread: message. */
class SoundOverlays
{
public:
    using Son = BibliothequeSons::Son;

    explicit SoundOverlays (NavigateurPresets& explorer) : owner (explorer) {}

    /** Opens the save dialog in its edit form on a sound. */
    void edit (const Son& copy);
    /** Opens the publication window on a sound. */
    void publishToSite (const Son& copy);
    /** Closes both, at once. */
    void closeAll();

    juce::Component* getEditDialog() const noexcept { return editDialog.get(); }
    juce::Component* getPublishWindow() const noexcept { return publishWindow.get(); }

private:
    /** Puts an overlay over the top-level component at its full size. */
    void place (juce::Component& overlay);

    NavigateurPresets& owner;
    std::unique_ptr<juce::Component> editDialog, publishWindow;
};
