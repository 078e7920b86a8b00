/*
 * Lets the user bend the controller's pressure and velocity responses and watch the result live. A
 * knob move goes through knobChanged, which stores the values in the shared EntreePression or
 * EntreeVelocite state, marks the settings group as pending and redraws the curves. In the other
 * direction frameTick polls the last raw values and peaks from that same state and refreshes the
 * read-outs and plots when they differ. Pending changes reach the file through flushSettings,
 * called at the end of a drag, by setKnob and setFromRaw, by frameTick once the change is due, and
 * by the destructor.
 */
#include "ui/kit/ReglagePressionVue.h"
#include "ui/kit/OutputStatus.h"
#include "ui/kit/SliderBinding.h"
#include "ui/style/ValueFormatter.h"
#include "core/midi/InputCalibration.h"
#include "core/realtime/LiveSources.h"
#include "core/settings/PluginSettings.h"
#include "ui/style/Palette.h"
#include <algorithm>
#include <cmath>

namespace
{
// Same order as the Knob enum: knobSetup indexes this list by knob, and knobIndex turns a position
// found here back into a knob.
const char* const knobNames[] = { "startKnob", "levelKnob", "curveKnob", "maxKnob", "velCurveKnob", "velMinKnob", "velMaxKnob" };
const juce::String notSaved ("Not saved: the settings file cannot be written");

juce::Font mono() { return { juce::Font::getDefaultMonospacedFontName(), 10.0f, juce::Font::plain }; }

// Pads to three characters so that the text after the number stays in place in the monospaced
// read-outs: 7 takes as much room as 127.
juce::String pad3 (int v) { return juce::String (v).paddedLeft (' ', 3); }

/** The knob's group of settings attributes. */
unsigned groupOf (int knob)
{
    // The numbers are Knob values. PRESSURE CURVE (2) and PRESSURE MAX (3) share one group, and
    // the three velocity knobs (4 to 6) fall to the default.
    switch (knob)
    {
        case 0: return CalibrationSaver::start;
        case 1: return CalibrationSaver::level;
        case 2: case 3: return CalibrationSaver::curve;
        default: return CalibrationSaver::velocity;
    }
}

/** The plot's frame: a faint fill and the 1:1 diagonal. */
void paintFrame (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour ink)
{
    const auto a = area.toFloat();
    g.setColour (ink.withAlpha ((juce::uint8) 0x0f));
    g.fillRoundedRectangle (a, 4.0f);
    g.setColour (ink.withAlpha ((juce::uint8) 0x26));
    g.drawLine (a.getX(), a.getBottom(), a.getRight(), a.getY(), 1.0f);
}

/** The curve through the 128 raw values, each at the height the road plays it. */
void paintCurve (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour, int (*played) (int) noexcept)
{
    const auto a = area.toFloat();
    juce::Path path;
    for (int r = 0; r <= 127; ++r)
    {
        // Raw 0 sits on the left edge and 127 on the right; y grows downwards, so the height is
        // taken off the bottom. In a plot 100 high, a played value of 64 lies about 50 above the
        // bottom.
        const juce::Point<float> p { a.getX() + (float) r / 127.0f * a.getWidth(),
                                     a.getBottom() - (float) played (r) / 127.0f * a.getHeight() };
        if (r == 0) path.startNewSubPath (p);
        else path.lineTo (p);
    }
    g.setColour (colour);
    g.strokePath (path, juce::PathStrokeType (2.0f));
}
} // namespace

