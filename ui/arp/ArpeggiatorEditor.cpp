/*
 * Builds the ARP page's controls, ties them to the fields of one shared ArpData and lays them out.
 * Data runs two ways: a click or a turn writes its field at once, and syncFromData reads the
 * record back into the controls without notifying, so a refresh does not write. Code that changes
 * the record behind the controls must follow up: the preset menu's handler calls syncFromData,
 * while dice and clearSteps touch the steps alone and just repaint the grid. The preset menu and
 * the save dialogs answer through callbacks that hold a SafePointer, since the page may be gone by
 * then.
 */
#include "ui/arp/ArpeggiatorEditor.h"
#include "ui/modulation/KnobBinding.h"
#include "core/modulation/ModLfoData.h"
#include "sequencing/ArpPresetFile.h"
#include "sequencing/ArpPresets.h"
#include "ui/kit/MenuSeam.h"
#include "ui/kit/Dialogs.h"
#include "ui/kit/RowChooser.h"
#include "ui/style/Palette.h"
#include <algorithm>

namespace
{
// Indexed by the value stored in data.direction. The escapes are UTF-8 bytes, so the text has to
// go through CharPointer_UTF8; a plain char pointer would be taken as ASCII.
const char* const directionTexts[4] = { "\xe2\x86\x92", "\xe2\x86\x90", "\xe2\x86\x94", "RND" };
// JUCE applies a radio group to siblings with the same id, and these buttons are all direct
// children of the page. The three ids must therefore differ, or picking a pattern would switch off
// the chosen octave.
constexpr int directionGroup = 304, patternGroup = 301, octaveGroup = 302;
// Menu item ids share one number space, and 0 is what JUCE returns for a dismissed menu. Factory
// patterns take 100 + i and user files 1000 + j, so 103 is factory pattern 3 and 1002 the third
// user file. More than 900 factory patterns would run into the user range.
constexpr int saveItem = 1, factoryBase = 100, userBase = 1000;
constexpr const ParamDesc& divisionRow = ArpData::settings[ArpData::syncDivSetting];

void colourToggle (juce::TextButton& b)
{
    b.setColour (juce::TextButton::buttonColourId, DS::BG2);
    b.setColour (juce::TextButton::buttonOnColourId, DS::ACCENT);
    b.setColour (juce::TextButton::textColourOffId, DS::TEXT_MID);
    b.setColour (juce::TextButton::textColourOnId, juce::Colours::black);
}
} // namespace

// ---------------------------------------------------------------------------------------------
void ArpeggiatorEditor::setPageShown (bool shown)
{
    setVisible (shown);
    // Catches whatever was written to the record while the page was hidden. Hiding needs no
    // refresh.
    if (shown)
        syncFromData();
}

void ArpeggiatorEditor::showSubPage (const juce::String& sub)
{
    if (sub != "demo")
        return;
    // Index 3 has to exist in the factory list. The enabled flag is set after apply, so the
    // arpeggiator ends up on whatever the pattern did to that field. Just the record is written
    // here; the controls pick it up at the next syncFromData.
    ArpPresets::factory()[3].apply (data);
    data.enabled = true;
}

