#include "ui/synth/SynthEditor.h"
#include "engines/synth/FiltresSynth.h"
#include "engines/synth/TableCatalogue.h"
#include "engines/synth/TablesMaison.h"
#include "core/realtime/LiveSources.h"
#include "ui/synth/TableBrowserMenu.h"
#include "ui/modulation/KnobBinding.h"
#include "ui/style/Contrast.h"
#include "ui/style/SynthUI.h"
#include "ui/synth/EnvelopeSketch.h"
#include "ui/synth/NoiseEditPanel.h"
#include "ui/synth/SynthKnobRows.h"
#include <cmath>

namespace
{
const char* const waveNames[] = { "SAW", "SIN", "SQR", "TRI", "NSE", "WT" };
const int polyIds[] = { 1, 2, 3, 4, 6, 8, 12, 15, 16, 24, 32, 48, 64 };
const char* const warpModes[] = { "Off", "Sync", "Bend", "PWM", "FM", "AM" };

using SynthKnobRows::isEnvelopeRow;
using SynthKnobRows::isLinearRow;
using SynthKnobRows::onPage;

juce::Rectangle<int> reduced (juce::Rectangle<int> r) { return r.reduced (2, 1); }
juce::Rectangle<int> takeTop (juce::Rectangle<int>& r, int n) { return r.removeFromTop (juce::jmin (n, r.getHeight())); }
juce::Rectangle<int> takeLeft (juce::Rectangle<int>& r, int n) { return r.removeFromLeft (juce::jmin (n, r.getWidth())); }
juce::Rectangle<int> takeRight (juce::Rectangle<int>& r, int n) { return r.removeFromRight (juce::jmin (n, r.getWidth())); }
} // namespace


SynthEditor::SynthEditor (MoogEngine& e) : noiseBox (e), engine (&e), laf (std::make_unique<SynthLAF>())
{
    setName ("synthPage");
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
    buildTableButtons();

    filterTypeButton.setName ("filterTypeButton");
    filterTypeButton.setTooltip ("Filter type");
    filterTypeButton.setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
    filterTypeButton.setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_HI);
    filterTypeButton.onClick = [this] { showFilterMenu(); };
    addAndMakeVisible (filterTypeButton);

    for (auto* l : { &wt1NameLabel, &wt2NameLabel })
    {
        l->setFont (SynthUI::valueFont());
        l->setJustificationType (juce::Justification::centredLeft);
        addAndMakeVisible (*l);
    }
    colourTableLabels();
    wt1NameLabel.setName ("wt1NameLabel");
    wt2NameLabel.setName ("wt2NameLabel");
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
    wavetableView.showOsc2 = [this] { return engine->params.osc2Enabled.load() && engine->params.osc2Waveform.load() == 5; };
    addAndMakeVisible (wavetableView);

    syncFromState();
    startTimer (66);
}

SynthEditor::~SynthEditor()
{
    stopTimer();
    closeNoisePanel();
    for (auto* c : getChildren())
        c->setLookAndFeel (nullptr);
}

