/*
 * Edits one sampler layer's amp envelope through five knobs and a curve, with three more knobs for
 * the pressure response. The knobs hold the working values: a curve drag sets knobs,
 * envKnobChanged() decides whether the change may reach the layer, and applyAll() writes all five
 * values into the layer's atomics. In the other direction, rafraichir() loads the knobs silently
 * from the layer or from a zone, then binds, lays out and repaints. frameTick() calls it when the
 * layer no longer agrees with shownPluginMode, shownZone or the knobs, so code that switches the
 * envelope source must keep those two members in step.
 */
#include "ui/sampler/ADSREditor.h"
#include "ui/kit/Showing.h"
#include "engines/sampler/SamplerEngine.h"
#include "ui/modulation/KnobBinding.h"
#include "ui/style/SynthUI.h"
#include <cmath>

// ---- Construction ----

ADSREditor::ADSREditor (SamplerEngine& layer) : engine (&layer)
{
    setName ("ADSREditor");
    setOpaque (true);   // paint() covers the whole area
    handCursor = true;
    struct EnvRow { GestureKnob* knob; juce::Label* label; const char* caption; const char* name; };
    const EnvRow rows[5] = {
        { &attackKnob, &attackLabel, "ATTACK", "attackKnob" },
        { &holdKnob, &holdLabel, "HOLD", "holdKnob" },
        { &decayKnob, &decayLabel, "DECAY", "decayKnob" },
        { &sustainKnob, &sustainLabel, "SUSTAIN", "sustainKnob" },
        { &releaseKnob, &releaseLabel, "RELEASE", "releaseKnob" },
    };

    auto preparerKnob = [this] (GestureKnob& k, juce::Label& l, const char* caption, const char* name)
    {
        k.setName (name);
        k.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        k.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 80, 18);
        k.setColour (juce::Slider::rotarySliderFillColourId, SynthUI::ACCENT);
        k.setColour (juce::Slider::thumbColourId, SynthUI::ACCENT);
        k.setColour (juce::Slider::rotarySliderOutlineColourId, SynthUI::TRACK);
        k.setColour (juce::Slider::textBoxTextColourId, SynthUI::TEXT_HI);
        k.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::transparentBlack);
        k.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
        // The label's component name is derived from the knob's: "attackKnob" gives "attackLabel",
        // so a knob name has to contain "Knob" for the two to differ.
        l.setName (juce::String (name).replace ("Knob", "Label"));
        l.setText (caption, juce::dontSendNotification);
        l.setJustificationType (juce::Justification::centred);
        l.setFont (juce::Font (11.0f, juce::Font::bold));
        l.setColour (juce::Label::textColourId, SynthUI::TEXT_MID);
        addAndMakeVisible (k);
        addAndMakeVisible (l);
    };

    for (const auto& row : rows)
        preparerKnob (*row.knob, *row.label, row.caption, row.name);

    const std::pair<GestureKnob*, juce::Label*> prows[3] = { { &threshKnob, &threshLabel }, { &curveKnob, &curveLabel },
                                                      { &smoothKnob, &smoothLabel } };
    const char* const pcaptions[3] = { "THRESH", "CURVE", "SMOOTH" };
    const char* const pnames[3] = { "threshKnob", "curveKnob", "smoothKnob" };
    for (int i = 0; i < 3; ++i)
        preparerKnob (*prows[i].first, *prows[i].second, pcaptions[i], pnames[i]);
    bindPressure();

    for (auto* b : { &revertButton, &pressureButton })
    {
        b->setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
        b->setColour (juce::TextButton::buttonOnColourId, SynthUI::TRACK);
        b->setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_MID);
        b->setColour (juce::TextButton::textColourOnId, SynthUI::ACCENT);
        // Added without being made visible, unlike the knobs and labels above.
        addChildComponent (*b);
    }
    revertButton.setName ("revertButton");
    revertButton.setTooltip ("Let every zone play its own envelope again (from the SF2 / SFZ)");
    revertButton.onClick = [this]
    {
        // Only the switch is cleared; the five layer values stay stored. With zones loaded,
        // rafraichir() then puts a zone's values on the knobs, so the next edit starts from that
        // zone and overwrites the old layer values.
        engine->env.enabled.store (false);
        rafraichir();
    };
    pressureButton.setName ("pressureButton");
    pressureButton.setClickingTogglesState (true);
    pressureButton.setTooltip ("Show or hide the pressure settings beside the envelope");
    pressureButton.onClick = [this]
    {
        pressureOpen = pressureButton.getToggleState();
        resized();
        repaint();
    };

    // The display is filled before the poll starts, so the first tick compares against real shown
    // values.
    rafraichir();
    PollTicker::join (*this, 200);
}

