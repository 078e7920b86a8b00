/*
 * Builds and runs the sampler page by wiring the zone map, table, zone form, commands and panels
 * together with callbacks. A zone picked in the map, in the table or by a played note goes through
 * selectZone, which brings the other views into line. Controls write to whichever layer layer()
 * returns at that moment, and refreshFromEngine reads that layer back into the controls after a
 * larger change. The poll shows the progress of running work and follows played notes. Layout goes
 * by component name, and paint draws just the backdrop and title, as the controls are children.
 */
#include "ui/sampler/SamplerEditor.h"
#include "ui/kit/Showing.h"
#include "engines/sampler/SamplerPageRows.h"
#include "engines/sampler/ZoneSelection.h"
#include "engines/sampler/SamplerEngine.h"
#include "ui/kit/Dialogs.h"
#include "ui/kit/MenuSeam.h"
#include "ui/modulation/KnobBinding.h"
#include "ui/style/SynthUI.h"

namespace
{

// Gives a slider the page's knob look: turned by vertical dragging, with an editable value box
// below.
void rotary (juce::Slider& s)
{
    s.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    s.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 72, 17);
}

} // namespace

// Members are built in the order the header declares them, so zoneForm and regionMap exist before
// commands takes them. The processor member comes after loopFinder, which is why loopFinder gets
// its engine straight from the parameter and not through layer(). The lambdas reach members that
// are built later, so they must not run before construction has passed those members.
SamplerEditor::SamplerEditor (SamplerSide p)
    : zoneForm (waveform, { [this]() -> SamplerEngine& { return layer(); }, [this] (int i) { return sampleAt (i); },
                            [this] { commands.pushUndo(); },
                            [this] (bool keys)
                            {
                                // A change of keys alters the map's layers, so these are refreshed
                                // before the repaint; for other edits a repaint is enough.
                                if (keys)
                                    regionMap.refreshLayers();
                                regionMap.repaint();
                                // The table shows the zone's root, keys and velocities too.
                                sampleTable.table.updateContent();
                                sampleTable.table.repaint();
                            } }),
      commands (p.keyboardState, zoneForm, regionMap,
                { [this]() -> SamplerEngine& { return layer(); }, [this] { return editLayerIndex(); },
                  [this] (int i) { return sampleAt (i); }, [this] { refreshFromEngine(); },
                  [this] (const juce::String& text) { setStatus (text); }, [this] { frameTick(); } }),
      panels (p, *this), loopFinder (p.samplerLayers[(size_t) juce::jlimit (0, 3, p.editLayer.load())]), processor (p),
      fileMenu (p, commands.history(),
                { [this] { refreshFromEngine(); }, [this] (int l) { commands.bankReplaced (l); },
                  [this] (int l) { if (onBankChanged) onBankChanged (l); }, [this] (int i) { if (onPresetAdded) onPresetAdded (i); },
                  [this] (const juce::String& text) { setStatus (text); }, [this] { panels.showMergeDialog(); } })
{
    setName ("samplerPage");
    // An opaque component promises to fill its whole area, since nothing behind it is painted.
    // Both branches of paint must therefore cover the full bounds.
    setOpaque (true);
    // These names are also the keys by which resized looks up each child's place. A renamed child
    // without a matching layout entry would be hidden.
    sampleTable.setName ("sampleTable");
    waveform.setName ("waveform");
    regionMap.setName ("regionMap");
    addAndMakeVisible (sampleTable);
    addAndMakeVisible (waveform);
    addAndMakeVisible (regionMap);

    // Table rows and zone indices are the same numbers, so the row is passed on unchanged.
    sampleTable.onRowSelected = [this] (int row) { selectZone (row); };
    sampleTable.onSampleReplaced = [this] (int row)
    {
        // The zone is selected first, so the form shows the row that received the new sample; then
        // the map and the page are drawn again.
        selectZone (row);
        regionMap.refreshLayers();
        regionMap.repaint();
        repaint();
    };
    sampleTable.onAuditionZone = [this] (int row) { commands.auditionZone (row); };
    regionMap.onZoneSelected = [this] (int zone)
    {
        // While this flag is set, selectZone leaves the map's selection and focus alone. Without
        // it, picking one of several selected zones in the map would reduce the selection to that
        // single zone.
        selectingFromMap = true;
        selectZone (zone);
        selectingFromMap = false;
    };
    regionMap.onZonesChanged = [this]
    {
        // An edit in the map can change the values in the table and the zones of a layer, so both
        // views are renewed. The selection stays as it is.
        sampleTable.table.updateContent();
        sampleTable.table.repaint();
        regionMap.refreshLayers();
        regionMap.repaint();
    };
    // The undo step has to be taken before the map changes a zone, because it must hold the state
    // to go back to.
    regionMap.onBeforeEdit = [this] { commands.pushUndo(); };
    regionMap.onUndo = [this] { commands.undo(); };
    regionMap.onRedo = [this] { commands.redo(); };
    regionMap.onCopy = [this] { commands.copyZones(); };
    regionMap.onPaste = [this] { commands.pasteZones(); };
    regionMap.onRefresh = [this] { refreshFromEngine(); };
    regionMap.onFilesDropped = [this] (const juce::StringArray& files) { commands.importFiles (files); };

    buildControls();
    panels.addToPage();
    panels.mergeDialog.onConfirm = [this] (int bank, int program) { fileMenu.chooseAndMerge (bank, program); };
    // Added hidden; resized makes it visible once loopFinderOpen is set.
    addChildComponent (loopFinder);
    loopFinder.onClose = [this] { setLoopFinderOpen (false); };
    // Hands the map, table and loop finder their engine. It does not fill the controls or select a
    // zone, which refreshFromEngine does.
    followEditLayer();
    zoneForm.setEnabledState (false);
    // Matches the poll to the visibility at construction; the two overrides below repeat this when
    // visibility or the parent changes.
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
    // The kept picture was drawn with the former look, so it is dropped and the next paint draws
    // the backdrop afresh.
    backdrop.forget();
}