void SynthEditor::buildToggles()
{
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
            b.setRadioGroupId (osc == 0 ? 42 : 43);
            b.setLookAndFeel (laf.get());
            // A radio button stores only when it turns on.
            b.onClick = [this, &b, osc, i]
            {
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
    polyBox.onChange = [this] { engine->getSynth().maxPolyphony.store (juce::jlimit (1, 64, polyBox.getSelectedId())); };

    style (fmSourceBox, "fmSourceBox");
    fmSourceBox.addItemList ({ "Sampler", "OSC2", "Noise" }, 1);
    fmSourceBox.setTooltip ("FM modulator source: this layer's Sampler audio, OSC2 (classic 2-op FM), or independent Noise");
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
    subOctaveBox.onChange = [this] { engine->params.subOctave.store (subOctaveBox.getSelectedId() == 2 ? -2 : -1); };

    style (noiseBox, "noiseBox");
}

void SynthEditor::colourTableLabels()
{
    auto green = juce::Colour (0xff4ade80);
    for (int i = 0; i < 8 && Contrast::ratio (green, SynthUI::CARD) < 4.5; ++i)
        green = green.darker (0.35f);
    for (auto* l : { &wt1NameLabel, &wt2NameLabel })
        l->setColour (juce::Label::textColourId, green);
}

void SynthEditor::lookAndFeelChanged()
{
    colourTableLabels();
}

void SynthEditor::showTableLabels()
{
    for (int osc = 0; osc < 2; ++osc)
    {
        auto text = wavetableText (osc);
        if (text != shownWt[osc])
        {
            shownWt[osc] = text;
            (osc == 0 ? wt1NameLabel : wt2NameLabel).setText (text, juce::dontSendNotification);
        }
    }
}

void SynthEditor::buildTableButtons()
{
    const char* const tip = "Parcourir les wavetables (KESTRUMA, User) ou charger un fichier";
    const std::tuple<juce::TextButton*, const char*, std::function<void()>> buttons[] = {
        { &loadWtButton, "loadWtButton", [this] { showBrowser (0); } },
        { &loadWt2Button, "loadWt2Button", [this] { showBrowser (1); } },
        { &prevTable1Button, "prevTable1Button", [this] { stepTable (0, false); } },
        { &nextTable1Button, "nextTable1Button", [this] { stepTable (0, true); } },
        { &prevTable2Button, "prevTable2Button", [this] { stepTable (1, false); } },
        { &nextTable2Button, "nextTable2Button", [this] { stepTable (1, true); } },
    };
    for (auto& [b, name, click] : buttons)
    {
        b->setName (name);
        b->setLookAndFeel (laf.get());
        b->onClick = click;
        addAndMakeVisible (*b);
    }
    loadWtButton.setTooltip (tip);
    loadWt2Button.setTooltip (tip);

    noiseEditButton.setName ("noiseEditButton");
    noiseEditButton.setLookAndFeel (laf.get());
    noiseEditButton.setTooltip ("Advanced noise settings");
    noiseEditButton.onClick = [this] { showNoisePanel(); };
    addAndMakeVisible (noiseEditButton);
}

void SynthEditor::showNoisePanel()
{
    closeNoisePanel();
    auto panel = std::make_unique<NoiseEditPanel> (*engine, *laf);
    // Inside the window's content, so that the panel follows it and a picture or a tree of the
    // content shows it.
    juce::Component* top = this;
    while (auto* parent = top->getParentComponent())
    {
        if (dynamic_cast<juce::TopLevelWindow*> (parent) != nullptr)
            break;
        top = parent;
    }
    const auto area = top == this ? noiseEditButton.getBounds() : top->getLocalArea (this, noiseEditButton.getBounds());
    noiseCallOut = &juce::CallOutBox::launchAsynchronously (std::move (panel), area, top);
}

void SynthEditor::closeNoisePanel()
{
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
    if (box == nullptr || ! box->isVisible())
        return nullptr;
    for (auto* c : box->getChildren())
        if (auto* panel = dynamic_cast<NoiseEditPanel*> (c))
            return panel;
    return nullptr;
}

void SynthEditor::scanTables()
{
    if (! TablesMaison::racine().isDirectory())
        TablesMaison::installer();
    tableFiles = TableCatalogue::scan (TablesMaison::racine());
}

void SynthEditor::stepTable (int oscillator, bool forward)
{
    if (tableFiles.isEmpty())
        scanTables();
    const int next = TableCatalogue::step (tableCursor[oscillator & 1], tableFiles.size(), forward);
    if (next < 0)
        return;
    tableCursor[oscillator & 1] = next;
    loadTableFile (oscillator, next);
}

bool SynthEditor::loadTableFile (int oscillator, int index)
{
    if (! juce::isPositiveAndBelow (index, tableFiles.size()))
        return false;
    const int osc = oscillator & 1;
    juce::String error;
    const auto file = tableFiles[index];
    const bool ok = osc == 0 ? engine->loadWavetable (file, error) : engine->loadWavetable2 (file, error);
    if (! ok)
    {
        tableError[osc] = file.getFileName() + ": " + (error.isNotEmpty() ? error : juce::String ("lecture impossible"));
        showTableLabels();
        return false;
    }
    tableError[osc] = {};
    tableCursor[osc] = index;
    auto& p = engine->params;
    (osc == 0 ? p.waveform : p.osc2Waveform).store (5);
    (osc == 0 ? osc1WaveButtons : osc2WaveButtons)[5].setToggleState (true, juce::dontSendNotification);
    if (osc == 1)
    {
        p.osc2Enabled.store (true);
        osc2Button.setToggleState (true, juce::dontSendNotification);
    }
    showTableLabels();
    if (onTableLoaded)
        onTableLoaded();
    return true;
}

juce::PopupMenu SynthEditor::browserMenu() const
{
    return tableBrowserMenu (tableFiles, TablesMaison::racine());
}

void SynthEditor::showBrowser (int oscillator)
{
    scanTables();
    auto menu = browserMenu();
    if (menu.getNumItems() == 0)
        menu.addItem (-1, "(aucune wavetable)", false);
    juce::Component::SafePointer<SynthEditor> safe (this);
    auto& button = oscillator == 0 ? loadWtButton : loadWt2Button;
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&button), [safe, oscillator] (int id)
    {
        if (safe != nullptr && id > 0)
            safe->loadTableFile (oscillator, id - 1);
    });
}

