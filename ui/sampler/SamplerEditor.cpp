#include "ui/sampler/SamplerEditor.h"
#include "ui/kit/Showing.h"
#include "engines/sampler/SampleMapping.h"
#include "engines/sampler/SamplerPageRows.h"
#include "engines/sampler/ZoneSelection.h"
#include "engines/sampler/SamplerEngine.h"
#include "ui/kit/MenuSeam.h"
#include "ui/modulation/KnobBinding.h"
#include "ui/style/Contrast.h"
#include "ui/style/SynthUI.h"
#include "ui/style/ValueFormatter.h"

namespace
{

void rotary (juce::Slider& s)
{
    s.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    s.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 72, 17);
}

/** A slider of the shown zone's range: whole numbers, note names or plain. */
void rangeSlider (juce::Slider& s, bool noteNames, double initial)
{
    rotary (s);
    s.setRange (0.0, 127.0, 1.0);
    s.setValue (initial, juce::dontSendNotification);
    if (noteNames)
        s.textFromValueFunction = [] (double v) { return SampleMapping::noteName ((int) v); };
    else
        s.textFromValueFunction = [] (double v) { return juce::String ((int) v); };
}

} // namespace

ZoneClipboard& SamplerEditor::clipboard()
{
    static ZoneClipboard shared;
    return shared;
}

SamplerEditor::SamplerEditor (SamplerSide p)
    : tunerPanel (p), loopFinder (p.samplerLayers[(size_t) juce::jlimit (0, 3, p.editLayer.load())]), processor (p),
      auditions (p.keyboardState),
      fileMenu (p, zoneHistory,
                { [this] { refreshFromEngine(); }, [this] (int l) { bankReplaced (l); },
                  [this] { if (onBankChanged) onBankChanged(); }, [this] (int i) { if (onPresetAdded) onPresetAdded (i); },
                  [this] (const juce::String& text) { setStatus (text); }, [this] { showMergeDialog(); } })
{
    setName ("samplerPage");
    setOpaque (true);
    sampleTable.setName ("sampleTable");
    waveform.setName ("waveform");
    regionMap.setName ("regionMap");
    addAndMakeVisible (sampleTable);
    addAndMakeVisible (waveform);
    addAndMakeVisible (regionMap);

    sampleTable.onRowSelected = [this] (int row) { selectZone (row); };
    sampleTable.onSampleReplaced = [this] (int row)
    {
        selectZone (row);
        regionMap.refreshLayers();
        regionMap.repaint();
        repaint();
    };
    sampleTable.onAuditionZone = [this] (int row) { auditionZone (row); };
    waveform.onLoopChanged = [this] (int start, int end)
    {
        loopStart = start;
        loopEnd = end;
        pushLoop (false);
    };
    regionMap.onZoneSelected = [this] (int zone)
    {
        selectingFromMap = true;
        selectZone (zone);
        selectingFromMap = false;
    };
    regionMap.onZonesChanged = [this]
    {
        sampleTable.table.updateContent();
        sampleTable.table.repaint();
        regionMap.refreshLayers();
        regionMap.repaint();
    };
    regionMap.onBeforeEdit = [this] { pushUndo(); };
    regionMap.onUndo = [this] { undo(); };
    regionMap.onRedo = [this] { redo(); };
    regionMap.onCopy = [this] { copyZones(); };
    regionMap.onPaste = [this] { pasteZones(); };
    regionMap.onRefresh = [this] { refreshFromEngine(); };
    regionMap.onFilesDropped = [this] (const juce::StringArray& files) { importFiles (files); };

    buildControls();
    addChildComponent (mergeDialog);
    addChildComponent (tunerPanel);
    addChildComponent (regionView);
    mergeDialog.onConfirm = [this] (int bank, int program) { fileMenu.chooseAndMerge (bank, program); };
    addChildComponent (loopFinder);
    loopFinder.onClose = [this] { setLoopFinderOpen (false); };
    followEditLayer();
    setEnabledState (false);
    PollTicker::follow (*this, isVisible(), pollMs);
}

SamplerEditor::~SamplerEditor() = default;

void SamplerEditor::visibilityChanged() { PollTicker::follow (*this, isVisible(), pollMs); }

