#include "ui/fm/FmEditor.h"
#include "engines/fm/FmAlgorithmes.h"
#include "engines/fm/FmEngine.h"
#include "engines/fm/FmLecture.h"
#include "engines/fm/FmPreset.h"
#include "ui/modulation/KnobBinding.h"
#include "ui/bricks/Selecteur.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace
{
const juce::String suffixeClic = juce::String::fromUTF8 (" \xc2\xb7 right-click: LFO, Envelope, Play controls, Pin MPE Box, Macro");

} // namespace

FmEditor::FmEditor (FmEngine& e)
    : engine (e),
      laf (std::make_unique<PhysiqueBriques::Laf>()),
      fxEditor (e.fx),
      feedbackPot (e), transposePot (e),
      speedPot (e), delayPot (e), vibratoPot (e), tremoloPot (e), vibRangePot (e),
      glidePot (e), bendPot (e), playTransposePot (e),
      cutoffPot (e), resoPot (e),
      meter (e.vumetre)
{
    setName ("fmPage");
    getProperties().set ("macroPrefixe", "fm_");
    fxEditor.getProperties().set ("macroPrefixe", "fm_fx_");
    setLookAndFeel (laf.get());
    for (auto& p : opPages)
        p = std::make_unique<PageOp> (e);
    for (auto* n : { &curveLNumber, &curveRNumber, &depthLNumber, &depthRNumber, &breakNumber, &slideDestNumber })
        n->minimum = 0.0f, n->maximum = 99.0f, n->dragSpeed = 0.5f;
    opEnvView.params = &e.params;
    pitchEnvView.params = &e.params;
    keyView.params = &e.params;
    lfoView.params = &e.params;
    opEnvView.carrier = true;
    pitchEnvView.pitchMode = true;
    pitchEnvView.carrier = true;

    construireEntete();
    construireOperateurs();
    construireCartes();

    // The selection at start: operator 1, the LFO page, the MPE page.
    selectedOp = 0;
    for (int i = 0; i < 4; ++i)
    {
        opEnvView.rateIds[(size_t) i] = FmIdx::op (1, FmIdx::R1 + i);
        opEnvView.levelIds[(size_t) i] = FmIdx::op (1, FmIdx::L1 + i);
        pitchEnvView.rateIds[(size_t) i] = FmIdx::pegR1 + i;
        pitchEnvView.levelIds[(size_t) i] = FmIdx::pegL1 + i;
    }
    keyView.operatorIndex = 0;
    fmTab.setToggleState (true, juce::dontSendNotification);
    opCards[0].setToggleState (true, juce::dontSendNotification);
    lfoTab.setToggleState (true, juce::dontSendNotification);
    mpeTab.setToggleState (true, juce::dontSendNotification);
    fxEditor.setVisible (false);
    majPages();
    syncFromParams();
    majPages();
}

FmEditor::~FmEditor()
{
    setLookAndFeel (nullptr);
    fileChooser.reset();
    numbers.clear();
    potards.clear();
    segments.clear();
}

bool FmEditor::estEnTete (const juce::Component* c) const noexcept
{
    return c == &fmTab || c == &fxTab || c == &onButton || c == &presetBar;
}

int FmEditor::algoCourant() const noexcept { return juce::jlimit (1, 32, FmUI::arrondiLoin (engine.params.get (FmIdx::algo))); }

juce::String FmEditor::cibles (int op) const { return FmUI::cibles (algoCourant(), op); }

//==============================================================================
void FmEditor::potard (Potard& p, const juce::String& caption, int paramIndex, const juce::String& tooltip)
{
    p.lier (caption, paramIndex, tooltip, [this] { opMap.repaint(); repaint (opCardArea); });
    p.knob.setName (p.knob.paramId);
    potards.add (&p);
    addAndMakeVisible (p);
}

void FmEditor::fantome (Fantome& ghost, int i)
{
    KnobOptions options;
    options.wholeSteps = true;
    options.ghost = true;
    bindKnob (ghost, engine.params.ref (i), juce::String ("fm_") + FmParams::desc (i).id, [this]
    {
        repeindreNombres();
        opEnvView.repaint();
        opMap.repaint();
    }, std::move (options));
    ghost.setName (ghost.paramId);
    ghostLayer.addAndMakeVisible (ghost);
}

void FmEditor::nombre (FmUI::Nombre& field, std::function<int()> index, const juce::String& tooltip)
{
    field.getValue = [this, index] { return engine.params.get (index()); };
    field.onChange = [this, index] (float v)
    {
        engine.params.set (index(), v);
        synchroFantomes();
        opEnvView.repaint();
        pitchEnvView.repaint();
        keyView.repaint();
        opMap.repaint();
    };
    field.minimum = 0.0f;
    field.maximum = 99.0f;
    field.setTooltip (field.choices.isEmpty() ? tooltip + juce::String::fromUTF8 (" \xc2\xb7 drag up/down, double-click to type")
                                              : tooltip);
    numbers.add (&field);
    addAndMakeVisible (field);
}

