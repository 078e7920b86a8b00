/*
 * Runs the synth page for one engine at a time: controls write to the engine's parameters when the
 * user acts, and syncFromState reads them back without notifying. Handlers and the wavetable
 * view's callbacks look up the engine pointer when they run, so setEngine only has to change it
 * and re-read; the knobs, tied to single fields, are bound again on each re-read. A poll that
 * follows the page's visibility compares a set of parameters with the values last seen and
 * re-reads the page when one differs. The backdrop paints what lies under the controls, and the
 * noise settings open in a call-out box that the page watches but does not own.
 */
#include "ui/synth/SynthEditor.h"
#include "ui/kit/MenuSeam.h"
#include "ui/kit/Showing.h"
#include "core/realtime/LiveSources.h"
#include "ui/synth/SynthPageLayout.h"
#include "ui/modulation/KnobBinding.h"
#include "ui/style/SynthUI.h"
#include "ui/synth/FilterTypeMenu.h"
#include "ui/synth/NoiseEditPanel.h"
#include "ui/synth/SynthKnobRows.h"
#include <cmath>

namespace
{
// A name's position is the waveform number stored in the parameters; the wavetable view relies on
// WT being 5.
const char* const waveNames[] = { "SAW", "SIN", "SQR", "TRI", "NSE", "WT" };
// Each number serves as both the voice count and the combo box item id, so the selected id can be
// stored as it is.
const int polyIds[] = { 1, 2, 3, 4, 6, 8, 12, 15, 16, 24, 32, 48, 64 };
const char* const warpModes[] = { "Off", "Sync", "Bend", "PWM", "FM", "AM" };

using SynthKnobRows::isEnvelopeRow;
using SynthKnobRows::isLinearRow;
using SynthKnobRows::onPage;

/** A knob's text on this page: the smart number, followed by " ms", " st", " c" or " dB" where
    its row is in one of those units (the envelope times and the 0..1 amounts read as bare
    numbers); SPREAD in whole percent; WIDTH as the bell's Q, 10 at 0, 1 at the middle, 0.1 at 1. */
std::function<juce::String (double)> pageText (int row)
{
    // The exponent runs from 1 down to -1, so equal knob steps divide Q by equal factors: 0.25
    // reads "Q 3.16". Values outside 0..1 read as the nearer end.
    if (row == SynthIdx::trackBoostQ)
        return [] (double w) { return "Q " + juce::String (std::pow (10.0, 1.0 - 2.0 * juce::jlimit (0.0, 1.0, w)), 2); };
    if (row == SynthIdx::unisonSpread)
        return [] (double v) { return juce::String (juce::roundToInt (v * 100.0)) + " %"; };
    // The suffix is worked out once and captured by value, so the returned function can outlive
    // this call. A unit not listed here is left out of the text.
    const juce::String unit (MoogParams::desc (row).unit);
    const juce::String suffix = unit == "ms" || unit == "st" || unit == "c" || unit == "dB" ? " " + unit : juce::String();
    return [suffix] (double v) { return DS::smartText (v) + suffix; };
}

/** The live value a knob draws as its injection ring: CUTOFF, RESO, ENV AMT, GAIN, TUNE and FINE
    follow what the routing adds to them; null for the others. */
const std::atomic<float>* liveValueOf (MoogParams& p, int row)
{
    // The pointers lead into the given engine's parameters, so a knob must be bound again when the
    // page moves to another engine.
    switch (row)
    {
        case SynthIdx::filterCutoff: return &p.routeCutoff;
        case SynthIdx::filterReso: return &p.routeReso;
        case SynthIdx::fltEnvAmt: return &p.routeEnvAmt;
        case SynthIdx::gainVca: return &p.routeVca;
        case SynthIdx::tuneSemis: return &p.routeTune;
        case SynthIdx::fineCents: return &p.routeFine;
        default: return nullptr;
    }
}
} // namespace