ReglagePressionVue::ReglagePressionVue (juce::Colour accentColour, juce::Colour backgroundColour)
    : accent (accentColour), background (backgroundColour),
      ink (backgroundColour.getPerceivedBrightness() < 0.5f ? juce::Colours::white : juce::Colour (0xff111111))
{
    // A light style's accent is dark; on the view's dark ground it is lifted so curves and titles read.
    if (std::abs (accent.getPerceivedBrightness() - background.getPerceivedBrightness()) < 0.4f)
        accent = accent.withBrightness (background.getPerceivedBrightness() < 0.5f ? 0.9f : 0.35f);
    // Must come before the pressure knobs are set up, because each of them takes its starting
    // value from the fields read just below.
    EntreePression::charger();
    // The upper end of 120 is also the highest value setFromRaw can ask for.
    knobSetup (start, "PRESSURE START", 0, 120, EntreePression::debut.load(), {}, 0,
               "Below this raw value (0-127) there is no pressure. Set it to what a normally pressed key sends.");
    knobSetup (level, "LEVEL AT START", 0, 80, EntreePression::niveau.load(), " %", 25,
               "How much pressure a normally pressed key gives (at START). Pressing harder goes on up to 100 %.");
    knobSetup (curve, "PRESSURE CURVE", -100, 100, EntreePression::courbe.load(), {}, 0,
               "Right: press harder to go up (for a very sensitive controller). Double-click: as is.");
    knobSetup (maxi, "PRESSURE MAX", 10, 100, EntreePression::maximum.load(), " %", 100, {});

    // Both peaks start afresh with each opening; the velocity curve is read anew from the file.
    EntreePression::picBrut.store (-1);
    // The velocity knobs below read their starting values from these fields, so this too has to
    // come first.
    EntreeVelocite::charger();
    knobSetup (velCurve, "VELOCITY CURVE", -100, 100, EntreeVelocite::courbe.load(), {}, 0,
               "Right: you must hit harder to open the sound (for a keyboard that sends high velocities too easily). "
               "Left: softer playing opens it. Double-click: as is.");
    knobSetup (velMin, "VELOCITY MIN", 0, 60, EntreeVelocite::mini.load(), " %", 0,
               "The softest hit: velocity 1 becomes this. Raise it for a heavy keyboard whose soft notes disappear.");
    knobSetup (velMax, "VELOCITY MAX", 10, 100, EntreeVelocite::maxi.load(), " %", 100,
               "The hardest hit: velocity 127 becomes this.");
    EntreeVelocite::picBrut.store (-1);

    setFromRawButton.setName ("setFromRawButton");
    setFromRawButton.setTooltip ("Hold a key down normally, then click: START takes the raw value it sends");
    setFromRawButton.onClick = [this] { setFromRaw(); };
    addAndMakeVisible (setFromRawButton);

    const std::pair<juce::Label*, const char*> readouts[] = { { &rawReadout, "rawReadout" }, { &outReadout, "outReadout" },
                                                             { &peakReadout, "peakReadout" }, { &velocityReadout, "velocityReadout" },
                                                             { &saveStatus, "saveStatus" } };
    for (auto [label, name] : readouts)
    {
        label->setName (name);
        label->setFont (mono());
        label->setBorderSize ({});
        label->setJustificationType (juce::Justification::centredLeft);
        label->setColour (juce::Label::textColourId, ink.withAlpha ((juce::uint8) 0xbf));
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*label);
    }
    // Has to follow the loop, which gave this label the monospaced font and the ink colour like
    // the others.
    saveStatus.setFont (juce::Font (10.0f));
    saveStatus.setColour (juce::Label::textColourId, juce::Colour (0xffff8a65));

    devicesButton.setName ("devicesButton");
    devicesButton.setTooltip ("Choose the audio output and the MIDI inputs");
    devicesButton.onClick = [this]
    {
        // The callback is copied to a local before the box is dismissed, so nothing after
        // dismiss() reads this view, which the box owns.
        auto open = OutputStatus::instance().openSettings;
        if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
            box->dismiss();
        if (open)
            open();
    };
    // Decided once, at construction: the same answer shows the button and adds its row to the
    // height, 610 + 34 = 644.
    const bool devices = OutputStatus::instance().openSettings != nullptr;
    addChildComponent (devicesButton);
    devicesButton.setVisible (devices);

    updateReadouts();
    // Setting the size runs resized(), so the children are already added and configured by now.
    setSize (largeur, hauteur + (devices ? devicesRowHeight : 0));
    PollTicker::join (*this, PollTicker::liveMs);
}

ReglagePressionVue::~ReglagePressionVue()
{
    // Leaving comes first so that no tick reaches a view being destroyed. The flush then saves a
    // change still waiting, such as a wheel turn made just before the box closed.
    PollTicker::leave (*this);
    flushSettings();
}

void ReglagePressionVue::ouvrir (juce::Component& anchor)
{
    ouvrir (anchor.getScreenBounds(), SynthUI::ACCENT, juce::Colour (0xff1c1c1f));
}

void ReglagePressionVue::ouvrir (juce::Rectangle<int> screenArea, juce::Colour accent, juce::Colour fond)
{
    // With no parent component given, the box goes on the desktop, which is why the area is in
    // screen coordinates.
    juce::CallOutBox::launchAsynchronously (std::make_unique<ReglagePressionVue> (accent, fond), screenArea, nullptr);
}

