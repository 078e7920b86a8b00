#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include "ui/editor/PluginEditor.h"
#include "ui/front/FacadeTactivane.h"
#include "ui/kit/OutputNotice.h"
#include "ui/kit/TooltipsOnMove.h"
#include "ui/editor/FrameTooltips.h"

class OndavellProcessor;

/** The processor's editor: the one component the shell puts into its window. It holds the two
    faces of the instrument, the front panel `panneau` (768 x 614, shown first) and the full
    editor `editeurComplet` (1200 x 880, built beside it, kept in step and hidden), and sizes the
    window for the visible face from that face's scale ("facade" or "moteur", see TailleFenetre).
    While the audio output does not play, a notice lies across the foot of the face shown.
    The panel's logo shows the full editor; the full editor's BACK shows the panel again.
    Thread: message. */
class FacadeEditor : public juce::AudioProcessorEditor
{
public:
    static constexpr int panelWidth = 768, panelHeight = 614;
    static constexpr int fullWidth = 1200, fullHeight = 880;
    /** The smallest window the full editor is laid out for: its design size at the smallest
        window scale (75 %). */
    static constexpr int minimumWidth = 900, minimumHeight = 660;

    explicit FacadeEditor (OndavellProcessor&);
    ~FacadeEditor() override;

    /** Sizes the window for the visible face: its design size times its effective scale, each
        side rounded half to even; then keeps the window on its display. */
    void appliquerTaille();
    /** Shows the full editor (hides the panel) and sizes the window for it. */
    void showFullEditor();
    /** Shows the front panel again (hides the full editor) and sizes the window for it. */
    void showPanel();
    bool isFullEditorShown() const { return editeurComplet.isVisible(); }

    /** The size of a face at a scale in percent, each side rounded half to even. */
    static juce::Point<int> sizeAt (int largeur, int hauteur, int percent);

    /** Where the front panel lies in the window: its design size at the largest scale the
        window holds, in the middle of the window. */
    juce::Rectangle<float> panelArea() const;
    /** The window less the output notice's row while the notice shows: where the face shown lies. */
    juce::Rectangle<int> faceArea() const;

    void parentHierarchyChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    OndavellEditor editeurComplet;
    FacadeTactivane panneau;
    /** Across the foot of either face while the audio output does not play. */
    OutputNotice notice;
    /** The tooltips of both faces (and of what opens over them), with the frame's texts for the
        controls that have none of their own. */
    TooltipsOnMove tooltips { *this, TooltipsOnMove::standardDelayMs, FrameTooltips::textFor };
};
