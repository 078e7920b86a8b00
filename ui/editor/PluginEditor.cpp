#include "ui/editor/PluginEditor.h"
#include "instrument/PluginProcessor.h"
#include "core/settings/PluginSettings.h"
#include "sequencing/ArpPresets.h"
#include "ui/modulation/MacroRegistration.h"
#include "ui/style/Palette.h"
#include "ui/style/Styles.h"
#include "ui/style/SynthUI.h"
#include <cmath>

namespace
{
struct TabInfo { const char* text; const char* tooltip; };

const std::array<TabInfo, 12> tabInfos {{
    { "SAMPLER", "Sampler" }, { "SYNTH", "Synth" }, { "MIXER", "Mixer" }, { "FX", "FX" }, { "MIDI", "MIDI" },
    { "FRACTAL", "Fractal" }, { "MOD", "Modulation" }, { "ARP", "Arpeggiator" }, { "ZONES", "Zones" },
    { "PHYSICAL", "Physical model" }, { "DNA", "DNA: a physical model calibrated on reference samples" },
    { "FM", "FM: six operators, 32 algorithms, loads 6-operator SysEx banks" },
}};

const char* const tabMembers[12] = { "samplerTab", "synthTab", "mixerTab", "fxTab", "midiTab", "fractalTab",
                                     "modTab", "arpTab", "zonesTab", "physicalTab", "dnaTab", "fmTab" };

const char* const notBuilt = "not built yet";
} // namespace