void SynthEditor::setEngine (MoogEngine& e)
{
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
        if (isEnvelopeRow (i))
            after = [this] { repaintEnvelopes(); };
        bindKnob (k, p.ref (i), {}, after);
    }
    knobs[SynthIdx::unisonSpread].textFromValueFunction = [] (double v) { return juce::String (juce::roundToInt (v * 100.0)) + " %"; };
    knobs[SynthIdx::trackBoostQ].textFromValueFunction = [] (double w)
    {
        return "Q " + juce::String (std::pow (10.0, 1.0 - 2.0 * juce::jlimit (0.0, 1.0, w)), 2);
    };
    for (auto row : { SynthIdx::unisonSpread, SynthIdx::trackBoostQ })
        knobs[(size_t) row].updateText();

    const std::pair<int, std::atomic<float>*> live[] = {
        { SynthIdx::filterCutoff, &p.routeCutoff }, { SynthIdx::filterReso, &p.routeReso },
        { SynthIdx::fltEnvAmt, &p.routeEnvAmt },    { SynthIdx::gainVca, &p.routeVca },
        { SynthIdx::tuneSemis, &p.routeTune },      { SynthIdx::fineCents, &p.routeFine },
    };
    for (auto [row, value] : live)
        knobs[(size_t) row].liveValue = value;
}

void SynthEditor::syncFromState()
{
    auto& p = engine->params;
    bindKnobs();
    const auto n = juce::dontSendNotification;
    onButton.setToggleState (p.enabled.load(), n);
    // A waveform outside the six buttons leaves the group as it is.
    for (auto [buttons, value] : { std::pair { &osc1WaveButtons, p.waveform.load() }, std::pair { &osc2WaveButtons, p.osc2Waveform.load() } })
        if (value >= 0 && value < 6)
            (*buttons)[(size_t) value].setToggleState (true, n);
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
    subOctaveBox.setSelectedId (p.subOctave.load() == -2 ? 2 : 1, n);
    noiseBox.setEngine (*engine);
    showTableLabels();
    repaint();
}

juce::String SynthEditor::wavetableText (int oscillator) const
{
    if (tableError[oscillator & 1].isNotEmpty())
        return "Erreur: " + tableError[oscillator & 1];
    // Read from the slot each time: a replaced table is freed once the audio thread let go of it.
    const auto* table = (oscillator == 0 ? engine->params.wavetable1 : engine->params.wavetable2).latestPublished();
    if (table == nullptr || table->name.isEmpty())
        return "(aucune wavetable)";
    return table->name + "  -  " + juce::String (table->numFrames) + " frames";
}

