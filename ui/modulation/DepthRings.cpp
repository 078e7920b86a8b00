/*
 * Draws modulation depths and live values around a rotary knob, or as bars beside a linear track,
 * and finds the ring under the mouse. A paint first gathers the drawing's inputs into a key, so
 * that unchanged rings can come from kept pixels; otherwise drawOverlay places the stack and the
 * source pass draws it from the inside out. That pass also rebuilds `rings`, which the caption and
 * ringAt then read, so hit testing refers to the last rings drawn. Depths and live values are
 * atomics, read one by one.
 */
#include "ui/modulation/DepthRings.h"
#include "core/modulation/MacroManager.h"
#include "core/realtime/LiveSources.h"
#include "ui/modulation/ModulatableSlider.h"
#include <cmath>

namespace
{
// Each load stands alone: no code here relies on two fields having been written together.
constexpr auto relaxed = std::memory_order_relaxed;

juce::uint8 octet (float alpha) noexcept
{
    // The ends are cut off before the cast, since a value above 255 would wrap in eight bits. In
    // between, 0.8 gives 204.
    if (alpha <= 0.0f) return 0;
    if (alpha >= 1.0f) return 255;
    return (juce::uint8) juce::roundToInt (alpha * 255.0f);
}

/** The sources in drawing order. */
struct Source
{
    const char* label;
    juce::Colour colour;
    float alpha;
    // Draws the depth arc to both sides of the knob's value instead of from the value to one side.
    bool twoSided;
};

// The position in this table is the link to `fields` and `lives` in dessinerAnneaux: a source
// moved here must move in both of those too.
const std::array<Source, 7> mpeSources {{
    { "TIMBRE", juce::Colour (0xffe74c3c), 0.95f, false },
    { "PRESSURE", juce::Colour (0xff8fcf9f), 0.85f, false },
    { "MOD WHEEL", juce::Colour (0xff9aa4b0), 0.9f, false },
    { "VELOCITY", juce::Colour (0xffcc7700), 0.9f, false },
    { "PITCH BEND", juce::Colour (0xff5b8def), 0.9f, true },
    { "KEY TRACK", juce::Colour (0xfff472b6), 0.9f, false },
    { "KEY FOLLOW", juce::Colour (0xffc084fc), 0.9f, true },
}};
} // namespace

bool DepthRings::isTurning() const noexcept
{
    const auto s = knob.getSliderStyle();
    return s == juce::Slider::RotaryHorizontalDrag || s == juce::Slider::RotaryVerticalDrag || s == juce::Slider::RotaryHorizontalVerticalDrag;
}

// The centre of the slider area without the text box, so it can lie above the component's own
// centre.
juce::Point<float> DepthRings::ringsCentre() const
{
    return knob.getLookAndFeel().getSliderLayout (knob).sliderBounds.toFloat().getCentre();
}

float DepthRings::bodyRadius() const
{
    const auto b = knob.getLookAndFeel().getSliderLayout (knob).sliderBounds.toFloat();
    // The shorter side counts: an area of 100 by 120 gives 50 - 1.5 = 48.5.
    return juce::jmin (b.getWidth(), b.getHeight()) / 2.0f - 1.5f;
}

float DepthRings::maxRadius() const
{
    // The widest ring stroke and the depth handle reach 3.6 pixels beyond the radius.
    const auto c = ringsCentre();
    const float W = (float) knob.getWidth(), H = (float) knob.getHeight();
    // The nearest edge decides: centre (50, 50) in a knob of 100 by 120 leaves 50 - 3.6 = 46.4.
    // The 3.6 is the highlighted handle's radius of 3 plus half its 1.2 stroke.
    return juce::jmin (juce::jmin (c.x, W - c.x), juce::jmin (c.y, H - c.y)) - 3.6f;
}

// Uses the same presence threshold as the drawing pass. The two must agree, or drawOverlay would
// shift the stack for a different number of rings than it draws.
int DepthRings::sourceRingCount() const
{
    if (knob.target == nullptr || knob.target->amounts == nullptr)
        return 0;
    const auto& m = *knob.target->amounts;
    int n = 0;
    // The absolute value is tested, so a negative depth gets a ring as well.
    for (const auto* f : { &m.cc74, &m.pressure, &m.modWheel, &m.velocity, &m.pitchbend, &m.keyTrack, &m.keyFollow })
        n += std::abs (f->load (relaxed)) >= ModulationDepth::presence ? 1 : 0;
    for (size_t i = 0; i < 4; ++i)
        n += (std::abs (m.lfo[i].load (relaxed)) >= ModulationDepth::presence ? 1 : 0)
             + (std::abs (m.env[i].load (relaxed)) >= ModulationDepth::presence ? 1 : 0);
    return n;
}