void SamplerEditor::parentHierarchyChanged()
{
    PollTicker::follow (*this, isVisible(), pollMs);
}

void SamplerEditor::lookAndFeelChanged()
{
    backdrop.forget();
    // The switches' texts read on their own fills in every style, lit or not.
    for (auto* b : { &loopButton, &velButton, &previewButton, &followButton, &noteOffButton, &fixedPitchButton, &findButton,
                     &layerModeButton, &monoButton, &legatoButton, &filterButton, &lpButton, &hpButton, &bpButton })
    {
        b->setColour (juce::TextButton::textColourOffId, Contrast::readable (DS::TEXT_LO, DS::TAB_OFF, 5.5));
        b->setColour (juce::TextButton::textColourOnId, Contrast::readable (DS::ACCENT, DS::TAB_ON, 5.5));
    }
}

int SamplerEditor::editLayerIndex() const
{
    return juce::jlimit (0, 3, processor.editLayer.load());
}

SamplerEngine& SamplerEditor::layer() const
{
    return processor.samplerLayers[(size_t) editLayerIndex()];
}

int SamplerEditor::zoneCount() const
{
    return (int) layer().layerZones.size();
}

void SamplerEditor::setStatus (const juce::String& text)
{
    status = text;
    repaint();
}

void SamplerEditor::buildControls()
{
    // Every control under its member's name, with its caption when it has one, in adding order.
    const std::tuple<juce::Component*, const char*, const char*> controls[] = {
        { &loopButton, "loopButton", nullptr }, { &findButton, "findButton", nullptr },
        { &noteOffButton, "noteOffButton", nullptr }, { &fixedPitchButton, "fixedPitchButton", nullptr },
        { &xfadeSlider, "xfadeSlider", "X-FADE" }, { &volumeKnob, "volumeKnob", "VOLUME" },
        { &noteMinSlider, "noteMinSlider", "NOTE MIN" }, { &noteMaxSlider, "noteMaxSlider", "NOTE MAX" },
        { &velButton, "velButton", nullptr }, { &previewButton, "previewButton", nullptr },
        { &followButton, "followButton", nullptr }, { &panKnob, "panKnob", "PAN" }, { &glideKnob, "glideKnob", "GLIDE" },
        { &tuneKnob, "tuneKnob", "TUNE" }, { &fineKnob, "fineKnob", "FINE" }, { &layerModeButton, "layerModeButton", nullptr },
        { &monoButton, "monoButton", nullptr }, { &legatoButton, "legatoButton", nullptr },
        { &filterButton, "filterButton", nullptr }, { &lpButton, "lpButton", nullptr }, { &hpButton, "hpButton", nullptr },
        { &bpButton, "bpButton", nullptr }, { &cutoffKnob, "cutoffKnob", "CUTOFF" }, { &resoKnob, "resoKnob", "RESO" },
        { &filterKeyKnob, "filterKeyKnob", "FILT KEY" }, { &gainKeyKnob, "gainKeyKnob", "GAIN KEY" },
        { &gainKnob, "gainKnob", "GAIN" }, { &outputKnob, "outputKnob", "SAMPLER" }, { &fileButton, "fileButton", nullptr },
        { &tunerButton, "tunerButton", nullptr }, { &mapFullscreenButton, "mapFullscreenButton", nullptr },
        { &addZoneButton, "addZoneButton", nullptr }, { &removeZoneButton, "removeZoneButton", nullptr },
        { &duplicateZoneButton, "duplicateZoneButton", nullptr }, { &renameButton, "renameButton", nullptr },
        { &velMinSlider, "velMinSlider", "VEL MIN" }, { &velMaxSlider, "velMaxSlider", "VEL MAX" },
        { &zoneCoarseKnob, "zoneCoarseKnob", "COARSE" }, { &zoneFineKnob, "zoneFineKnob", "FINE" },
        { &zonePanKnob, "zonePanKnob", "ZONE PAN" } };
    for (auto [c, name, text] : controls)
    {
        c->setName (name);
        addAndMakeVisible (c);
        if (auto* s = dynamic_cast<juce::Slider*> (c))
            rotary (*s);
        if (text == nullptr)
            continue;
        auto* l = captions.add (new juce::Label (juce::String (name) + "Caption", text));
        l->setFont (SynthUI::labelFont());
        l->setColour (juce::Label::textColourId, SynthUI::TEXT_MID);
        l->setJustificationType (juce::Justification::centred);
        addAndMakeVisible (l);
    }
    for (auto [b, on] : { std::pair { &loopButton, false }, { &layerModeButton, true }, { &noteOffButton, false },
                          { &fixedPitchButton, false }, { &velButton, true }, { &followButton, true }, { &monoButton, false },
                          { &legatoButton, false }, { &filterButton, false }, { &mapFullscreenButton, false },
                          { &lpButton, true }, { &hpButton, false }, { &bpButton, false } })
    {
        b->setClickingTogglesState (true);
        b->setToggleState (on, juce::dontSendNotification);
    }
    fileButton.onClick = [this]
    {
        MenuSeam::montrer (fileMenu.menu(), juce::PopupMenu::Options().withTargetComponent (&fileButton),
                           [safe = juce::WeakReference<SamplerEditor> (this)] (int id)
                           {
                               // The command runs once the menu has closed.
                               juce::MessageManager::callAsync ([safe, id]
                               {
                                   if (safe != nullptr)
                                       safe->fileMenu.run (id);
                               });
                           });
    };
    tunerButton.setTooltip ("Tuner and master loudness");
    tunerButton.onClick = [this] { setTunerShown (! tunerPanel.isVisible()); };
    fixedPitchButton.setTooltip ("Ignore the played key (and pitch bend) - always sound at this zone's root pitch. For one-shot "
                                 "drums spread across the keyboard that shouldn't transpose.");
    velButton.setTooltip ("Velocity sensitivity: ON = harder = louder, OFF = fixed volume");
    followButton.setTooltip ("Auto-select & show the waveform of the region you play");
    legatoButton.setTooltip ("Legato (mono): glide between overlapping notes, no re-attack");
    mapFullscreenButton.setTooltip ("Toggle region map fullscreen");

    // Zone controls: each writes the shown zone through the layer's zone operation.
    rangeSlider (noteMinSlider, true, 0.0);
    rangeSlider (noteMaxSlider, true, 0.0);
    rangeSlider (velMinSlider, false, 0.0);
    rangeSlider (velMaxSlider, false, 127.0);
    xfadeSlider.setRange (0.0, 2000.0, 1.0);
    xfadeSlider.textFromValueFunction = [] (double v) { return ValueFormatter::text (v, "smp", 1.0); };
    auto keys = [this]
    {
        const int a = (int) noteMinSlider.getValue(), b = (int) noteMaxSlider.getValue();
        writeZone ([a, b] (SF2Zone& z) { z.keyLo = juce::jmin (a, b); z.keyHi = juce::jmax (a, b); });
        regionMap.refreshLayers();
        regionMap.repaint();
    };
    noteMinSlider.onValueChange = keys;
    noteMaxSlider.onValueChange = keys;
    auto vels = [this]
    {
        const int a = (int) velMinSlider.getValue(), b = (int) velMaxSlider.getValue();
        writeZone ([a, b] (SF2Zone& z) { z.velLo = juce::jmin (a, b); z.velHi = juce::jmax (a, b); });
        regionMap.repaint();
    };
    velMinSlider.onValueChange = vels;
    velMaxSlider.onValueChange = vels;
    for (auto* s : { &noteMinSlider, &noteMaxSlider, &velMinSlider, &velMaxSlider, &xfadeSlider })
        blankWithoutZone (*s);
    for (auto [b, release] : { std::pair { &noteOffButton, true }, { &fixedPitchButton, false } })
        b->onClick = [this, b = b, release = release]
        {
            auto& l = layer();
            if (selectedZone < 0 || selectedZone >= (int) l.layerZones.size())
                return;
            pushUndo();
            auto z = l.layerZones[(size_t) selectedZone];
            (release ? z.releaseMode : z.fixedPitch) = b->getToggleState();
            l.updateZone (selectedZone, z);
            regionMap.refreshLayers();
            regionMap.repaint();
        };

    // Loop controls: they edit the shown zone's sample.
    xfadeSlider.onValueChange = [this]
    {
        crossfade = (int) xfadeSlider.getValue();
        pushLoop (true);
    };
    loopButton.onClick = [this]
    {
        loopOn = loopButton.getToggleState();
        const int n = waveform.numFrames;
        // No loop yet (no points, or points that only span the whole sample): a default one.
        if (loopOn && (loopStart >= loopEnd || (loopStart <= 0 && loopEnd >= n)) && n >= 2)
        {
            loopStart = n / 10;
            loopEnd = (int) ((int64_t) 9 * n / 10);
            crossfade = juce::jmin ((loopEnd - loopStart) / 4, 256);
            xfadeSlider.setValue (crossfade, juce::dontSendNotification);
        }
        pushLoop (true);
    };
    previewButton.onClick = [this] { previewNote(); };
    findButton.setClickingTogglesState (true);
    findButton.setTooltip ("Open Loop Finder - auto-detect seamless loop points");
    findButton.onClick = [this] { setLoopFinderOpen (findButton.getToggleState()); };

    // Layer switches.
    layerModeButton.onClick = [this]
    {
        const bool on = layerModeButton.getToggleState();
        layer().layersSimultaneous.store (on);
        layerModeButton.setButtonText (on ? "LAYER" : "RR");
    };
    velButton.onClick = [this] { layer().velEnabled.store (velButton.getToggleState()); };
    monoButton.onClick = [this] { layer().mono.store (monoButton.getToggleState()); };
    legatoButton.onClick = [this] { layer().legato.store (legatoButton.getToggleState()); };
    filterButton.onStateChange = [this] { layer().voiceFx.filterEnabled.store (filterButton.getToggleState()); };
    int type = 0;
    for (auto* b : { &lpButton, &hpButton, &bpButton })
    {
        b->setRadioGroupId (77);
        b->onStateChange = [this, b, type]
        {
            if (b->getToggleState())
                layer().voiceFx.filterType.store (type);
        };
        ++type;
    }

    // Toolbar.
    addZoneButton.onClick = [this] { addZone(); };
    removeZoneButton.onClick = [this] { removeZone(); };
    duplicateZoneButton.onClick = [this] { duplicateZone(); };
    renameButton.onClick = [this] { rename(); };
    mapFullscreenButton.onClick = [this] { setMapFullscreen (mapFullscreenButton.getToggleState()); };
}

