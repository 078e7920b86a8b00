// The moving scenes' tick updates: Hyper Space, Star Field, Comet, Aurora, Lissajous, Particle
// Storm, Nebula and Peinture. The per-pixel scenes' updates sit with their colour functions.
#include "instrument/fractal/FractalState.h"
#include "instrument/fractal/FractalMaths.h"

using namespace fractal;

namespace
{
template <typename T, typename Dead>
void removeDead (std::vector<T>& items, Dead dead)
{
    items.erase (std::remove_if (items.begin(), items.end(), dead), items.end());
}

/** Drops the oldest `drop` items once more than `cap` remain. */
template <typename T>
void trimOldest (std::vector<T>& items, size_t cap, size_t drop)
{
    if (items.size() > cap)
        items.erase (items.begin(), items.begin() + (std::ptrdiff_t) drop);
}
} // namespace

void FractalState::updateHyperSpace()
{
    const float speed = 0.055f * energy + 0.018f;
    for (auto& s : hyperStars)
    {
        s.px = s.x / s.z;
        s.py = s.y / s.z;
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
        s.life -= 0.04f;
    }
    removeDead (shooters, [] (const Shooter& s) { return s.life <= 0.0f; });
}

void FractalState::updateComet()
{
    const bool silent = activeNotes.empty();
    removeDead (comets, [this, silent] (const CometTrail& t)
    {
        if (silent)
            return t.note != -1;
        return std::none_of (activeNotes.begin(), activeNotes.end(), [&t] (const MPENoteState& n) { return n.note == t.note; });
    });

    for (const auto& note : activeNotes)
    {
        auto it = std::find_if (comets.begin(), comets.end(), [&note] (const CometTrail& t) { return t.note == note.note; });
        if (it == comets.end())
        {
            CometTrail t;
            t.note = note.note;
            t.drift = (r() - 0.5f) * 0.015f;
            t.speed = (0.2f + 0.5f * r()) * 0.008f;
            t.colour = hsb (note.timbre, 0.85f, 1.0f).getARGB();
            t.points.push_back ({ keyX (note.note), 0.05f });
            comets.push_back (std::move (t));
            continue;
        }
        auto& t = *it;
        if (t.points.empty())
        {
            t.points.push_back ({ keyX (note.note), 0.02f });
            t.speed = 0.003f;
            continue;
        }
        t.drift += 0.001f * bend;
        t.speed += 0.0003f * note.pressure + 0.0001f;
        const auto last = t.points.back();
        float x = last.x + t.drift, y = last.y + t.speed;
        if (x < 0.0f) { x = 0.0f; t.drift = std::abs (t.drift); }
        if (x > 1.0f) { x = 1.0f; t.drift = -std::abs (t.drift); }
        t.points.push_back ({ x, y });
        if (t.points.size() > 60)
            t.points.pop_front();
        if (y > 1.1f)
            t.points.clear();
    }

    if (! silent)
        return;
    const auto idleColour = hsb (hue, 0.8f, 1.0f).getARGB();
    auto it = std::find_if (comets.begin(), comets.end(), [] (const CometTrail& t) { return t.note == -1; });
    if (it == comets.end())
    {
        CometTrail t;
        t.drift = 0.004f;
        t.speed = 0.003f;
        t.colour = idleColour;
        t.points.push_back ({ 0.1f, 0.05f });
        comets.push_back (std::move (t));
        return;
    }
    auto& t = *it;
    if (t.points.empty())
    {
        t.drift = 0.004f;
        t.speed = 0.003f;
        t.points.push_back ({ r(), 0.02f });
        return;
    }
    t.colour = idleColour;
    const auto p = t.points.back() + juce::Point<float> (t.drift, t.speed);
    if (p.x < 0.0f || p.x > 1.0f)
        t.drift = -t.drift;
    if (p.y < 0.0f || p.y > 1.0f)
        t.speed = -t.speed;
    t.points.push_back (p);
    if (t.points.size() > 80)
        t.points.pop_front();
}

void FractalState::updateAurora() { auroraPhase += 0.025f * energy + 0.015f; }

void FractalState::updateLissajous (int n)
{
    lissPhase += 0.04f;
    const float fa = 4.0f * hue + 1.0f, fb = 4.0f * (1.0f - hue) + 1.0f, o = pi * bend;
    const int added = n > 0 ? 8 : 4;
    for (int j = 0; j < added; ++j)
    {
        const float s = lissPhase + 0.005f * (float) j;
        lissPoints.push_back ({ std::sin (fa * s + o), std::sin (fb * s), 1.0f,
                                hsb (frac (0.02f * s + hue), 0.8f, 1.0f).withAlpha ((juce::uint8) 217).getARGB() });
    }
    const float fade = n > 0 ? 0.012f : 0.008f;
    for (auto& p : lissPoints)
        p.life -= fade;
    removeDead (lissPoints, [] (const LissPoint& p) { return p.life <= 0.0f; });
    trimOldest (lissPoints, 4000, 1000);
}

void FractalState::updateParticleStorm (int n, int nPrev)
{
    const int spawn = n == 0 && nPrev == 0 ? 3 : (n > nPrev ? (n - nPrev) * 60 + 30 : 0);
    for (int j = 0; j < spawn; ++j)
    {
        Particle p;
        if (n > 0)
        {
            const auto& src = activeNotes[(size_t) (j % n)];
            p.x = keyX (src.note);
            p.y = 0.3f * src.pitchBend + 0.5f;
            p.colour = hsb (src.timbre, 0.9f, 1.0f).getARGB();
        }
        else
        {
            p.x = r();
            p.y = r();
            p.colour = hsb (hue, 0.8f, 1.0f).getARGB();
        }
        const float speed = 0.008f * r() + 0.012f * energy + 0.003f;
        const float angle = twoPi * r();
        p.vx = std::cos (angle) * speed;
        p.vy = std::sin (angle) * speed - 0.001f;
        p.life = p.maxLife = 0.8f * r() + 0.6f;
        p.size = 4.0f * r() + 1.0f;
        particles.push_back (p);
    }
    stepParticles();
}

void FractalState::stepParticles()
{
    for (auto& p : particles)
    {
        p.x += p.vx;
        p.y += p.vy;
        p.vx *= 0.998f;
        p.vy += 0.0002f * bend + 0.00015f;
        p.life -= 0.012f;
    }
    removeDead (particles, [] (const Particle& p) { return p.life <= 0.0f; });
    trimOldest (particles, 2000, 500);
}

void FractalState::updateNebula()
{
    nebulaTime += 0.008f;
    for (auto& c : clouds)
    {
        c.x += c.vx + 0.00005f * bend;
        c.y += c.vy;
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
    renderImage.clear (renderImage.getBounds());
    renderScene = 9;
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
        glow (g, at, 1.8f * q, hsb (frac (n.timbre + 0.3f), 0.8f, 1.0f).withAlpha (p * 0.25f / 3.0f));
        glow (g, at, 1.2f * q, hsb (frac (n.timbre + 0.2f), 0.8f, 1.0f).withAlpha (p * 0.125f));
        glow (g, at, 0.6f * q, hsb (frac (n.timbre + 0.1f), 0.8f, 1.0f).withAlpha (p * 0.25f));
    }
}
