/*
 * Each timer tick adds energy to a height grid, advances a wave equation by one step, and paints
 * the grid into a small image before calling onFrame. The grids displacement and speed carry the
 * motion from frame to frame, while previous is scratch space for a single step. Without a
 * processor excite does nothing, but pokeAt still works and the wave keeps moving.
 */
#include "ui/routing/LivingMembrane.h"
#include <cmath>

const juce::Colour LivingMembrane::defaultBase (0xff0a1f2b);
const juce::Colour LivingMembrane::defaultGlow (0xff5fe0ff);

namespace
{
// Divides each channel's distance to 255 by 1 + a, so it cannot overflow: 105 with a = 0.5 becomes
// 255 - 150 / 1.5 = 155.
juce::Colour brighterBy (juce::Colour c, float a)
{
    auto ch = [a] (juce::uint8 x) { return (juce::uint8) juce::roundToInt (255.0f - (255.0f - (float) x) / (1.0f + a)); };
    return juce::Colour (ch (c.getRed()), ch (c.getGreen()), ch (c.getBlue()), c.getAlpha());
}

/** The four neighbours of a cell; beyond the grid's edge a neighbour is the cell itself. */
struct Neighbours
{
    float left, right, up, down;
};

// Repeating the cell itself at a border makes that difference zero, so nothing pulls on the edge
// and no index leaves the grid.
Neighbours neighboursOf (const std::array<float, LivingMembrane::cells>& grid, int r, int c)
{
    constexpr int w = LivingMembrane::gridWidth, h = LivingMembrane::gridHeight;
    const size_t i = (size_t) (r * w + c);
    const float u = grid[i];
    return { c > 0 ? grid[i - 1] : u, c < w - 1 ? grid[i + 1] : u, r > 0 ? grid[i - w] : u, r < h - 1 ? grid[i + w] : u };
}

juce::Colour darkerBy (juce::Colour c, float a)
{
    auto ch = [a] (juce::uint8 x) { return (juce::uint8) juce::roundToInt ((float) x / (1.0f + a)); };
    return juce::Colour (ch (c.getRed()), ch (c.getGreen()), ch (c.getBlue()), c.getAlpha());
}
}

LivingMembrane::LivingMembrane (OndavellProcessor* p) : readings (p != nullptr ? std::optional<LiveReadings> (*p) : std::nullopt)
{
    image.clear (image.getBounds(), baseColour);
}

LivingMembrane::~LivingMembrane()
{
    stopTimer();
}

void LivingMembrane::pokeAt (float x, float y, float strength)
{
    // The cast truncates and the clamp follows, so 0.5 lands on column 31 and positions outside
    // 0..1 land on the border.
    const int cx = juce::jlimit (0, gridWidth - 1, (int) ((float) (gridWidth - 1) * x));
    const int cy = juce::jlimit (0, gridHeight - 1, (int) ((float) (gridHeight - 1) * y));
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
        {
            const int c = cx + dx, r = cy + dy;
            if (c < 0 || c >= gridWidth || r < 0 || r >= gridHeight)
                continue;
            const float d = std::sqrt ((float) (dx * dx + dy * dy)) / 3.0f;
            // The bump falls from full strength at the centre to 0.44 of it one cell away and 0 at
            // three cells. Corners beyond the radius must be skipped, because the squared term
            // would grow again there.
            if (d <= 1.0f)
                displacement[(size_t) (r * gridWidth + c)] += strength * (1.0f - d) * (1.0f - d);
        }
}

void LivingMembrane::excite()
{
    if (! readings)
        return;
    for (int ch = 1; ch < 16; ++ch)
    {
        const auto& st = readings->mpeChannels[(size_t) ch];
        const int note = st.note;
        if (note < 0)
            continue;
        const float bend = st.pitchbend, timbre = st.cc74, velocity = st.velocity, pressure = st.pressure;
        // Bend -1..1 becomes 0..1 across, and timbre is flipped because row 0 is the top. Velocity
        // 0.8 without pressure pokes with 0.4 * 1.4 = 0.56; pressure takes over once it exceeds
        // half the velocity.
        pokeAt ((bend + 1.0f) * 0.5f, 1.0f - timbre, juce::jmax (velocity * 0.5f, pressure) * 1.4f);
    }
    const float peak = juce::jmax (readings->masterPeakL.load (std::memory_order_relaxed),
                                   readings->masterPeakR.load (std::memory_order_relaxed));
    smoothedLevel = 0.9f * smoothedLevel + 0.1f * peak;
    if (smoothedLevel > 0.01f)
        pokeAt (0.5f, 0.5f, 0.15f * smoothedLevel);
}

void LivingMembrane::step()
{
    // Every cell must read its neighbours from the same instant; updating in place would make the
    // wave depend on the scan order.
    previous = displacement;
    for (int r = 0; r < gridHeight; ++r)
        for (int c = 0; c < gridWidth; ++c)
        {
            const size_t i = (size_t) (r * gridWidth + c);
            const float u = previous[i];
            const auto n = neighboursOf (previous, r, c);
            const float lap = n.left + n.right + n.up + n.down - 4.0f * u;
            // The factors below 1 make the motion die out. A lone cell at height 1 and at rest
            // gets lap -4, speed -0.463 and a new height of about 0.535.
            speed[i] = (speed[i] + 0.12f * lap) * 0.965f;
            displacement[i] = (u + speed[i]) * 0.996f;
        }
}

void LivingMembrane::render()
{
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    for (int r = 0; r < gridHeight; ++r)
        for (int c = 0; c < gridWidth; ++c)
        {
            const size_t i = (size_t) (r * gridWidth + c);
            const float h = displacement[i];
            const auto n = neighboursOf (displacement, r, c);
            // The slope acts as lighting: ground falling towards the right or bottom is
            // brightened, the opposite darkened. The glow itself is complete once the height
            // reaches a third, in either direction.
            const float g = ((n.left - n.right) + (n.up - n.down)) * 1.5f;
            auto colour = baseColour.interpolatedWith (glowColour, juce::jlimit (0.0f, 1.0f, 3.0f * std::abs (h)));
            colour = g >= 0.0f ? brighterBy (colour, juce::jmin (g, 1.0f)) : darkerBy (colour, juce::jmin (-g, 1.0f));
            pixels.setPixelColour (c, r, colour);
        }
}

void LivingMembrane::timerCallback()
{
    excite();
    step();
    render();
    if (onFrame)
        onFrame();
}

void LivingMembrane::setPaletteFromImage (const juce::Image& picture)
{
    if (! picture.isValid())
    {
        baseColour = defaultBase;
        glowColour = defaultGlow;
        return;
    }
    // Shrinking first limits the loop to 64 pixels whatever the picture's size.
    const auto small = picture.rescaled (8, 8, juce::Graphics::lowResamplingQuality);
    float red = 0.0f, green = 0.0f, blue = 0.0f;
    for (int y = 0; y < small.getHeight(); ++y)
        for (int x = 0; x < small.getWidth(); ++x)
        {
            const auto px = small.getPixelAt (x, y);  // un-premultiplied; a single channel reads as grey
            red += px.getFloatRed();
            green += px.getFloatGreen();
            blue += px.getFloatBlue();
        }
    const float n = (float) (small.getWidth() * small.getHeight());
    const auto mean = juce::Colour::fromHSV (red / n, green / n, blue / n, 1.0f);
    baseColour = darkerBy (mean, 0.55f).withMultipliedSaturation (0.75f);
    glowColour = brighterBy (mean, 0.5f).withMultipliedSaturation (1.3f);
}
