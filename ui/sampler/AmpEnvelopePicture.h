#pragma once
#include "ui/kit/DevicePicture.h"
#include "ui/kit/SceneKey.h"
#include <juce_graphics/juce_graphics.h>

class ADSREditor;

/** The amp envelope editor's drawing: the card, the header texts, the curve, the dividers and the
    pressure caption, read from the editor it belongs to and kept as a picture while what it shows
    stays the same. Thread: message. */
class AmpEnvelopePicture
{
public:
    explicit AmpEnvelopePicture (ADSREditor& editorToDraw) : editor (editorToDraw) {}

    /** Draws the editor over its whole area, from the kept picture while nothing it reads changed. */
    void paint (juce::Graphics&);
    /** The next paint draws the picture again (a style change). */
    void forget() { picture.forget(); }
    /** True when the last paint drew the view again rather than copying its picture. */
    bool wasRemade() const noexcept { return picture.wasRemade(); }

private:
    /** Reads into `scene` everything the view is drawn from. */
    void readScene();
    /** The whole view (card, header texts, curve, dividers) as drawn from the editor. */
    void paintView (juce::Graphics&);

    ADSREditor& editor;
    SceneKey scene;
    DevicePicture picture;

    JUCE_DECLARE_NON_COPYABLE (AmpEnvelopePicture)
};