ADSREditor::~ADSREditor()
{
    PollTicker::leave (*this);
}

void ADSREditor::setEngine (SamplerEngine& layer)
{
    // Only the address is kept, so the layer must stay alive until another one is set or the
    // editor is destroyed. rafraichir() also rebinds the knobs, which would otherwise still refer
    // to the previous layer.
    engine = &layer;
    rafraichir();
}

// ---- Source and layer ----

bool ADSREditor::layerMode() const noexcept
{
    return engine->env.enabled.load();
}

float ADSREditor::zoneLevel (float s) noexcept
{
    // Converts decibels of attenuation to a linear gain: 0 dB gives 1.0, 20 dB gives 10^-1 = 0.1.
    // From 100 dB the result is exactly silence, and a negative attenuation is held at 1.0.
    return s < 100.0f ? juce::jmin (1.0f, std::pow (10.0f, -0.05f * s)) : 0.0f;
}

bool ADSREditor::hasOwnEnvelope (const SF2Zone& z) noexcept
{
    // Neutral means about 1 ms attack, no hold or decay, full sustain and 50 ms release. The
    // tolerances absorb rounding: an attack from 0 to about 2 ms still passes, while a sustain of
    // 1 dB (level 0.89) already counts as an envelope of its own.
    const bool neutral = std::abs (z.attack - 0.001f) <= 0.00101f && std::abs (z.hold) <= 0.001f
                        && std::abs (z.decay) <= 0.001f && std::abs (zoneLevel (z.sustain) - 1.0f) < 0.01f
                        && std::abs (z.release - 0.05f) <= 0.0015f;
    return ! neutral;
}

bool ADSREditor::zonesHaveEnvelopes() const
{
    for (const auto& z : engine->layerZones)
        if (hasOwnEnvelope (z))
            return true;
    return false;
}

int ADSREditor::zoneChoisie() const
{
    const int n = (int) engine->layerZones.size();
    if (n == 0)
        return -1;
    // A missing chooser or an index out of range, such as a selection left from a longer zone
    // list, falls back to the first zone. Only an empty list gives -1, which callers must test
    // before indexing.
    const int i = zoneChooser ? zoneChooser() : 0;
    return i < 0 || i >= n ? 0 : i;
}

void ADSREditor::colourEnvelopeKnobs (juce::Colour c)
{
    for (auto* k : envKnobs())
        k->setColour (juce::Slider::rotarySliderFillColourId, c);
}

void ADSREditor::rafraichir()
{
    afficherSource();
    bindPressure();
    bindEnvelope();
    resized();
    repaint();
}

void ADSREditor::bindEnvelope()
{
    // The knobs show the layer's envelope or a zone's (afficherSource); a gesture writes all five
    // through applyAll, so the binding neither reads nor writes the value itself.
    auto knobs = envKnobs();
    for (int i = 0; i < 5; ++i)
    {
        auto& k = *knobs[(size_t) i];
        // The row ids are reached by offset, so envAttack and the four ids after it must keep the
        // order of envKnobs(): attack, hold, decay, sustain, release. Index 3 is the sustain, the
        // one knob shown as a percentage rather than a time.
        auto ref = engine->ref (SamplerEngine::envAttack + i);
        ref.read = nullptr;
        ref.write = nullptr;
        KnobOptions options;
        options.text = i == 3 ? std::function<juce::String (double)> (percentText) : std::function<juce::String (double)> (texteTemps);
        bindKnob (k, std::move (ref), {}, [this, &k] { envKnobChanged (k); }, std::move (options));
    }
}

