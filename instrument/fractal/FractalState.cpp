/*
 * Turns the sounding notes into a few smoothed values and drives the one selected scene with them.
 * Each tick copies the notes, eases energy, hue and bend towards them, advances the phase and then
 * runs the current scene's update. Julia Set, Plasma Wave, Nebula and Zoom Dive draw into one
 * shared image, and renderScene records whose picture it holds. Choosing a scene, or a view size
 * that needs a new image, draws again without advancing the motion. The colour of a single point
 * and the colours of a whole image come from parallel formulas that have to be changed together.
 */
#include "instrument/fractal/FractalState.h"
#include "instrument/fractal/FractalMaths.h"

using namespace fractal;

juce::String FractalState::sceneName (int index)
{
    // Indexed by scene number, so the order must match the cases in tick and renderPicture.
    static const char* const names[sceneCount] = { "Julia Set", "Hyper Space", "Star Field", "Comet", "Indian Reflect",
                                                   "Plasma Wave", "Aurora", "Lissajous", "Particle Storm", "Nebula",
                                                   "Zoom Dive", "Peinture" };
    return index >= 0 && index < sceneCount ? juce::String (names[index]) : juce::String();
}

FractalState::FractalState (juce::int64 seed) : random (seed)
{
    // With room for fifteen notes, the assign in tick does not allocate up to that count.
    activeNotes.reserve (15);
    // The seeds 42 and 999 are fixed, so the starting skies are the same whatever `seed` is; that
    // one feeds only the draws made later.
    juce::Random stars (42);
    for (auto& s : hyperStars)
    {
        s.x = 2.0f * stars.nextFloat() - 1.0f;
        s.y = 2.0f * stars.nextFloat() - 1.0f;
        // A star at depth 0 would project to infinity before its first step.
        s.z = juce::jmax (stars.nextFloat(), 0.01f);
        // Where it shows now, as after a step: the first frame draws no streak from afar.
        s.px = s.x / s.z;
        s.py = s.y / s.z;
        s.colour = hsb (frac (0.5f + 0.18f * stars.nextFloat()), 0.3f, 1.0f).getARGB();
    }
    // Clouds and nebula stars draw from one sequence, so one more draw in the first loop would
    // shift everything after it.
    juce::Random sky (999);
    for (auto& c : clouds)
    {
        c.x = sky.nextFloat();
        c.y = sky.nextFloat();
        c.radius = 0.1f + 0.25f * sky.nextFloat();
        c.hue = sky.nextFloat();
        c.alpha = 0.1f + 0.3f * sky.nextFloat();
        c.vx = (sky.nextFloat() - 0.5f) * 0.0002f;
        c.vy = (sky.nextFloat() - 0.5f) * 0.0001f;
    }
    for (auto& s : nebulaStars)
    {
        s.x = sky.nextFloat();
        s.y = sky.nextFloat();
        s.size = 0.3f + 2.0f * sky.nextFloat();
        s.speed = 0.02f + 0.03f * sky.nextFloat();
        s.phase = 10.0f * sky.nextFloat();
        s.colour = hsb (sky.nextFloat(), 0.15f, 1.0f).getARGB();
    }
}

juce::Point<int> FractalState::renderSizeFor (int w, int h) noexcept
{
    // Half the scene area, capped at 400 x 300: a 640 x 390 view gives 320 x 180. The fallbacks
    // meet the halves at the thresholds (320 / 2 = 160, 240 / 2 = 120), so the size does not jump
    // there.
    return { w > 319 ? juce::jmin (w / 2, 400) : 160, h > 269 ? juce::jmin ((h - 30) / 2, 300) : 120 };
}