SynthEditor::SynthEditor (MoogEngine& e) : noiseBox (e), engine (&e), laf (std::make_unique<SynthLAF>())
{
    setName ("synthPage");
    setOpaque (true);   // paint() covers the whole area
    // The arrays are indexed by parameter row. A row that is not on this page keeps its place but
    // its knob is never set up or shown, so each later loop over the rows needs the same onPage
    // test.
    for (int i = 0; i < SynthIdx::count; ++i)
    {
        if (! onPage (i))
            continue;
        auto& k = knobs[(size_t) i];
        auto& l = knobLabels[(size_t) i];
        k.setName (juce::String ("knob_") + MoogParams::desc (i).id);
        k.setSliderStyle (isLinearRow (i) ? juce::Slider::LinearHorizontal : juce::Slider::RotaryVerticalDrag);
        k.setTextBoxStyle (isLinearRow (i) ? juce::Slider::TextBoxRight : juce::Slider::TextBoxBelow, false,
                           isLinearRow (i) ? 64 : 72, isLinearRow (i) ? 18 : 17);
        k.setLookAndFeel (laf.get());
        k.setColour (juce::Slider::textBoxTextColourId, SynthUI::TEXT_HI);
        k.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::transparentBlack);
        k.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
        k.paramId = SynthKnobRows::identifier (i);
        addAndMakeVisible (k);
        l.setName (juce::String ("label_") + MoogParams::desc (i).id);
        l.setText (SynthKnobRows::caption (i), juce::dontSendNotification);
        l.setJustificationType (isLinearRow (i) ? juce::Justification::centredLeft : juce::Justification::centred);
        l.setColour (juce::Label::textColourId, SynthUI::TEXT_MID);
        l.setFont (SynthUI::labelFont());
        addAndMakeVisible (l);
    }
    // The voice count is a plain stepped knob without a modulation record.
    knobs[SynthIdx::unisonVoices].offerMacroMenu = false;

    buildToggles();
    buildCombos();
    tables.addButtons (*laf);
    buildNoiseEditButton();

    filterTypeButton.setName ("filterTypeButton");
    filterTypeButton.setTooltip ("Filter type");
    filterTypeButton.setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
    filterTypeButton.setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_HI);
    filterTypeButton.onClick = [this] { showFilterMenu(); };
    addAndMakeVisible (filterTypeButton);

    tables.addLabels();
    polyLabel.setName ("polyLabel");
    polyLabel.setText ("POLY", juce::dontSendNotification);
    polyLabel.setColour (juce::Label::textColourId, SynthUI::TEXT_MID);
    polyLabel.setFont (SynthUI::labelFont());
    addAndMakeVisible (polyLabel);

    // The view asks for the tables at every paint: the engine frees a replaced one once the
    // audio thread lets go of it, so no pointer is kept.
    wavetableView.table1 = [this] { return (const Wavetable*) engine->params.wavetable1.latestPublished(); };
    wavetableView.table2 = [this] { return (const Wavetable*) engine->params.wavetable2.latestPublished(); };
    wavetableView.position1 = [this] { return shownTablePosition (0); };
    wavetableView.position2 = [this] { return shownTablePosition (1); };
    // The second table shows only while OSC 2 is on and its waveform is 5, the WT button.
    wavetableView.showOsc2 = [this] { return engine->params.osc2Enabled.load() && engine->params.osc2Waveform.load() == 5; };
    addAndMakeVisible (wavetableView);

    // Needs the controls and callbacks above in place, as it fills them from the engine.
    syncFromState();
    followVisibility();
}

SynthEditor::~SynthEditor()
{
    closeNoisePanel();
    // A look-and-feel must not be destroyed while a component still uses it, so the page's
    // children drop theirs before the members go.
    for (auto* c : getChildren())
        c->setLookAndFeel (nullptr);
}

void SynthEditor::buildToggles()
{
    // The field is a pointer to member, applied to the current engine at each click; a plain
    // reference to the atomic would keep writing to the first engine after setEngine. An empty tip
    // sets no tooltip.
    auto toggle = [this] (juce::TextButton& b, const char* name, std::atomic<bool> MoogParams::*field, const char* tip)
    {
        b.setName (name);
        b.setClickingTogglesState (true);
        b.setLookAndFeel (laf.get());
        if (*tip != 0)
            b.setTooltip (tip);
        // Reported through the click, so that hovering or a re-read writes nothing.
        b.onClick = [this, &b, field] { (engine->params.*field).store (b.getToggleState()); };
        addAndMakeVisible (b);
    };
    toggle (onButton, "onButton", &MoogParams::enabled, "");
    toggle (monoButton, "monoButton", &MoogParams::mono, "");
    toggle (legatoButton, "legatoButton", &MoogParams::legato, "Legato (mono): glide between overlapping notes, no re-attack");
    toggle (velButton, "velButton", &MoogParams::velEnabled,
            "Velocity sensitivity: ON = harder = louder/brighter, OFF = fixed (max velocity)");
    toggle (spectralButton, "spectralButton", &MoogParams::wtSpectral,
            "Smooth wavetable sweeps: blends frames harmonic by harmonic, so moving WT POS glides instead of stepping "
            "from frame to frame (OSC 1 and OSC 2)");
    toggle (osc2Button, "osc2Button", &MoogParams::osc2Enabled, "");
    toggle (subButton, "subButton", &MoogParams::subEnabled, "");
    toggle (noiseButton, "noiseButton", &MoogParams::noiseEnabled,
            "Independent noise layer - mixes in alongside OSC1/OSC2/SUB regardless of OSC1's own waveform choice");

    for (int osc = 0; osc < 2; ++osc)
        for (int i = 0; i < 6; ++i)
        {
            auto& b = (osc == 0 ? osc1WaveButtons : osc2WaveButtons)[(size_t) i];
            b.setButtonText (waveNames[i]);
            b.setName (juce::String (osc == 0 ? "osc1WaveButton" : "osc2WaveButton") + juce::String (i));
            b.setClickingTogglesState (true);
            // The two rows of buttons share a parent, so they need different group ids: with one
            // id, choosing a wave for OSC 2 would switch off the choice for OSC 1.
            b.setRadioGroupId (osc == 0 ? 42 : 43);
            b.setLookAndFeel (laf.get());
            // A radio button stores only when it turns on.
            b.onClick = [this, &b, osc, i]
            {
                // Choosing a wave also runs the handler of the button that goes off. Without this
                // test that one could store its own number over the new choice.
                if (b.getToggleState())
                    (osc == 0 ? engine->params.waveform : engine->params.osc2Waveform).store (i);
            };
            addAndMakeVisible (b);
        }
}