void SamplerEditor::setMapFullscreen (bool on)
{
    mapFullscreen = on;
    mapFullscreenButton.setToggleState (on, juce::dontSendNotification);
    mapFullscreenButton.setButtonText (on ? "[x]" : "[ ]");
    repaint();
    resized();
}

void SamplerEditor::bindLayerKnobs()
{
    using namespace SamplerPageRows;
    auto& l = layer();
    const std::pair<ModulatableSlider*, Row> layerKnobs[] = {
        { &panKnob, pan }, { &glideKnob, glide }, { &tuneKnob, tune }, { &fineKnob, fine }, { &cutoffKnob, cutoff },
        { &resoKnob, reso }, { &filterKeyKnob, filterKey }, { &gainKeyKnob, gainKey }, { &gainKnob, gain },
        { &outputKnob, output } };
    // GLIDE, CUTOFF, RESO, GAIN and VOLUME have no double-click value.
    for (auto [knob, row] : layerKnobs)
    {
        KnobOptions options;
        options.noReset = row == glide || row == cutoff || row == reso || row == gain;
        bindKnob (*knob, ref (l, row), row == filterKey || row == gainKey ? juce::String (desc (row).id) : juce::String(), {},
                  std::move (options));
    }

    // The zone knobs: the layer's records, the shown zone's values, no value without a zone.
    auto zoneKnob = [&] (ModulatableSlider& knob, Row row, std::function<void (SF2Zone&, float)> write)
    {
        auto r = ref (l, row);
        r.write = [this, write] (float v) { writeZone ([&write, v] (SF2Zone& z) { write (z, v); }); };
        const double shown = knob.getValue();
        KnobOptions options;
        options.noReset = row == zoneVolume;
        const ParamDesc& d = desc (row);
        options.text = [this, &d] (double v) { return zoneValueText (ValueFormatter::text (v, d.unit, d.step)); };
        bindKnob (knob, std::move (r), desc (row).id, {}, std::move (options));
        knob.setValue (shown, juce::dontSendNotification);
        knob.updateText();
    };
    zoneKnob (volumeKnob, zoneVolume, [] (SF2Zone& z, float v) { z.atten = -v; });
    zoneKnob (zoneCoarseKnob, zoneCoarse, [this] (SF2Zone& z, float v)
              { z.coarse = (int) v; z.fine = (int) zoneFineKnob.getValue(); });
    zoneKnob (zoneFineKnob, zoneFine, [this] (SF2Zone& z, float v)
              { z.fine = (int) v; z.coarse = (int) zoneCoarseKnob.getValue(); });
    zoneKnob (zonePanKnob, zonePan, [] (SF2Zone& z, float v) { z.pan = v; });
}