void FmEditor::glissiere (PhysiqueBriques::Glissiere& row, int i, const juce::String& caption, const juce::String& suffix1,
                          const juce::String& suffix2, const juce::String& hint, const juce::String& tooltip)
{
    row.paramIndex = i;
    row.captionBefore = {};
    row.caption = caption;
    row.captionAfter = suffix1 + suffix2;
    auto& s = row.slider;
    row.valueText = [&s] { return s.getTextFromValue (s.getValue()); };
    if (hint.isNotEmpty())
        row.leftText = [hint] { return hint; };
    s.setSliderStyle (juce::Slider::LinearHorizontal);
    s.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    KnobOptions options;
    options.tooltip = tooltip;
    bindKnob (s, engine.params.ref (i), juce::String ("fm_") + FmParams::desc (i).id, [this, &row]
    {
        row.repaint();
        opMap.repaint();
        repaint (opCardArea);
    }, std::move (options));
    s.setName (s.paramId);
    row.addAndMakeVisible (s);
    addAndMakeVisible (row);
}

void FmEditor::colorerSegment (juce::TextButton& b)
{
    b.setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
    b.setColour (juce::TextButton::buttonOnColourId, SynthUI::ACCENT);
    b.setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_MID);
    b.setColour (juce::TextButton::textColourOnId, SynthUI::INSET);
}

void FmEditor::lookAndFeelChanged()
{
    // A new style: the segmented buttons take its palette, the kept page its look.
    for (auto* b : segments)
        colorerSegment (*b);
    still.forget();
}

void FmEditor::segment (juce::TextButton& b, int group, const juce::String& tooltip)
{
    colorerSegment (b);
    segments.add (&b);
    b.setRadioGroupId (group);
    b.setClickingTogglesState (true);
    if (tooltip.isNotEmpty())
        b.setTooltip (tooltip);
    addAndMakeVisible (b);
}

//==============================================================================
void FmEditor::construireEntete()
{
    // The editor's own tab row already has an "fmTab" and an "fxTab".
    fmTab.setName ("fmPageTab");
    fxTab.setName ("fxPageTab");
    for (auto* t : { &fmTab, &fxTab })
    {
        t->setRadioGroupId (4801);
        t->setClickingTogglesState (true);
        addAndMakeVisible (*t);
    }
    fmTab.onClick = [this] { if (fmTab.getToggleState()) montrerFx (false); };
    fxTab.onClick = [this] { if (fxTab.getToggleState()) montrerFx (true); };

    onButton.setName ("onButton");
    PhysiqueBriques::styleOn (onButton);
    onButton.setTooltip ("Turn FM on: it plays every note, together with SAMPLER, SYNTH and PHYSICAL");
    onButton.onClick = [this]
    {
        engine.params.set (FmIdx::enabled, onButton.getToggleState() ? 1.0f : 0.0f);
        repaint();
    };
    addAndMakeVisible (onButton);

    presetBar.setName ("presetBar");
    presetBar.pattern = "*.xml";
    presetBar.emptyText = juce::String::fromUTF8 ("\xe2\x80\x94 FM preset \xe2\x80\x94");
    presetBar.menuTitle = "FM PRESETS";
    presetBar.saveTitle = "Save FM preset";
    presetBar.newName = "New FM";
    presetBar.setLibraryFolder (FmPreset::dossierParDefaut());
    presetBar.nameButton.getProperties().set ("morlixSelector", "PRESET");
    presetBar.nameButton.setTooltip ("Load a saved FM preset");
    presetBar.prevButton.setTooltip ("Previous FM preset");
    presetBar.nextButton.setTooltip ("Next FM preset");
    presetBar.saveButton.setTooltip ("Save the whole FM tab (the voice, its bank, MPE, PLAY, modulations and FX) as one preset");
    presetBar.onSave = [this] (const juce::String& name) { sauverPreset (name); };
    presetBar.onLoad = [this] (const juce::File& f) { chargerPreset (f); };
    presetBar.onNew = [this] { nouveauPreset(); };
    addAndMakeVisible (presetBar);

    addChildComponent (fxEditor);

    loadSyxButton.setName ("loadSyxButton");
    loadSyxButton.setTooltip ("Load a 6-operator SysEx bank (.syx, 32 voices). You can also drop the file on the list.");
    loadSyxButton.onClick = [this] { ouvrirSyx(); };
    addAndMakeVisible (loadSyxButton);

    bankList.setName ("bankList");
    bankList.engine = &engine;
    bankList.setTooltip ("Click a voice to play it. Drop a .syx file here. Your changes are saved with the preset; the .syx file is never rewritten.");
    bankList.onChoice = [this] (int i) { choisirVoix (i); };
    bankList.onFile = [this] (const juce::File& f) { chargerBanque (f); };
    bankScroller.setName ("bankScroller");
    bankScroller.setScrollBarsShown (true, false);
    bankScroller.setViewedComponent (&bankList, false);
    addAndMakeVisible (bankScroller);

    prevAlgoButton.setName ("prevAlgoButton");
    nextAlgoButton.setName ("nextAlgoButton");
    allAlgosButton.setName ("allAlgosButton");
    prevAlgoButton.setTooltip ("Previous algorithm");
    nextAlgoButton.setTooltip ("Next algorithm");
    allAlgosButton.setTooltip ("See the 32 algorithms and pick one");
    prevAlgoButton.onClick = [this] { algoPrecedent(); };
    nextAlgoButton.onClick = [this] { algoSuivant(); };
    allAlgosButton.onClick = [this] { ouvrirAlgos(); };
    for (auto* b : { &prevAlgoButton, &nextAlgoButton, &allAlgosButton })
        addAndMakeVisible (*b);

    opMap.setName ("opMap");
    opMap.owner = this;
    opMap.setTooltip ("Click an operator to edit it");
    addAndMakeVisible (opMap);

    potard (feedbackPot, "FEEDBACK", FmIdx::feedback, "The operator with the dashed loop changes itself: 0 = pure, 7 = noisy");
    potard (transposePot, "TRANSPOSE", FmIdx::transpose, "Transpose the voice (C4 = 0)");

    syncButton.setName ("syncButton");
    PhysiqueBriques::styleOn (syncButton);
    syncButton.setTooltip ("Every note starts its operators at the same phase");
    syncButton.onClick = [this]
    {
        engine.params.set (FmIdx::oscSync, syncButton.getToggleState() ? 1.0f : 0.0f);
        majEtat();
    };
    addAndMakeVisible (syncButton);
}