OndavellEditor::OndavellEditor (OndavellProcessor& p)
    : juce::AudioProcessorEditor (p), processor (p),
      masterMeter (p.masterPeakL, p.masterPeakR),
      envelopeEditor (p.samplerLayers[(size_t) juce::jlimit (0, 3, p.editLayer.load())]),
      masterFxPage (p.masterFxChain),
      samplerFxPage (p.samplerLayers[(size_t) juce::jlimit (0, 3, p.editLayer.load())].fxChain),
      synthFxPage (p.synthLayers[(size_t) juce::jlimit (0, 3, p.editSynthLayer.load())].chain),
      keyboard (p.keyboardState, p.heldNotes),
      arpPage (p.arpData)
{
    setName ("OndavellEditor");
    setResizable (false, false);
    setWantsKeyboardFocus (true);

    // Every child without a look-and-feel of its own inherits this one.
    setLookAndFeel (&ownLookAndFeel);
    Styles::enregistrerRacine (*this);

    macroPanel.onExpert = [this] { basculerVue(); };
    backButton.setName ("backButton");
    backButton.setTooltip ("Back to the simple view");
    backButton.onClick = [this]
    {
        if (onBack)
            onBack();
        else
            basculerVue();
    };

    content.setName ("content");
    addChildComponent (macroPanel);
    addAndMakeVisible (content);
    content.addAndMakeVisible (backButton);

    statusLabel.setName ("statusLabel");
    statusLabel.setText ("Drop an SF2 file here or click Load", juce::dontSendNotification);
    content.addAndMakeVisible (statusLabel);
    resetAllButton.setName ("resetAllButton");
    content.addAndMakeVisible (resetAllButton);

    presetBar.setName ("presetBar");
    presetsPanel.setName ("presetsPanel");
    content.addAndMakeVisible (presetBar);
    content.addAndMakeVisible (presetsPanel);

    // Pages: a page of later work stands in its member's place.
    const std::pair<PagePlaceholder*, const char*> pages[] = {
        { &mpeMonitor, "mpeMonitor" }, { &synthPage, "synthPage" },
        { &mixerPage, "mixerPage" }, { &samplerPage, "samplerPage" }, { &voiceFxPage, "voiceFxPage" },
        { &midiPage, "midiPage" }, { &fractalPage, "fractalPage" }, { &physicalPage, "physicalPage" },
        { &dnaPage, "dnaPage" }, { &fmPage, "fmPage" },
        { &zonesPage, "zonesPage" },
        { &synthPresetBar, "synthPresetBar" }, { &microtonalPanel, "microtonalPanel" },
    };
    for (auto [page, name] : pages)
    {
        page->setName (name);
        content.addChildComponent (page);
    }
    layerPresetBar.setName ("layerPresetBar");
    content.addChildComponent (layerPresetBar);
    envelopeEditor.setName ("envelopeEditor");
    // Until the sampler page reports its selection, the envelope editor shows the first zone.
    envelopeEditor.zoneChooser = [] { return 0; };
    content.addChildComponent (envelopeEditor);
    modulationPage.setName ("modulationPage");
    content.addChildComponent (modulationPage);
    arpPage.setName ("arpPage");
    content.addChildComponent (arpPage);
    masterMeter.setName ("masterMeter");
    content.addAndMakeVisible (masterMeter);
    mpeMonitor.setVisible (true);
    matrixButton.setName ("matrixButton");
    content.addAndMakeVisible (matrixButton);

    construireBoutons();

    // The MOD page edits working copies; every edit goes to the processor's record as a whole.
    modulationPage.onEnvChanged = [this] (int n) { processor.modEnvs[(size_t) n] = modulationPage.envs[n]; };
    modulationPage.onLfoChanged = [this] (int n) { processor.modLfos[(size_t) n] = modulationPage.lfos[n]; };

    // Look-and-feels.
    tabLookAndFeel = std::make_unique<SynthLAF>();
    for (auto* b : { &synthSubTabButtons[0], &synthSubTabButtons[1], &samplerSubTabButtons[0], &samplerSubTabButtons[1],
                     &bandHeaderButton, &bandMaximiseButton })
        b->setLookAndFeel (tabLookAndFeel.get());
    SynthUI::adoptMorlix (envelopeEditor, *tabLookAndFeel);
    construireChainesFx();
    construireBarresCouches();
    juce::Desktop::getInstance().setDefaultLookAndFeel (&sharedLookAndFeel.get());
    juce::Typeface::clearTypefaceCache();
    topBar.setName ("topBar");
    samplerBackdrop.setName ("samplerBackdrop");
    synthBackdrop.setName ("synthBackdrop");
    content.addAndMakeVisible (synthBackdrop, 0);
    content.addAndMakeVisible (samplerBackdrop, 0);
    content.addAndMakeVisible (topBar, 0);

    for (auto& b : partSoloButtons)
        styleMorlix (b);
    for (auto& b : partMuteButtons)
        styleMorlix (b);
    for (auto* b : { &microtonalButton, &matrixButton, &popOutButton, &resetAllButton, &backButton })
        styleMorlix (*b);
    resetAllButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffe5484d));
    statusLabel.setFont (juce::Font (11.0f));
    statusLabel.setJustificationType (juce::Justification::centredRight);
    statusLabel.setColour (juce::Label::textColourId, SynthUI::TEXT_MID);

    // The envelope band's header folds the band; its "[ ]" button lets it take the page area.
    bandOpen = ! PluginSettings::getPanneauPlie ("enveloppe");
    mpeFolded = PluginSettings::getPanneauPlie ("mpe");
    bandHeaderButton.setName ("bandHeaderButton");
    bandHeaderButton.getProperties().set ("bandePanneau", true);
    bandHeaderButton.onClick = [this] { basculerBande(); };
    bandMaximiseButton.setName ("bandMaximiseButton");
    bandMaximiseButton.setTooltip ("Let the envelope band take the whole page");
    bandMaximiseButton.onClick = [this] { basculerMaximisation(); };
    for (auto* b : { &bandHeaderButton, &bandMaximiseButton })
        b->setColour (juce::TextButton::buttonColourId, DS::BG0);
    bandHeaderButton.setColour (juce::TextButton::buttonOnColourId, DS::BG1);
    bandHeaderButton.setColour (juce::TextButton::textColourOffId, DS::TEXT_LO);
    bandHeaderButton.setColour (juce::TextButton::textColourOnId, DS::ACCENT);
    bandMaximiseButton.setColour (juce::TextButton::textColourOffId, DS::TEXT_LO);
    content.addChildComponent (bandHeaderButton);
    content.addChildComponent (bandMaximiseButton);

    keyboard.setName ("keyboard");
    content.addAndMakeVisible (keyboard);
    processor.keyboardState.addListener (this);

    microtonalButton.setName ("microtonalButton");
    microtonalButton.setClickingTogglesState (true);
    // The panel will hand its tuning changes to OndavellProcessor::propagateTuning.
    microtonalButton.onClick = [this]
    {
        microtonalShown = microtonalButton.getToggleState();
        microtonalPanel.setVisible (microtonalShown);
        resized();
    };
    microtonalButton.setColour (juce::TextButton::buttonColourId, DS::BG1);
    microtonalButton.setColour (juce::TextButton::buttonOnColourId, DS::TAB_ON);
    microtonalButton.setColour (juce::TextButton::textColourOffId, DS::TEXT_LO);
    microtonalButton.setColour (juce::TextButton::textColourOnId, DS::ACCENT);
    content.addAndMakeVisible (microtonalButton);

    // Controls whose target is built by later work stay disabled and say so.
    for (auto* b : { &windowSizeButton, &microtonalButton })
    {
        b->setEnabled (false);
        b->setTooltip (notBuilt);
    }

    construireFenetres();
    construirePresets();

    setSize (1200, 880);
    switchTab (0);
    refreshAllFromState (true);
    startTimer (200);

    // Until the macro panel exists the editor opens in the full view; BACK shows the simple face.
    fullView = true;
    macroPanel.setVisible (false);
    content.setVisible (true);
    backButton.setVisible (true);
    addAndMakeVisible (mpeBoxLayer);
    resized();

    // Last: every knob of every page is registered as a macro target.
    registerAllMacroTargets (*this);
}