float DepthRings::angleOf (double value) const
{
    const auto p = knob.getRotaryParameters();
    // A modulated value beyond the range stops at the end of the knob's travel. The proportion
    // takes the slider's skew into account, so the angle matches the knob's own position.
    const double v = juce::jlimit (knob.getMinimum(), knob.getMaximum(), value);
    return p.startAngleRadians + (p.endAngleRadians - p.startAngleRadians) * (float) knob.valueToProportionOfLength (v);
}

// `depth` is the full swing, in octaves or in the knob's units, and `live` the source's present
// share of it. With `withDepth` false just the live arc and its dot appear. The result is -1 when
// the depth is too small, the radius is under 3 or the style is not rotary, which tells the caller
// that there is no ring to hit.
float DepthRings::drawLiveInjectionRing (juce::Graphics& g, float depth, float live, juce::Colour colour, float offset,
                                                float alpha, bool twoSided, bool withDepth)
{
    if (std::abs (depth) < ModulationDepth::presence)
        return -1.0f;
    const double v = knob.getValue();
    const float W = (float) knob.getWidth(), H = (float) knob.getHeight();
    const auto aByte = octet (alpha);

    if (isTurning())
    {
        const auto c = ringsCentre();
        const float r = juce::jmin (bodyRadius() + offset, maxRadius());
        if (r < 3.0f)
            return -1.0f;
        const bool oct = knob.target != nullptr && ModulationDepth::inOctaves (*knob.target);
        // In octaves the depth multiplies: at 1000, +1 leads to 2000 and -1 to 500. Otherwise it
        // is added to the value.
        auto f = [v, oct] (double x) { return oct ? v * std::pow (2.0, x) : v + x; };
        auto angle = [this, &f] (double x) { return angleOf (f (x)); };
        // JUCE measures rotary angles clockwise from the top, hence sine for x and minus cosine
        // for y: angle 0 is the point straight above the centre.
        auto point = [c, r] (float a) { return juce::Point<float> (c.x + r * std::sin (a), c.y - r * std::cos (a)); };
        const float aValue = angleOf (v);

        if (withDepth)
        {
            const float aEnd = angle (depth);
            const float aStart = twoSided ? angle (-depth) : aValue;
            // Rings are recognised by radius, with a small tolerance for float rounding.
            const bool highlighted = (draggedRing.amount != nullptr && std::abs (r - draggedRing.radius) <= 0.01f)
                                     || std::abs (r - hoveredRadius) <= 0.01f;
            // At the end of the travel the clamped angles coincide and no arc is left to stroke,
            // but the handle below is still drawn.
            if (std::abs (aEnd - aStart) > 0.01f)
            {
                juce::Path arc;
                arc.addCentredArc (c.x, c.y, r, r, 0.0f, aStart, aEnd, true);
                g.setColour (colour.withAlpha ((juce::uint8) (highlighted ? 0x8c : 0x47)));
                g.strokePath (arc, juce::PathStrokeType (highlighted ? 3.4f : 2.6f, juce::PathStrokeType::curved,
                                                         juce::PathStrokeType::butt));
            }
            const float hr = highlighted ? 3.0f : 2.2f;
            const auto h = point (aEnd);
            g.setColour (colour.withAlpha (highlighted ? 1.0f : 0.75f));
            g.drawEllipse (h.x - hr, h.y - hr, 2.0f * hr, 2.0f * hr, 1.2f);
        }
        // A live value of 0.5 with a depth of 0.4 puts the dot at an offset of 0.2, halfway along
        // the depth arc.
        const float aLive = angle (live * depth);
        if (std::abs (aLive - aValue) > 0.01f)
        {
            juce::Path arc;
            arc.addCentredArc (c.x, c.y, r, r, 0.0f, aValue, aLive, true);
            g.setColour (colour.withAlpha (aByte));
            g.strokePath (arc, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }
        const auto d = point (aLive);
        g.setColour (colour.brighter (0.3f).withAlpha (aByte));
        g.fillEllipse (d.x - 1.8f, d.y - 1.8f, 3.6f, 3.6f);
        return r;
    }

    const auto s = knob.getSliderStyle();
    const bool horizontal = s == juce::Slider::LinearHorizontal || s == juce::Slider::LinearBar;
    const bool vertical = s == juce::Slider::LinearVertical || s == juce::Slider::LinearBarVertical;
    if (! horizontal && ! vertical)
        return -1.0f;
    auto p = [this, v] (double x) { return knob.getPositionOfValue (juce::jlimit (knob.getMinimum(), knob.getMaximum(), v + x)); };
    // Turns the ring offset back into a lane number: 2, 5.5 and 9 give lanes 0, 1 and 2.
    const int lane = juce::jmax (0, juce::roundToInt ((offset - 2.0f) / 3.5f));
    const float p0 = p (0.0), pd = p (depth), pl = p (live * depth);
    if (horizontal)
    {
        // Lanes lie 3 pixels apart and stop 1.5 above the bottom edge: at a height of 24 the first
        // three are at 17, 20 and 22.5.
        const float y = juce::jmin (H / 2.0f + 5.0f + 3.0f * (float) lane, H - 1.5f);
        g.setColour (colour.withAlpha ((juce::uint8) 0x40));
        // The ends are sorted because a negative depth puts pd to the left of p0, and the
        // rectangle needs left before right.
        g.fillRect (juce::Rectangle<float>::leftTopRightBottom (juce::jmin (p0, pd), y - 0.75f, juce::jmax (p0, pd), y + 0.75f));
        g.setColour (colour.withAlpha (aByte));
        g.fillRect (juce::Rectangle<float>::leftTopRightBottom (juce::jmin (p0, pl), y - 1.0f, juce::jmax (p0, pl), y + 1.0f));
        g.fillEllipse (pl - 2.0f, y - 2.0f, 4.0f, 4.0f);
    }
    else
    {
        const float x = juce::jmin (W / 2.0f + 12.0f + 3.0f * (float) lane, W - 1.5f);
        g.setColour (colour.withAlpha ((juce::uint8) 0x40));
        g.fillRect (juce::Rectangle<float>::leftTopRightBottom (x - 0.75f, juce::jmin (p0, pd), x + 0.75f, juce::jmax (p0, pd)));
        g.setColour (colour.withAlpha (aByte));
        g.fillRect (juce::Rectangle<float>::leftTopRightBottom (x - 1.0f, juce::jmin (p0, pl), x + 1.0f, juce::jmax (p0, pl)));
        g.fillEllipse (x - 2.0f, pl - 2.0f, 4.0f, 4.0f);
    }
    // Bars have no radius, so the caller does not enter them in `rings` and ringAt finds nothing
    // on linear styles.
    return -1.0f;
}

void DepthRings::dessinerAnneaux (juce::Graphics& g, float o)
{
    // Cleared before the early return, so an unbound knob keeps no pointers to depth fields from
    // its former binding.
    rings.clear();
    if (knob.target == nullptr || knob.target->amounts == nullptr)
        return;
    auto& m = *knob.target->amounts;
    if (ModulatableSlider::hasAnyAmount (m))
    {
        g.setColour (juce::Colour (0xe6e8a840));
        g.fillEllipse ((float) knob.getWidth() - 12.0f, 2.0f, 8.0f, 8.0f);
    }
    auto etape = [&] (std::atomic<float>& field, float live, juce::Colour colour, float alpha, const char* label, bool twoSided)
    {
        const float depth = field.load (relaxed);
        // Leaves before the offset moves on, so an absent source makes no gap in the stack.
        if (std::abs (depth) < ModulationDepth::presence)
            return;
        const float r = drawLiveInjectionRing (g, depth * knob.depthScale, live, colour, o, alpha, twoSided, true);
        // The entry keeps a pointer to the depth field itself, so the caption can read the current
        // depth. The label is kept as a bare pointer too and must outlive this call, as string
        // literals do.
        if (r > 0.0f)
            rings.push_back ({ r, &field, label, colour });
        o += 3.5f;
    };
    // Both arrays follow the order of mpeSources. The smoothed sources are stored in another
    // order, which is why their indices jump.
    std::atomic<float>* const fields[7] = { &m.cc74, &m.pressure, &m.modWheel, &m.velocity, &m.pitchbend, &m.keyTrack, &m.keyFollow };
    const float lives[7] = { knob.smoothedSources[0], knob.smoothedSources[1], knob.smoothedSources[4], knob.smoothedSources[3],
                             knob.smoothedSources[2], knob.smoothedSources[5], knob.keyFollowLive() };
    for (size_t i = 0; i < mpeSources.size(); ++i)
        etape (*fields[i], lives[i], mpeSources[i].colour, mpeSources[i].alpha, mpeSources[i].label, mpeSources[i].twoSided);
    static const char* const lfoLabels[4] = { "LFO 1", "LFO 2", "LFO 3", "LFO 4" };
    static const char* const envLabels[4] = { "ENV 1", "ENV 2", "ENV 3", "ENV 4" };
    for (size_t i = 0; i < 4; ++i)
        etape (m.lfo[i], LfoLiveSource::value[i].load (relaxed), ModulatableSlider::lfoColours()[i], 0.8f, lfoLabels[i], true);
    for (size_t i = 0; i < 4; ++i)
        etape (m.env[i], EnvLiveSource::value[i].load (relaxed), ModulatableSlider::envColours()[i], 0.8f, envLabels[i], false);
}

// Rebuilds the key from scratch and compares it with the previous one. Whatever drawOverlay or its
// helpers come to read must be added here too, or a change in it would leave old pixels on the
// screen.
bool DepthRings::drawnInputsChanged()
{
    auto& key = keptInputs;
    key.begin();
    auto add = [&key] (float x) { key.add (x); };
    const auto layout = knob.getLookAndFeel().getSliderLayout (knob);
    for (const auto& r : { layout.sliderBounds, layout.textBoxBounds })
        for (int x : { r.getX(), r.getY(), r.getWidth(), r.getHeight() })
            add ((float) x);
    const auto rotary = knob.getRotaryParameters();
    add ((float) knob.getValue());
    add ((float) knob.getMinimum());
    add ((float) knob.getMaximum());
    add ((float) knob.getSkewFactor());
    add (rotary.startAngleRadians);
    add (rotary.endAngleRadians);
    add ((float) knob.getSliderStyle());
    add ((float) knob.getWidth());
    add ((float) knob.getHeight());
    add ((float) MacroManager::get().getMacroForSlider (knob.macroHandle()));
    add (knob.liveValue != nullptr ? knob.liveValue->load (relaxed) : 0.0f);
    add (knob.depthScale);
    add (hoveredRadius);
    add (draggedRing.radius);
    add (draggedRing.amount != nullptr ? draggedRing.amount->load (relaxed) : 0.0f);
    const bool bound = knob.target != nullptr && knob.target->amounts != nullptr;
    // Entered as a value of its own, so that binding or unbinding the knob counts as a change.
    add (bound ? 1.0f : 0.0f);
    if (bound)
    {
        const auto& m = *knob.target->amounts;
        add (ModulationDepth::inOctaves (*knob.target) ? 1.0f : 0.0f);
        // The order need not match the drawing; it only has to be the same at each call.
        for (const auto* f : { &m.cc74, &m.pressure, &m.pitchbend, &m.velocity, &m.modWheel, &m.keyTrack, &m.keyFollow })
            add (f->load (relaxed));
        for (size_t i = 0; i < 4; ++i)
        {
            add (m.lfo[i].load (relaxed));
            add (m.env[i].load (relaxed));
            add (LfoLiveSource::value[i].load (relaxed));
            add (EnvLiveSource::value[i].load (relaxed));
        }
        for (float s : knob.smoothedSources)
            add (s);
        add (knob.keyFollowLive());
    }
    return key.changed();
}

void DepthRings::paint (juce::Graphics& g)
{
    // Only rings are worth keeping: a knob without them draws at most the macro dot.
    const bool injected = knob.liveValue != nullptr && std::abs (knob.liveValue->load (relaxed)) > 0.0001f;
    if (! injected && (knob.target == nullptr || knob.target->amounts == nullptr || ! ModulatableSlider::hasAnyAmount (*knob.target->amounts)))
    {
        // Also goes through the source pass, which empties `rings` once the last depth is gone, so
        // no ring stays hoverable.
        drawOverlay (g);
        return;
    }
    // When the kept pixels are reused, `rings` is not rebuilt; it still fits, because the inputs
    // behind it are the same.
    keptRings.draw (g, drawnInputsChanged(), [this] (juce::Graphics& gg) { drawOverlay (gg); });
}

void DepthRings::drawOverlay (juce::Graphics& g)
{
    if (MacroManager::get().getMacroForSlider (knob.macroHandle()) >= 0)
    {
        g.setColour (juce::Colour (0xe600cfff));
        g.fillEllipse (2.0f, 2.0f, 8.0f, 8.0f);
    }
    const bool injected = knob.liveValue != nullptr && std::abs (knob.liveValue->load (relaxed)) > 0.0001f;
    // The rings step outward from the body 3.5 apart; where the outermost would pass the room
    // left inside the slider's edges, the whole stack moves in (over the body's rim, by at most
    // 0.3 of its radius) so that the rings stay apart and are never cut.
    const int n = (injected ? 1 : 0) + sourceRingCount();
    // Body 48.5, room 46.4 and three rings: the outermost would be at 57.5, so the stack moves in
    // by 11.1, under the limit of 14.55, and the radii become 39.4, 42.9 and 46.4.
    const float outermost = bodyRadius() + 2.0f + 3.5f * (float) juce::jmax (0, n - 1);
    const float shift = isTurning() ? juce::jlimit (0.0f, 0.3f * bodyRadius(), outermost - maxRadius()) : 0.0f;
    float o = 2.0f - shift;
    if (injected)
    {
        // A depth of 1 makes the live value itself the offset. The returned radius is dropped, so
        // this ring cannot be hovered or dragged.
        drawLiveInjectionRing (g, 1.0f, knob.liveValue->load (relaxed), juce::Colour (0xffd946ef), o, 0.95f, false, false);
        o += 3.5f;
    }
    dessinerAnneaux (g, o);

    // Looked up after the source pass, since that refills the vector this may point into. A drag
    // takes precedence over hover. The hovered radius must equal a ring's exactly, so a ring
    // redrawn elsewhere loses its caption until the hover is set again.
    const RingHit* shown = nullptr;
    if (draggedRing.amount != nullptr)
        shown = &draggedRing;
    else
        for (const auto& r : rings)
            if (r.radius == hoveredRadius)
            {
                shown = &r;
                break;
            }
    if (shown == nullptr)
        return;
    const auto area = labelArea();
    g.setColour (juce::Colour (0xff131322));
    g.fillRect (area);
    g.setColour (shown->colour);
    g.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 11.0f, juce::Font::bold));
    g.drawFittedText (ringText (*shown), area, juce::Justification::centred, 1, 0.7f);
}

