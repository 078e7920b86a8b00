// The last six scenes' drawing: Aurora, Lissajous, Particle Storm, Nebula and Zoom Dive (Peinture
// draws its canvas in drawScene).
#include "ui/fractal/FractalPainter.h"
#include "instrument/fractal/FractalMaths.h"
#include "ui/style/DeviceTransform.h"

using namespace fractal;

// The x coordinates run over 0..w, while the y coordinates are fractions of h shifted down by 30,
// the height of the button row: with h = 600 the picture spans y = 30 to 630. The stars go first,
// then the light bands, then the ground glow, so each layer lies over the one before.
void FractalPainter::drawAurora (juce::Graphics& g, const FractalState& s, juce::Rectangle<int> area)
{
    const float w = (float) area.getWidth(), h = (float) area.getHeight(), A = s.auroraPhase, E = s.energy;
    // Each star takes three numbers from this generator in a fixed order: x, y, size. One more or
    // one fewer draw inside the loop would move the stars that follow.
    juce::Random sky (77);   // the same sky every frame: only the twinkle moves
    for (int j = 0; j < 150; ++j)
    {
        const float x = sky.nextFloat() * w, y = sky.nextFloat() * 0.7f * h + 30.0f, size = 1.5f * sky.nextFloat() + 0.3f;
        // The sine is brought into 0..1 and then scaled, so a star's alpha stays within 0..0.3.
        // The 0.7 j term shifts the phase from star to star, which keeps them from blinking
        // together.
        g.setColour (juce::Colours::white.withAlpha ((0.5f * std::sin (3.0f * A + 0.7f * (float) j) + 0.5f) * 0.3f));
        g.fillEllipse (x, y, size, size);
    }
    // Heights and amplitudes are fractions of h, and frequency counts the waves across the full
    // width. The first band swings between 0.13 h and 0.37 h with one and a half waves. Energy
    // raises the strength of each band, and the bend slides the third one sideways through its
    // offset. A hue may pass 1 here, as 0.12 + 0.95 does; frac wraps it where the colour is made.
    const struct { float hue, yc, amplitude, frequency, offset, strength; } bands[] = {
        { 0.33f + 0.1f * s.hue, 0.25f, 0.12f, 1.5f, 0.0f, 0.7f + 0.3f * E },
        { 0.53f + 0.2f * s.hue, 0.35f, 0.09f, 2.0f, 1.2f, 0.5f + 0.4f * E },
        { 0.78f, 0.2f, 0.07f, 2.8f, 0.5f + s.bend, 0.4f + 0.3f * E },
        { 0.12f + s.hue, 0.3f, 0.06f, 3.5f, 2.1f, 0.3f + 0.4f * E },
    };
    for (const auto& b : bands)
    {
        const auto top = [&] (float u) { return std::sin (twoPi * b.frequency * u + A + b.offset) * b.amplitude + b.yc; };
        juce::Path outline;
        outline.startNewSubPath (0.0f, top (0.0f) * h + 30.0f);
        for (int k = 1; k <= 120; ++k)
        {
            const float u = (float) k / 120.0f;
            outline.lineTo (u * w, top (u) * h + 30.0f);
        }
        // The way back runs from right to left along the lower edge, so closing the path gives a
        // ribbon and not two crossing curves. The sine term is in 0..1, so the lower edge does not
        // rise above the upper one. The ribbon is at most 0.15 h thick at energy 0 and 0.27 h at
        // energy 1.
        for (int k = 120; k >= 0; --k)
        {
            const float u = (float) k / 120.0f;
            const float depth = (0.5f * std::sin (5.0f * u + 2.0f * A) + 0.5f) * (0.12f * E + 0.15f);
            outline.lineTo (u * w, (top (u) + depth) * h + 30.0f);
        }
        outline.closeSubPath();
        // The gradient is vertical and tied to the band's centre line, not to its moving edge.
        // Above the centre the colour keeps its full alpha; it reaches zero 0.2 h below. For the
        // first band with h = 600 that is from y = 180 down to y = 300, and whatever part of the
        // ribbon hangs lower is invisible.
        g.setGradientFill (juce::ColourGradient (hsb (frac (b.hue), 0.6f, 1.0f).withAlpha (0.55f * b.strength), 0.0f, b.yc * h + 30.0f,
                                                 hsb (frac (b.hue) + 0.1f, 0.4f, 0.8f).withAlpha (0.0f), 0.0f,
                                                 (b.yc + 0.2f) * h + 30.0f, false));
        fillPathBlended (g, outline);
    }
    // The glow is strongest from 0.6 h downwards and fades to nothing at 0.3 h. The rectangle
    // starts at that transparent end, rounded down to a whole pixel, so its top edge does not
    // show. With h = 600 it starts at y = 210 and is 420 high, which reaches the area's bottom at
    // 630.
    const int groundTop = (int) (0.3f * h + 30.0f);
    g.setGradientFill (juce::ColourGradient (hsb (0.2f * s.hue + 0.35f, 0.8f, 0.6f).withAlpha (0.3f * E + 0.4f), 0.0f, 0.6f * h + 30.0f,
                                             juce::Colours::transparentBlack, 0.0f, 0.3f * h + 30.0f, false));
    fillRectBlended (g, { 0, groundTop, area.getWidth(), area.getBottom() - groundTop });
}