OndavellEditor::~OndavellEditor()
{
    stopTimer();
    // The side windows go first: they show members of this editor and use its look.
    for (auto& w : detachedWindows)
        w.reset();
    matrixWindow.reset();
    infoWindow.reset();
    inspector.reset();
    layerMenu.reset();
    setLookAndFeel (nullptr);
    envelopeEditor.setLookAndFeel (nullptr);
    for (auto* b : { &synthSubTabButtons[0], &synthSubTabButtons[1], &samplerSubTabButtons[0], &samplerSubTabButtons[1],
                     &bandHeaderButton, &bandMaximiseButton, &microtonalButton, &matrixButton, &popOutButton,
                     &resetAllButton, &backButton })
        b->setLookAndFeel (nullptr);
    for (auto& b : partSoloButtons)
        b.setLookAndFeel (nullptr);
    for (auto& b : partMuteButtons)
        b.setLookAndFeel (nullptr);
    if (sharedLookAndFeel.getReferenceCount() == 1
        && &juce::Desktop::getInstance().getDefaultLookAndFeel() == &sharedLookAndFeel.get())
        juce::Desktop::getInstance().setDefaultLookAndFeel (nullptr);
    processor.keyboardState.removeListener (this);
    Styles::retirerRacine (*this);
}

void OndavellEditor::construireBarresCouches()
{
    layerBars.samplerBar.subTabs = &samplerSubTabButtons;
    layerBars.samplerBar.presetBar = &layerPresetBar;
    layerBars.synthBar.subTabs = &synthSubTabButtons;
    layerBars.synthBar.presetBar = &synthPresetBar;
    // The pages that follow the edited layer; the others join as they are built.
    layerBars.samplerPages.envelope = [this] (int n) { envelopeEditor.setEngine (processor.samplerLayers[(size_t) n]); };
    layerBars.relayout = [this] { resized(); };
    layerBars.construire (content, *tabLookAndFeel);
    brancherBibliotheques();
}

void OndavellEditor::onSf2PresetChosen (int presetIndex)
{
    const int layer = juce::jlimit (0, 3, processor.editLayer.load());
    const auto& engine = processor.samplerLayers[(size_t) layer];
    if (presetIndex < 0 || (size_t) presetIndex >= engine.parser.presets.size())
        return;
    const auto name = processor.switchSamplerPreset (layer, presetIndex);
    statusLabel.setText ("Preset: " + name, juce::dontSendNotification);
    if (layerBars.samplerPages.presetSwitched)
        layerBars.samplerPages.presetSwitched (layer);
}

void OndavellEditor::styleMorlix (juce::TextButton& b)
{
    const auto t = b.getButtonText().trim().toUpperCase();
    b.removeColour (juce::TextButton::buttonColourId);
    b.removeColour (juce::TextButton::textColourOffId);
    if (t != "S" && t != "M")
    {
        b.removeColour (juce::TextButton::buttonOnColourId);
        b.removeColour (juce::TextButton::textColourOnId);
    }
    b.setLookAndFeel (tabLookAndFeel.get());
}

