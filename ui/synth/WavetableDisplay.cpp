/*
 * Draws the tables and decides when a redraw is due. `look` gathers what the callbacks report now;
 * `paint` stores that in `shown` before it draws, and `frameTick` compares the two, so an
 * unchanged view costs a comparison and no repaint. The static helpers turn a position or a row
 * into a frame index, and `strokeFrame` draws one frame for either oscillator.
 */
#include "ui/synth/WavetableDisplay.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace
{
constexpr int frameSize = 2048;
constexpr int maxDrawn = 40;
// The frames' own colours; the well, its outline and its text are the style's inset.
const juce::Colour background (0xff0a0c12), emptyText (0xff3a4250), highlight (0xffe8884a), osc2Colour (0xff4cc9f0),
    frameColour (0xff3e7e92), outline (0xff1e2230);
} // namespace

WavetableDisplay::WavetableDisplay()
{
    setName ("wavetableView");
    // The rounded corners and the 2 pixel margin are not painted here, so the parent has to show
    // through.
    setOpaque (false);
}

WavetableDisplay::~WavetableDisplay()
{
    // Leaves the ticker first, so no tick asks the callbacks once they are being cleared.
    PollTicker::leave (*this);
    table1 = nullptr;
    position1 = nullptr;
    table2 = nullptr;
    position2 = nullptr;
    showOsc2 = nullptr;
}

WavetableDisplay::Look WavetableDisplay::look() const
{
    Look l;
    const Wavetable* t1 = table1 ? table1() : nullptr;
    // Without a first table nothing of oscillator 2 is reported either, as `paint` draws it only
    // over oscillator 1's rows.
    if (t1 == nullptr)
        return l;
    l.table1 = t1;
    l.frames1 = t1->numFrames;
    l.current1 = currentFrame (t1->numFrames, position1 ? position1() : 0.0f);
    l.names = (t1->path + t1->name).hashCode64();
    if (const Wavetable* t2 = showOsc2 && showOsc2() && table2 ? table2() : nullptr)
    {
        l.table2 = t2;
        l.frames2 = t2->numFrames;
        l.current2 = currentFrame (t2->numFrames, position2 ? position2() : 0.0f);
        // Unsigned, so the mix wraps instead of overflowing.
        l.names = (juce::int64) ((juce::uint64) l.names * 31u + (juce::uint64) (t2->path + t2->name).hashCode64());
    }
    return l;
}

bool WavetableDisplay::frameTick()
{
    if (look() == shown)
        return false;
    repaint();
    return true;
}

int WavetableDisplay::currentFrame (int numFrames, float p) noexcept
{
    if (numFrames <= 1)
        return 0;
    // The last index is scaled, not the count, so p = 1 reaches the last frame: 64 frames at 0.25
    // give 63 * 0.25 = 15.75, frame 16.
    return juce::jlimit (0, numFrames - 1, juce::roundToInt ((float) (numFrames - 1) * juce::jlimit (0.0f, 1.0f, p)));
}

int WavetableDisplay::stackedFrame (int j, int drawn, int numFrames) noexcept
{
    if (numFrames <= 1 || drawn <= 1)
        return 0;
    // Spreads the rows from the first frame to the last: with 64 frames and 40 rows, row 1 is 63 /
    // 39 = 1, row 20 is 1260 / 39 = 32 and row 39 is 63. When `drawn` equals `numFrames`, row j is
    // frame j.
    return juce::jlimit (0, numFrames - 1, j * (numFrames - 1) / (drawn - 1));
}

void WavetableDisplay::strokeFrame (juce::Graphics& g, const float* frame, float x0, float width, float centre,
                                    float height, juce::Colour colour, float thickness)
{
    path.clear();
    // Every eighth sample, 257 points. The last step, i = 2048, ends the line at the right edge
    // but reads sample 2047, the last of the frame.
    for (int i = 0; i <= frameSize; i += 8)
    {
        const float x = x0 + (float) i / (float) frameSize * width;
        const float y = centre - 0.2552f * height * frame[juce::jmin (i, frameSize - 1)];
        if (i == 0)
            path.startNewSubPath (x, y);
        else
            path.lineTo (x, y);
    }
    g.setColour (colour);
    g.strokePath (path, juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void WavetableDisplay::paint (juce::Graphics& g)
{
    const float W = (float) juce::jmax (0, getWidth() - 4), H = (float) juce::jmax (0, getHeight() - 4);
    const juce::Rectangle<float> area (2.0f, 2.0f, W, H);
    g.setColour (background);
    g.fillRoundedRectangle (area, 4.0f);

    shown = look();
    const Wavetable* t1 = table1 ? table1() : nullptr;
    // Counts only frames the samples really hold, so no row reads past the end: 5000 samples allow
    // 5000 / 2048 = 2 frames, even if `numFrames` is larger.
    const int n = t1 != nullptr && ! t1->mips[0].empty() ? juce::jmin (t1->numFrames, (int) t1->mips[0].size() / frameSize) : 0;
    if (n <= 0)
    {
        g.setColour (emptyText);
        g.setFont (juce::Font (11.5f));
        g.drawText ("no wavetable", area, juce::Justification::centred, false);
    }
    else
    {
        const int current = currentFrame (n, position1 ? position1() : 0.0f);
        const int drawn = juce::jmin (n, maxDrawn);
        for (int j = 0; j < drawn; ++j)
        {
            const int k = stackedFrame (j, drawn, n);
            // t runs from 0 for the first row, at the lower right, to 1 for the last, at the upper
            // left and on top. With W = 200 the first starts at 54 and is 148 wide, ending at the
            // right edge, 202; the last starts at 2. A single frame takes t = 1, which also avoids
            // dividing by zero.
            const float t = n == 1 ? 1.0f : (float) j / (float) (drawn - 1);
            const float ox = 2.0f + 0.26f * W * (1.0f - t);
            const float cy = 2.0f + 0.29f * H + 0.42f * H * (1.0f - t);
            const bool lit = k == current;
            const auto colour = lit ? highlight
                                    : frameColour.withAlpha ((juce::uint8) juce::jlimit (0, 255, juce::roundToInt (255.0f * (0.25f + 0.5f * t))));
            strokeFrame (g, t1->mips[0].data() + (size_t) k * frameSize, ox, 0.74f * W, cy, H, colour, lit ? 1.8f : 1.0f);
        }

        const Wavetable* t2 = showOsc2 && showOsc2() && table2 ? table2() : nullptr;
        const int n2 = t2 != nullptr ? juce::jmin (t2->numFrames, (int) t2->mips[0].size() / frameSize) : 0;
        if (n2 > 0)
        {
            // Drawn at the place of the last row above (t = 1) and after it, so it lies on top.
            const int k2 = currentFrame (n2, position2 ? position2() : 0.0f);
            strokeFrame (g, t2->mips[0].data() + (size_t) k2 * frameSize, 2.0f, 0.74f * W, 2.0f + 0.29f * H, H, osc2Colour, 1.8f);
            g.setFont (juce::Font (11.5f, juce::Font::bold));
            g.setColour (highlight);
            g.drawText ("OSC1", juce::Rectangle<int> (6, 4, 40, 14), juce::Justification::centredLeft, true);
            g.setColour (osc2Colour);
            g.drawText ("OSC2", juce::Rectangle<int> (50, 4, 40, 14), juce::Justification::centredLeft, true);
        }
    }
    g.setColour (outline);
    g.drawRoundedRectangle (area, 4.0f, 1.0f);
}