float SynthEditor::shownTablePosition (int oscillator) const
{
    const auto& p = engine->params;
    const auto& mod = oscillator == 0 ? p.wtPosMod : p.wt2PosMod;
    const auto live = liveBlockSources();
    float v = (oscillator == 0 ? p.wtPosition : p.wt2Position).load() + mod.cc74.load() * live.timbre
              + mod.pressure.load() * live.pressure;
    for (size_t i = 0; i < 4; ++i)
        v += mod.lfo[i].load() * live.lfo[i] + mod.env[i].load() * live.env[i];
    return v;
}

juce::String SynthEditor::filterButtonText() const
{
    return juce::String (FiltresSynth::type (engine->params.filterType.load()).name) + juce::String (juce::CharPointer_UTF8 ("  \xe2\x96\xbe"));
}

void SynthEditor::showFilterMenu()
{
    const int current = FiltresSynth::type (engine->params.filterType.load()).id;
    juce::PopupMenu menu;
    menu.addSectionHeader ("FILTER TYPES");
    for (const char* category : { "Classic", "Analog", "LoFi" })
    {
        juce::PopupMenu sub;
        bool holdsCurrent = false;
        for (const auto& t : FiltresSynth::types())
            if (juce::String (t.category) == category)
            {
                sub.addItem (t.id + 1, t.name, true, t.id == current);
                holdsCurrent = holdsCurrent || t.id == current;
            }
        menu.addSubMenu (category, sub, true, nullptr, holdsCurrent);
    }
    juce::Component::SafePointer<SynthEditor> safe (this);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&filterTypeButton), [safe] (int id)
    {
        if (safe == nullptr || id <= 0)
            return;
        safe->engine->params.filterType.store (id - 1);
        safe->filterTypeButton.setButtonText (safe->filterButtonText());
    });
}

void SynthEditor::repaintEnvelopes()
{
    auto area = ampEnvArea;
    if (! fltEnvArea.isEmpty())
        area = area.getUnion (fltEnvArea);
    area = area.getIntersection (getLocalBounds());
    if (! area.isEmpty())
        repaint (area);
}