void OndavellEditor::construireBoutons()
{
    for (int i = 0; i < 12; ++i)
    {
        auto& b = tabButtonsOwned[(size_t) i];
        tabButtons[(size_t) i] = &b;
        b.setButtonText (tabInfos[(size_t) i].text);
        b.setTooltip (tabInfos[(size_t) i].tooltip);
        b.setName (tabMembers[i]);
        b.setRadioGroupId (1);
        b.setClickingTogglesState (true);
        b.onClick = [this, i] { switchTab (i); };
        content.addAndMakeVisible (b);
    }
    tabButtons[0]->setToggleState (true, juce::dontSendNotification);

    infoButton.setName ("infoButton");
    infoButton.setClickingTogglesState (true);
    infoButton.setColour (juce::TextButton::buttonColourId, DS::BG2);
    infoButton.setColour (juce::TextButton::buttonOnColourId, DS::ACCENT_DIM);
    infoButton.setColour (juce::TextButton::textColourOffId, DS::TEXT_MID);
    infoButton.setColour (juce::TextButton::textColourOnId, DS::TEXT_HI);
    popOutButton.setName ("popOutButton");
    windowSizeButton.setName ("windowSizeButton");
    windowSizeButton.setColour (juce::TextButton::buttonColourId, DS::BG2);
    windowSizeButton.setColour (juce::TextButton::textColourOffId, DS::TEXT_MID);
    for (auto* b : { &infoButton, &popOutButton, &windowSizeButton })
        content.addAndMakeVisible (*b);

    // Part solo and mute: the flags the road reads once per block.
    static const char* const parts[4] = { "sampler", "synth", "physical", "fm" };
    static const char* const soloTips[4] = { "Solo the whole sampler (its 4 layers)", "Solo the whole synth (its 4 layers)",
                                             "Solo the whole physical model (its 4 layers)", "Solo FM" };
    static const char* const muteTips[4] = { "Mute the whole sampler (its 4 layers)", "Mute the whole synth (its 4 layers)",
                                             "Mute the whole physical model (its 4 layers)", "Mute FM" };
    std::atomic<bool>* soloFlags[4] = { &processor.samplerPartSolo, &processor.synthPartSolo, &processor.physPartSolo,
                                        &processor.fmPartSolo };
    std::atomic<bool>* muteFlags[4] = { &processor.samplerPartMuted, &processor.synthPartMuted, &processor.physPartMuted,
                                        &processor.fmPartMuted };
    for (size_t i = 0; i < 4; ++i)
    {
        auto& s = partSoloButtons[i];
        auto& m = partMuteButtons[i];
        s.setButtonText ("S");
        m.setButtonText ("M");
        s.setName (juce::String (parts[i]) + "SoloButton");
        m.setName (juce::String (parts[i]) + "MuteButton");
        s.setTooltip (soloTips[i]);
        m.setTooltip (muteTips[i]);
        s.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff33cc55));
        m.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffcc2222));
        for (auto* b : { &s, &m })
        {
            b->setColour (juce::TextButton::textColourOnId, juce::Colours::white);
            b->setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_LO);
            content.addAndMakeVisible (*b);
        }
        auto* sf = soloFlags[i];
        auto* mf = muteFlags[i];
        s.onClick = [this, sf] { sf->store (! sf->load()); majSoloMuteParties(); };
        m.onClick = [this, mf] { mf->store (! mf->load()); majSoloMuteParties(); };
    }

    // Sub-tab buttons.
    for (int i = 0; i < 2; ++i)
    {
        auto& sy = synthSubTabButtons[(size_t) i];
        auto& sa = samplerSubTabButtons[(size_t) i];
        sy.setName (i == 0 ? "synthSubTabSynth" : "synthSubTabFx");
        sa.setName (i == 0 ? "samplerSubTabSampler" : "samplerSubTabFx");
        sy.setRadioGroupId (5);
        sa.setRadioGroupId (2);
        for (auto* b : { &sy, &sa })
        {
            b->setClickingTogglesState (true);
            b->setColour (juce::TextButton::buttonColourId, DS::BG2);
            b->setColour (juce::TextButton::buttonOnColourId, DS::TAB_ON);
            b->setColour (juce::TextButton::textColourOffId, DS::TEXT_LO);
            b->setColour (juce::TextButton::textColourOnId, DS::TEXT_HI);
            content.addChildComponent (*b);
        }
        // The SAMPLER pair keeps none of its own colours; the SYNTH pair keeps background and off text.
        sa.removeColour (juce::TextButton::buttonColourId);
        sa.removeColour (juce::TextButton::buttonOnColourId);
        sa.removeColour (juce::TextButton::textColourOffId);
        sa.removeColour (juce::TextButton::textColourOnId);
        sy.removeColour (juce::TextButton::buttonOnColourId);
        sy.removeColour (juce::TextButton::textColourOnId);
        sy.onClick = [this, i] { switchSynthSubTab (i); };
        sa.onClick = [this, i] { switchSamplerSubTab (i); };
    }
    synthSubTabButtons[0].setToggleState (true, juce::dontSendNotification);
    samplerSubTabButtons[0].setToggleState (true, juce::dontSendNotification);
}

