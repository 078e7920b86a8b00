#include "ui/modulation/ModulatableSlider.h"
#include "core/realtime/LiveSources.h"
#include "core/modulation/MacroManager.h"
#include "ui/modulation/KnobTicker.h"
#include "ui/modulation/MpeControlBox.h"
#include <algorithm>
#include <cmath>

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;

juce::uint8 octet (float alpha) noexcept
{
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
    bool twoSided;
};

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

namespace ModulationDepth
{
bool enOctaves (const ModulationTarget& t) noexcept
{
    return t.unit != nullptr && juce::String (t.unit).equalsIgnoreCase ("oct");
}
} // namespace ModulationDepth

const std::array<juce::Colour, 4>& ModulatableSlider::lfoColours()
{
    static const std::array<juce::Colour, 4> c { juce::Colour (0xff4cc9f0), juce::Colour (0xffaa88ff),
                                                 juce::Colour (0xff4ade80), juce::Colour (0xffffcc44) };
    return c;
}

const std::array<juce::Colour, 4>& ModulatableSlider::envColours()
{
    static const std::array<juce::Colour, 4> c { juce::Colour (0xffe8a840), juce::Colour (0xffff6b9d),
                                                 juce::Colour (0xff2dd4bf), juce::Colour (0xffc4b5fd) };
    return c;
}

ModulatableSlider::ModulatableSlider()
    : macro (std::make_shared<MacroKnobTarget>())
{
    macro->setValue = [safe = juce::Component::SafePointer<ModulatableSlider> (this)] (double v)
    {
        if (safe != nullptr)
            safe->setValue (v, juce::sendNotificationAsync);
    };
    macro->getText = [safe = juce::Component::SafePointer<ModulatableSlider> (this)]
    {
        if (safe == nullptr || (safe->textFromValueFunction == nullptr && safe->getTextValueSuffix().isEmpty()))
            return juce::String();
        return safe->getTextFromValue (safe->getValue()).trim();
    };
    KnobTicker::inscrire (*this);
}

ModulatableSlider::~ModulatableSlider()
{
    KnobTicker::retirer (*this);
    // Pop-ups opened from here point at this knob and at its owner's binding: close them now
    // (each also checks the knob before it writes), and orphan the pinned MPE boxes at once.
    menus.bulles.fermerToutes();
    if (auto* layer = MpeBoxLayer::current)
        layer->hoteDetruit (*this);
    macro->setValue = nullptr;
    macro->getText = nullptr;
}

bool ModulatableSlider::hasAnyAmount (const ModAmounts& m) noexcept
{
    using ModulationDepth::present;
    for (auto* a : { &m.cc74, &m.pressure, &m.pitchbend, &m.velocity, &m.modWheel, &m.keyTrack, &m.keyFollow })
        if (present (a->load (relaxed))) return true;
    for (size_t i = 0; i < 4; ++i)
        if (present (m.lfo[i].load (relaxed)) || present (m.env[i].load (relaxed))) return true;
    return false;
}

bool ModulatableSlider::enRotation() const noexcept
{
    const auto s = getSliderStyle();
    return s == RotaryHorizontalDrag || s == RotaryVerticalDrag || s == RotaryHorizontalVerticalDrag;
}

juce::Point<float> ModulatableSlider::centreAnneaux() const
{
    auto& self = const_cast<ModulatableSlider&> (*this);
    return self.getLookAndFeel().getSliderLayout (self).sliderBounds.toFloat().getCentre();
}

float ModulatableSlider::rayonCorps() const
{
    auto& self = const_cast<ModulatableSlider&> (*this);
    const auto b = self.getLookAndFeel().getSliderLayout (self).sliderBounds.toFloat();
    return juce::jmin (b.getWidth(), b.getHeight()) / 2.0f - 1.5f;
}

float ModulatableSlider::rayonMax() const
{
    // The widest ring stroke and the depth handle reach 3.6 pixels beyond the radius.
    const auto c = centreAnneaux();
    const float W = (float) getWidth(), H = (float) getHeight();
    return juce::jmin (juce::jmin (c.x, W - c.x), juce::jmin (c.y, H - c.y)) - 3.6f;
}

