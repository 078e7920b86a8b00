/*
 * Draws a band of a picture and turns mouse gestures into a new crop of it. The gestures and
 * paint() share the picture and the framing, and paint() works out the visible part from both at
 * each repaint. Setting either one clamps the framing to the picture's size. The gestures report
 * through onChange, while the two setters stay silent.
 */
#include "ui/savedialog/ApercuRecadrage.h"
#include "ui/style/SynthUI.h"

ApercuRecadrage::ApercuRecadrage()
{
    setName ("apercu");
}

ApercuRecadrage::~ApercuRecadrage() = default;

void ApercuRecadrage::setRecadrage (const juce::String& text)
{
    framing = ArtworkFraming::fromText (text);
    framing.clamp (picture.getWidth(), picture.getHeight());
    repaint();
}

void ApercuRecadrage::setPicture (const juce::Image& image)
{
    picture = image;
    framing.clamp (picture.getWidth(), picture.getHeight());
    repaint();
}

void ApercuRecadrage::mouseDown (const juce::MouseEvent&)
{
    // Keeps the framing as it was at the press. mouseDrag() gets the whole offset since the press,
    // so it must start from here and not from the framing it moved last.
    x0 = framing.x;
    y0 = framing.y;
}

void ApercuRecadrage::mouseDrag (const juce::MouseEvent& e)
{
    if (! picture.isValid())
        return;
    const auto d = e.getOffsetFromDragStart();
    framing.drag (x0, y0, d.x, d.y, getWidth(), getHeight(), picture.getWidth(), picture.getHeight());
    repaint();
    if (onChange)
        onChange();
}

void ApercuRecadrage::mouseDoubleClick (const juce::MouseEvent&)
{
    // Empty text gives the default framing; onChange is called here because setRecadrage() doesn't
    // call it.
    setRecadrage ({});
    if (onChange)
        onChange();
}

void ApercuRecadrage::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (! picture.isValid())
        return;
    framing.wheel (wheel.deltaY, picture.getWidth(), picture.getHeight());
    repaint();
    if (onChange)
        onChange();
}

void ApercuRecadrage::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const juce::Colour dark (0xff0b1117);
    juce::Path outline;
    outline.addRoundedRectangle (bounds, 4.0f);
    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (outline);
        g.setColour (dark);
        g.fillRect (bounds);
        if (picture.isValid())
        {
            const float W = (float) picture.getWidth(), H = (float) picture.getHeight();
            // The source rectangle is limited again, whatever the framing holds. For a 1000 x 1000
            // picture at zoom 0.5, sw is 500 and sh about 190; an x of 0.8 asks for 800 but is
            // held at 500, so the band ends at the picture's edge.
            const float z = juce::jlimit (0.05f, 1.0f, framing.zoom);
            const float sw = z * W;
            const float sh = juce::jmin (sw / ArtworkFraming::bandRatio, H);
            const float sx = framing.x * W < 0.0f ? 0.0f : juce::jmin (framing.x * W, W - sw);
            const float sy = framing.y * H < 0.0f ? 0.0f : juce::jmin (framing.y * H, H - sh);
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            g.drawImage (picture, 0, 0, getWidth(), getHeight(), juce::roundToInt (sx), juce::roundToInt (sy),
                         juce::roundToInt (sw), juce::roundToInt (sh));
            const float w = bounds.getWidth();
            // The stops are fractions of the gradient's own length, 0.74 of the width, hence the
            // divisions: 0.30 / 0.74, about 0.41, lands at 30 % of the width.
            juce::ColourGradient shade (dark, 0.0f, 0.0f, dark.withAlpha ((juce::uint8) 0), 0.74f * w, 0.0f, false);
            shade.addColour (0.30 / 0.74, dark.withAlpha ((juce::uint8) 0xf0));
            shade.addColour (0.52 / 0.74, dark.withAlpha ((juce::uint8) 0x8c));
            g.setGradientFill (shade);
            g.fillRect (bounds);
        }
        else
        {
            // The framer stays dark in every style: a dim text colour made for a light page would vanish.
            g.setColour (SynthUI::TEXT_LO.getPerceivedBrightness() > 0.35f ? SynthUI::TEXT_LO : dark.contrasting (0.45f));
            g.setFont (SynthUI::captionFont());
            g.drawText ("NO IMAGE", getLocalBounds(), juce::Justification::centred);
        }
    }
    g.setColour (SynthUI::BORDER);
    g.strokePath (outline, juce::PathStrokeType (1.0f));
}