// The order matters at the end: syncFromData selects rows in the lists and switches radio buttons,
// so the lists must be filled and the buttons added to the page before it runs.
ArpeggiatorEditor::ArpeggiatorEditor (ArpData& d) : data (d), grid (d)
{
    setName ("arpPage");

    // JUCE flips the toggle state before it calls onClick, so the callback reads the new state.
    // Capturing this is sound because the buttons are members and go with the page.
    setupToggle (enableButton, "enableButton", data.enabled.get(), [this] { data.enabled = enableButton.getToggleState(); });
    enableButton.setTooltip ("Arpeggiator on/off (right-click: macro)");
    setupToggle (latchButton, "latchButton", data.latch.get(), [this] { data.latch = latchButton.getToggleState(); });
    setupToggle (retrigButton, "retrigButton", data.retrig.get(), [this] { data.retrig = retrigButton.getToggleState(); });
    // Going from direction 1 to 3 calls back for both buttons. Without the getToggleState test,
    // button 1 would store its own index as well, and the result would depend on which callback
    // ran last.
    for (int k = 0; k < 4; ++k)
        setupRadio (directionButtons[(size_t) k], juce::CharPointer_UTF8 (directionTexts[k]), directionGroup,
                    [this, k] { if (directionButtons[(size_t) k].getToggleState()) data.direction = k; });
    for (int k = 0; k < 4; ++k)
    {
        directionButtons[(size_t) k].setName ("directionButton" + juce::String (k));
        // The button keeps a reference to the look, not a copy, which is why the destructor takes
        // it off again.
        directionButtons[(size_t) k].setLookAndFeel (&narrowLook.get());
    }

    // These three are plain push buttons, so they get no "on" colours and no toggle state.
    for (auto* b : { &diceButton, &clearButton, &presetsButton })
    {
        b->setColour (juce::TextButton::buttonColourId, DS::BG2);
        b->setColour (juce::TextButton::textColourOffId, DS::TEXT_MID);
        addAndMakeVisible (*b);
    }
    diceButton.setName ("diceButton");
    clearButton.setName ("clearButton");
    presetsButton.setName ("presetsButton");
    diceButton.onClick = [this] { dice(); };
    clearButton.onClick = [this] { clearSteps(); };
    presetsButton.onClick = [this] { showPresetsMenu(); };

    const auto& stepsRow = ArpData::settings[ArpData::modSeqStepsSetting];
    // The raw pointer is needed just for the length of the call, as the label copies the text.
    setupSectionLabel (stepsLabel, "stepsLabel", rowCaption (stepsRow).toRawUTF8());
    stepsBox.setName ("stepsBox");
    stepsBox.setSliderStyle (juce::Slider::IncDecButtons);
    stepsBox.setTextBoxStyle (juce::Slider::TextBoxLeft, false, 34, 20);
    stepsBox.setColour (juce::Slider::textBoxTextColourId, DS::TEXT_HI);
    stepsBox.setColour (juce::Slider::textBoxBackgroundColourId, DS::BG0);
    stepsBox.setColour (juce::Slider::textBoxOutlineColourId, DS::BORDER);
    // The framework's inc/dec box takes no double-click value.
    KnobOptions stepsOptions;
    stepsOptions.noReset = true;
    // The getter uses heldWhole just as syncFromData does, so the box shows the same number
    // whichever path sets it. A change repaints the grid because the number of columns it draws
    // comes from modSeqSteps.
    bindSlider (stepsBox,
                { stepsRow, [this] { return (float) ArpData::settings[ArpData::modSeqStepsSetting].heldWhole (data.modSeqSteps.get()); },
                  [this] (float v) { data.modSeqSteps = (int) v; }, nullptr },
                [this] { grid.repaint(); }, std::move (stepsOptions));
    addAndMakeVisible (stepsBox);

    setupSectionLabel (patternLabel, "patternLabel", "PATTERN");
    for (int k = 0; k < 7; ++k)
    {
        auto& b = patternButtons[(size_t) k];
        setupRadio (b, kArpPatternNames[(size_t) k], patternGroup, [this, k] { if (patternButtons[(size_t) k].getToggleState()) data.pattern = k; });
        b.setName ("patternButton" + juce::String (k));
    }
    setupSectionLabel (octavesLabel, "octavesLabel", "OCTAVES");
    // Octaves are stored as 1 to 4 while the array starts at 0, hence the k - 1. The name follows
    // the stored value: octaveButton3 sits at index 2 and writes 3.
    for (int k = 1; k <= 4; ++k)
    {
        auto& b = octaveButtons[(size_t) k - 1];
        setupRadio (b, juce::String (k), octaveGroup, [this, k] { if (octaveButtons[(size_t) k - 1].getToggleState()) data.octaves = k; });
        b.setName ("octaveButton" + juce::String (k));
    }

    setupSectionLabel (scaleLabel, "scaleLabel", "SCALE");
    setupList (scaleList, "scaleList");
    RowChooser::fill (scaleList, ArpData::settings[ArpData::scaleIndexSetting]);
    scaleList.onChange = [this]
    {
        // A ComboBox reports id 0 when no item is selected. The record then keeps its scale.
        if (scaleList.getSelectedId() > 0)
            data.scaleIndex = RowChooser::chosen (scaleList, ArpData::settings[ArpData::scaleIndexSetting]);
    };

    setupToggle (syncButton, "syncButton", data.synced.get(), [this]
    {
        // The field is written first, then followSync greys out whichever of the division list and
        // the rate knob does not apply.
        data.synced = syncButton.getToggleState();
        followSync();
    });
    setupList (divisionList, "divisionList");
    RowChooser::fill (divisionList, divisionRow);
    divisionList.onChange = [this]
    {
        // As with the scale, an empty selection leaves the stored division alone.
        if (divisionList.getSelectedId() > 0)
            data.syncDiv = RowChooser::chosen (divisionList, divisionRow);
    };

    // The knobs read with one decimal and their unit ("4.0 Hz", "70.0 %").
    KnobOptions rateOptions;
    rateOptions.text = [] (double v) { return juce::String (v, 1) + " Hz"; };
    setupKnob (rateKnob, "rateKnob", ArpData::rateValue, "arp_rate", std::move (rateOptions));
    setupSectionLabel (rateLabel, "rateLabel", "RATE");

    // The three fractions read as percent.
    const auto percent = [] {
        // Built anew for each of the three knobs, because setupKnob moves its options into the
        // binding. A stored 0.7 reads "70.0 %".
        KnobOptions o;
        o.text = [] (double v) { return juce::String (v * 100.0, 1) + " %"; };
        return o;
    };
    setupKnob (gateKnob, "gateKnob", ArpData::gateValue, "arp_gate", percent());
    // The gate's modulation depth is in percent of the gate, the knob in fractions of a step.
    gateKnob.depthScale = 0.01f;
    setupSectionLabel (gateLabel, "gateLabel", "GATE");

    setupKnob (swingKnob, "swingKnob", ArpData::swingValue, "", percent());
    setupKnob (accentKnob, "accentKnob", ArpData::accentValue, "", percent());
    setupSectionLabel (swingLabel, "swingLabel", "SWING");
    setupSectionLabel (accentLabel, "accentLabel", "ACCENT");
    // Has to come after setupSectionLabel, which left-aligns its text. These four sit under their
    // knobs and are centred instead.
    for (auto* l : { &rateLabel, &gateLabel, &swingLabel, &accentLabel })
        l->setJustificationType (juce::Justification::centred);

    setupToggle (seqButton, "seqButton", data.notesSeqOn.get(), [this]
    {
        data.notesSeqOn = seqButton.getToggleState();
        grid.repaint();
    });

    addAndMakeVisible (grid);
    syncFromData();
}