void FmEditor::construireOperateurs()
{
    for (int o = 0; o < 6; ++o)
    {
        auto& card = opCards[(size_t) o];
        const juce::String texte = "OP " + juce::String (o + 1);
        if (card.getButtonText() != texte)
            card.setButtonText (texte);
        card.setName ("opCard" + juce::String (o + 1));
        card.setRadioGroupId (4802);
        card.setClickingTogglesState (true);
        card.onClick = [this, o, &card] { if (card.getToggleState()) choisirOperateur (o); };
        addAndMakeVisible (card);

        auto& page = *opPages[(size_t) o];
        potard (page.coarsePot, "COARSE", FmIdx::op (o + 1, FmIdx::Coarse), "Whole ratio: 0 = x0.5, 1 ... 31");
        potard (page.finePot, "FINE", FmIdx::op (o + 1, FmIdx::Fine), "Between two whole ratios (0-99)");
        potard (page.detunePot, "DETUNE", FmIdx::op (o + 1, FmIdx::Detune), "A few cents up or down (-7...+7): slow beating");
        potard (page.rateScalingPot, "RATE SC", FmIdx::op (o + 1, FmIdx::Rs),
                "Rate scaling (0-7): higher keys run their envelope faster");
        potard (page.levelPot, "LEVEL", FmIdx::op (o + 1, FmIdx::Level),
                "Heard: how loud. Shaping: how bright the operator below gets (0-99)");
        potard (page.velocityPot, "VELOCITY", FmIdx::op (o + 1, FmIdx::Vel), "How much velocity moves this level (0-7)");
        for (int k = 0; k < 8; ++k)
            fantome (page.ghosts[k], FmIdx::op (o + 1, FmIdx::R1 + k));
    }
    ghostLayer.setName ("ghostLayer");
    ghostLayer.setInterceptsMouseClicks (false, false);
    addChildComponent (ghostLayer);

    copyButton.setName ("copyButton");
    pasteButton.setName ("pasteButton");
    opOnButton.setName ("opOnButton");
    copyButton.setTooltip ("Copy the settings of this operator");
    pasteButton.setTooltip ("Paste them on this operator");
    copyButton.onClick = [this] { copierOperateur(); };
    pasteButton.onClick = [this] { collerOperateur(); };
    pasteButton.setEnabled (false);
    PhysiqueBriques::styleOn (opOnButton);
    opOnButton.setTooltip ("Operator on / off (mute)");
    opOnButton.onClick = [this]
    {
        engine.params.set (FmIdx::op (selectedOp + 1, FmIdx::On), opOnButton.getToggleState() ? 1.0f : 0.0f);
        majEtat();
    };
    for (auto* b : { &copyButton, &pasteButton, &opOnButton })
        addAndMakeVisible (*b);

    ratioButton.setName ("ratioButton");
    fixedButton.setName ("fixedButton");
    segment (ratioButton, 4803, "RATIO follows the keys");
    segment (fixedButton, 4803, "FIXED plays one frequency on every key");
    ratioButton.setConnectedEdges (juce::Button::ConnectedOnRight);
    fixedButton.setConnectedEdges (juce::Button::ConnectedOnLeft);
    ratioButton.onClick = [this]
    {
        if (ratioButton.getToggleState())
            engine.params.set (FmIdx::op (selectedOp + 1, FmIdx::Fixed), 0.0f), majEtat();
    };
    fixedButton.onClick = [this]
    {
        if (fixedButton.getToggleState())
            engine.params.set (FmIdx::op (selectedOp + 1, FmIdx::Fixed), 1.0f), majEtat();
    };
    for (int n = 0; n < 4; ++n)
    {
        auto& b = amsButtons[(size_t) n];
        b.setButtonText (juce::String (n));
        b.setName ("amsButton" + juce::String (n));
        segment (b, 4804, "How much the LFO TREMOLO moves this operator (0-3)");
        b.setConnectedEdges (n == 0 ? juce::Button::ConnectedOnRight
                                    : n == 3 ? juce::Button::ConnectedOnLeft
                                             : juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
        b.onClick = [this, n, &b]
        {
            if (b.getToggleState())
                engine.params.set (FmIdx::op (selectedOp + 1, FmIdx::Ams), (float) n), majEtat();
        };
    }

    opEnvView.setName ("opEnvView");
    opEnvView.onChange = [this] { repeindreNombres(); synchroFantomes(); opMap.repaint(); };
    opEnvView.setTooltip ("Drag the points: up and down = level, left and right = rate (wider = slower)");
    addAndMakeVisible (opEnvView);

    for (int i = 0; i < 4; ++i)
    {
        auto& r = rateNumbers[(size_t) i];
        auto& l = levelNumbers[(size_t) i];
        r.setName ("rateNumber" + juce::String (i + 1));
        l.setName ("levelNumber" + juce::String (i + 1));
        nombre (r, [this, i] { return 38 + 22 * selectedOp + i; },
                "Rate " + juce::String (i + 1) + ": 99 = instant, 0 = very slow" + suffixeClic);
        nombre (l, [this, i] { return 42 + 22 * selectedOp + i; }, "Level " + juce::String (i + 1) + " (0-99)" + suffixeClic);
        for (auto [field, j] : { std::pair<FmUI::Nombre*, int> { &r, i }, { &l, 4 + i } })
        {
            field->onRightClick = [this, j] { opPages[(size_t) selectedOp]->ghosts[j].ouvrirMenuModulation(); };
            field->isModulated = [this, j]
            { return ModulatableSlider::hasAnyAmount (engine.params.mods[(size_t) (38 + 22 * selectedOp + j)]); };
        }
    }

    keyView.setName ("keyView");
    keyView.onChange = [this] { repeindreNombres(); };
    keyView.setTooltip ("Level across the keyboard. Drag the break key.");
    addAndMakeVisible (keyView);

    for (auto* c : { &curveLNumber, &curveRNumber })
    {
        c->choices = { "-LIN", "-EXP", "+EXP", "+LIN" };
        c->formatter = [] (float v) { return FmUI::nomCourbe (v); };
    }
    curveLNumber.setName ("curveLNumber");
    curveRNumber.setName ("curveRNumber");
    depthLNumber.setName ("depthLNumber");
    depthRNumber.setName ("depthRNumber");
    breakNumber.setName ("breakNumber");
    nombre (curveLNumber, [this] { return 49 + 22 * selectedOp; }, "Left curve: -LIN -EXP +EXP +LIN");
    nombre (curveRNumber, [this] { return 50 + 22 * selectedOp; }, "Right curve: -LIN -EXP +EXP +LIN");
    nombre (depthLNumber, [this] { return 47 + 22 * selectedOp; }, "Left depth (0-99)");
    nombre (depthRNumber, [this] { return 48 + 22 * selectedOp; }, "Right depth (0-99)");
    nombre (breakNumber, [this] { return 46 + 22 * selectedOp; }, "Break key: the level changes left and right of it");
    breakNumber.formatter = [] (float v) { return FmUI::nomCle (v); };
    breakNumber.dragSpeed = 0.25f;
}