int ModulatableSlider::nombreAnneauxSources() const
{
    if (target == nullptr || target->amounts == nullptr)
        return 0;
    const auto& m = *target->amounts;
    int n = 0;
    for (const auto* f : { &m.cc74, &m.pressure, &m.modWheel, &m.velocity, &m.pitchbend, &m.keyTrack, &m.keyFollow })
        n += std::abs (f->load (relaxed)) >= ModulationDepth::presence ? 1 : 0;
    for (size_t i = 0; i < 4; ++i)
        n += (std::abs (m.lfo[i].load (relaxed)) >= ModulationDepth::presence ? 1 : 0)
             + (std::abs (m.env[i].load (relaxed)) >= ModulationDepth::presence ? 1 : 0);
    return n;
}

float ModulatableSlider::angleDe (double value) const
{
    const auto p = getRotaryParameters();
    const double v = juce::jlimit (getMinimum(), getMaximum(), value);
    return p.startAngleRadians + (p.endAngleRadians - p.startAngleRadians) * (float) const_cast<ModulatableSlider*> (this)->valueToProportionOfLength (v);
}

float ModulatableSlider::drawLiveInjectionRing (juce::Graphics& g, float depth, float live, juce::Colour colour, float offset,
                                                float alpha, bool twoSided, bool withDepth)
{
    if (std::abs (depth) < ModulationDepth::presence)
        return -1.0f;
    const double v = getValue();
    const float W = (float) getWidth(), H = (float) getHeight();
    const auto aByte = octet (alpha);

    if (enRotation())
    {
        const auto c = centreAnneaux();
        const float r = juce::jmin (rayonCorps() + offset, rayonMax());
        if (r < 3.0f)
            return -1.0f;
        const bool oct = target != nullptr && ModulationDepth::enOctaves (*target);
        auto f = [v, oct] (double x) { return oct ? v * std::pow (2.0, x) : v + x; };
        auto angle = [this, &f] (double x) { return angleDe (f (x)); };
        auto point = [c, r] (float a) { return juce::Point<float> (c.x + r * std::sin (a), c.y - r * std::cos (a)); };
        const float aValue = angleDe (v);

        if (withDepth)
        {
            const float aEnd = angle (depth);
            const float aStart = twoSided ? angle (-depth) : aValue;
            const bool highlighted = (draggedRing.amount != nullptr && std::abs (r - draggedRing.radius) <= 0.01f)
                                     || std::abs (r - hoveredRadius) <= 0.01f;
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

    const auto s = getSliderStyle();
    const bool horizontal = s == LinearHorizontal || s == LinearBar;
    const bool vertical = s == LinearVertical || s == LinearBarVertical;
    if (! horizontal && ! vertical)
        return -1.0f;
    auto p = [this, v] (double x) { return getPositionOfValue (juce::jlimit (getMinimum(), getMaximum(), v + x)); };
    const int lane = juce::jmax (0, juce::roundToInt ((offset - 2.0f) / 3.5f));
    const float p0 = p (0.0), pd = p (depth), pl = p (live * depth);
    if (horizontal)
    {
        const float y = juce::jmin (H / 2.0f + 5.0f + 3.0f * (float) lane, H - 1.5f);
        g.setColour (colour.withAlpha ((juce::uint8) 0x40));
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
    return -1.0f;
}

float ModulatableSlider::keyFollowLive() const noexcept
{
    const auto& m = *target->amounts;
    const float t = juce::jlimit (0.0f, 127.0f, smoothedSources[5] * 60.0f + 60.0f);
    const int i = (int) t;
    const float c0 = m.curve (i);
    const float c = c0 + (t - (float) i) * ((float) m.curve (juce::jmin (i, 126) + 1) - c0);
    return c / 127.0f - 1.0f;
}

void ModulatableSlider::dessinerAnneaux (juce::Graphics& g, float o)
{
    rings.clear();
    if (target == nullptr || target->amounts == nullptr)
        return;
    auto& m = *target->amounts;
    if (hasAnyAmount (m))
    {
        g.setColour (juce::Colour (0xe6e8a840));
        g.fillEllipse ((float) getWidth() - 12.0f, 2.0f, 8.0f, 8.0f);
    }
    auto etape = [&] (std::atomic<float>& field, float live, juce::Colour colour, float alpha, const char* label, bool twoSided)
    {
        const float depth = field.load (relaxed);
        if (std::abs (depth) < ModulationDepth::presence)
            return;
        const float r = drawLiveInjectionRing (g, depth * depthScale, live, colour, o, alpha, twoSided, true);
        if (r > 0.0f)
            rings.push_back ({ r, &field, label, colour });
        o += 3.5f;
    };
    std::atomic<float>* const champs[7] = { &m.cc74, &m.pressure, &m.modWheel, &m.velocity, &m.pitchbend, &m.keyTrack, &m.keyFollow };
    const float lives[7] = { smoothedSources[0], smoothedSources[1], smoothedSources[4], smoothedSources[3],
                             smoothedSources[2], smoothedSources[5], keyFollowLive() };
    for (size_t i = 0; i < mpeSources.size(); ++i)
        etape (*champs[i], lives[i], mpeSources[i].colour, mpeSources[i].alpha, mpeSources[i].label, mpeSources[i].twoSided);
    static const char* const lfoLabels[4] = { "LFO 1", "LFO 2", "LFO 3", "LFO 4" };
    static const char* const envLabels[4] = { "ENV 1", "ENV 2", "ENV 3", "ENV 4" };
    for (size_t i = 0; i < 4; ++i)
        etape (m.lfo[i], LfoLiveSource::value[i].load (relaxed), lfoColours()[i], 0.8f, lfoLabels[i], true);
    for (size_t i = 0; i < 4; ++i)
        etape (m.env[i], EnvLiveSource::value[i].load (relaxed), envColours()[i], 0.8f, envLabels[i], false);
}

void ModulatableSlider::paint (juce::Graphics& g)
{
    juce::Slider::paint (g);
}

bool ModulatableSlider::drawnInputsChanged()
{
    auto& key = keptInputs;
    key.begin();
    auto add = [&key] (float x) { key.add (x); };
    const auto layout = getLookAndFeel().getSliderLayout (*this);
    for (const auto& r : { layout.sliderBounds, layout.textBoxBounds })
        for (int x : { r.getX(), r.getY(), r.getWidth(), r.getHeight() })
            add ((float) x);
    const auto rotary = getRotaryParameters();
    add ((float) getValue());
    add ((float) getMinimum());
    add ((float) getMaximum());
    add ((float) getSkewFactor());
    add (rotary.startAngleRadians);
    add (rotary.endAngleRadians);
    add ((float) getSliderStyle());
    add ((float) getWidth());
    add ((float) getHeight());
    add ((float) MacroManager::get().getMacroForSlider (macro));
    add (liveValue != nullptr ? liveValue->load (relaxed) : 0.0f);
    add (depthScale);
    add (hoveredRadius);
    add (draggedRing.radius);
    add (draggedRing.amount != nullptr ? draggedRing.amount->load (relaxed) : 0.0f);
    const bool bound = target != nullptr && target->amounts != nullptr;
    add (bound ? 1.0f : 0.0f);
    if (bound)
    {
        const auto& m = *target->amounts;
        add (ModulationDepth::enOctaves (*target) ? 1.0f : 0.0f);
        for (const auto* f : { &m.cc74, &m.pressure, &m.pitchbend, &m.velocity, &m.modWheel, &m.keyTrack, &m.keyFollow })
            add (f->load (relaxed));
        for (size_t i = 0; i < 4; ++i)
        {
            add (m.lfo[i].load (relaxed));
            add (m.env[i].load (relaxed));
            add (LfoLiveSource::value[i].load (relaxed));
            add (EnvLiveSource::value[i].load (relaxed));
        }
        for (float s : smoothedSources)
            add (s);
        add (keyFollowLive());
    }
    return key.changed();
}

void ModulatableSlider::paintOverChildren (juce::Graphics& g)
{
    // Only rings are worth keeping: a knob without them draws at most the macro dot.
    const bool injecte = liveValue != nullptr && std::abs (liveValue->load (relaxed)) > 0.0001f;
    if (! injecte && (target == nullptr || target->amounts == nullptr || ! hasAnyAmount (*target->amounts)))
    {
        dessinerDessus (g);
        return;
    }
    keptRings.draw (g, drawnInputsChanged(), [this] (juce::Graphics& gg) { dessinerDessus (gg); });
}

void ModulatableSlider::dessinerDessus (juce::Graphics& g)
{
    if (MacroManager::get().getMacroForSlider (macro) >= 0)
    {
        g.setColour (juce::Colour (0xe600cfff));
        g.fillEllipse (2.0f, 2.0f, 8.0f, 8.0f);
    }
    const bool injecte = liveValue != nullptr && std::abs (liveValue->load (relaxed)) > 0.0001f;
    // The rings step outward from the body 3.5 apart; where the outermost would pass the room
    // left inside the slider's edges, the whole stack moves in (over the body's rim, by at most
    // 0.3 of its radius) so that the rings stay apart and are never cut.
    const int n = (injecte ? 1 : 0) + nombreAnneauxSources();
    const float outermost = rayonCorps() + 2.0f + 3.5f * (float) juce::jmax (0, n - 1);
    const float shift = enRotation() ? juce::jlimit (0.0f, 0.3f * rayonCorps(), outermost - rayonMax()) : 0.0f;
    float o = 2.0f - shift;
    if (injecte)
    {
        drawLiveInjectionRing (g, 1.0f, liveValue->load (relaxed), juce::Colour (0xffd946ef), o, 0.95f, false, false);
        o += 3.5f;
    }
    dessinerAnneaux (g, o);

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
    const auto area = zoneEtiquette();
    g.setColour (juce::Colour (0xff131322));
    g.fillRect (area);
    g.setColour (shown->colour);
    g.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 11.0f, juce::Font::bold));
    g.drawFittedText (texteAnneau (*shown), area, juce::Justification::centred, 1, 0.7f);
}

juce::String ModulatableSlider::texteAnneau (const RingHit& r)
{
    const float d = r.amount != nullptr ? r.amount->load (relaxed) : 0.0f;
    return juce::String (r.label) + " " + (d >= 0.0f ? "+" : "") + juce::String (d, 2);
}

juce::Rectangle<int> ModulatableSlider::zoneEtiquette()
{
    auto area = getLookAndFeel().getSliderLayout (*this).textBoxBounds;
    if (area.isEmpty())
        area = getLocalBounds().removeFromBottom (juce::jmin (getHeight(), 15));
    return area;
}

int ModulatableSlider::ringAt (juce::Point<float> p) const
{
    if (rings.empty())
        return -1;
    const float r0 = rayonCorps();
    const float d = p.getDistanceFrom (centreAnneaux());
    if (d < 0.86f * r0)
        return -1;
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

void ModulatableSlider::mouseMove (const juce::MouseEvent& e)
{
    const int i = ringAt (e.position);
    if (i < 0 && hoveredRadius != -1.0f)
    {
        hoveredRadius = -1.0f;
        setMouseCursor (juce::MouseCursor::NormalCursor);
        repaint();
    }
    else if (i >= 0 && rings[(size_t) i].radius != hoveredRadius)
    {
        hoveredRadius = rings[(size_t) i].radius;
        setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
        repaint();
    }
    juce::Slider::mouseMove (e);
}

void ModulatableSlider::mouseExit (const juce::MouseEvent& e)
{
    if (hoveredRadius >= 0.0f)
    {
        hoveredRadius = -1.0f;
        setMouseCursor (juce::MouseCursor::NormalCursor);
        repaint();
    }
    juce::Slider::mouseExit (e);
}

void ModulatableSlider::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
    {
        if (target != nullptr && target->amounts != nullptr)
            menus.ouvrirMenuModulation();
        else if (offerMacroMenu)
            menus.ouvrirMenuMacro();
        else
            juce::Slider::mouseDown (e);
        return;
    }
    if (e.mods.isLeftButtonDown() && ! e.mods.isCtrlDown())
    {
        const int i = ringAt (e.position);
        if (i >= 0)
        {
            draggedRing = rings[(size_t) i];
            dragStartAmount = draggedRing.amount->load();
            dragging = true;
            repaint();
            return;
        }
    }
    juce::Slider::mouseDown (e);
}

void ModulatableSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
    {
        juce::Slider::mouseDrag (e);
        return;
    }
    const float lo = target != nullptr ? target->modMin : -1.0f;
    const float hi = target != nullptr ? target->modMax : 1.0f;
    const float range = target != nullptr ? hi - lo : 2.0f;
    const float fine = e.mods.isShiftDown() ? 0.1f : 1.0f;
    const float dy = (float) juce::roundToInt (e.position.y - e.mouseDownPosition.y);
    float depth = juce::jlimit (lo, hi, dragStartAmount - dy * range / 220.0f * fine);
    // The ring stays alive while the drag goes on, even through zero.
    if (std::abs (depth) < 0.0005f)
        depth = dragStartAmount >= 0.0f ? 0.0005f : -0.0005f;
    draggedRing.amount->store (depth);
    if (target != nullptr && target->onChanged)
        target->onChanged();
    repaint();
}