// Detaches the direction buttons from the shared look before the members are torn down, so that
// none of them still refers to it when the page gives up its hold. The look is freed once its last
// holder goes.
ArpeggiatorEditor::~ArpeggiatorEditor()
{
    for (auto& b : directionButtons)
        b.setLookAndFeel (nullptr);
}

// The initial state is set without notification and before onClick is installed, so building the
// page writes nothing to the record.
void ArpeggiatorEditor::setupToggle (juce::TextButton& b, const char* name, bool initial, std::function<void()> onClick)
{
    b.setName (name);
    b.setClickingTogglesState (true);
    b.setToggleState (initial, juce::dontSendNotification);
    colourToggle (b);
    b.onClick = std::move (onClick);
    addAndMakeVisible (b);
}

// Takes no initial state; syncFromData switches on the right button of the group later. Because
// the group id is not zero, a click on the button that is already on leaves it on, so a group does
// not fall back to having none selected.
void ArpeggiatorEditor::setupRadio (juce::TextButton& b, const juce::String& text, int group, std::function<void()> onClick)
{
    b.setButtonText (text);
    b.setRadioGroupId (group);
    b.setClickingTogglesState (true);
    colourToggle (b);
    // Radio groups also report the button they switch off: the callbacks act only when on.
    b.onClick = std::move (onClick);
    addAndMakeVisible (b);
}

void ArpeggiatorEditor::setupSectionLabel (juce::Label& l, const char* name, const char* text)
{
    l.setName (name);
    l.setText (text, juce::dontSendNotification);
    l.setFont (juce::Font (10.0f, juce::Font::bold));
    l.setColour (juce::Label::textColourId, DS::TEXT_LO);
    l.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (l);
}

void ArpeggiatorEditor::setupKnob (ModulatableSlider& k, const char* name, int value, const char* macroId, KnobOptions options)
{
    k.setName (name);
    k.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    k.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 72, 16);
    // data.ref hands the binding the value to edit, so the knobs need no write callback of their
    // own, unlike the buttons and lists. The options are moved and must not be used after this
    // line.
    bindKnob (k, data.ref (value), macroId, {}, std::move (options));
    k.setColour (juce::Slider::rotarySliderFillColourId, DS::ACCENT);
    k.setColour (juce::Slider::thumbColourId, DS::ACCENT);
    k.setColour (juce::Slider::rotarySliderOutlineColourId, DS::BG0);
    k.setColour (juce::Slider::textBoxTextColourId, DS::TEXT_MID);
    k.setColour (juce::Slider::textBoxBackgroundColourId, DS::BG0);
    k.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (k);
}