void ReglagePressionVue::knobSetup (Knob k, const char* caption, double lo, double hi, double value,
                                    const juce::String& suffix, double byDefault, const juce::String& tip)
{
    auto& s = knobs[(size_t) k];
    s.setName (knobNames[k]);
    s.setSliderStyle (juce::Slider::LinearHorizontal);
    s.setTextBoxStyle (juce::Slider::TextBoxRight, false, 56, 20);
    // Raw values and percentages of the controller's range, whole numbers, kept in the settings.
    const ParamDesc row { knobNames[k], caption, "", byDefault, lo, hi, false, 1.0 };
    KnobOptions options;
    options.edit = false;
    options.tooltip = tip;
    // The suffix is captured by value because the formatter outlives this call. Values are shown
    // as whole numbers, 25 with " %" giving "25 %".
    options.text = [suffix] (double v) { return ValueFormatter::number (std::round (v), 0) + suffix; };
    options.onValue = [this, k] (double) { knobChanged (k); return true; };
    bindSlider (s, { row, [value] { return (float) value; }, {}, nullptr }, {}, std::move (options));
    s.setColour (juce::Slider::trackColourId, accent);
    s.setColour (juce::Slider::thumbColourId, background.getPerceivedBrightness() < 0.5f ? juce::Colours::white : accent);
    s.setColour (juce::Slider::textBoxTextColourId, ink.withAlpha ((juce::uint8) 0xd9));
    s.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    if (background.getPerceivedBrightness() >= 0.5f)
        s.setColour (juce::Slider::backgroundColourId, ink.withAlpha ((juce::uint8) 0x33));
    // While this flag is set frameTick holds back its timed write, so a long pause in the middle
    // of a drag does not reach the file.
    s.onDragStart = [this] { dragging = true; };
    s.onDragEnd = [this] { dragging = false; flushSettings(); };
    addAndMakeVisible (s);

    auto& c = captions[(size_t) k];
    c.setText (caption, juce::dontSendNotification);
    c.setFont (juce::Font (10.5f, juce::Font::bold));
    c.setColour (juce::Label::textColourId, ink.withAlpha ((juce::uint8) 0x99));
    c.setBorderSize ({});
    addAndMakeVisible (c);
}

void ReglagePressionVue::knobChanged (Knob k)
{
    auto v = [this] (Knob which) { return (float) knobs[(size_t) which].getValue(); };
    // Relies on the enum listing the four pressure knobs before the velocity ones. The whole set
    // is stored together, with the current positions of the knobs that did not move.
    if (k <= maxi)
        EntreePression::store (v (start), v (level), v (curve), v (maxi));
    else
        EntreeVelocite::store (v (velCurve), v (velMin), v (velMax));
    // Stamped with the same millisecond clock that frameTick later passes to isDue.
    ecriture.mark (groupOf (k), juce::Time::getMillisecondCounter());
    updateReadouts();
    // The full view is redrawn because the curve itself has changed; frameTick repaints just the
    // plot areas, and only when the incoming values differ.
    repaint();
}

namespace
{
int knobIndex (const juce::String& name)
{
    // Callers pass the name without its ending: "velMin" matches "velMinKnob" and gives 5, while
    // "velMinKnob" itself is not found.
    for (int k = 0; k < (int) std::size (knobNames); ++k)
        if (name + "Knob" == knobNames[k])
            return k;
    return -1;
}
} // namespace

bool ReglagePressionVue::isKnobName (const juce::String& name)
{
    return knobIndex (name) >= 0;
}

bool ReglagePressionVue::setKnob (const juce::String& name, double value)
{
    const int k = knobIndex (name);
    if (k < 0)
        return false;
    // The notification must be synchronous: the change has to be marked as pending before
    // flushSettings looks for it on the next line.
    knobs[(size_t) k].setValue (value, juce::sendNotificationSync);
    flushSettings();
    return true;
}

void ReglagePressionVue::flushSettings()
{
    // With nothing pending the status text is left as it stands, so an idle call does not wipe an
    // earlier failure message.
    if (! ecriture.hasPending())
        return;
    ecriture.flush();
    showSaveResult();
}