void FractalState::setViewSize (int w, int h)
{
    const auto size = renderSizeFor (w, h);
    const bool resized = viewSize != juce::Point<int> (w, h);
    viewSize = { w, h };
    if (size == renderSize && renderImage.isValid())
    {
        // Nebula lays out its drawing in view units, so its picture can change while the image
        // size does not: 900 x 700 and 1000 x 800 both give 400 x 300. The other pictures depend
        // on the image size alone.
        if (resized && scene == 9)
            renderNebula();
        return;
    }
    renderSize = size;
    // The new image is not cleared, so its pixels mean nothing until a scene draws. The -1 says
    // so, and it stays for scenes that have no picture.
    renderImage = juce::Image (juce::Image::ARGB, size.x, size.y, false);
    renderScene = -1;
    renderPicture();
}

void FractalState::selectScene (int k)
{
    // The trails, phase and zoom start afresh, while energy, hue and bend carry over, so the first
    // picture already fits what is being played.
    scene = juce::jlimit (0, sceneCount - 1, k);
    particleStorm.particles.clear();
    lissPoints.clear();
    comet.comets.clear();
    phase = 0.0f;
    zoom = 0.0f;
    renderPicture();
}

void FractalState::renderPicture()
{
    switch (scene)
    {
        case 0: renderJulia(); break;
        case 5: renderPlasma(); break;
        case 9: renderNebula(); break;
        case 10: renderZoomDive(); break;
        default: break;
    }
}

void FractalState::tick (const MemberNotes& notes)
{
    ++ticks;
    // Must be read before activeNotes is overwritten; Particle Storm receives it beside the new
    // notes.
    previousCount = (int) activeNotes.size();
    activeNotes.assign (notes.notes.begin(), notes.notes.begin() + notes.count);
    const int n = (int) activeNotes.size();

    // These are the targets in silence: energy sinks to 0, hue drifts to 0.5 and bend returns to
    // 0.
    float maxP = 0.0f, timbre = 0.5f, meanBend = 0.0f;
    if (n > 0)
    {
        float t = 0.0f, b = 0.0f;
        for (const auto& note : activeNotes)
        {
            maxP = juce::jmax (maxP, note.pressure);
            t += note.timbre;
            b += note.pitchBend;
        }
        timbre = t / (float) n;
        meanBend = b / (float) n;
    }
    // Each value covers a fixed share of the remaining distance per tick: energy going from 0 to a
    // pressure of 1 reads 0.6, 0.84, 0.936. This comes before the switch so that the scene sees
    // this tick's values.
    energy += (maxP - energy) * 0.6f;
    hue += (timbre - hue) * 0.3f;
    bend += (meanBend - bend) * 0.6f;
    phase += n > 0 ? 0.003f : 0.004f;

    switch (scene)
    {
        case 0: updateJulia (n); break;
        case 1: updateHyperSpace(); break;
        case 2: updateStarField (n); break;
        case 3: comet.update (activeNotes, bend, hue, random); break;
        case 5: updatePlasma(); break;
        case 6: updateAurora(); break;
        case 7: updateLissajous (n); break;
        case 8: particleStorm.update (activeNotes, previousCount, energy, bend, hue, random); break;
        case 9: updateNebula(); break;
        case 10: updateZoomDive (n); break;
        case 11: painting.update (activeNotes, phase, random); break;
        default: break;   // Indian Reflect moves through the smoothed values alone
    }
}

EscapeTimeRenderer::Scene FractalState::juliaScene() const noexcept
{
    // Energy moves the view in and adds detail: the span goes from 3 to 1.35 and the iterations
    // from 20 to 80 as energy goes from 0 to 1. The aspect keeps the shape from stretching.
    const float span = (1.0f - 0.55f * energy) * 3.0f;
    const float aspect = renderSize.x > 0 ? (float) renderSize.y / (float) renderSize.x : 1.0f;
    return { span * 0.5f, span * 0.5f * aspect, 0.0f, 0.0f, juliaC.x, juliaC.y, (int) (60.0f * energy + 20.0f) };
}