// Clamps the stored layer number to the four layers: -1 gives 0 and 7 gives 3. Indexing with this
// result therefore stays within 0 to 3.
int SamplerEditor::editLayerIndex() const
{
    return juce::jlimit (0, 3, processor.editLayer.load());
}

// Looks the engine up at each call. Callbacks should call this when they run instead of keeping
// the reference, or they would go on writing to the former layer after a switch.
SamplerEngine& SamplerEditor::layer() const
{
    return processor.samplerLayers[(size_t) editLayerIndex()];
}

int SamplerEditor::zoneCount() const
{
    return (int) layer().layerZones.size();
}

// Replaces the page's message; an empty text removes it. The next paint sees that the status
// differs from the one in the title and rebuilds the title.
void SamplerEditor::setStatus (const juce::String& text)
{
    status = text;
    repaint();
}

// Names, adds and wires the controls. The member name given here does double duty as the layout
// key, and a caption's key is that name plus "Caption", such as "panKnobCaption".
void SamplerEditor::buildControls()
{
    // Every control under its member's name, with its caption when it has one, in adding order.
    const std::tuple<juce::Component*, const char*, const char*> controls[] = {
        { &zoneForm.loopButton, "loopButton", nullptr }, { &findButton, "findButton", nullptr },
        { &zoneForm.noteOffButton, "noteOffButton", nullptr }, { &zoneForm.fixedPitchButton, "fixedPitchButton", nullptr },
        { &zoneForm.xfadeSlider, "xfadeSlider", "X-FADE" }, { &zoneForm.volumeKnob, "volumeKnob", "VOLUME" },
        { &zoneForm.noteMinSlider, "noteMinSlider", "NOTE MIN" }, { &zoneForm.noteMaxSlider, "noteMaxSlider", "NOTE MAX" },
        { &velButton, "velButton", nullptr }, { &zoneForm.previewButton, "previewButton", nullptr },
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
        { &zoneForm.velMinSlider, "velMinSlider", "VEL MIN" }, { &zoneForm.velMaxSlider, "velMaxSlider", "VEL MAX" },
        { &zoneForm.zoneCoarseKnob, "zoneCoarseKnob", "COARSE" }, { &zoneForm.zoneFineKnob, "zoneFineKnob", "FINE" },
        { &zoneForm.zonePanKnob, "zonePanKnob", "ZONE PAN" }, { &zoneForm.rootSlider, "rootSlider", "ROOT" } };
    for (auto [c, name, text] : controls)
    {
        // The name is set before the child is added, so any layout pass that meets the child can
        // already find its place.
        c->setName (name);
        addAndMakeVisible (c);
        // The table mixes buttons and knobs; the cast yields null for a button, which keeps its
        // own look.
        if (auto* s = dynamic_cast<juce::Slider*> (c))
            rotary (*s);
        if (text == nullptr)
            continue;
        // The captions array owns the label. Adding it to the page as a child does not transfer
        // ownership.
        auto* l = captions.add (new juce::Label (juce::String (name) + "Caption", text));
        l->setFont (SynthUI::labelFont());
        l->setColour (juce::Label::textColourId, SynthUI::TEXT_MID);
        l->setJustificationType (juce::Justification::centred);
        addAndMakeVisible (l);
    }
    for (auto [b, on] : { std::pair { &zoneForm.loopButton, false }, { &layerModeButton, true },
                          { &zoneForm.noteOffButton, false }, { &zoneForm.fixedPitchButton, false }, { &velButton, true },
                          { &followButton, true }, { &monoButton, false },
                          { &legatoButton, false }, { &filterButton, false }, { &mapFullscreenButton, false },
                          { &lpButton, true }, { &hpButton, false }, { &bpButton, false } })
    {
        // With this setting a click flips the state before onClick runs, so the handlers below
        // read the new state. The starting states are set silently.
        b->setClickingTogglesState (true);
        b->setToggleState (on, juce::dontSendNotification);
    }
    fileButton.onClick = [this]
    {
        // The menu answers later, when the page may already be gone. The weak reference is passed
        // through both callbacks and tested at the last moment, just before the command runs.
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
    tunerButton.onClick = [this] { panels.setTunerShown (! panels.tunerPanel.isVisible()); };
    velButton.setTooltip ("Velocity sensitivity: ON = harder = louder, OFF = fixed volume");
    followButton.setTooltip ("Auto-select & show the waveform of the region you play");
    legatoButton.setTooltip ("Legato (mono): glide between overlapping notes, no re-attack");
    mapFullscreenButton.setTooltip ("Toggle region map fullscreen");

    // Zone controls: each writes the shown zone through the layer's zone operation.
    zoneForm.wire();
    zoneForm.previewButton.onClick = [this] { commands.previewNote(); };
    findButton.setClickingTogglesState (true);
    findButton.setTooltip ("Open Loop Finder - auto-detect seamless loop points");
    // setLoopFinderOpen sets this button again without notification, so closing the finder from
    // its own side keeps the button in step and does not call back here.
    findButton.onClick = [this] { setLoopFinderOpen (findButton.getToggleState()); };

    // Layer switches.
    layerModeButton.onClick = [this]
    {
        // On plays the layers together and shows "LAYER"; off shows "RR". refreshFromEngine sets
        // the same two texts, so both places must change together.
        const bool on = layerModeButton.getToggleState();
        layer().layersSimultaneous.store (on);
        layerModeButton.setButtonText (on ? "LAYER" : "RR");
    };
    velButton.onClick = [this] { layer().velEnabled.store (velButton.getToggleState()); };
    monoButton.onClick = [this] { layer().mono.store (monoButton.getToggleState()); };
    legatoButton.onClick = [this] { layer().legato.store (legatoButton.getToggleState()); };
    // A state change is also reported for hovering and pressing. Storing the same value again then
    // has no effect, so no test is needed.
    filterButton.onStateChange = [this] { layer().voiceFx.filterEnabled.store (filterButton.getToggleState()); };
    int type = 0;
    for (auto* b : { &lpButton, &hpButton, &bpButton })
    {
        // The shared group id makes the three buttons exclusive: turning one on turns the other
        // two off.
        b->setRadioGroupId (77);
        // The type is captured by value while the loop counts up, giving 0 for LP, 1 for HP and 2
        // for BP. refreshFromEngine relies on the same numbers.
        b->onStateChange = [this, b, type]
        {
            // The button being switched off reports a change too. Without this test, going from LP
            // to HP could store LP's 0 over HP's 1.
            if (b->getToggleState())
                layer().voiceFx.filterType.store (type);
        };
        ++type;
    }

    // Toolbar.
    addZoneButton.onClick = [this] { commands.addZone(); };
    removeZoneButton.onClick = [this] { commands.removeZone(); };
    duplicateZoneButton.onClick = [this] { commands.duplicateZone(); };
    renameButton.onClick = [this] { rename(); };
    mapFullscreenButton.onClick = [this] { setMapFullscreen (mapFullscreenButton.getToggleState()); };
}

// Makes one zone the shown zone in the form, map and table. An index outside the list returns
// before anything is touched, so a stale row or an empty layer leaves the current view standing.
void SamplerEditor::selectZone (int zone)
{
    const auto& zones = layer().layerZones;
    if (zone < 0 || zone >= (int) zones.size())
        return;
    zoneForm.selectedZone = zone;
    // A selection from the table, FOLLOW or a refresh replaces the map's selection with this one
    // zone and turns the map to the layer holding it.
    if (! selectingFromMap)
    {
        regionMap.focusedZone = zone;
        regionMap.selectedZones = { zone };
        regionMap.shownLayer = zones[(size_t) zone].layerIndex;
    }
    regionMap.refreshLayers();
    regionMap.repaint();
    {
        // Selecting a row makes the table report a selection as a user's click would. The flag
        // marks it as the page's own doing and returns to its former value at the end of the
        // block.
        const juce::ScopedValueSetter<bool> quiet (sampleTable.selectingFromPage, true);
        sampleTable.table.selectRow (zone);
    }
    zoneForm.show (zone);
    repaint();
}

void SamplerEditor::rename()
{
    // The index is fixed when the prompt opens, so the name goes to that layer even if another one
    // is being edited when the answer arrives.
    const int index = editLayerIndex();
    const auto current = processor.layerName[(size_t) index];
    // A layer without a name offers the shown zone's caption as the starting text.
    Dialogs::get().namePromptAt (renameButton, "Rename layer", current.isNotEmpty() ? current : zoneForm.zoneCaption,
                                 [safe = juce::WeakReference<SamplerEditor> (this), index] (bool ok, juce::String name)
                                 {
                                     // The prompt can outlive the page, so the page is tested
                                     // before it is used; a cancelled prompt changes nothing.
                                     if (safe == nullptr || ! ok)
                                         return;
                                     safe->processor.layerName[(size_t) index] = name;
                                     safe->repaint();
                                 });
}

void SamplerEditor::setMapFullscreen (bool on)
{
    mapFullscreen = on;
    // Callers other than the button can switch the mode, so the button is brought into line,
    // silently to keep its onClick from calling this again.
    mapFullscreenButton.setToggleState (on, juce::dontSendNotification);
    mapFullscreenButton.setButtonText (on ? "[x]" : "[ ]");
    repaint();
    // The new flag reaches the children through the layout computed in resized.
    resized();
}

// Ties the layer knobs to values of the layer edited now. The bindings do not follow a switch by
// themselves, so refreshFromEngine calls this again each time.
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
        // FILT KEY and GAIN KEY pass their row's id; the other knobs pass an empty one.
        bindKnob (*knob, ref (l, row), row == filterKey || row == gainKey ? juce::String (desc (row).id) : juce::String(), {},
                  std::move (options));
    }

    zoneForm.bindKnobs (l);
}