void SynthEditor::buildCombos()
{
    auto style = [this] (juce::ComboBox& box, const char* name)
    {
        box.setName (name);
        box.setColour (juce::ComboBox::backgroundColourId, SynthUI::INSET);
        box.setColour (juce::ComboBox::outlineColourId, SynthUI::BORDER);
        box.setColour (juce::ComboBox::textColourId, SynthUI::TEXT_HI);
        box.setColour (juce::ComboBox::arrowColourId, SynthUI::ACCENT);
        addAndMakeVisible (box);
    };
    style (polyBox, "polyBox");
    for (int id : polyIds)
        polyBox.addItem (juce::String (id) + " voices", id);
    // With nothing selected the id is 0, which the limit turns into one voice.
    polyBox.onChange = [this] { engine->getSynth().maxPolyphony.store (juce::jlimit (1, 64, polyBox.getSelectedId())); };

    style (fmSourceBox, "fmSourceBox");
    fmSourceBox.addItemList ({ "Sampler", "OSC2", "Noise" }, 1);
    fmSourceBox.setTooltip ("FM modulator source: this layer's Sampler audio, OSC2 (classic 2-op FM), or independent Noise");
    // Item ids start at 1 because 0 means no selection in a combo box, while the stored numbers
    // start at 0: "OSC2" has id 2 and stores 1. The warp and sub wave boxes use the same shift.
    fmSourceBox.onChange = [this] { engine->params.fmSource.store (fmSourceBox.getSelectedId() - 1); };

    for (auto* box : { &warpMode1Box, &warpMode2Box })
    {
        style (*box, box == &warpMode1Box ? "warpMode1Box" : "warpMode2Box");
        for (int i = 0; i < 6; ++i)
            box->addItem (warpModes[i], i + 1);
    }
    warpMode1Box.onChange = [this] { engine->params.wtWarpMode.store (warpMode1Box.getSelectedId() - 1); };
    warpMode2Box.onChange = [this] { engine->params.wt2WarpMode.store (warpMode2Box.getSelectedId() - 1); };

    style (subWaveBox, "subWaveBox");
    subWaveBox.addItemList ({ "Sine", "Tri", "Saw", "Sqr" }, 1);
    subWaveBox.onChange = [this] { engine->params.subWave.store (subWaveBox.getSelectedId() - 1); };
    style (subOctaveBox, "subOctaveBox");
    subOctaveBox.addItemList ({ "-1 oct", "-2 oct" }, 1);
    // Stored as the octave offset itself, -1 or -2, not as an item index.
    subOctaveBox.onChange = [this] { engine->params.subOctave.store (subOctaveBox.getSelectedId() == 2 ? -2 : -1); };

    style (noiseBox, "noiseBox");
}

void SynthEditor::lookAndFeelChanged()
{
    tables.colourLabels();
    // The kept picture was drawn in the previous style, so the next paint must start afresh.
    backdrop.forget();
}

void SynthEditor::buildNoiseEditButton()
{
    noiseEditButton.setName ("noiseEditButton");
    noiseEditButton.setLookAndFeel (laf.get());
    noiseEditButton.setTooltip ("Advanced noise settings");
    noiseEditButton.onClick = [this] { showNoisePanel(); };
    addAndMakeVisible (noiseEditButton);
}