// Draws the guide ellipse and its two axes first, then the trail over them. A point's coordinates
// are offsets from the centre in units of 0.44 of the width or height, so a point at x = 1 lands
// on the ellipse's right end and a margin of 6 % of the width remains.
void FractalPainter::drawLissajous (juce::Graphics& g, const FractalState& s, juce::Rectangle<int> area)
{
    const float w = (float) area.getWidth(), h = (float) area.getHeight();
    const juce::Point<float> c ((float) (area.getWidth() / 2), (float) (area.getHeight() / 2 + 30));
    const float sx = 0.44f * w, sy = 0.44f * h;
    g.setColour (juce::Colour (0xff0f1820));
    g.drawEllipse (c.x - sx, c.y - sy, 2.0f * sx, 2.0f * sy, 1.0f);
    g.drawLine (w / 2.0f, 30.0f, w / 2.0f, h + 30.0f, 0.5f);
    g.drawLine (0.0f, c.y, w, c.y, 0.5f);
    for (const auto& p : s.lissPoints)
    {
        // Life shrinks and fades a point together. At life 1 the radius is 3 with no energy and
        // 4.5 at energy 1. At life 0.5 and energy 1 it is 3 and the alpha 0.25. The fixed 1.5
        // keeps an old point from shrinking to nothing before its alpha has faded.
        const float q = p.life, radius = (0.5f * s.energy + 0.5f) * 3.0f * q + 1.5f;
        g.setColour (juce::Colour (p.colour).withAlpha (q * q));
        g.fillEllipse (p.x * sx + c.x - radius, p.y * sy + c.y - radius, 2.0f * radius, 2.0f * radius);
    }
    g.setFont (juce::Font (11.0f));
    // A hue of 0.5 reads "3.0 Hz". The caption ends at h + 28, two pixels above the area's bottom.
    // drawCaption takes the font already set in the graphics, so setFont has to come before it.
    drawCaption (g, juce::String (4.0f * s.hue + 1.0f, 1) + " Hz", juce::Rectangle<float> (4.0f, h + 14.0f, 80.0f, 14.0f),
                 juce::Justification::topLeft, juce::Colour (0xb23a5a72));
}

// Particle positions are fractions of the area. The note glows come after the particles and so lie
// over them.
void FractalPainter::drawParticleStorm (juce::Graphics& g, const FractalState& s, juce::Rectangle<int> area)
{
    const float w = (float) area.getWidth(), h = (float) area.getHeight();
    for (const auto& p : s.particleStorm.particles)
    {
        // The share of life left drives both size and alpha, so maxLife must be above 0. With life
        // 0.5 out of 2, the share is 0.25: the radius is a quarter of the particle's size and the
        // alpha about 0.06, because the alpha falls with the square.
        const float f = p.life / p.maxLife, radius = f * p.size;
        g.setColour (juce::Colour (p.colour).withAlpha (0.9f * f * f));
        g.fillEllipse (p.x * w - radius, p.y * h + 30.0f - radius, 2.0f * radius, 2.0f * radius);
    }
    // Pressure sets both the size and the alpha: at 0 the glow has size 15 but is fully
    // transparent, at 1 it has size 75 and alpha 0.4. A bend of 1 moves it by a fifth of the
    // height from the middle.
    for (const auto& n : s.activeNotes)
        glow (g, { keyX (n.note) * w, h / 2.0f + 30.0f + 0.2f * n.pitchBend * h }, 60.0f * n.pressure + 15.0f,
              hsb (n.timbre, 0.9f, 1.0f).withAlpha (0.4f * n.pressure));
}