void ADSREditor::afficherSource()
{
    const auto& env = engine->env;
    shownPluginMode = env.enabled.load();
    shownZone = -1;
    showGhost = false;
    // The layer's values are the starting point and remain on the knobs when there is no zone to
    // show, even in the zones mode.
    float v[5] = { env.attack.load(), env.hold.load(), env.decay.load(), env.sustain.load(), env.release.load() };

    const int z = zoneChoisie();
    if (z >= 0)
    {
        const auto& zone = engine->layerZones[(size_t) z];
        // A zone stores its sustain as attenuation in dB while the knob holds a 0..1 level, hence
        // the conversion; the four times are used as they are.
        const float zv[5] = { zone.attack, zone.hold, zone.decay, zoneLevel (zone.sustain), zone.release };
        if (shownPluginMode)
        {
            // One zone with its own envelope is enough for a ghost, even if the chosen zone itself
            // is neutral.
            if (zonesHaveEnvelopes())
            {
                ghost = { zv[0], zv[1], zv[2], zv[3], zv[4] };
                showGhost = true;
            }
        }
        else
        {
            shownZone = z;
            auto nom = [] (int note)
            {
                return note < 0 || note > 127 ? juce::String() : juce::MidiMessage::getMidiNoteName (note, true, true, 4);
            };
            // A zone from key 60 to 64 reads "C4-E4"; a single-key zone shows one name, and a note
            // outside 0..127 gives an empty one.
            zoneRangeText = nom (zone.keyLo);
            if (zone.keyHi != zone.keyLo)
                zoneRangeText << "-" << nom (zone.keyHi);
            std::copy (zv, zv + 5, v);
        }
    }

    auto knobs = envKnobs();
    // No notification is sent: loading the display must not run envKnobChanged() and write the
    // shown values back to the layer.
    for (size_t i = 0; i < 5; ++i)
        knobs[i]->setValue (v[i], juce::dontSendNotification);
    colourEnvelopeKnobs (shownPluginMode ? SynthUI::ACCENT : SynthUI::TEXT_LO);
}

void ADSREditor::envKnobChanged (GestureKnob& k)
{
    // Only the user's own gestures (or a layer already on its own envelope) write the layer: a
    // macro turning the knob under a resting pointer must not switch the layer's envelope source.
    if (draggedHandle >= 0 || k.inGesture() || layerMode())
        applyAll();
    repaint();
}

void ADSREditor::applyAll()
{
    auto& env = engine->env;
    // Read before the stores below, because the first edit in the zones mode needs the display
    // changes after the early return.
    const bool wasOn = env.enabled.load();
    const float a = (float) attackKnob.getValue(), h = (float) holdKnob.getValue(), d = (float) decayKnob.getValue(),
                s = (float) sustainKnob.getValue(), r = (float) releaseKnob.getValue();
    env.hold.store (h);
    // Attack, decay and release are kept at 1 ms or more; hold may be zero.
    env.attack.store (juce::jmax (a, 0.001f));
    env.decay.store (juce::jmax (d, 0.001f));
    env.sustain.store (s);
    env.release.store (juce::jmax (r, 0.001f));
    // Stored last: with the default atomic ordering, a voice that sees the switch turned on by
    // this store also sees the five values stored before it.
    env.enabled.store (true);
    if (wasOn)
        return;

    // The shown state is brought up to date here so that the next frameTick() finds the same mode
    // and a zone index of -1, and has no switch to react to.
    shownPluginMode = true;
    const int i = shownZone;
    shownZone = -1;
    // The zone list may have changed since shownZone was recorded, so the index is checked again.
    // The zone's own values are read because the knobs already carry the edit.
    if (i >= 0 && i < (int) engine->layerZones.size() && zonesHaveEnvelopes())
    {
        const auto& z = engine->layerZones[(size_t) i];
        ghost = { z.attack, z.hold, z.decay, zoneLevel (z.sustain), z.release };
        showGhost = true;
    }
    colourEnvelopeKnobs (SynthUI::ACCENT);
    resized();
}