void OndavellEditor::paint (juce::Graphics& g)
{
    g.fillAll (fullView ? SynthUI::PAGE : DS::BG0);
}

void OndavellEditor::basculerVue()
{
    const bool old = fullView;
    fullView = ! fullView;
    macroPanel.setVisible (old);
    content.setVisible (fullView);
    backButton.setVisible (fullView);
    resized();
    repaint();
}

void OndavellEditor::switchTab (int n)
{
    n = juce::jlimit (0, 11, n);
    if (tabDetached[(size_t) n])
    {
        // A detached tab lives in its window: bring that forward, keep the current tab lit.
        if (auto& w = detachedWindows[(size_t) n])
            w->toFront (true);
        tabButtons[(size_t) currentTab]->setToggleState (true, juce::dontSendNotification);
        return;
    }
    currentTab = n;
    tabButtons[(size_t) n]->setToggleState (true, juce::dontSendNotification);

    // The components of a detached tab keep their visibility in its window.
    if (! tabDetached[0])
    {
        for (auto& b : samplerSubTabButtons)
            b.setVisible (n == 0);
        for (auto* c : std::initializer_list<juce::Component*> { &presetsPanel, &envelopeEditor, &samplerPage, &samplerFxPage,
                                                                 &bandHeaderButton, &bandMaximiseButton })
            c->setVisible (false);
        layerPresetBar.setVisible (n == 0);
    }
    if (! tabDetached[1])
    {
        for (auto& b : synthSubTabButtons)
            b.setVisible (n == 1);
        for (auto* c : std::initializer_list<juce::Component*> { &synthFxPage, &voiceFxPage, &synthPage })
            c->setVisible (false);
        synthPresetBar.setVisible (n == 1);
    }

    if (n == 1)
        switchSynthSubTab (synthSubTab);

    const std::pair<int, juce::Component*> single[] = { { 2, &mixerPage }, { 3, &masterFxPage }, { 4, &midiPage },
                                                        { 5, &fractalPage }, { 6, &modulationPage }, { 7, &arpPage },
                                                        { 8, &zonesPage }, { 9, &physicalPage }, { 10, &dnaPage },
                                                        { 11, &fmPage } };
    for (auto [index, page] : single)
        if (! tabDetached[(size_t) index])
            page->setVisible (n == index);

    if (n == 0)
        switchSamplerSubTab (samplerSubTab);
    if (n == 7)
        arpPage.syncFromData();
    resized();
}

void OndavellEditor::switchSamplerSubTab (int n)
{
    samplerSubTab = juce::jlimit (0, 1, n);
    samplerSubTabButtons[(size_t) samplerSubTab].setToggleState (true, juce::dontSendNotification);
    presetsPanel.setVisible (samplerSubTab == 0);
    samplerPage.setVisible (samplerSubTab == 0);
    bandHeaderButton.setVisible (samplerSubTab == 0);
    samplerFxPage.setVisible (samplerSubTab == 1);
    majVisibiliteBande();
    resized();
}

void OndavellEditor::switchSynthSubTab (int n)
{
    synthSubTab = juce::jlimit (0, 1, n);
    synthSubTabButtons[(size_t) synthSubTab].setToggleState (true, juce::dontSendNotification);
    synthPage.setVisible (synthSubTab == 0);
    voiceFxPage.setVisible (synthSubTab == 0);
    synthFxPage.setVisible (synthSubTab == 1);
    resized();
}

