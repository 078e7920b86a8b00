/*
 * Adds draggable modulation rings, right-click menus and a macro handle to a slider. Presses go
 * first to the menus or a ring, and otherwise to juce::Slider; a ring drag writes straight into
 * the target's atomic depths. The ticker calls tickStep, which smooths the live sources into
 * smoothedSources and repaints only on a visible change. Target and amounts may both be null, in
 * which case the knob acts as an ordinary slider.
 */
#include "ui/modulation/ModulatableSlider.h"
#include "core/realtime/LiveSources.h"
#include "ui/modulation/KnobTicker.h"
#include "ui/modulation/MpeControlBox.h"
#include <cmath>

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;
} // namespace

namespace ModulationDepth
{
bool inOctaves (const ModulationTarget& t) noexcept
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
    // The value changes at once, while the slider's listeners hear of it later on the message
    // thread.
    macro->setValue = [safe = juce::Component::SafePointer<ModulatableSlider> (this)] (double v)
    {
        if (safe != nullptr)
            safe->setValue (v, juce::sendNotificationAsync);
    };
    macro->getText = [safe = juce::Component::SafePointer<ModulatableSlider> (this)]
    {
        // An empty text tells the caller that the knob has no formatting of its own.
        if (safe == nullptr || (safe->textFromValueFunction == nullptr && safe->getTextValueSuffix().isEmpty()))
            return juce::String();
        return safe->getTextFromValue (safe->getValue()).trim();
    };
    KnobTicker::enrol (*this);
}