void SamplerEditor::followEditLayer()
{
    auto* e = &layer();
    // The engines are set before the views are refreshed, so the refresh reads the new layer.
    regionMap.engine = e;
    sampleTable.engine = e;
    // The loop finder is given a layer number counted from 1, so index 0 is passed as 1.
    loopFinder.setEngine (*e, editLayerIndex() + 1);
    regionMap.refreshLayers();
    regionMap.repaint();
    sampleTable.table.updateContent();
    sampleTable.table.repaint();
}

// Brings the whole page into line with the edited layer, after a layer switch or a change to the
// zone list such as undo or paste. Buttons are set without notification, so values just read are
// not written back to the engine.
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
    // Bound after the layer is known and before a zone is shown, so the knobs already point at the
    // right engine.
    bindLayerKnobs();

    // The old indices may name other zones, or none, in the new list, so the selection is emptied
    // before zone 0 is chosen.
    regionMap.selectedZones.clear();
    regionMap.focusedZone = -1;
    panels.refreshRegionView (l);
    if (l.layerZones.empty())
    {
        zoneForm.showNone ("(no preset)");
        repaint();
    }
    else
        selectZone (0);
}

// Gives null for an index out of range and for a slot whose own index differs from its place;
// callers must test for it. The pointer leads into the layer's sample list, so use it at once and
// do not keep it across a change to that list.
const LoadedSample* SamplerEditor::sampleAt (int index) const
{
    const auto& samples = layer().layerSamples;
    return index >= 0 && (size_t) index < samples.size() && samples[(size_t) index].index == index ? &samples[(size_t) index]
                                                                                                 : nullptr;
}

