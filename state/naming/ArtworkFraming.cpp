/*
 * The band's position and zoom are fractions of the picture, while its height follows from the
 * zoom and the fixed ratio through cutHeight. The gestures therefore need the picture's size, and
 * they settle the zoom before limiting x and y, whose ranges depend on it.
 */
#include "state/naming/ArtworkFraming.h"
#include "state/naming/SaveConfirmation.h"

ArtworkFraming ArtworkFraming::fromText (const juce::String& text)
{
    juce::StringArray pieces;
    pieces.addTokens (text, ",", {});
    ArtworkFraming f;
    if (text.isEmpty() || pieces.size() != 3)
        return f;
    f.x = pieces[0].trimStart().getFloatValue();
    f.y = pieces[1].trimStart().getFloatValue();
    f.zoom = pieces[2].trimStart().getFloatValue();
    return f;
}

float ArtworkFraming::cutHeight (float z, int width, int height)
{
    // A zoom of 0.5 on a 1000 x 1000 picture gives 500 / 2.625, about 190 pixels; on a 1000 x 100
    // picture it gives 100.
    return juce::jmin (z * (float) width / bandRatio, (float) height);
}

void ArtworkFraming::clamp (int width, int height)
{
    zoom = juce::jlimit (0.1f, 1.0f, zoom);
    x = juce::jlimit (0.0f, 1.0f - zoom, x);
    if (width > 0 && height > 0)
        y = juce::jlimit (0.0f, juce::jmax (0.0f, 1.0f - cutHeight (zoom, width, height) / (float) height), y);
}

void ArtworkFraming::drag (float pressX, float pressY, int dx, int dy, int viewW, int viewH, int width, int height)
{
    if (width <= 0 || height <= 0 || viewW <= 0 || viewH <= 0)
        return;
    zoom = juce::jlimit (0.1f, 1.0f, zoom);
    const float h = cutHeight (zoom, width, height);
    // The cut-out moves against the pointer: at zoom 0.5 on a 300 pixel framer, 60 pixels to the
    // right lower x by 0.1. Counting from the press keeps clamping from building up.
    x = pressX - (float) dx * zoom / (float) viewW;
    y = pressY - (float) dy * (h / (float) height) / (float) viewH;
    x = juce::jlimit (0.0f, 1.0f - zoom, x);
    y = juce::jlimit (0.0f, juce::jmax (0.0f, 1.0f - h / (float) height), y);
}

void ArtworkFraming::wheel (float delta, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    // A delta of 0.5 multiplies the zoom by 0.7, so 0.5 becomes 0.35.
    const float newZoom = juce::jlimit (0.1f, 1.0f, zoom * (1.0f - 0.6f * delta));
    const float H = (float) height;
    const float h = cutHeight (zoom, width, height);
    const float cx = x + zoom / 2.0f;
    // The centre is taken from y brought into range first, since a framing read from text is not
    // clamped.
    const float cy = (juce::jmin (juce::jmax (y * H, 0.0f), H - h) + h / 2.0f) / H;
    const float newH = cutHeight (newZoom, width, height);
    x = juce::jlimit (0.0f, 1.0f - newZoom, cx - newZoom / 2.0f);
    y = juce::jlimit (0.0f, juce::jmax (0.0f, 1.0f - newH / H), cy - newH / (2.0f * H));
    // Stored last, as the centre and the old height are worked out from the previous zoom.
    zoom = newZoom;
}

juce::String ArtworkFraming::toText (bool pictureValid) const
{
    return SaveConfirmation::framingText (pictureValid, x, y, zoom);
}