ModulatableSlider::~ModulatableSlider()
{
    KnobTicker::retirer (*this);
    // Pop-ups opened from here point at this knob and at its owner's binding: close them now
    // (each also checks the knob before it writes), and orphan the pinned MPE boxes at once.
    menus.callOuts.closeAll();
    if (auto* layer = MpeBoxLayer::current)
        layer->hostDestroyed (*this);
    // Others may still hold the handle; emptying its functions leaves nothing that leads back to
    // this knob.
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

float ModulatableSlider::keyFollowLive() const noexcept
{
    const auto& m = *target->amounts;
    // Needs a target with amounts. Slot 5 is the smoothed key track, turned into a key number: 0
    // gives 60, 0.5 gives 90.
    const float t = juce::jlimit (0.0f, 127.0f, smoothedSources[5] * 60.0f + 60.0f);
    const int i = (int) t;
    const float c0 = m.curve (i);
    // Linear between neighbouring keys: a source of 0.01 gives t = 60.6, so 60 percent of the way
    // from entry 60 to 61. The jmin keeps the upper index at 127 when t is at its maximum.
    const float c = c0 + (t - (float) i) * ((float) m.curve (juce::jmin (i, 126) + 1) - c0);
    return c / 127.0f - 1.0f;
}

void ModulatableSlider::paint (juce::Graphics& g)
{
    juce::Slider::paint (g);
}

void ModulatableSlider::paintOverChildren (juce::Graphics& g)
{
    depthRings.paint (g);
}

void ModulatableSlider::mouseMove (const juce::MouseEvent& e)
{
    const int i = depthRings.ringAt (e.position);
    // The hovered ring is known by its radius, with -1 for none. Cursor and repaint are touched
    // only when that changes, not on each mouse move.
    if (i < 0 && depthRings.hoveredRadius != -1.0f)
    {
        depthRings.hoveredRadius = -1.0f;
        setMouseCursor (juce::MouseCursor::NormalCursor);
        repaint();
    }
    else if (i >= 0 && depthRings.rings[(size_t) i].radius != depthRings.hoveredRadius)
    {
        depthRings.hoveredRadius = depthRings.rings[(size_t) i].radius;
        setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
        repaint();
    }
    juce::Slider::mouseMove (e);
}

void ModulatableSlider::mouseExit (const juce::MouseEvent& e)
{
    if (depthRings.hoveredRadius >= 0.0f)
    {
        depthRings.hoveredRadius = -1.0f;
        setMouseCursor (juce::MouseCursor::NormalCursor);
        repaint();
    }
    juce::Slider::mouseExit (e);
}

void ModulatableSlider::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
    {
        // Modulation takes precedence over the macro menu, and a knob with neither leaves the
        // press to the slider. No right press starts a ring drag.
        if (target != nullptr && target->amounts != nullptr)
            menus.ouvrirMenuModulation();
        else if (offerMacroMenu)
            menus.openMacroMenu();
        else
            juce::Slider::mouseDown (e);
        return;
    }
    if (e.mods.isLeftButtonDown() && ! e.mods.isCtrlDown())
    {
        const int i = depthRings.ringAt (e.position);
        if (i >= 0)
        {
            // The hit is copied, so the drag keeps its amount pointer whatever later happens to
            // the list of rings.
            depthRings.draggedRing = depthRings.rings[(size_t) i];
            dragStartAmount = depthRings.draggedRing.amount->load();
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
    // Worked out from the press, not from the previous step, so rounding and clamping do not add
    // up. 220 pixels cover the full range and upwards raises: with -1..1, 55 pixels up adds 0.5,
    // or 0.05 with Shift.
    float depth = juce::jlimit (lo, hi, dragStartAmount - dy * range / 220.0f * fine);
    // The ring stays alive while the drag goes on, even through zero.
    if (std::abs (depth) < 0.0005f)
        depth = dragStartAmount >= 0.0f ? 0.0005f : -0.0005f;
    depthRings.draggedRing.amount->store (depth);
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
    if (std::abs (depthRings.draggedRing.amount->load()) < ModulationDepth::presence && depthRings.draggedRing.amount->load() != 0.0f)
    {
        depthRings.draggedRing.amount->store (0.0f);
        if (target != nullptr && target->onChanged)
            target->onChanged();
    }
    dragging = false;
    // Cleared after the final store above, which still needs the amount pointer.
    depthRings.draggedRing = DepthRings::RingHit();
    repaint();
}

bool ModulatableSlider::hasSomethingToShow() const noexcept
{
    if (liveValue != nullptr)
        return true;
    return target != nullptr && target->amounts != nullptr && hasAnyAmount (*target->amounts);
}

bool ModulatableSlider::tickStep()
{
    bool changed = false;
    if (liveValue != nullptr)
    {
        // Watched apart from the depths, so a knob with a live value but no modulation still
        // repaints.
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
    // This order fixes the slots of smoothedSources; keyFollowLive relies on key track being the
    // last.
    const std::atomic<float>* sources[6] = { &MpeLiveSource::cc74, &MpeLiveSource::pressure, &MpeLiveSource::pitchbend,
                                             &MpeLiveSource::velocity, &MpeLiveSource::modWheel, &MpeLiveSource::keyTrack };
    const float rise = m.slewRise.load (relaxed), fall = m.slewFall.load (relaxed);
    for (size_t i = 0; i < 6; ++i)
    {
        float& s = smoothedSources[i];
        const float t = sources[i]->load (relaxed);
        const float ms = t > s ? rise : fall;
        // One step of an exponential approach, with separate times for rising and falling. At 100
        // ms k is about 0.28, so a jump from 0 to 1 shows as 0.28, then 0.49. At 0.5 ms or less
        // the source is followed at once, which also avoids dividing by zero.
        const float k = ms > 0.5f ? 1.0f - std::exp (-33.3333f / ms) : 1.0f;
        s += k * (t - s);
    }
    // Repainted only when something the rings draw moved: an idle knob costs nothing.
    std::array<float, 30> now {};
    size_t n = 0;
    for (float s : smoothedSources) now[n++] = s;
    for (size_t i = 0; i < 4; ++i) now[n++] = LfoLiveSource::value[i].load (relaxed);
    for (size_t i = 0; i < 4; ++i) now[n++] = EnvLiveSource::value[i].load (relaxed);
    // Must follow the smoothing loop, since it reads the slot updated there.
    now[n++] = keyFollowLive();
    for (const auto* f : { &m.cc74, &m.pressure, &m.pitchbend, &m.velocity, &m.modWheel, &m.keyTrack, &m.keyFollow })
        now[n++] = f->load (relaxed);
    for (size_t i = 0; i < 4; ++i) now[n++] = m.lfo[i].load (relaxed);
    for (size_t i = 0; i < 4; ++i) now[n++] = m.env[i].load (relaxed);
    for (size_t i = 0; i < now.size(); ++i)
        if (std::abs (now[i] - shownRingInputs[i]) > 0.00001f)
        {
            // The snapshot is replaced only when a repaint is asked for, so a slow drift adds up
            // until it passes the threshold instead of being missed.
            shownRingInputs = now;
            repaint();
            return true;
        }
    return changed;
}