// One poll step. It returns true when it asked for a repaint or handled a new note. Progress comes
// first and is shown even with FOLLOW off.
bool SamplerEditor::frameTick()
{
    bool drew = false;
    if (commands.isImporting())
    {
        zoneForm.zoneCaption = commands.importProgress();
        repaint();
        drew = true;
    }
    const auto work = fileMenu.progressText();
    // The last shown text is tested as well, so when work ends one more pass stores the empty text
    // and repaints; otherwise the finished message would stay in the title.
    if (work.isNotEmpty() || shownWork.isNotEmpty())
    {
        shownWork = work;
        repaint();
        drew = true;
    }
    // The note count is not taken over while FOLLOW is off. Turning it on after notes were played
    // therefore follows the latest of them at the next poll.
    if (! Showing::now (*this) || ! followButton.getToggleState())
        return drew;
    // Comparing a counter instead of the key lets a repeated note count as new. If several notes
    // fall between two polls, the last one is followed.
    const int count = processor.noteOnCounter.load();
    if (count == lastNoteCount)
        return drew;
    // Stored before the search, so a note that matches no zone is not searched again at each poll.
    lastNoteCount = count;
    const int n = processor.lastPlayedNote.load(), v = processor.lastPlayedVelocity.load();
    auto& l = layer();
    const int best = ZoneSelection::narrowestZoneFor (l.layerZones, n, v, l.soloLayer.load());
    // Showing the same zone again would reset the map's selection for nothing, so it is skipped.
    if (best >= 0 && best != zoneForm.selectedZone)
        selectZone (best);
    // An open loop finder is given the sample of the played zone, even when that zone was already
    // shown.
    if (best >= 0 && loopFinderOpen)
        loopFinder.loadZone (l.layerZones[(size_t) best].sampleIndex);
    return true;
}