// The stars are drawn first and the render image over them, so they show where that image lets
// them through. Nothing here fills the ground; that is left to the caller. Without a valid image
// the stars appear alone.
void FractalPainter::drawNebula (juce::Graphics& g, const FractalState& s, juce::Rectangle<int> area, SmoothStretch& stretch)
{
    const float w = (float) area.getWidth(), h = (float) area.getHeight();
    for (const auto& star : s.nebulaStars)
    {
        // Squaring the sine keeps the twinkle in 0..1, so the alpha moves between 0.32 and 0.8 and
        // a star never goes out. It also makes the star pulse twice for each full turn of its
        // phase.
        const float tw = std::sin (star.phase);
        g.setColour (juce::Colour (star.colour).withAlpha ((0.6f * tw * tw + 0.4f) * 0.8f));
        g.fillEllipse (star.x * w, star.y * h + 30.0f, star.size, star.size);
    }
    // The clouds and the notes' glows, drawn by the tick into the render image.
    if (s.renderImage.isValid())
        stretch.draw (g, s.renderImage, area, 1.0f);
}

// The layers go from back to front: the stretched image, the depth rings, the note orbs, then the
// caption. With no valid image the rings, orbs and caption are still drawn.
void FractalPainter::drawZoomDive (juce::Graphics& g, const FractalState& s, juce::Rectangle<int> area, SmoothStretch& stretch)
{
    const float h = (float) area.getHeight();
    if (s.renderImage.isValid())
    {
        stretch.draw (g, s.renderImage, area, 1.0f);
    }
    const juce::Point<float> c ((float) (area.getWidth() / 2), (float) (area.getHeight() / 2 + 30));
    // The hue grows with the ring's number and has to be wrapped. The alpha is clamped because the
    // fade by tenths turns negative after ring 10: from there on the rings are fully transparent.
    const auto ring = [&g, c] (float radius, float hue, float alpha)
    {
        g.setColour (hsb (frac (hue), 0.75f, 1.0f).withAlpha (juce::jlimit (0.0f, 1.0f, alpha)));
        g.drawEllipse (c.x - radius, c.y - radius, 2.0f * radius, 2.0f * radius, 1.4f);
    };
    // One fixed ring stands for each whole zoom step, that is for each doubling. At zoom 3.25 the
    // whole part is 3, which gives rings of radius 10, 26 and 42 with alphas 0.5, 0.45 and 0.4. At
    // zoom 0 the loop draws none.
    const int m = (int) s.zoom;
    for (int k = 0; k < m; ++k)
        ring (16.0f * (float) k + 10.0f, 0.08f * (float) k + s.hue, (1.0f - (float) k / 10.0f) * 0.5f);
    // The part of the step already done drives one more ring that grows and fades in. At zoom 3.25
    // it is 0.25: the radius is 58 + 4 = 62 and the alpha 0.35 x 0.25, about 0.09. This needs a
    // zoom of 0 or more, since the cast cuts toward zero.
    const float e = s.zoom - (float) m;
    ring (16.0f * (float) m + 10.0f + 16.0f * e, 0.08f * (float) m + s.hue, (1.0f - (float) m / 10.0f) * 0.5f * e);
    drawNoteOrbits (g, s, area);
    g.setFont (juce::Font (11.0f));
    // The zoom is kept as a power of two, so 3.25 gives 2^3.25 = 9.5 and reads "zoom x10".
    drawCaption (g, "zoom x" + juce::String (juce::roundToInt (std::pow (2.0f, s.zoom))),
                 juce::Rectangle<float> (8.0f, h + 12.0f, 120.0f, 16.0f), juce::Justification::topLeft, juce::Colour (0xcc7aadcc));
}
