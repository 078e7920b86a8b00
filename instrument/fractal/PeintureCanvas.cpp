// Peinture: one brush per MIDI channel strokes the canvas while its note sounds; a hard note
// starts its stroke with a splash.
#include "instrument/fractal/PeintureCanvas.h"
#include "instrument/fractal/FractalMaths.h"

using namespace fractal;

// Puts the brush at the note's key and a random height, with a heading, speed and wobble of its
// own for the whole stroke, then paints the splash straight onto the canvas.
void PeintureCanvas::startStroke (Brush& b, const MPENoteState& note, juce::Random& random)
{
    const auto r = [&random] { return random.nextFloat(); };
    const float v = note.velocity;
    b.active = true;
    b.x = juce::jlimit (0.0f, 1.0f, keyX (note.note)) * (float) canvasWidth;
    b.y = (float) canvasHeight * r();
    b.angle = twoPi * r();
    b.speed = 9.0f * r() + 3.0f;
    // Velocity 0 centres the hue on 0.62 and velocity 1 on 1.0, each give or take 0.11; `frac`
    // brings what passes 1 back to the start of the circle.
    b.hue = frac (1.62f - 0.62f * v + 0.22f * (r() - 0.5f));
    b.wobblePhase = twoPi * r();
    splashDots = 0;
    if (v <= 0.55f)
        return;

    juce::Graphics g (canvas);
    // Velocity 0.6 gives 9 + 6 = 15 dots, velocity 1 gives 22.
    splashDots = (int) (16.0f * v) + 6;
    for (int i = 0; i < splashDots; ++i)
    {
        const float distance = r() * (70.0f * v + 12.0f);
        const float direction = twoPi * r();
        const float x = juce::jlimit (0.0f, (float) canvasWidth, b.x + distance * std::cos (direction));
        const float y = juce::jlimit (0.0f, (float) canvasHeight, b.y + distance * std::sin (direction));
        const float radius = r() * (6.0f * v + 2.0f) + 1.5f;
        const float h = frac (b.hue + 0.15f * (r() - 0.5f) + 1.0f);
        g.setColour (hsb (h, 0.85f, 0.4f * v + 0.55f).withAlpha (0.4f * r() + 0.45f));
        g.fillEllipse (x - radius, y - radius, 2.0f * radius, 2.0f * radius);
    }
    const float blob = 12.0f * v + 5.0f;
    g.setColour (hsb (b.hue, 0.85f, 0.6f).withAlpha ((juce::uint8) 217));
    g.fillEllipse (b.x - blob, b.y - blob, 2.0f * blob, 2.0f * blob);
}

void PeintureCanvas::resetCanvas()
{
    canvas = juce::Image (juce::Image::ARGB, canvasWidth, canvasHeight, true);
    canvas.clear (canvas.getBounds(), juce::Colour (0xff17120d));
    // A note still held after this counts as new in the next `update` and starts a fresh stroke,
    // with its splash if it is hard.
    for (auto& b : brushes)
        b.active = false;
}

void PeintureCanvas::update (const std::vector<MPENoteState>& notes, float phase, juce::Random& random)
{
    if (! canvas.isValid())
        resetCanvas();

    // Marks the channels that sound in this frame. Notes on one channel share a brush: the first
    // starts the stroke, and each of them moves it one step in the loop below.
    std::array<bool, 16> used {};
    for (const auto& note : notes)
    {
        const auto index = (size_t) juce::jlimit (0, 15, note.channel - 1);
        used[index] = true;
        if (! brushes[index].active)
            startStroke (brushes[index], note, random);
    }

    // Made only after the strokes have started, since `startStroke` opens a graphics context of
    // its own on the same canvas.
    juce::Graphics g (canvas);
    for (const auto& note : notes)
    {
        auto& b = brushes[(size_t) juce::jlimit (0, 15, note.channel - 1)];
        const float p = note.pressure;
        const float wobble = std::sin (5.0f * phase + b.wobblePhase);
        const float direction = b.angle + 0.35f * wobble;
        const float step = (p + 0.5f) * b.speed;
        float nx = b.x + step * std::cos (direction), ny = b.y + step * std::sin (direction);
        // Turning the angle to pi minus itself reverses the horizontal direction and keeps the
        // vertical one. The test needs the position before it is clamped below, as a clamped one
        // would never lie outside.
        if (nx < 0.0f || nx > (float) canvasWidth)
            b.angle = pi - b.angle;
        if (ny < 0.0f || ny > (float) canvasHeight)
            b.angle = -b.angle;
        nx = juce::jlimit (0.0f, (float) canvasWidth, nx);
        ny = juce::jlimit (0.0f, (float) canvasHeight, ny);
        b.hue = frac (b.hue + 0.012f * p);

        juce::Path segment;
        segment.startNewSubPath (b.x, b.y);
        segment.lineTo (nx, ny);
        g.setColour (hsb (b.hue, 0.85f, 0.4f * p + 0.55f).withAlpha (0.5f * p + 0.35f));
        g.strokePath (segment, juce::PathStrokeType (18.0f * p + 3.0f, juce::PathStrokeType::curved,
                                                     juce::PathStrokeType::rounded));
        b.x = nx;
        b.y = ny;
    }

    for (size_t i = 0; i < brushes.size(); ++i)
        if (! used[i])
            brushes[i].active = false;
}