void ArpeggiatorEditor::setupList (juce::ComboBox& c, const char* name)
{
    c.setName (name);
    c.setColour (juce::ComboBox::backgroundColourId, DS::BG2);
    c.setColour (juce::ComboBox::textColourId, DS::TEXT_MID);
    c.setColour (juce::ComboBox::outlineColourId, DS::BORDER);
    addAndMakeVisible (c);
}

void ArpeggiatorEditor::followSync()
{
    // Reads the button and not the record, so a caller has to bring the button up to date first,
    // as syncFromData does.
    const bool synced = syncButton.getToggleState();
    divisionList.setEnabled (synced);
    rateKnob.setEnabled (! synced);
}

void ArpeggiatorEditor::syncFromData()
{
    enableButton.setToggleState (data.enabled.get(), juce::dontSendNotification);
    latchButton.setToggleState (data.latch.get(), juce::dontSendNotification);
    retrigButton.setToggleState (data.retrig.get(), juce::dontSendNotification);
    syncButton.setToggleState (data.synced.get(), juce::dontSendNotification);
    seqButton.setToggleState (data.notesSeqOn.get(), juce::dontSendNotification);
    // Holds a stored number to its setting's range before it is used as an index. The ranges must
    // match the button arrays, 0 to 6 for the pattern and 1 to 4 for the octaves, or the lines
    // below would index outside them.
    const auto held = [] (ArpData::Setting s, int v) { return ArpData::settings[(size_t) s].heldWhole (v); };
    // Switching a radio button on also switches off the others in its group, silently here because
    // the same notification type is passed on to them. That works among children of one parent, so
    // the buttons must already be on the page.
    patternButtons[(size_t) held (ArpData::patternSetting, data.pattern.get())].setToggleState (true, juce::dontSendNotification);
    octaveButtons[(size_t) held (ArpData::octavesSetting, data.octaves.get()) - 1].setToggleState (true, juce::dontSendNotification);
    // Direction has its own fallback: 1 to 3 select their button and any other value, such as -1
    // or 7, shows button 0. The stored value is not corrected.
    const int dir = data.direction.get();
    directionButtons[(size_t) (dir >= 1 && dir <= 3 ? dir : 0)].setToggleState (true, juce::dontSendNotification);
    RowChooser::show (divisionList, divisionRow, data.syncDiv.get());
    RowChooser::show (scaleList, ArpData::settings[ArpData::scaleIndexSetting], data.scaleIndex.get());
    // Comes after syncButton was set above, since followSync reads that button.
    followSync();
    rateKnob.setValue (data.rateHz.get(), juce::dontSendNotification);
    gateKnob.setValue (data.gate.get(), juce::dontSendNotification);
    swingKnob.setValue (data.swing.get(), juce::dontSendNotification);
    accentKnob.setValue (data.accentAmt.get(), juce::dontSendNotification);
    stepsBox.setValue (held (ArpData::modSeqStepsSetting, data.modSeqSteps.get()), juce::dontSendNotification);
    grid.repaint();
}

void ArpeggiatorEditor::dice()
{
    // Covers all the steps, including those beyond modSeqSteps, so raising the step count later
    // brings up randomised steps and not old ones.
    for (int i = 0; i < ArpData::numSteps; ++i)
    {
        const auto k = (size_t) i;
        // The draw is even over the 14 table entries, and 0 appears four times, so a step gets
        // pitch 0 in about 29 % of cases and any other pitch in about 7 %. With a seeded generator
        // the result depends on the order of the four draws, so reordering these lines changes the
        // pattern.
        data.stepPitch[k] = dicePitches[(size_t) random.nextInt ((int) dicePitches.size())];
        data.stepOn[k] = random.nextFloat() < 0.8f;
        data.stepAccent[k] = random.nextFloat() < 0.25f;
        data.stepGlide[k] = random.nextFloat() < 0.15f;
    }
    // The grid's poll looks at the played step and the playing state, not at the step arrays, so
    // edits made from outside need an explicit repaint.
    grid.repaint();
}

void ArpeggiatorEditor::clearSteps()
{
    for (int i = 0; i < ArpData::numSteps; ++i)
        data.resetStep (i);
    grid.repaint();
}