void OndavellEditor::majBandeEnveloppe()
{
    juce::String text;
    if (bandOpen)
        text = juce::String (juce::CharPointer_UTF8 ("\xe2\x96\xbe  AMP ENVELOPE"));
    else
    {
        // The summary reads the knobs, so it shows what the envelope editor shows.
        const auto& e = envelopeEditor;
        const juce::String sep (juce::CharPointer_UTF8 (" \xc2\xb7 "));
        text = juce::String (juce::CharPointer_UTF8 ("\xe2\x96\xb8  AMP ENVELOPE   \xc2\xb7   "))
               + "A " + ADSREditor::texteTemps (e.attackKnob.getValue()) + sep
               + "H " + ADSREditor::texteTemps (e.holdKnob.getValue()) + sep
               + "D " + ADSREditor::texteTemps (e.decayKnob.getValue()) + sep
               + "S " + juce::String ((int) std::nearbyint (e.sustainKnob.getValue() * 100.0)) + " %" + sep
               + "R " + ADSREditor::texteTemps (e.releaseKnob.getValue());
    }
    if (bandHeaderButton.getButtonText() != text)
    {
        bandHeaderButton.setButtonText (text);
        bandHeaderButton.repaint();
    }
}

void OndavellEditor::majVisibiliteBande()
{
    const bool montree = bandOpen && (currentTab == 0 || tabDetached[0]) && samplerSubTab == 0;
    bandMaximiseButton.setVisible (montree);
    envelopeEditor.setVisible (montree);
}

void OndavellEditor::basculerBande()
{
    bandOpen = ! bandOpen;
    PluginSettings::setPanneauPlie ("enveloppe", ! bandOpen);
    if (! bandOpen)
    {
        bandMaximised = false;
        if (bandMaximiseButton.getButtonText() != "[ ]")
            bandMaximiseButton.setButtonText ("[ ]");
    }
    majBandeEnveloppe();
    majVisibiliteBande();
    resized();
}

void OndavellEditor::basculerMaximisation()
{
    bandMaximised = ! bandMaximised;
    const juce::String text = bandMaximised ? "[x]" : "[ ]";
    if (bandMaximiseButton.getButtonText() != text)
        bandMaximiseButton.setButtonText (text);
    resized();
}

const juce::StringArray& OndavellEditor::nomsDePages()
{
    static const juce::StringArray names { "simple", "sampler", "sampler/fx", "synth", "synth/fx", "mixer", "fx", "midi",
                                           "fractal", "mod", "mod/env1", "mod/env2", "mod/env3", "mod/env4",
                                           "mod/lfo1", "mod/lfo2", "mod/lfo3", "mod/lfo4", "arp", "arp/demo", "zones",
                                           "physical", "dna", "fm" };
    return names;
}

bool OndavellEditor::afficherPage (const juce::String& name)
{
    if (! nomsDePages().contains (name))
        return false;
    if (name == "simple")
    {
        if (fullView)
            basculerVue();
        return true;
    }
    if (! fullView)
        basculerVue();
    static const std::pair<const char*, int> tabs[] = { { "sampler", 0 }, { "sampler/fx", 0 }, { "synth", 1 },
                                                        { "synth/fx", 1 }, { "mixer", 2 }, { "fx", 3 }, { "midi", 4 },
                                                        { "fractal", 5 }, { "mod", 6 }, { "arp", 7 }, { "zones", 8 },
                                                        { "physical", 9 }, { "dna", 10 }, { "fm", 11 } };
    for (auto [page, tab] : tabs)
        if (name == page)
        {
            if (tab == 0)
                samplerSubTab = name.endsWith ("/fx") ? 1 : 0;
            if (tab == 1)
                synthSubTab = name.endsWith ("/fx") ? 1 : 0;
            switchTab (tab);
        }
    if (name == "arp/demo")
    {
        // Factory pattern 3 ("TB-303 Acid Line") with the arpeggiator on.
        ArpPresets::factory()[3].apply (processor.arpData);
        processor.arpData.enabled = true;
        switchTab (7);
    }
    if (name.startsWith ("mod"))
    {
        switchTab (6);
        const int n = name.getLastCharacter() - '1';
        modulationPage.showTab (name.contains ("/lfo") ? 4 + n : name.contains ("/env") ? n : 0);
    }
    return true;
}