void SamplerEditor::followEditLayer()
{
    auto* e = &layer();
    regionMap.engine = e;
    sampleTable.engine = e;
    loopFinder.setEngine (*e, editLayerIndex() + 1);
    regionMap.refreshLayers();
    regionMap.repaint();
    sampleTable.table.updateContent();
    sampleTable.table.repaint();
}

void SamplerEditor::writeZone (const std::function<void (SF2Zone&)>& change)
{
    auto& l = layer();
    if (selectedZone < 0 || selectedZone >= (int) l.layerZones.size())
        return;
    // Through the layer's zone operation, so the audio thread hears the edit at its next block.
    auto z = l.layerZones[(size_t) selectedZone];
    change (z);
    l.updateZone (selectedZone, z);
}

void SamplerEditor::pushLoop (bool updateWaveform)
{
    if (loopSample >= 0)
        layer().setLoopEdit (loopSample, loopStart, loopEnd, crossfade, loopOn);
    if (updateWaveform)
    {
        waveform.loopStart = loopStart;
        waveform.loopEnd = loopEnd;
        waveform.crossfade = crossfade;
        waveform.loopOn = loopOn;
    }
    waveform.repaint();
}

void SamplerEditor::refreshFromEngine()
{
    followEditLayer();
    auto& l = layer();
    velButton.setToggleState (l.velEnabled.load(), juce::dontSendNotification);
    monoButton.setToggleState (l.mono.load(), juce::dontSendNotification);
    legatoButton.setToggleState (l.legato.load(), juce::dontSendNotification);
    const bool together = l.layersSimultaneous.load();
    layerModeButton.setToggleState (together, juce::dontSendNotification);
    layerModeButton.setButtonText (together ? "LAYER" : "RR");
    filterButton.setToggleState (l.voiceFx.filterEnabled.load(), juce::dontSendNotification);
    // A filter mode outside 0..2 plays as low-pass, so LP lights.
    const int type = l.voiceFx.filterType.load();
    (type == 1 ? hpButton : type == 2 ? bpButton : lpButton).setToggleState (true, juce::dontSendNotification);
    bindLayerKnobs();

    regionMap.selectedZones.clear();
    regionMap.focusedZone = -1;
    refreshRegionView();
    if (l.layerZones.empty())
        showNoZone ("(no preset)");
    else
        selectZone (0);
}

