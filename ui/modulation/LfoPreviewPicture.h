#pragma once
#include <juce_graphics/juce_graphics.h>

class LfoPreview;

/** The LFO preview's drawing: the fine and the cell grid, the built-in waveform or the custom
    shape with its points, the selection and its rubber band, the cursor at the LFO's live phase
    and the hint line, read from the preview it belongs to. Thread: message. */
class LfoPreviewPicture
{
public:
    explicit LfoPreviewPicture (const LfoPreview& previewToDraw) : preview (previewToDraw) {}

    /** Draws the preview over its whole area. */
    void paint (juce::Graphics&);

private:
    const LfoPreview& preview;

    JUCE_DECLARE_NON_COPYABLE (LfoPreviewPicture)
};
