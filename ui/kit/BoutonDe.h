#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

namespace PlimTrap
{
/** The die button (the preset bar's, the preset save dialog's, the physical editor's): an
    ordinary text button with a die face five drawn over it in its text colour. Each owner sets
    its colour, tooltip and click action. Thread: message. */
class BoutonDe : public juce::TextButton
{
public:
    BoutonDe() = default;

    /** The square the face is drawn in for a button of this size: pad 0.22 h on every side, side
        min(w, h) less two pads, centred. */
    static juce::Rectangle<float> faceSquare (float width, float height);

    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
};
} // namespace PlimTrap
