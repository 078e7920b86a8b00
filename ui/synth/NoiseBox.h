#pragma once
#include "engines/synth/MoogEngine.h"
#include <juce_gui_basics/juce_gui_basics.h>

/** The synth page's noise chooser: "White" (1), the recordings of the Noises folder in natural
    order (100 + i), "Open noises folder..." (2) and "Rescan" (3). A choice goes to the bound
    layer through `MoogEngine::loadNoise`; a recording that cannot play leaves "White" shown.
    Thread: message. */
class NoiseBox : public juce::ComboBox
{
public:
    explicit NoiseBox (MoogEngine&);

    /** Binds another layer and shows its recording. */
    void setEngine (MoogEngine&);
    /** Re-lists the Noises folder and selects the layer's recording. */
    void rebuild();
    /** Selects the layer's recording, "White" when it is not listed. */
    void selectCurrent();

    /** The recordings listed, in natural order. */
    juce::StringArray noiseNames;

    /** Places the text as the look does, in a font that fits "White" and the recordings: the
        folder and rescan items never stay shown, so their length does not shrink it. */
    void resized() override;

private:
    void chosen();
    MoogEngine* engine;
};