void ADSREditor::bindPressure()
{
    // The layer's pressure response, stored under the page's macro ids.
    const std::pair<GestureKnob*, const char*> knobs[3] = { { &threshKnob, "adsr_pressThresh" }, { &curveKnob, "adsr_pressCurve" },
                                                    { &smoothKnob, "adsr_pressSmooth" } };
    // As with the envelope, the three ids must follow pressThreshold in the order threshold,
    // curve, smoothing. These refs keep their own read and write, so no edit callback is passed.
    for (int i = 0; i < 3; ++i)
    {
        KnobOptions options;
        if (i == 0)
            options.text = [] (double v) { return thresholdText (v); };
        if (i == 1)
            options.text = [] (double v) { return curveText (v); };
        bindKnob (*knobs[i].first, engine->ref (SamplerEngine::pressThreshold + i), knobs[i].second, {}, std::move (options));
    }
}

bool ADSREditor::frameTick()
{
    // A rebuild during a curve drag would reload the knobs under the pointer, so polling pauses
    // until the handle is released.
    if (draggedHandle >= 0 || ! Showing::now (*this))
        return false;
    const auto& env = engine->env;
    const bool on = env.enabled.load();
    // Gives -1 in the layer mode or without zones, the same value afficherSource() leaves in
    // shownZone, so the two compare directly.
    const int zoneNow = ! on && ! engine->layerZones.empty() ? zoneChoisie() : -1;
    if (on == shownPluginMode && zoneNow == shownZone)
    {
        if (! on)
            return false;
        // The tolerance is 1 % of the knob's time plus 1 ms: at 0.5 s, a difference up to 6 ms is
        // ignored. This keeps knob rounding from causing a rebuild at each poll. Sustain is a
        // level, so it gets a fixed 0.01 instead.
        auto matches = [] (float stored, double knob) { return std::abs (stored - knob) <= std::abs (knob) * 0.01 + 0.001; };
        if (matches (env.attack.load(), attackKnob.getValue()) && matches (env.hold.load(), holdKnob.getValue())
            && matches (env.decay.load(), decayKnob.getValue()) && matches (env.release.load(), releaseKnob.getValue())
            && std::abs (env.sustain.load() - sustainKnob.getValue()) < 0.01)
            return false;
    }
    rafraichir();
    return true;
}

// ---- Texts ----

juce::String ADSREditor::texteTemps (double seconds)
{
    if (seconds < 0.0005)
        return "0 ms";
    if (seconds < 1.0)
        return juce::String (juce::roundToInt (seconds * 1000.0)) + " ms";
    return juce::String (seconds, seconds < 10.0 ? 2 : 1) + " s";
}

juce::String ADSREditor::percentText (double level)
{
    return juce::String (juce::roundToInt (level * 100.0)) + " %";
}

juce::String ADSREditor::thresholdText (double value)
{
    // In double precision 0.29 * 100 is 28.999999999999996, which truncation turns into 28 where
    // percentText() would give 29.
    return juce::String ((int) std::trunc (value * 100.0)) + " %";
}

juce::String ADSREditor::curveText (double value)
{
    return juce::String (value, 1) + "x";
}

juce::String ADSREditor::titleText() const
{
    return layerMode() ? "PLUGIN ENVELOPE" : "SF2 ENVELOPE";
}

AmpEnvelopeHeader::Content ADSREditor::headerContent() const
{
    return { titleText(), texteDetail(), layerMode(), showGhost };
}

