#pragma once
#include "ui/explorer/NavigateurPresets.h"
#include <juce_gui_basics/juce_gui_basics.h>

/** The full-size sound explorer over the whole editor: a dimmed backdrop and `soundBrowser`, laid
    out on a 768 x 614 canvas scaled to fill the host. A press on the backdrop closes it as the
    explorer's own close does. Hidden until the owner opens it; a style change recolours the
    explorer. Thread: message. */
class NavigateurHote : public juce::Component
{
public:
    NavigateurHote();
    ~NavigateurHote() override;

    NavigateurPresets soundBrowser;

    static constexpr int largeurDessin = 768, hauteurDessin = 614;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    /** Called after the host shows or hides. */
    std::function<void()> onVisibilityChange;
    /** The explorer's macro poll follows the host's visibility; then onVisibilityChange. */
    void visibilityChanged() override
    {
        soundBrowser.visibilityChanged();
        if (onVisibilityChange)
            onVisibilityChange();
    }
};