void SamplerEditor::setLoopFinderOpen (bool open)
{
    loopFinderOpen = open;
    findButton.setToggleState (open, juce::dontSendNotification);
    const auto& zones = layer().layerZones;
    // Without a shown zone there is no valid index to read, so the finder opens without a sample
    // being loaded here.
    if (open && zoneForm.zoneShown())
        loopFinder.loadZone (zones[(size_t) zoneForm.selectedZone].sampleIndex);
    // Hides the page's children under the finder, or brings them back.
    resized();
}

void SamplerEditor::resized()
{
    layout = SamplerPageLayout::compute (getWidth(), getHeight(), mapFullscreen);
    for (auto* c : getChildren())
    {
        // The panels and the loop finder are not in the name table and would be hidden by the test
        // below, so they are placed apart from this loop.
        if (panels.holds (c) || c == &loopFinder)
            continue;
        const auto place = layout[c->getName()];
        // Covered by the loop finder, or the map by the region view: not shown.
        const bool covered = loopFinderOpen || (c == &regionMap && panels.regionView.isVisible());
        // A child whose name the layout leaves out is hidden, which is how one list of children
        // serves both the normal and the fullscreen page.
        c->setVisible (layout.places.count (c->getName()) > 0 && ! covered);
        c->setBounds (place);
    }
    // The region view takes over the rectangle of the map it covers.
    if (panels.regionView.isVisible())
        panels.regionView.setBounds (layout["regionMap"]);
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
    const auto& zoneCaption = zoneForm.zoneCaption;
    // The title is put together again when one of its four parts differs from the stored copy, or
    // on the first paint, when the text is still empty.
    if (title.text.isEmpty() || title.caption != zoneCaption || title.layerName != name || title.work != shownWork
        || title.status != status)
    {
        // For caption "Kick", layer name "Drums" and status "Done" the text becomes "SAMPLER  -
        // Kick   [Drums]   Done". Running work takes the place of the status while it lasts.
        title = { zoneCaption, name, shownWork, status, "SAMPLER  -  " + zoneCaption };
        if (name.isNotEmpty())
            title.text << "   [" << name << "]";
        if (shownWork.isNotEmpty())
            title.text << "   " << shownWork;
        else if (status.isNotEmpty())
            title.text << "   " << status;
    }
    backdropKey.begin();
    // Whatever the backdrop drawing depends on must be added to this key; a value left out would
    // leave the old picture standing when it changes.
    backdropKey.add (getWidth()).add (getHeight()).add ((int) layout.mapFullscreen).add (title.text).addEditorPalette();
    backdrop.draw (g, getLocalBounds(), backdropKey.changed(),
                   [this] (juce::Graphics& pg) { layout.paintBackdrop (pg, getWidth(), getHeight(), title.text); });
}

void SamplerEditor::showSubView (const juce::String& sub)
{
    // The region view is switched before resized runs, because the layout reads its visibility to
    // decide whether the map is hidden. A name other than the three closes all the panels, and
    // naming one closes the others.
    panels.setRegionViewShown (sub == "regions", layer());
    resized();
    panels.setTunerShown (sub == "tuner");
    if (sub == "merge")
        panels.showMergeDialog();
    else
        panels.mergeDialog.setVisible (false);
}