void SynthEditor::timerCallback()
{
    // Table names follow a load made elsewhere (a preset, another page).
    showTableLabels();
    if (! followEngine || ! isShowing() || ! followEngine (*engine)
        || juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        return;
    auto& p = engine->params;
    const float now[] = { p.ampAttack, p.ampDecay, p.ampSustain, p.ampRelease, p.filterCutoff, p.filterReso,
                          p.fltEnvAmt, p.filterDrive, p.filterBassComp, p.subLevel, p.glideMs, p.analogDrift,
                          p.subEnabled ? 1.0f : 0.0f, p.mono ? 1.0f : 0.0f, p.legato ? 1.0f : 0.0f };
    bool changed = false;
    for (size_t i = 0; i < lastSeen.size(); ++i)
        if (! (now[i] == lastSeen[i]))
        {
            lastSeen[i] = now[i];
            changed = true;
        }
    if (changed)
        syncFromState();
}

// ---- Layout and painting ----

juce::Rectangle<int> SynthEditor::addCard (juce::Rectangle<int> area, const juce::String& title)
{
    cards.push_back ({ area, title });
    return { area.getX() + 10, area.getY() + 31, juce::jmax (0, area.getWidth() - 20), juce::jmax (0, area.getHeight() - 38) };
}

void SynthEditor::placeKnob (int row, juce::Rectangle<int> column, juce::Rectangle<int> c)
{
    const int k = c.getY() + (c.getHeight() - 86) / 2;
    knobLabels[(size_t) row].setBounds (column.getX(), k, column.getWidth(), 16);
    knobs[(size_t) row].setBounds (column.getX() + 2, k + 16, juce::jmax (0, column.getWidth() - 4), 70);
}

juce::Rectangle<int> SynthEditor::knobColumns (juce::Rectangle<int> c, std::initializer_list<int> rows)
{
    auto a = c;
    const int w = c.getWidth() / (int) rows.size();
    for (int row : rows)
        placeKnob (row, takeLeft (a, w), c);
    return a;
}

void SynthEditor::resized()
{
    cards.clear();
    captions.clear();
    const int W = getWidth(), H = getHeight();
    const int e = juce::jmax (0, W - 16);
    const int band = juce::jmin (H, 38);

    // Header: on/off, oscillator 1's waveforms, VEL LEG MONO and the polyphony.
    juce::Rectangle<int> r (8, 6, e, juce::jmax (0, band - 12));
    onButton.setBounds (takeLeft (r, 120));
    takeLeft (r, 12);
    auto poly = takeRight (r, 120);
    polyLabel.setBounds (takeLeft (poly, 36));
    polyBox.setBounds (reduced (poly));
    takeRight (r, 10);
    monoButton.setBounds (reduced (takeRight (r, 48)));
    legatoButton.setBounds (reduced (takeRight (r, 42)));
    velButton.setBounds (reduced (takeRight (r, 42)));
    takeRight (r, 10);
    const int s = r.getWidth();
    for (auto& b : osc1WaveButtons)
        b.setBounds (reduced (takeLeft (r, juce::jmin (s / 6, 64))));

    // Card rows.
    juce::Rectangle<int> rest (8, band, e, juce::jmax (0, H - band));
    auto row = [&rest] (int height)
    {
        takeTop (rest, 6);
        return takeTop (rest, height);
    };
    auto card = [&] (juce::Rectangle<int>& rowArea, double share, const char* title, bool last)
    {
        auto area = last ? rowArea : takeLeft (rowArea, (int) (share * e));
        if (! last)
            takeLeft (rowArea, 6);
        return std::pair { area, addCard (area, title) };
    };

    auto row1 = row (146);
    auto [osc1Card, osc1] = card (row1, 0.62, "OSCILLATOR 1", false);
    auto [viewCard, view] = card (row1, 0, "WAVETABLE VISUALIZER", true);
    auto row2 = row (138);
    auto [filterCard, filter] = card (row2, 0.30, "FILTER MODULE", false);
    auto [envCard, env] = card (row2, 0, "MODULATOR ENVELOPES", true);
    auto row3 = row (146);
    auto [osc2Card, osc2] = card (row3, 0.42, "OSCILLATOR 2", false);
    auto [subCard, sub] = card (row3, 0.19, "SUB OSC", false);
    auto [noiseCard, noise] = card (row3, 0.15, "NOISE", false);
    auto [outCard, out] = card (row3, 0, "OUTPUT", true);
    auto row4 = row (124);
    auto [uniCard, uni] = card (row4, 0.22, "UNISON", false);
    auto [trackCard, track] = card (row4, 0.40, "TRACK", false);
    auto pressureArea = takeLeft (row4, (row4.getWidth() - 6) / 2);
    takeLeft (row4, 6);
    auto pressure = addCard (pressureArea, "PRESSURE");
    auto analog = addCard (row4, "ANALOG");

    auto tableRow = [] (juce::Rectangle<int> r, juce::Button& prev, juce::Button& load, juce::Button& next)
    {
        prev.setBounds (takeLeft (r, 22));
        next.setBounds (takeRight (r, 22));
        takeLeft (r, 4);
        takeRight (r, 4);
        load.setBounds (r);
    };

    // OSCILLATOR 1: selectors on the left, seven knobs beside them.
    {
        auto c = osc1;
        auto left = takeLeft (c, juce::jmin (c.getWidth(), 170));
        captions.push_back ({ takeTop (left, 12), "WAVETABLE" });
        tableRow (takeTop (left, 22), prevTable1Button, loadWtButton, nextTable1Button);
        takeTop (left, 3);
        captions.push_back ({ takeTop (left, 12), "WARP MODE" });
        warpMode1Box.setBounds (takeTop (left, 22));
        takeTop (left, 3);
        captions.push_back ({ takeTop (left, 12), "FM SOURCE" });
        fmSourceBox.setBounds (takeTop (left, 22));
        takeLeft (c, 12);
        knobColumns (c, { SynthIdx::tuneSemis, SynthIdx::fineCents, SynthIdx::wtPosition, SynthIdx::wtWarp,
                          SynthIdx::osc1Level, SynthIdx::osc1Pan, SynthIdx::fmDepth });
        const int m = juce::jmin (osc1Card.getWidth(), 268);
        spectralButton.setBounds (osc1Card.getRight() - m + 124, osc1Card.getY() + 3, juce::jmax (0, m - 150), 18);
    }
    wavetableView.setBounds (view);
    wt1NameLabel.setBounds (viewCard.getX() + 190, viewCard.getY() + 1, juce::jmax (0, viewCard.getWidth() - 216), 22);
    wt1NameLabel.setJustificationType (juce::Justification::centredRight);

    knobColumns (filter, { SynthIdx::filterCutoff, SynthIdx::filterReso, SynthIdx::fltEnvAmt });
    {
        const int m = juce::jmin (filterCard.getWidth(), 290);
        filterTypeButton.setBounds (filterCard.getRight() - m + 124, filterCard.getY() + 3, juce::jmax (0, m - 150), 18);
    }

    // Envelopes: two halves, each a drawing and four knobs, with a divider between them.
    {
        const auto c = env;
        const int half = juce::jmax (0, juce::jmin (c.getWidth(), (c.getWidth() - 17) / 2));
        const int t = juce::jmin (c.getHeight(), 14);
        const int k = c.getY() + t + (c.getHeight() - t - 86) / 2;
        auto placeHalf = [&] (int x0, int w, juce::Rectangle<int>& title, juce::Rectangle<int>& drawing, int firstRow)
        {
            title = { x0, c.getY(), juce::jmax (0, w), t };
            const int d = juce::jmax (0, juce::jmin (w, (int) (0.36 * w)));
            drawing = { x0, k + 18, d, 49 };
            const int colW = juce::jmax (0, (w - d - 6) / 4);
            for (int i = 0; i < 4; ++i)
            {
                const int x = x0 + d + 6 + i * colW;
                knobLabels[(size_t) (firstRow + i)].setBounds (x, k, colW, 16);
                knobs[(size_t) (firstRow + i)].setBounds (x + 2, k + 16, juce::jmax (0, colW - 4), 70);
            }
        };
        placeHalf (c.getX(), half, ampEnvTitleArea, ampEnvArea, SynthIdx::ampAttack);
        placeHalf (c.getX() + half + 17, c.getWidth() - half - 17, fltEnvTitleArea, fltEnvArea, SynthIdx::fltAttack);
        envDivider = { c.getX() + half + 8, c.getY(), 1, juce::jmax (0, ampEnvArea.getBottom() + 17 - c.getY()) };
    }

    // OSCILLATOR 2: its waveforms in the title band, on/off and selectors on the left.
    {
        auto c = osc2;
        auto left = takeLeft (c, juce::jmin (c.getWidth(), 132));
        osc2Button.setBounds (takeTop (left, 22));
        takeTop (left, 4);
        tableRow (takeTop (left, 22), prevTable2Button, loadWt2Button, nextTable2Button);
        wt2NameLabel.setBounds (takeTop (left, 16));
        takeTop (left, 2);
        captions.push_back ({ takeTop (left, 12), "WARP MODE" });
        warpMode2Box.setBounds (takeTop (left, 22));
        takeLeft (c, 8);
        knobColumns (c, { SynthIdx::osc2Semis, SynthIdx::osc2Fine, SynthIdx::wt2Position, SynthIdx::wt2Warp,
                          SynthIdx::osc2Level, SynthIdx::osc2Pan });
        const int b = juce::jmin (40, juce::jmax (0, osc2Card.getWidth() - 150) / 6);
        for (int i = 0; i < 6; ++i)
            osc2WaveButtons[(size_t) i].setBounds (osc2Card.getRight() - 25 - (6 - i) * b, osc2Card.getY() + 3, juce::jmax (0, b - 2), 18);
    }
    {
        auto c = sub;
        auto left = takeLeft (c, juce::jmin (c.getWidth(), 76));
        subButton.setBounds (takeTop (left, 22));
        takeTop (left, 6);
        subWaveBox.setBounds (takeTop (left, 22));
        takeTop (left, 6);
        subOctaveBox.setBounds (takeTop (left, 22));
        takeLeft (c, 6);
        knobColumns (c, { SynthIdx::subLevel, SynthIdx::subSemis });
    }
    {
        auto c = noise;
        auto left = takeLeft (c, juce::jmin (c.getWidth(), (int) (0.55 * c.getWidth())));
        noiseButton.setBounds (takeTop (left, 22));
        takeTop (left, 6);
        noiseBox.setBounds (takeTop (left, 22));
        takeTop (left, 6);
        noiseEditButton.setBounds (takeTop (left, 22));
        takeLeft (c, 4);
        knobColumns (c, { SynthIdx::noiseLevel });
    }
    knobColumns (out, { SynthIdx::layerGain, SynthIdx::gainVca, SynthIdx::pan, SynthIdx::glideMs });
    knobColumns (uni, { SynthIdx::unisonVoices, SynthIdx::unisonDetune, SynthIdx::unisonSpread });
    knobColumns (track, { SynthIdx::trackBoostDb, SynthIdx::trackBoostQ, SynthIdx::trackBoostSemis, SynthIdx::trackReso,
                          SynthIdx::trackResoDrive, SynthIdx::trackResoSemis });
    auto sliderRows = [this] (juce::Rectangle<int> c, std::initializer_list<int> rows)
    {
        const int h = c.getHeight() / 3;
        for (int row : rows)
        {
            auto line = takeTop (c, h);
            knobLabels[(size_t) row].setBounds (takeLeft (line, juce::jmin (line.getWidth(), 56)));
            knobs[(size_t) row].setBounds (line);
        }
    };
    sliderRows (pressure, { SynthIdx::pressureThreshold, SynthIdx::pressureCurve, SynthIdx::pressureSmoothMs });
    sliderRows (analog, { SynthIdx::analogDrift, SynthIdx::filterDrive, SynthIdx::filterBassComp });
}

void SynthEditor::paint (juce::Graphics& g)
{
    g.fillAll (SynthUI::PAGE);
    const int band = juce::jmin (getHeight(), 38);
    g.setColour (SynthUI::INSET);
    g.fillRect (0, 0, getWidth(), band);
    g.setColour (SynthUI::BORDER);
    g.fillRect (0, band - 1, getWidth(), juce::jmin (getHeight(), 1));
    for (const auto& c : cards)
        SynthUI::drawCard (g, c.area, c.title, 24, {});
    g.setFont (SynthUI::captionFont());
    g.setColour (SynthUI::TEXT_LO);
    for (const auto& c : captions)
        g.drawText (c.text, c.area, juce::Justification::centredLeft, true);
    g.setColour (SynthUI::TEXT_MID);
    g.drawText ("AMP ENVELOPE (ENV 1)", ampEnvTitleArea, juce::Justification::centredLeft, true);
    g.drawText ("FILTER ENVELOPE (ENV 2)", fltEnvTitleArea, juce::Justification::centredLeft, true);
    const auto& p = engine->params;
    EnvelopeSketch::draw (g, ampEnvArea, p.ampAttack, p.ampDecay, p.ampSustain, p.ampRelease);
    EnvelopeSketch::draw (g, fltEnvArea, p.fltAttack, p.fltDecay, p.fltSustain, p.fltRelease);
    g.setColour (SynthUI::BORDER);
    g.fillRect (envDivider);
}