void ModulatableSlider::mouseUp (const juce::MouseEvent& e)
{
    if (! dragging)
    {
        juce::Slider::mouseUp (e);
        return;
    }
    // A depth left below the presence threshold shows nowhere: store it as 0.
    if (std::abs (draggedRing.amount->load()) < ModulationDepth::presence && draggedRing.amount->load() != 0.0f)
    {
        draggedRing.amount->store (0.0f);
        if (target != nullptr && target->onChanged)
            target->onChanged();
    }
    dragging = false;
    draggedRing = RingHit();
    repaint();
}

bool ModulatableSlider::aQuelqueChoseAMontrer() const noexcept
{
    if (liveValue != nullptr)
        return true;
    return target != nullptr && target->amounts != nullptr && hasAnyAmount (*target->amounts);
}

bool ModulatableSlider::pasDuTicker()
{
    bool changed = false;
    if (liveValue != nullptr)
    {
        const float v = liveValue->load (relaxed);
        if (std::abs (v - lastLiveValue) > 0.00001f)
        {
            lastLiveValue = v;
            repaint();
            changed = true;
        }
    }
    if (target == nullptr || target->amounts == nullptr || ! hasAnyAmount (*target->amounts))
        return changed;
    const auto& m = *target->amounts;
    const std::atomic<float>* sources[6] = { &MpeLiveSource::cc74, &MpeLiveSource::pressure, &MpeLiveSource::pitchbend,
                                             &MpeLiveSource::velocity, &MpeLiveSource::modWheel, &MpeLiveSource::keyTrack };
    const float rise = m.slewRise.load (relaxed), fall = m.slewFall.load (relaxed);
    for (size_t i = 0; i < 6; ++i)
    {
        float& s = smoothedSources[i];
        const float t = sources[i]->load (relaxed);
        const float ms = t > s ? rise : fall;
        const float k = ms > 0.5f ? 1.0f - std::exp (-33.3333f / ms) : 1.0f;
        s += k * (t - s);
    }
    // Repainted only when something the rings draw moved: an idle knob costs nothing.
    std::array<float, 30> now {};
    size_t n = 0;
    for (float s : smoothedSources) now[n++] = s;
    for (size_t i = 0; i < 4; ++i) now[n++] = LfoLiveSource::value[i].load (relaxed);
    for (size_t i = 0; i < 4; ++i) now[n++] = EnvLiveSource::value[i].load (relaxed);
    now[n++] = keyFollowLive();
    for (const auto* f : { &m.cc74, &m.pressure, &m.pitchbend, &m.velocity, &m.modWheel, &m.keyTrack, &m.keyFollow })
        now[n++] = f->load (relaxed);
    for (size_t i = 0; i < 4; ++i) now[n++] = m.lfo[i].load (relaxed);
    for (size_t i = 0; i < 4; ++i) now[n++] = m.env[i].load (relaxed);
    for (size_t i = 0; i < now.size(); ++i)
        if (std::abs (now[i] - shownRingInputs[i]) > 0.00001f)
        {
            shownRingInputs = now;
            repaint();
            return true;
        }
    return changed;
}