EscapeTimeRenderer::Scene FractalState::zoomScene() const noexcept
{
    // Each unit of zoom halves the span, from 3 at zoom 0 to about 0.006 at zoom 9, and the
    // iteration limit grows from 24 to 150 along with it.
    const float span = 3.0f / std::pow (2.0f, zoom);
    const float aspect = renderSize.x > 0 ? (float) renderSize.y / (float) renderSize.x : 1.0f;
    // The fixed constant -0.70176 - 0.3842i: Zoom Dive moves through one Julia set.
    return { span * 0.5f, span * 0.5f * aspect, zoomCentre.x, zoomCentre.y, -0.70176f, -0.3842f,
             juce::jlimit (20, 160, (int) (14.0f * zoom + 24.0f)) };
}

juce::Colour FractalState::juliaShade (const EscapeTime& e, int maxIter) const noexcept
{
    if (e.iterations < 0 || maxIter <= 0)
        return hsb (hue + 0.5f, 0.6f, 0.06f);
    const float s = e.smooth / (float) maxIter;
    // The smoothed count can fall below 0 for an orbit that starts far outside, so s is held at 0
    // before the root, which would otherwise give NaN.
    return hsb (frac (0.85f * s + hue), 0.3f * hue + 0.65f,
                juce::jlimit (0.0f, 1.0f, (0.45f * energy + 0.55f) * std::sqrt (juce::jmax (s, 0.0f)) + 0.05f));
}

juce::Colour FractalState::zoomShade (const EscapeTime& e, int maxIter) const noexcept
{
    if (e.iterations < 0)
        return hsb (hue + 0.55f, 0.55f, 0.05f);
    const float s = e.smooth / (float) maxIter;
    return hsb (frac (0.7f * s + 0.15f + hue), 0.25f * hue + 0.7f,
                juce::jlimit (0.0f, 1.0f, (0.4f * energy + 0.6f) * std::pow (juce::jmax (s, 0.0f), 0.45f) + 0.05f));
}

juce::Colour FractalState::juliaColour (float u, float v) const noexcept
{
    const auto e = juliaScene();
    return juliaShade (e.at (u, v), e.maxIter);
}

juce::Colour FractalState::zoomColour (float u, float v) const noexcept
{
    const auto e = zoomScene();
    return zoomShade (e.at (u, v), e.maxIter);
}

juce::Colour FractalState::plasmaColour (float u, float v) const noexcept
{
    // The two waves must stay the same expressions as the tables in renderPlasma, or a single
    // point would differ from the image.
    return plasmaColour (u, v, std::sin ((6.0f * hue + 1.0f) * u + plasmaTime), std::sin ((2.0f * bend + 2.0f) * v + 0.7f * plasmaTime));
}

juce::Colour FractalState::plasmaColour (float u, float v, float waveU, float waveV) const noexcept
{
    return juce::Colour (plasmaPixel (u, v, waveU, waveV));
}

juce::PixelARGB FractalState::plasmaPixel (float u, float v, float waveU, float waveV) const noexcept
{
    const float t = plasmaTime;
    const float s3 = std::sin ((u + v) * (4.0f * energy + 3.0f) * 0.5f + 1.3f * t);
    const float s4 = std::sin (4.0f * std::sqrt (u * u + v * v) + t);
    const float s = waveU + waveV + s3 + s4;
    // Four sines keep s within -4 to 4, so (4 + s) / 8 runs from 0 to 1 and the colours span 0.8
    // of the hue circle. At s = 0 the hue is 0.4 past the base and the brightness is 0.5.
    return hsbPixel (frac ((4.0f + s) * 0.125f * 0.8f + hue), 0.3f * energy + 0.7f, 0.5f + 0.5f * std::sin (s));
}

void FractalState::updateJulia (int n)
{
    if (n > 0)
    {
        // While notes sound, hue sets the angle of the constant and energy its distance: hue 0.25
        // with no energy or bend gives about (0, 0.62). In silence the phase moves it along a slow
        // curve.
        const float q = 0.62f + 0.18f * energy, a = twoPi * hue;
        juliaC = { q * std::cos (a), q * std::sin (a) + 0.35f * bend };
    }
    else
    {
        juliaC = { 0.62f * std::cos (phase), 0.62f * std::sin (0.73f * phase) };
    }
    renderJulia();
}

