// The moving scenes' tick updates: Hyper Space, Star Field, Aurora, Lissajous and Nebula (Comet,
// Particle Storm and Peinture are classes of their own). The per-pixel scenes' updates sit with
// their colour functions.
#include "instrument/fractal/FractalState.h"
#include "instrument/fractal/FractalMaths.h"

using namespace fractal;

// Moves each star nearer by lowering its depth z; its place on screen is x / z, y / z, so it runs
// outwards faster the closer it comes.
void FractalState::updateHyperSpace()
{
    const float speed = 0.055f * energy + 0.018f;
    for (auto& s : hyperStars)
    {
        // Taken before z changes, so (px, py) is where the star stood a tick ago and a streak can
        // join it to the new place.
        s.px = s.x / s.z;
        s.py = s.y / s.z;
        // The floor keeps z above zero for the next division, and as it lies below 0.02 a star
        // that reaches it is replaced in the same tick.
        s.z = juce::jmax (s.z - speed, 0.01f);
        if (s.z < 0.02f)
        {
            s.x = 2.0f * r() - 1.0f;
            s.y = 2.0f * r() - 1.0f;
            s.z = 1.0f;
            s.px = s.x;
            s.py = s.y;
            s.colour = hsb (frac (0.18f * r() + hue), 0.3f, 1.0f).getARGB();
        }
    }
}

void FractalState::updateStarField (int n)
{
    // Filled once, from a fixed seed, so the layout repeats from run to run; the star colours keep
    // the hue of that first tick.
    if (starField.empty())
    {
        juce::Random g (123);
        starField.resize (300);
        for (auto& s : starField)
        {
            s.x = g.nextFloat();
            s.y = g.nextFloat();
            s.size = 2.5f * g.nextFloat() + 0.5f;
            s.speed = 0.04f * g.nextFloat() + 0.005f;
            s.phase = twoPi * g.nextFloat();
            const float h = frac (0.3f * g.nextFloat() + hue);
            s.colour = hsb (h, 0.3f * g.nextFloat() + 0.2f, 1.0f).getARGB();
        }
    }
    for (auto& s : starField)
        s.phase += s.speed * (3.0f * energy + 1.0f);

    shooterTimer += 0.05f * energy + 0.016f;
    // In silence at zero energy the timer gains 0.016 a tick and fires after about 250 ticks; with
    // a note at full energy it gains 0.066 and fires after about 23.
    if (shooterTimer > (n > 0 ? 1.5f : 4.0f))
    {
        shooterTimer = 0.0f;
        Shooter s;
        s.x = r();
        s.y = 0.5f * r();
        s.vx = (0.2f + 0.3f * r()) * 0.016f;
        s.vy = (0.05f + 0.1f * r()) * 0.016f;
        s.life = 1.0f;
        s.spare = 1.0f;
        shooters.push_back (s);
    }
    for (auto& s : shooters)
    {
        s.x += s.vx;
        s.y += s.vy;
        // A life of 1 lasts about 25 ticks, counting the one in which the shooter was made.
        s.life -= 0.04f;
    }
    removeDead (shooters, [] (const Shooter& s) { return s.life <= 0.0f; });
}

void FractalState::updateAurora() { auroraPhase += 0.025f * energy + 0.015f; }

void FractalState::updateLissajous (int n)
{
    lissPhase += 0.04f;
    const float fa = 4.0f * hue + 1.0f, fb = 4.0f * (1.0f - hue) + 1.0f, o = pi * bend;
    // Eight points 0.005 apart fill the 0.04 that lissPhase advances per tick, so the curve is
    // evenly covered while notes sound; four cover the first half of each step.
    const int added = n > 0 ? 8 : 4;
    for (int j = 0; j < added; ++j)
    {
        const float s = lissPhase + 0.005f * (float) j;
        lissPoints.push_back ({ std::sin (fa * s + o), std::sin (fb * s), 1.0f,
                                hsb (frac (0.02f * s + hue), 0.8f, 1.0f).withAlpha ((juce::uint8) 217).getARGB() });
    }
    // A point lasts about 84 ticks while notes sound and 125 in silence.
    const float fade = n > 0 ? 0.012f : 0.008f;
    for (auto& p : lissPoints)
        p.life -= fade;
    removeDead (lissPoints, [] (const LissPoint& p) { return p.life <= 0.0f; });
    trimOldest (lissPoints, 4000, 1000);
}

void FractalState::updateNebula()
{
    nebulaTime += 0.008f;
    for (auto& c : clouds)
    {
        c.x += c.vx + 0.00005f * bend;
        c.y += c.vy;
        // The wrap has a margin of 0.1 beyond each side, and a cloud put exactly on a limit is not
        // sent back by the next test.
        if (c.x < -0.1f)
            c.x = 1.1f;
        else if (c.x > 1.1f)
            c.x = -0.1f;
        c.hue += 0.0003f;
    }
    for (auto& s : nebulaStars)
        s.phase += s.speed * (2.0f * energy + 1.0f);
    renderNebula();
}

void FractalState::renderNebula()
{
    if (! renderImage.isValid())
        return;
    // The image is reused and everything below blends over it, so without clearing the earlier
    // frames would build up.
    renderImage.clear (renderImage.getBounds());
    renderScene = 9;
    // The height leaves out the same 30 units as renderSizeFor, so the scale below fits the scene
    // area and not the whole view.
    const float w = (float) viewSize.x, h = (float) (viewSize.y - 30);
    if (w <= 0.0f || h <= 0.0f)
        return;
    // Drawn in the scene area's units, scaled to the render image.
    juce::Graphics g (renderImage);
    g.addTransform (juce::AffineTransform::scale ((float) renderImage.getWidth() / w, (float) renderImage.getHeight() / h));
    for (const auto& cloud : clouds)
    {
        const juce::Point<float> c (cloud.x * w, cloud.y * h);
        const float rx = cloud.radius * w * (0.3f * energy + 1.0f), ry = cloud.radius * h * 0.6f;
        if (rx <= 0.0f || ry <= 0.0f)
            continue;
        const auto colour = hsb (frac (cloud.hue), 0.7f, 0.8f).withAlpha ((0.4f * energy + 0.6f) * cloud.alpha);
        g.setGradientFill (juce::ColourGradient (colour, c, juce::Colours::transparentBlack, c.translated (rx, 0.0f), true));
        g.fillEllipse (c.x - rx, c.y - ry, 2.0f * rx, 2.0f * ry);
    }
    for (const auto& n : activeNotes)
    {
        const juce::Point<float> at (keyX (n.note) * w, h / 2.0f + 0.2f * n.pitchBend * h);
        const float q = 120.0f * n.pressure + 40.0f, p = n.pressure;
        // Three glows from widest to narrowest, each more opaque than the last, build a bright
        // core. At pressure 1 the radii are 288, 192 and 96; at pressure 0 the alpha is 0 and the
        // note adds no light.
        glow (g, at, 1.8f * q, hsb (frac (n.timbre + 0.3f), 0.8f, 1.0f).withAlpha (p * 0.25f / 3.0f));
        glow (g, at, 1.2f * q, hsb (frac (n.timbre + 0.2f), 0.8f, 1.0f).withAlpha (p * 0.125f));
        glow (g, at, 0.6f * q, hsb (frac (n.timbre + 0.1f), 0.8f, 1.0f).withAlpha (p * 0.25f));
    }
}