// ---------------------------------------------------------------------------------------------
juce::PopupMenu ArpeggiatorEditor::buildPresetsMenu (juce::Array<juce::File>& userFiles)
{
    juce::PopupMenu menu;
    menu.addSectionHeader ("FACTORY");
    const auto& factory = ArpPresets::factory();
    for (int i = 0; i < (int) factory.size(); ++i)
        menu.addItem (factoryBase + i, factory[(size_t) i].name);

    // Emptied first, so that a folder that cannot be created leaves no old entries in the caller's
    // list.
    userFiles.clear();
    const auto folder = ArpPresetFile::folder();
    // Succeeds when the folder already exists. On failure the menu simply opens without a USER
    // section.
    if (folder.createDirectory().wasOk())
    {
        userFiles = folder.findChildFiles (juce::File::findFiles, false, "*.xml");
        // The search promises no order, so the files are sorted by full path, ignoring case. This
        // must happen before the items are added, because item 1000 + j refers to position j in
        // the sorted array.
        std::sort (userFiles.begin(), userFiles.end(), [] (const juce::File& a, const juce::File& b)
                   { return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0; });
    }
    if (! userFiles.isEmpty())
    {
        menu.addSeparator();
        menu.addSectionHeader ("USER");
        for (int j = 0; j < userFiles.size(); ++j)
            menu.addItem (userBase + j, userFiles.getReference (j).getFileNameWithoutExtension());
    }
    menu.addSeparator();
    menu.addItem (saveItem, "Save preset...");
    return menu;
}

void ArpeggiatorEditor::showPresetsMenu()
{
    juce::Array<juce::File> files;
    const auto menu = buildPresetsMenu (files);
    juce::Component::SafePointer<ArpeggiatorEditor> safe (this);
    // The callback keeps its own copy of the list. The chosen id therefore still means the file
    // that was shown, even if the folder changes while the menu is open.
    MenuSeam::montrer (menu, juce::PopupMenu::Options().withTargetComponent (&presetsButton),
                       [safe, files] (int id) { if (safe != nullptr) safe->presetsMenuResult (id, files); });
}

void ArpeggiatorEditor::presetsMenuResult (int id, const juce::Array<juce::File>& userFiles)
{
    // A dismissed menu gives 0, which matches none of the branches, so nothing changes.
    if (id == saveItem)
        savePreset();
    else if (id >= factoryBase && id < factoryBase + ArpPresets::numFactory)
    {
        // Id 103 becomes index 3. The factory list must hold at least numFactory entries for the
        // range test to protect this access.
        ArpPresets::factory()[(size_t) (id - factoryBase)].apply (data);
        syncFromData();
    }
    else if (id >= userBase && id - userBase < userFiles.size())
    {
        // An unusable file changes nothing; the page refreshes all the same.
        ArpPresetFile::load (userFiles[id - userBase], data);
        syncFromData();
    }
}

void ArpeggiatorEditor::savePreset()
{
    const auto folder = ArpPresetFile::folder();
    // The result is ignored on purpose of the flow below: if the folder is missing, the user can
    // still pick another place.
    folder.createDirectory();
    juce::Component::SafePointer<ArpeggiatorEditor> safe (this);
    // Shared by both ways of asking for a file. It captures no bare this, because the answer may
    // arrive after the page has been deleted.
    auto chosen = [safe] (const juce::File& file)
    {
        if (safe == nullptr || file == juce::File())
            return;
        // The name checked is the one written: ".xml" forced on whatever was typed.
        const auto target = file.withFileExtension (".xml");
        // Typing "lead.txt" gives lead.xml, and it is lead.xml that is looked up here. A free name
        // is written without a question.
        if (! target.exists())
        {
            safe->writeFile (target);
            return;
        }
        // The confirmation is answered later too, so the page is checked a second time. Declining
        // leaves the existing file as it was.
        Dialogs::get().okCancel ("Save arp preset", "\"" + target.getFileName() + "\" already exists. Replace it?",
                                 [safe, target] (bool ok) { if (ok && safe != nullptr) safe->writeFile (target); });
    };
    const auto initial = folder.getChildFile ("MyArp.xml");
    // An installed asker replaces the platform dialog but goes through the same callback, so the
    // forced extension and the replace question apply to it as well.
    if (askForFile)
    {
        askForFile (initial, chosen);
        return;
    }
    // Held in a member because a FileChooser must outlive its asynchronous dialog; a local one
    // would be destroyed as soon as this method returned.
    fileChooser = std::make_unique<juce::FileChooser> ("Save arp preset", initial, "*.xml");
    // The overwrite warning flag is left out because the callback asks the question itself, on the
    // forced name.
    fileChooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles,
                              [chosen] (const juce::FileChooser& fc) { chosen (fc.getResult()); });
}