void SynthEditor::showNoisePanel()
{
    // Closing the previous box first keeps a single panel open at a time.
    closeNoisePanel();
    auto panel = std::make_unique<NoiseEditPanel> (*engine, *laf);
    // Inside the window's content, so that the panel follows it and a picture or a tree of the
    // content shows it.
    juce::Component* top = this;
    // Climbs to the last ancestor below the window. With page, tab, content and window nested in
    // that order, top ends as the content; without a parent it stays the page.
    while (auto* parent = top->getParentComponent())
    {
        if (dynamic_cast<juce::TopLevelWindow*> (parent) != nullptr)
            break;
        top = parent;
    }
    // The box expects the area in the coordinates of the parent it is given. The button's bounds
    // are relative to the page, so they need converting unless the page itself is that parent.
    const auto area = top == this ? noiseEditButton.getBounds() : top->getLocalArea (this, noiseEditButton.getBounds());
    // The box takes over the panel and deletes itself once dismissed, so the page keeps a pointer
    // that turns null by itself and never deletes the box.
    noiseCallOut = &juce::CallOutBox::launchAsynchronously (std::move (panel), area, top);
}

void SynthEditor::closeNoisePanel()
{
    // Null when no panel was opened or when the user has already dismissed it and the box is gone.
    if (auto* box = noiseCallOut.getComponent())
    {
        // Hidden at once: the box itself goes when its modal state ends.
        box->setVisible (false);
        box->dismiss();
    }
    noiseCallOut = nullptr;
}

NoiseEditPanel* SynthEditor::noisePanel() const
{
    auto* box = noiseCallOut.getComponent();
    // A closed box can exist for a while after it was hidden, so a hidden one counts as no panel.
    if (box == nullptr || ! box->isVisible())
        return nullptr;
    for (auto* c : box->getChildren())
        if (auto* panel = dynamic_cast<NoiseEditPanel*> (c))
            return panel;
    return nullptr;
}

void SynthEditor::setEngine (MoogEngine& e)
{
    // The panel holds a reference to the engine it was built with and cannot be pointed at
    // another. Setting the same engine again leaves an open panel alone and only re-reads the
    // page.
    if (&e != engine)
        closeNoisePanel();
    engine = &e;
    syncFromState();
}

void SynthEditor::bindKnobs()
{
    auto& p = engine->params;
    for (int i = 0; i < SynthIdx::count; ++i)
    {
        if (! onPage (i))
            continue;
        auto& k = knobs[(size_t) i];
        std::function<void()> after;
        // The envelope sketches are painted by the page and not by the knobs, so turning one of
        // these knobs has to ask for their repaint.
        if (isEnvelopeRow (i))
            after = [this] { repaintEnvelopes(); };
        KnobOptions options;
        options.text = pageText (i);
        options.live = liveValueOf (p, i);
        bindKnob (k, p.ref (i), {}, after, std::move (options));
    }

}

void SynthEditor::syncFromState()
{
    // The notifications are off throughout, because a handler run from here would write the values
    // just read back into the engine.
    auto& p = engine->params;
    bindKnobs();
    const auto n = juce::dontSendNotification;
    onButton.setToggleState (p.enabled.load(), n);
    // A waveform outside the six buttons leaves the group as it is.
    for (auto [buttons, value] : { std::pair { &osc1WaveButtons, p.waveform.load() }, std::pair { &osc2WaveButtons, p.osc2Waveform.load() } })
        if (value >= 0 && value < 6)
            (*buttons)[(size_t) value].setToggleState (true, n);
    // A count that is not in the list, such as 5, leaves the box blank; the engine keeps its 5
    // until the user picks an item.
    polyBox.setSelectedId (engine->getSynth().maxPolyphony.load(), n);
    filterTypeButton.setButtonText (filterButtonText());
    fmSourceBox.setSelectedId (p.fmSource.load() + 1, n);
    monoButton.setToggleState (p.mono.load(), n);
    legatoButton.setToggleState (p.legato.load(), n);
    velButton.setToggleState (p.velEnabled.load(), n);
    spectralButton.setToggleState (p.wtSpectral.load(), n);
    osc2Button.setToggleState (p.osc2Enabled.load(), n);
    subButton.setToggleState (p.subEnabled.load(), n);
    noiseButton.setToggleState (p.noiseEnabled.load(), n);
    warpMode1Box.setSelectedId (p.wtWarpMode.load() + 1, n);
    warpMode2Box.setSelectedId (p.wt2WarpMode.load() + 1, n);
    subWaveBox.setSelectedId (p.subWave.load() + 1, n);
    // A stored value other than -2 shows as "-1 oct".
    subOctaveBox.setSelectedId (p.subOctave.load() == -2 ? 2 : 1, n);
    noiseBox.setEngine (*engine);
    tables.showLabels();
    repaint();
}