const LoadedSample* SamplerEditor::sampleAt (int index) const
{
    const auto& samples = layer().layerSamples;
    return index >= 0 && (size_t) index < samples.size() && samples[(size_t) index].index == index ? &samples[(size_t) index]
                                                                                                 : nullptr;
}

bool SamplerEditor::frameTick()
{
    bool drew = false;
    if (isImporting())
    {
        zoneCaption = importJob->progressText();
        repaint();
        drew = true;
    }
    const auto work = fileMenu.progressText();
    if (work.isNotEmpty() || shownWork.isNotEmpty())
    {
        shownWork = work;
        repaint();
        drew = true;
    }
    if (! Showing::now (*this) || ! followButton.getToggleState())
        return drew;
    const int count = processor.noteOnCounter.load();
    if (count == lastNoteCount)
        return drew;
    lastNoteCount = count;
    const int n = processor.lastPlayedNote.load(), v = processor.lastPlayedVelocity.load();
    auto& l = layer();
    const int best = ZoneSelection::narrowestZoneFor (l.layerZones, n, v, l.soloLayer.load());
    if (best >= 0 && best != selectedZone)
        selectZone (best);
    if (best >= 0 && loopFinderOpen)
        loopFinder.loadZone (l.layerZones[(size_t) best].sampleIndex);
    return true;
}