void ReglagePressionVue::showSaveResult()
{
    saveStatus.setText (ecriture.failed() ? notSaved : juce::String(), juce::dontSendNotification);
}

void ReglagePressionVue::setFromRaw()
{
    // A negative value means that no raw pressure has been received yet; START is then left alone.
    const int raw = EntreePression::dernierBrut.load();
    if (raw < 0)
        return;
    // START lands 2 above the held value, so that a normal press stays just below it. Capping at
    // 118 first keeps the sum within the knob's range: 60 gives 62, and 127 gives 120.
    knobs[start].setValue (std::min (raw, 118) + 2, juce::sendNotificationSync);
    flushSettings();
}

void ReglagePressionVue::updateReadouts()
{
    const int raw = EntreePression::dernierBrut.load();
    if (raw < 0)
    {
        rawReadout.setText ("RAW  --   play a note", juce::dontSendNotification);
        outReadout.setText ({}, juce::dontSendNotification);
        peakReadout.setText ({}, juce::dontSendNotification);
    }
    else
    {
        rawReadout.setText ("RAW " + pad3 (raw) + "/127", juce::dontSendNotification);
        outReadout.setText ("OUT " + pad3 (EntreePression::playedValue (raw)), juce::dontSendNotification);
        // The peak was reset to -1 when the view opened, while the last raw value may date from
        // before; it is then shown as 0.
        peakReadout.setText ("PEAK " + juce::String (std::max (EntreePression::picBrut.load(), 0)), juce::dontSendNotification);
    }
    const int played = EntreeVelocite::dernierBrut.load();
    // OUT is the stored output of the last note here, whereas the pressure OUT above is worked out
    // afresh from the raw value through the current curve.
    velocityReadout.setText (played < 0 ? juce::String ("PLAYED  --   play a note")
                                        : "PLAYED " + pad3 (played) + "   OUT " + pad3 (EntreeVelocite::dernierSortie.load())
                                              + "   PEAK " + juce::String (std::max (EntreeVelocite::picBrut.load(), 0)),
                             juce::dontSendNotification);
}

bool ReglagePressionVue::frameTick()
{
    bool changed = false;
    const float live = MpeLiveSource::pressure.load (std::memory_order_relaxed);
    const int raw = EntreePression::dernierBrut.load();
    const int peak = EntreePression::picBrut.load();
    // The live level must move by more than 0.002 to count, which spares repaints for tiny drifts;
    // raw and peak are whole numbers and compare exactly.
    if (std::abs (live - lastLive) > 0.002f || raw != lastRaw || peak != lastPeak)
    {
        lastLive = live;
        lastRaw = raw;
        lastPeak = peak;
        updateReadouts();
        changed = true;
        // Negative trims enlarge the area: 2 at the sides and top for marker lines that overhang
        // the plot, and 18 below for the read-out row. The intersection keeps it inside the view.
        repaint (pressureZone.withTrimmedLeft (-2).withTrimmedRight (-2).withTrimmedTop (-2).withTrimmedBottom (-18)
                     .getIntersection (getLocalBounds()));
    }
    // Packs the last velocity and the peak into one number to compare: 100 with a peak of 110
    // gives 100110. Values up to 127 cannot run into each other.
    const int key = EntreeVelocite::dernierBrut.load() * 1000 + EntreeVelocite::picBrut.load();
    if (key != lastVelocityKey)
    {
        lastVelocityKey = key;
        updateReadouts();
        changed = true;
        // The dot is 7 across and may overhang the plot by 3.5, hence the 4 around; the extra 12
        // below reaches the read-out.
        repaint (velocityZone.expanded (4).withTrimmedBottom (-12).getIntersection (getLocalBounds()));
    }
    // One write per gesture: a drag writes when it ends, typing and wheel turns once they rest.
    if (! dragging && ecriture.isDue (juce::Time::getMillisecondCounter()))
        flushSettings();
    return changed;
}