float SynthEditor::shownTablePosition (int oscillator) const
{
    const auto& p = engine->params;
    const auto& mod = oscillator == 0 ? p.wtPosMod : p.wt2PosMod;
    // The sources are fetched once, so the terms of one result use the same reading. Each adds its
    // amount times its live value: a position of 0.30, a cc74 amount of 0.5 at timbre 0.4 and an
    // LFO amount of 0.2 at -0.5 give 0.30 + 0.20 - 0.10 = 0.40. The sum is not limited here and
    // can leave 0..1.
    const auto live = liveBlockSources();
    float v = (oscillator == 0 ? p.wtPosition : p.wt2Position).load() + mod.cc74.load() * live.timbre
              + mod.pressure.load() * live.pressure;
    for (size_t i = 0; i < 4; ++i)
        v += mod.lfo[i].load() * live.lfo[i] + mod.env[i].load() * live.env[i];
    return v;
}

juce::String SynthEditor::filterButtonText() const
{
    return filterTypeButtonText (engine->params.filterType.load());
}

void SynthEditor::showFilterMenu()
{
    auto menu = filterTypeMenu (engine->params.filterType.load());
    // The choice may arrive after the page has been deleted, so the callback holds a pointer that
    // turns null with it.
    juce::Component::SafePointer<SynthEditor> safe (this);
    MenuSeam::montrer (menu, juce::PopupMenu::Options().withTargetComponent (&filterTypeButton), [safe] (int id)
    {
        // An id of 0 means the menu was closed without a choice. Otherwise the id is the type plus
        // one, and it goes to the engine the page shows at that moment, which may differ from the
        // one the menu was opened for.
        if (safe == nullptr || id <= 0)
            return;
        safe->engine->params.filterType.store (id - 1);
        safe->filterTypeButton.setButtonText (safe->filterButtonText());
    });
}

void SynthEditor::repaintEnvelopes()
{
    // Empty until the layout has placed the sketches. The backdrop's key holds the envelope
    // values, so this small repaint does bring a newly drawn picture.
    const auto area = backdrop.envelopesArea().getIntersection (getLocalBounds());
    if (! area.isEmpty())
        repaint (area);
}

void SynthEditor::visibilityChanged() { followVisibility(); }
// Moving to another parent can change whether the page is on screen without touching its own
// visible flag.
void SynthEditor::parentHierarchyChanged() { followVisibility(); }

void SynthEditor::followVisibility()
{
    PollTicker::follow (*this, isVisible(), pollMs);
}

bool SynthEditor::frameTick()
{
    // Table names follow a load made elsewhere (a preset, another page).
    tables.showLabels();
    // Nothing is re-read while a mouse button is down, so a knob is not bound again in the middle
    // of a drag. These early returns leave lastSeen as it was, and a change made meanwhile is
    // found on a later tick.
    if (! followEngine || ! Showing::now (*this) || ! followEngine (*engine)
        || juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        return false;
    auto& p = engine->params;
    // The loop below runs over lastSeen, so this list needs at least as many entries, and their
    // order must stay fixed from tick to tick. The switches are compared as 1 or 0.
    const float now[] = { p.ampAttack, p.ampDecay, p.ampSustain, p.ampRelease, p.filterCutoff, p.filterReso,
                          p.fltEnvAmt, p.filterDrive, p.filterBassComp, p.subLevel, p.glideMs, p.analogDrift,
                          p.subEnabled ? 1.0f : 0.0f, p.mono ? 1.0f : 0.0f, p.legato ? 1.0f : 0.0f };
    bool changed = false;
    // Runs to the end even after a difference: stopping early would leave the other new values
    // unrecorded and cause another re-read on the next tick.
    for (size_t i = 0; i < lastSeen.size(); ++i)
        if (! (now[i] == lastSeen[i]))
        {
            lastSeen[i] = now[i];
            changed = true;
        }
    // These values only trigger the update; the re-read then covers the whole page, including
    // controls that are not compared here. The result tells the caller whether it happened.
    if (changed)
        syncFromState();
    return changed;
}

void SynthEditor::resized()
{
    // The layout also fills the backdrop's areas, which the next paint and repaintEnvelopes depend
    // on.
    SynthPageLayout (*this).apply();
}

void SynthEditor::paint (juce::Graphics& g)
{
    backdrop.paint (g, getLocalBounds(), engine->params);
}