void FractalState::renderJulia()
{
    // juliaShade with sqrt (s) = root.
    const float saturation = 0.3f * hue + 0.65f, depth = 0.45f * energy + 0.55f;
    if (renderImage.isValid())
        renderScene = scene;
    escapeRenderer.render (
        renderImage, juliaScene(),
        [&] (float root) { return hsbPixel (frac (0.85f * root * root + hue), saturation, juce::jlimit (0.0f, 1.0f, depth * root + 0.05f)); },
        [this] (const EscapeTime& escape, int maxIter) { return juliaShade (escape, maxIter); });
}

void FractalState::updatePlasma()
{
    plasmaTime += 0.06f * energy + 0.04f;
    renderPlasma();
}

void FractalState::renderPlasma()
{
    if (! renderImage.isValid())
        return;
    // The waves along u alone and along v alone, once per column and once per row.
    const int w = renderImage.getWidth(), h = renderImage.getHeight();
    // One buffer holds the w column waves and then the h row waves. A 400 x 300 image takes 700
    // sines for them instead of two for each of its 120000 pixels.
    plasmaWaves.resize ((size_t) (w + h));
    const auto uOf = [w] (int i) { return w > 1 ? (float) i / (float) (w - 1) : 0.0f; };
    const auto vOf = [h] (int j) { return h > 1 ? (float) j / (float) (h - 1) : 0.0f; };
    for (int i = 0; i < w; ++i)
        plasmaWaves[(size_t) i] = std::sin ((6.0f * hue + 1.0f) * uOf (i) + plasmaTime);
    for (int j = 0; j < h; ++j)
        plasmaWaves[(size_t) (w + j)] = std::sin ((2.0f * bend + 2.0f) * vOf (j) + 0.7f * plasmaTime);
    renderScene = scene;
    juce::Image::BitmapData data (renderImage, juce::Image::BitmapData::writeOnly);
    for (int j = 0; j < h; ++j)
    {
        auto* row = reinterpret_cast<juce::PixelARGB*> (data.getLinePointer (j));
        const float v = vOf (j), waveV = plasmaWaves[(size_t) (w + j)];
        for (int i = 0; i < w; ++i)
            row[i] = plasmaPixel (uOf (i), v, plasmaWaves[(size_t) i], waveV);
    }
}

void FractalState::updateZoomDive (int n)
{
    if (n > 0)
    {
        // From 0 to the limit of 9 takes about 200 ticks at zero energy; the way back, at 0.09 a
        // tick, takes about 100.
        zoom = juce::jmin (zoom + 0.05f * energy + 0.045f, 9.0f);
        const float q = 0.12f * energy + 0.62f, a = twoPi * hue;
        zoomCentre = { q * std::cos (a), q * std::sin (a) + 0.35f * bend };
    }
    else
    {
        zoom = juce::jmax (zoom - 0.09f, 0.0f);
        // The centre holds still while the view backs out. At zoom 9 one tick of the phase could
        // move it by over a third of the view's width, so it wanders only once the zoom is
        // practically 0.
        if (zoom < 0.01f)
            zoomCentre = { 0.62f * std::cos (phase), 0.62f * std::sin (0.73f * phase) };
    }
    renderZoomDive();
}

void FractalState::renderZoomDive()
{
    // zoomShade with sqrt (s) = root.
    const float saturation = 0.25f * hue + 0.7f, depth = 0.4f * energy + 0.6f;
    if (renderImage.isValid())
        renderScene = scene;
    escapeRenderer.render (
        renderImage, zoomScene(),
        [&] (float root)
        {
            // root * root restores s for the 0.45 power, as in zoomShade; a change to either
            // formula belongs in both.
            return hsbPixel (frac (0.7f * root * root + 0.15f + hue), saturation,
                             juce::jlimit (0.0f, 1.0f, depth * std::pow (root * root, 0.45f) + 0.05f));
        },
        [this] (const EscapeTime& escape, int maxIter) { return zoomShade (escape, maxIter); });
}