juce::String DepthRings::ringText (const RingHit& r)
{
    // The depth as stored, without the knob's depthScale; -0.5 reads "LFO 2 -0.50".
    const float d = r.amount != nullptr ? r.amount->load (relaxed) : 0.0f;
    return juce::String (r.label) + " " + (d >= 0.0f ? "+" : "") + juce::String (d, 2);
}

juce::Rectangle<int> DepthRings::labelArea()
{
    auto area = knob.getLookAndFeel().getSliderLayout (knob).textBoxBounds;
    // A knob without a text box gets the caption on its lowest 15 pixels, or on its whole height
    // if that is less.
    if (area.isEmpty())
        area = knob.getLocalBounds().removeFromBottom (juce::jmin (knob.getHeight(), 15));
    return area;
}

int DepthRings::ringAt (juce::Point<float> p) const
{
    if (rings.empty())
        return -1;
    const float r0 = bodyRadius();
    const float d = p.getDistanceFrom (ringsCentre());
    // The inner part of the body belongs to the knob itself: with a radius of 50, points closer
    // than 43 to the centre hit no ring.
    if (d < 0.86f * r0)
        return -1;
    // A lone ring can be caught from 9 pixels away; several lie only 3.5 apart, so the reach is
    // shorter and the nearest wins. With radii 50.5 and 54, a point at 52 picks the first (1.5
    // against 2).
    const float tolerance = rings.size() == 1 ? 9.0f : 4.0f;
    int best = -1;
    float bestDistance = tolerance;
    for (size_t i = 0; i < rings.size(); ++i)
    {
        const float e = std::abs (d - rings[i].radius);
        if (e < bestDistance)
        {
            bestDistance = e;
            best = (int) i;
        }
    }
    return best;
}