void ArpeggiatorEditor::writeFile (const juce::File& target)
{
    // A place that cannot be written fails silently, as the menu reports no errors.
    ArpPresetFile::save (data, target);
}

// ---------------------------------------------------------------------------------------------
void ArpeggiatorEditor::resized()
{
    // The layout cuts strips off a shrinking rectangle, so the order of the cuts is the order on
    // screen. A cut larger than what remains returns just the remainder, so controls at the end of
    // a narrow row shrink to nothing without going negative.
    auto area = getLocalBounds().reduced (12);
    const int W = area.getWidth();

    // Top row.
    auto row = area.removeFromTop (34);
    // Taken first, so the step count keeps its 150 pixels when the row gets tight. The controls to
    // its left need 694 more, which with the margins makes a page 868 wide before PRESETS starts
    // to shrink.
    auto stepsBlock = row.removeFromRight (juce::jmin (150, row.getWidth()));
    stepsLabel.setBounds (stepsBlock.removeFromLeft (44));
    stepsBox.setBounds (stepsBlock.reduced (0, 4));
    enableButton.setBounds (row.removeFromLeft (160).reduced (0, 2));
    row.removeFromLeft (8);
    latchButton.setBounds (row.removeFromLeft (70).reduced (2));
    retrigButton.setBounds (row.removeFromLeft (76).reduced (2));
    row.removeFromLeft (12);
    for (auto& b : directionButtons)
        b.setBounds (row.removeFromLeft (36).reduced (2));
    row.removeFromLeft (12);
    diceButton.setBounds (row.removeFromLeft (62).reduced (2));
    clearButton.setBounds (row.removeFromLeft (66).reduced (2));
    presetsButton.setBounds (row.removeFromLeft (84).reduced (2));

    // Pattern.
    area.removeFromTop (10);
    patternLabel.setBounds (area.removeFromTop (14));
    auto patterns = area.removeFromTop (30);
    const int slot = W / 7;
    for (int k = 0; k < 7; ++k)
    {
        // The last button takes what the integer division leaves over. At W = 800 a slot is 114,
        // six of them use 684 and the seventh gets 116.
        auto s = k < 6 ? patterns.removeFromLeft (slot) : patterns;
        patternButtons[(size_t) k].setBounds (s.reduced (3, 0));
    }

    // Control block.
    area.removeFromTop (10);
    // The height of 96 is exactly a knob column, 78 for the knob and 18 for its label. The scale
    // and octave stack on the right uses 84 of it.
    auto block = area.removeFromTop (96);
    auto left = block.removeFromLeft (110);
    syncButton.setBounds (left.removeFromTop (24).withWidth (66));
    left.removeFromTop (4);
    divisionList.setBounds (left.removeFromTop (24).withWidth (90));
    const std::pair<juce::Slider*, juce::Label*> knobs[] = { { &rateKnob, &rateLabel }, { &gateKnob, &gateLabel },
                                                             { &swingKnob, &swingLabel }, { &accentKnob, &accentLabel } };
    for (auto [knob, label] : knobs)
    {
        auto column = block.removeFromLeft (88);
        knob->setBounds (column.removeFromTop (78));
        label->setBounds (column.removeFromTop (18));
    }
    block.removeFromLeft (14);
    scaleLabel.setBounds (block.removeFromTop (14));
    scaleList.setBounds (block.removeFromTop (24).withWidth (juce::jmin (150, block.getWidth())));
    block.removeFromTop (6);
    octavesLabel.setBounds (block.removeFromTop (14));
    auto octaves = block.removeFromTop (26);
    for (auto& b : octaveButtons)
        b.setBounds (octaves.removeFromLeft (38).reduced (2, 0));

    // Sequence switch and grid.
    area.removeFromTop (10);
    seqButton.setBounds (area.removeFromTop (26).removeFromLeft (74).reduced (2, 1));
    area.removeFromTop (8);
    // The grid gets all the height that is left. The rows above use 238 and the margins 24, so a
    // page 600 high gives it 338.
    grid.setBounds (area);
}
