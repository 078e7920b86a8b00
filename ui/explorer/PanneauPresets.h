#pragma once
#include "ui/explorer/NavigateurPresets.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** The folding panel at the side of the SAMPLER tab: the compact sound explorer, or another
    component hosted below a 30-pixel header in its place. Folded, it is a narrow rail that unfolds
    on a click. The fold is kept in the settings (`plie_presets`). The owner gives it 252 pixels of
    width unfolded and 22 folded, and re-lays out in `onPlie`.

    Tree property: `folded`. Thread: message. */
class PanneauPresets : public juce::Component
{
public:
    PanneauPresets();
    ~PanneauPresets() override;

    /** The compact explorer; always laid out over the whole panel. */
    NavigateurPresets navigateur;
    /** After every fold or unfold. */
    std::function<void()> onPlie;
    /** The header's enlarge icon; the icon exists only while this is set. */
    std::function<void()> onAgrandir;

    /** Shows `c` (not owned; it must outlive its use here) below the header in place of the
        compact explorer; nullptr brings the explorer back. */
    void setContent (juce::Component* c);
    juce::Component* getContent() const noexcept { return contenu; }

    /** Folds (true) or unfolds the panel, and keeps that in the settings unless `keep` is false
        (a page shown by the batch run leaves the user's settings alone); the same value again
        does nothing. */
    void setPlie (bool plie, bool keep = true);
    bool isFolded() const noexcept { return plie; }

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    /** The header button under a point: 0 none, 1 fold, 2 enlarge. */
    int buttonAt (juce::Point<float>) const;
    int getHoveredButton() const noexcept { return boutonVise; }

    static constexpr int largeur = 252, foldedWidth = 22;

private:
    juce::Component* contenu = nullptr;
    bool plie = false;
    bool dessus = false;
    int boutonVise = 0;
};