void SamplerEditor::setLoopFinderOpen (bool open)
{
    loopFinderOpen = open;
    findButton.setToggleState (open, juce::dontSendNotification);
    const auto& zones = layer().layerZones;
    if (open && selectedZone >= 0 && selectedZone < (int) zones.size())
        loopFinder.loadZone (zones[(size_t) selectedZone].sampleIndex);
    resized();
}

void SamplerEditor::resized()
{
    layout = SamplerPageLayout::compute (getWidth(), getHeight(), mapFullscreen);
    for (auto* c : getChildren())
    {
        if (c == &mergeDialog || c == &tunerPanel || c == &regionView || c == &loopFinder)
            continue;
        const auto place = layout[c->getName()];
        // Covered by the loop finder, or the map by the region view: not shown.
        const bool covered = loopFinderOpen || (c == &regionMap && regionView.isVisible());
        c->setVisible (layout.places.count (c->getName()) > 0 && ! covered);
        c->setBounds (place);
    }
    if (regionView.isVisible())
        regionView.setBounds (layout["regionMap"]);
    // Open, the loop finder covers the whole page.
    loopFinder.setBounds (loopFinderOpen ? getLocalBounds() : juce::Rectangle<int>());
    loopFinder.setVisible (loopFinderOpen);
    if (loopFinderOpen)
        loopFinder.toFront (false);
}

void SamplerEditor::paint (juce::Graphics& g)
{
    // Open, the loop finder covers the whole page: its title and cards are not drawn under it.
    if (loopFinderOpen)
    {
        g.fillAll (SynthUI::PAGE);
        return;
    }
    const auto& name = processor.layerName[(size_t) editLayerIndex()];
    if (title.text.isEmpty() || title.caption != zoneCaption || title.layerName != name || title.work != shownWork
        || title.status != status)
    {
        title = { zoneCaption, name, shownWork, status, "SAMPLER  -  " + zoneCaption };
        if (name.isNotEmpty())
            title.text << "   [" << name << "]";
        if (shownWork.isNotEmpty())
            title.text << "   " << shownWork;
        else if (status.isNotEmpty())
            title.text << "   " << status;
    }
    backdropKey.begin();
    backdropKey.add (getWidth()).add (getHeight()).add ((int) layout.mapFullscreen).add (title.text).addEditorPalette();
    backdrop.draw (g, getLocalBounds(), backdropKey.changed(),
                   [this] (juce::Graphics& pg) { layout.paintBackdrop (pg, getWidth(), getHeight(), title.text); });
}

void SamplerEditor::showMergeDialog()
{
    mergeDialog.setCentrePosition (getWidth() / 2, getHeight() / 2);
    mergeDialog.setVisible (true);
    mergeDialog.toFront (true);
}

void SamplerEditor::refreshRegionView()
{
    const auto& l = layer();
    const bool has = l.preset >= 0 && (size_t) l.preset < l.parser.presets.size();
    regionView.setPreset (has ? &l.parser.presets[(size_t) l.preset] : nullptr, l.parser.samples);
}

void SamplerEditor::setTunerShown (bool shown)
{
    if (shown)
    {
        tunerPanel.setTopLeftPosition (juce::jmax (0, getWidth() - tunerPanel.getWidth() - 8),
                                       juce::jmax (0, getHeight() - tunerPanel.getHeight() - 8));
        tunerPanel.toFront (false);
    }
    tunerPanel.setVisible (shown);
}

void SamplerEditor::showSubView (const juce::String& sub)
{
    regionView.setVisible (sub == "regions");
    if (sub == "regions")
    {
        refreshRegionView();
        regionView.toFront (false);
    }
    resized();
    setTunerShown (sub == "tuner");
    if (sub == "merge")
        showMergeDialog();
    else
        mergeDialog.setVisible (false);
}