juce::String ADSREditor::texteDetail() const
{
    if (layerMode())
        return "every zone plays this one";
    juce::String t ("each zone plays its own");
    // The index counts from 0 and the text from 1: index 2 among 12 zones reads "(3 of 12)".
    if (shownZone >= 0)
        t << juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 showing zone ")) << zoneRangeText << " (" << (shownZone + 1)
          << " of " << (int) engine->layerZones.size() << ")";
    return t;
}

// ---- Layout and picture ----

void ADSREditor::resized()
{
    layout.place (*this);
}

void ADSREditor::lookAndFeelChanged()
{
    // A style change alters colours but no envelope value, so the kept picture has to be dropped
    // explicitly.
    drawing.forget();
}

void ADSREditor::paint (juce::Graphics& g)
{
    drawing.paint (g);
}

// ---- Curve ----

AmpEnvelopeCurve ADSREditor::courbe() const
{
    // Built afresh from the layout at each call, so drawing, hit testing and dragging share the
    // current geometry; it is meaningful only after resized() has placed the area.
    AmpEnvelopeCurve c;
    c.area = layout.curveArea;
    c.large = layout.large;
    return c;
}

AmpEnvelopeCurve::Values ADSREditor::knobValues() const
{
    return { (float) attackKnob.getValue(), (float) holdKnob.getValue(), (float) decayKnob.getValue(),
             (float) sustainKnob.getValue(), (float) releaseKnob.getValue() };
}

const AmpEnvelopeCurve::Values* ADSREditor::shownGhost() const
{
    // The pointer refers to the member, so a caller must not keep it beyond the editor's life;
    // null means no ghost.
    return layerMode() && showGhost ? &ghost : nullptr;
}

float ADSREditor::echelle() const
{
    return courbe().scale (knobValues(), shownGhost());
}

std::array<juce::Point<float>, 6> ADSREditor::curvePoints (float a, float h, float d, float s, float r, float k) const
{
    return courbe().points ({ a, h, d, s, r }, k);
}

int ADSREditor::pointSous (juce::Point<float> position) const
{
    return courbe().handleAt (position, knobValues(), echelle());
}

void ADSREditor::dessinerCourbe (juce::Graphics& g)
{
    // The scale depends on the values shown, so a live one would move the axis under the pointer
    // during a drag. The scale frozen by grab() keeps the handle and the mouse together.
    const float k = draggedHandle >= 0 ? dragScale : echelle();
    courbe().paint (g, knobValues(), shownGhost(), layerMode(), k, hoveredHandle, draggedHandle);
}

// ---- Mouse ----

int ADSREditor::grab (const juce::MouseEvent& e)
{
    const int h = pointSous (e.position);
    if (h >= 0)
        dragScale = echelle();
    repaint (layout.curveArea);
    return h;
}

void ADSREditor::dragTo (const juce::MouseEvent& e)
{
    const auto p = courbe().plot();
    const float k = dragScale, mx = e.position.x, my = e.position.y;
    auto root = [] (double v) { return (float) std::sqrt (juce::jmax (0.0, v)); };
    // Each corner is found from the one before it, since a segment's width is the square root of
    // its time multiplied by the scale. At k = 100, an attack of 0.25 s ends 50 px from the start.
    const float xA = p.x0 + root (attackKnob.getValue()) * k;
    const float xH = xA + root (holdKnob.getValue()) * k;
    const float xD = xH + root (decayKnob.getValue()) * k;
    // The inverse of root(): at k = 100, 80 px gives 0.8 squared, or 0.64 s. A pointer left of the
    // segment's start gives zero.
    auto temps = [k] (float dx) { const double t = juce::jmax (dx, 0.0f) / k; return t * t; };
    switch (draggedHandle)
    {
        // The synchronous notification runs envKnobChanged() inside this call, while draggedHandle
        // is still set, which is what lets a drag switch the layer to its own envelope.
        case 0: attackKnob.setValue (temps (mx - p.x0), juce::sendNotificationSync); break;
        case 1: holdKnob.setValue (temps (mx - xA), juce::sendNotificationSync); break;
        case 2:
            decayKnob.setValue (temps (mx - xH), juce::sendNotificationSync);
            // A plot with no height has no level to read.
            if (p.plotH > 0.0f)
                sustainKnob.setValue (juce::jlimit (0.0f, 1.0f, p.levels().valueAt (my)), juce::sendNotificationSync);
            break;
        // Sustain has no duration, so it takes a fixed 0.16 of the usable width, 48 px out of 300,
        // and the release is measured from the end of that stretch.
        default: releaseKnob.setValue (temps (mx - (xD + 0.16f * p.usable)), juce::sendNotificationSync); break;
    }
}

void ADSREditor::resetAt (const juce::MouseEvent& e)
{
    // The decay handle resets two knobs because it drives both time and level. A point away from
    // the handles gives -1 and changes nothing.
    switch (pointSous (e.position))
    {
        case 0: attackKnob.setValue (0.01, juce::sendNotificationSync); break;
        case 1: holdKnob.setValue (0.0, juce::sendNotificationSync); break;
        case 2:
            decayKnob.setValue (0.1, juce::sendNotificationSync);
            sustainKnob.setValue (1.0, juce::sendNotificationSync);
            break;
        case 3: releaseKnob.setValue (0.3, juce::sendNotificationSync); break;
        default: break;
    }
}