void ReglagePressionVue::resized()
{
    const int u = std::max (getWidth() - 28, 0);
    int y = 0;
    // Hands out full-width strips from the top down and moves y past each. A strip is cut to the
    // height left, so in a view that is too short the last rows become empty rather than negative.
    auto row = [&] (int h) { const int hh = std::max (0, std::min (h, getHeight() - y)); juce::Rectangle<int> r (14, y, u, hh); y += hh; return r; };
    auto knobWithCaption = [&] (Knob k) { captions[(size_t) k].setBounds (row (14)); knobs[(size_t) k].setBounds (row (24)); };

    // Room for the title and the note under it, which paint() draws at fixed heights ending at 38.
    row (44);
    pressureZone = row (100);
    auto readout = row (18).withTrimmedTop (2).withHeight (13);
    rawReadout.setBounds (readout.removeFromLeft (96));
    outReadout.setBounds (readout.removeFromLeft (78));
    peakReadout.setBounds (readout);
    auto captionRow = row (14);
    const int buttonWidth = std::min (u, 96);
    // The button is 16 high in a row of 14 and runs into the gap of 2 reserved just below;
    // changing one means changing the other.
    setFromRawButton.setBounds (captionRow.removeFromRight (buttonWidth).withHeight (16));
    captions[start].setBounds (captionRow);
    row (2);
    knobs[start].setBounds (row (24));
    row (6);
    knobWithCaption (level);
    row (6);
    knobWithCaption (curve);
    row (6);
    knobWithCaption (maxi);
    // Leaves space for the VELOCITY title, which paint() places 20 above the plot.
    row (34);
    velocityZone = row (80);
    velocityReadout.setBounds (row (18).withTrimmedTop (2).withHeight (13));
    knobWithCaption (velCurve);
    row (4);
    knobWithCaption (velMin);
    row (4);
    knobWithCaption (velMax);
    saveStatus.setBounds (row (12));
    row (10);
    // The rows above, with the gap, add up to exactly 610, so without the extra 34 this button
    // gets no height. In a view 644 high it gets its 22, with 12 left below.
    devicesButton.setBounds (row (22).withSizeKeepingCentre (std::min (u, 180), 22));
}

void ReglagePressionVue::paint (juce::Graphics& g)
{
    g.fillAll (background);
    const int w = getWidth();
    g.setColour (accent);
    g.setFont (juce::Font (11.5f, juce::Font::bold));
    g.drawText ("MPE PRESSURE", juce::Rectangle<int> (14, 8, w - 28, 18), juce::Justification::centredLeft);
    g.setColour (ink.withAlpha ((juce::uint8) 0x80));
    g.setFont (juce::Font (10.0f));
    g.drawText ("All presets, this computer. Not saved in presets.", juce::Rectangle<int> (14, 24, w - 28, 14),
                juce::Justification::centredLeft);

    const auto p = pressureZone.toFloat();
    paintFrame (g, pressureZone, ink);
    paintCurve (g, pressureZone, accent, EntreePression::playedValue);
    // The horizontal line is the live level as of the last tick, with 0.5 at half height; at rest
    // it is not drawn. The vertical line below is the last raw value, read at paint time.
    if (lastLive > 0.001f)
    {
        g.setColour (ink.withAlpha ((juce::uint8) 0xcc));
        g.fillRect (p.getX(), p.getBottom() - lastLive * p.getHeight() - 0.75f, p.getWidth(), 1.5f);
    }
    if (const int raw = EntreePression::dernierBrut.load(); raw >= 0)
    {
        g.setColour (accent.withAlpha ((juce::uint8) 0xcc));
        g.fillRect (p.getX() + (float) raw / 127.0f * p.getWidth() - 0.75f, p.getY(), 1.5f, p.getHeight());
    }

    const auto v = velocityZone.toFloat();
    g.setColour (accent);
    g.setFont (juce::Font (11.5f, juce::Font::bold));
    g.drawText ("VELOCITY", juce::Rectangle<int> (velocityZone.getX(), velocityZone.getY() - 20, 200, 16), juce::Justification::centredLeft);
    paintFrame (g, velocityZone, ink);
    paintCurve (g, velocityZone, accent, EntreeVelocite::playedValue);
    if (const int raw = EntreeVelocite::dernierBrut.load(); raw >= 0)
    {
        g.setColour (ink.withAlpha ((juce::uint8) 0xd9));
        // An output that is still negative is drawn on the bottom edge.
        const float out = (float) std::max (EntreeVelocite::dernierSortie.load(), 0);
        // The dot pairs the velocity received (across) with the velocity sent on (up).
        g.fillEllipse (juce::Rectangle<float> (7.0f, 7.0f).withCentre ({ v.getX() + (float) raw / 127.0f * v.getWidth(),
                                                                          v.getBottom() - out / 127.0f * v.getHeight() }));
    }
}
