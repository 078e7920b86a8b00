#pragma once
#include <juce_core/juce_core.h>

/** Which 2.625 : 1 band of a preset's artwork is shown: the left edge x and top edge y of the
    cut-out as fractions of the picture's width and height, and its width `zoom` as a fraction of
    the picture's width. The picture's size (0 x 0 for none) is given to every operation that
    needs it. Pure arithmetic on the framer's gestures. Thread: any. */
struct ArtworkFraming
{
    static constexpr float defaultX = 0.5f, defaultY = 0.27f, defaultZoom = 0.5f;
    static constexpr float bandRatio = 2.625f;

    float x = defaultX, y = defaultY, zoom = defaultZoom;

    /** Reads "x,y,zoom" (leading spaces ignored, a piece that is not a number reads 0); any
        other number of pieces gives the default framing. Not clamped. */
    static ArtworkFraming fromText (const juce::String& text);

    /** The cut-out's height in pixels for a zoom on a W x H picture: the band, or the whole
        height when the picture is too short. */
    static float cutHeight (float zoom, int width, int height);

    /** Zoom to 0.1..1, x to 0..1 - zoom, and, with a picture (both sides above 0), y to
        0..max(0, 1 - h / H). */
    void clamp (int width, int height);

    /** The framing after dragging by (dx, dy) pixels from where the press left it (`pressX`,
        `pressY`) over a framer of `viewW` x `viewH` pixels. Nothing without a picture. */
    void drag (float pressX, float pressY, int dx, int dy, int viewW, int viewH, int width, int height);

    /** Zooms about the cut-out's centre by a vertical wheel movement (positive zooms in).
        Nothing without a picture. */
    void wheel (float delta, int width, int height);

    /** The stored text: empty without a picture or at the default framing to within 0.001,
        else "x,y,zoom" with three decimals each. */
    juce::String toText (bool pictureValid) const;
};
