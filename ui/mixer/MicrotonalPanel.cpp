/*
 * Edits a tuning in place through buttons, lists and text fields, and reports each accepted change
 * to its owner. The handlers follow one path: alter the tuning, put the affected controls right
 * without notification, then call changed(), which publishes the properties, lays out the degree
 * table, repaints and calls onChange. syncFromTuning() goes the other way, from the tuning to the
 * controls, and stays silent. The library list is filled apart from this: a worker scans the
 * folders and the result comes back to the message thread.
 */
#include "ui/mixer/MicrotonalPanel.h"
#include "core/settings/PluginSettings.h"
#include "core/midi/BuiltinScales.h"
#include "core/midi/ScaleLibrary.h"
#include "ui/kit/Dialogs.h"
#include "ui/style/Palette.h"

namespace
{
juce::String noteName (int n)
{
    // Sharps, with middle C as C4: 60 gives "C4" and 69 gives "A4". The degree table names its
    // keys with the same arguments, so the root list and the table agree.
    return juce::MidiMessage::getMidiNoteName (n, true, true, 4);
}
} // namespace

MicrotonalPanel::MicrotonalPanel (MicrotonalTuning& t) : tuning (t)
{
    setName ("microtonalPanel");
    // Kept as a function so that an owner can replace it before the first scan; startLibraryScan()
    // asks it anew each time.
    libraryFolders = [] { return ScaleLibrary::productFolders(); };

    enableButton.setName ("enableButton");
    enableButton.setClickingTogglesState (true);
    enableButton.setColour (juce::TextButton::buttonColourId, DS::BG1);
    enableButton.setColour (juce::TextButton::buttonOnColourId, DS::TAB_ON);
    enableButton.setColour (juce::TextButton::textColourOffId, DS::TEXT_LO);
    enableButton.setColour (juce::TextButton::textColourOnId, DS::ACCENT);
    // The button flips its own state before onClick runs, so the state read here is already the
    // new one.
    enableButton.onClick = [this] { tuning.enabled = enableButton.getToggleState(); changed(); };

    loadButton.setName ("loadButton");
    loadButton.setColour (juce::TextButton::buttonColourId, DS::BG1);
    loadButton.setColour (juce::TextButton::textColourOffId, DS::TEXT_MID);
    loadButton.onClick = [this] { loadSclFile(); };
    for (auto* b : { &a440Button, &tetButton })
    {
        b->setColour (juce::TextButton::buttonColourId, DS::BG0);
        b->setColour (juce::TextButton::textColourOffId, DS::TEXT_LO);
    }
    a440Button.setName ("a440Button");
    a440Button.onClick = [this] { setA440(); };
    tetButton.setName ("tetButton");
    tetButton.onClick = [this] { setTwelveTet(); };

    for (auto* c : { &builtinCombo, &rootCombo, &libraryCombo })
    {
        c->setColour (juce::ComboBox::backgroundColourId, DS::BG0);
        c->setColour (juce::ComboBox::textColourId, DS::TEXT_MID);
        c->setColour (juce::ComboBox::outlineColourId, DS::BORDER);
        c->setColour (juce::ComboBox::arrowColourId, DS::ACCENT);
    }
    builtinCombo.setName ("builtinCombo");
    // A ComboBox takes id 0 as nothing selected, so the items of all three lists carry their index
    // plus one and the handlers take the one off again. Their test for an id above 0 ignores a
    // cleared selection.
    for (int i = 0; i < BuiltinScales::count; ++i)
        builtinCombo.addItem (BuiltinScales::name (i), i + 1);
    builtinCombo.setTextWhenNothingSelected ("-- Built-in scales --");
    builtinCombo.onChange = [this] { if (builtinCombo.getSelectedId() > 0) chooseBuiltin (builtinCombo.getSelectedId() - 1); };
    rootCombo.setName ("rootCombo");
    for (int n = 0; n < 128; ++n)
        rootCombo.addItem (noteName (n), n + 1);
    rootCombo.onChange = [this] { if (rootCombo.getSelectedId() > 0) chooseRoot (rootCombo.getSelectedId() - 1); };
    libraryCombo.setName ("libraryCombo");
    libraryCombo.setTextWhenNothingSelected (juce::String (juce::CharPointer_UTF8 ("Scanning\xe2\x80\xa6")));
    libraryCombo.onChange = [this] { if (libraryCombo.getSelectedId() > 0) chooseLibrary (libraryCombo.getSelectedId() - 1); };

    const std::pair<juce::Label*, const char*> labels[] { { &rootLabel, "Root" }, { &hzLabel, "Hz" }, { &nameLabel, "Name" } };
    for (auto [l, text] : labels)
    {
        l->setText (text, juce::dontSendNotification);
        l->setFont (juce::Font (11.0f, juce::Font::bold));
        l->setColour (juce::Label::textColourId, DS::TEXT_LO);
    }
    freqEditor.setName ("freqEditor");
    // A minus sign or a letter cannot be typed; applyFreq() still has to deal with an empty field,
    // a zero or a value too large.
    freqEditor.setInputRestrictions (8, "0123456789.");
    nameEditor.setName ("nameEditor");
    nameEditor.setInputRestrictions (16);
    enableButton.setTooltip ("Switches the microtonal tuning on or off");
    loadButton.setTooltip ("Opens a Scala .scl file");
    a440Button.setTooltip ("Puts the root on A4 at 440 Hz");
    tetButton.setTooltip ("Back to 12-tone equal temperament");
    builtinCombo.setTooltip ("A built-in scale");
    rootCombo.setTooltip ("The key the scale starts on");
    libraryCombo.setTooltip ("A scale of the library (the .scl files in the Scales folder)");
    nameEditor.setTooltip ("Short name shown on the facade's tuning switch, 16 characters at most. Empty: taken from the .scl file name.");
    for (auto* e : { &freqEditor, &nameEditor })
    {
        e->setFont (juce::Font (12.0f));
        e->setColour (juce::TextEditor::backgroundColourId, DS::BG0);
        e->setColour (juce::TextEditor::textColourId, DS::TEXT_MID);
        e->setColour (juce::TextEditor::outlineColourId, DS::BORDER);
    }
    // Both fields apply on Return and again when the focus leaves, so the two apply methods must
    // bear being called twice for one edit.
    freqEditor.onReturnKey = [this] { applyFreq(); };
    freqEditor.onFocusLost = [this] { applyFreq(); };
    nameEditor.onReturnKey = [this] { applyName(); };
    nameEditor.onFocusLost = [this] { applyName(); };

    tableView.setName ("degreeView");
    // The false leaves ownership with this panel, where the table is a plain member; the viewport
    // must not delete it.
    tableView.setViewedComponent (&degreeTable, false);
    tableView.setScrollBarsShown (true, false);
    tableView.setScrollBarThickness (8);
    tableView.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, DS::BORDER2);
    // Added hidden, since layOutTable() decides whether there are rows to show.
    addChildComponent (tableView);

    for (auto* c : std::initializer_list<juce::Component*> { &enableButton, &loadButton, &builtinCombo, &libraryCombo, &nameLabel,
                                                             &nameEditor, &rootLabel, &rootCombo, &hzLabel, &freqEditor,
                                                             &a440Button, &tetButton })
        addAndMakeVisible (c);
    // Comes last because it fills the controls set up above and lays out the table.
    syncFromTuning();
}

MicrotonalPanel::~MicrotonalPanel() = default;

// The properties are published first, so a listener called by onChange already finds them matching
// the tuning.
void MicrotonalPanel::changed()
{
    publishProps();
    repaint();
    if (onChange)
        onChange();
}

// Setting the controls without notification keeps their handlers from running, which would write
// the values back into the tuning and call onChange.
void MicrotonalPanel::syncFromTuning()
{
    enableButton.setToggleState (tuning.enabled.load(), juce::dontSendNotification);
    rootCombo.setSelectedId (tuning.rootNote + 1, juce::dontSendNotification);
    freqEditor.setText (juce::String (tuning.rootHz, 3), false);
    nameEditor.setText (tuning.displayName, false);
    nameEditor.setTextToShowWhenEmpty (tuning.nomAffiche(), DS::TEXT_LO);
    publishProps();
    repaint();
}

void MicrotonalPanel::visibilityChanged()
{
    // The scan waits until the panel is really on screen. The two flags keep a second showing from
    // starting another scan while one runs or after one has finished.
    if (isShowing() && ! scanned && ! scanning)
        startLibraryScan();
}

// The folder list is fetched here, on the calling thread, and only the file search runs on the
// worker. A direct call scans again even when a list is already there.
void MicrotonalPanel::startLibraryScan()
{
    scanning = true;
    libraryCombo.clear (juce::dontSendNotification);
    libraryCombo.setTextWhenNothingSelected (juce::String (juce::CharPointer_UTF8 ("Scanning\xe2\x80\xa6")));
    const auto folders = libraryFolders ? libraryFolders() : juce::Array<juce::File>();
    juce::Component::SafePointer<MicrotonalPanel> safe (this);
    worker.submit ("scan", [safe, folders] (const std::atomic<bool>&)
    {
        auto files = ScaleLibrary::scan (folders);
        // The panel may be gone by the time the files arrive. The pointer is therefore tested on
        // the message thread, where components are deleted, and not on the worker.
        juce::MessageManager::callAsync ([safe, files]
        {
            if (safe != nullptr)
                safe->fillLibrary (files);
        });
    });
}

void MicrotonalPanel::fillLibrary (const juce::Array<juce::File>& files)
{
    scanning = false;
    scanned = true;
    libraryFiles = files;
    libraryCombo.clear (juce::dontSendNotification);
    // The id follows the position in libraryFiles even when a file without a name before its
    // extension is skipped. If files[1] is skipped, files[2] still gets id 3, and chooseLibrary
    // (2) finds the right file.
    for (int k = 0; k < files.size(); ++k)
        if (files[k].getFileNameWithoutExtension().isNotEmpty())
            libraryCombo.addItem (files[k].getFileNameWithoutExtension(), k + 1);
    libraryCombo.setTextWhenNothingSelected ("-- Scale library --");
}

void MicrotonalPanel::chooseBuiltin (int i)
{
    // Clearing the selection lets the same scale be picked twice in a row, since a ComboBox
    // reports only a change of id. It also returns the list to its prompt.
    builtinCombo.setSelectedId (0, juce::dontSendNotification);
    // A text the tuning refuses ends here, before the switch, the error or the listener is
    // touched.
    if (! tuning.setSclText (BuiltinScales::text (i)))
        return;
    tuning.enabled = true;
    enableButton.setToggleState (true, juce::dontSendNotification);
    error.clear();
    changed();
}

// Shared by the library list and the file chooser. A failure publishes the error and repaints but
// does not go through changed(), so onChange stays quiet; a success also switches the tuning on.
bool MicrotonalPanel::loadFile (const juce::File& file)
{
    juce::String why;
    if (! tuning.loadSclFile (file, &why))
    {
        error = file.getFileName() + ": " + why;
        publishProps();
        repaint();
        return false;
    }
    // Cleared before changed(), which publishes the error text along with the rest.
    error.clear();
    tuning.enabled = true;
    enableButton.setToggleState (true, juce::dontSendNotification);
    changed();
    return true;
}

void MicrotonalPanel::chooseLibrary (int k)
{
    if (k >= 0 && k < libraryFiles.size())
        loadFile (libraryFiles[k]);
}

void MicrotonalPanel::loadSclFile()
{
    juce::Component::SafePointer<MicrotonalPanel> safe (this);
    // The chooser opens where the last scale was taken from, kept between runs.
    Dialogs::get().chooseFile (chooser, "Open Scala SCL file", PluginSettings::getLastFolder ("loadScl"), "*.scl", false,
                               [safe] (juce::File f)
    {
        // The chooser answers later, when the panel may have been deleted. A cancelled choice
        // gives an empty file, which does not exist and stops here too.
        if (safe == nullptr || ! f.existsAsFile())
            return;
        // The folder is stored before the load, so it is remembered even when the file turns out
        // not to be a usable scale.
        PluginSettings::setLastFolder ("loadScl", f.getParentDirectory());
        safe->loadFile (f);
    });
}

void MicrotonalPanel::chooseRoot (int note)
{
    // Only the key changes; the frequency already set is passed on with it, raised to at least 1
    // Hz.
    tuning.setRoot (juce::jlimit (0, 127, note), std::max (tuning.rootHz, 1.0f));
    changed();
}

void MicrotonalPanel::setA440()
{
    tuning.setRoot (69, 440.0f);
    // Key 69 has id 70. Both controls are set silently, so chooseRoot() and applyFreq() do not run
    // and onChange is called once.
    rootCombo.setSelectedId (70, juce::dontSendNotification);
    freqEditor.setText ("440.000", false);
    changed();
}

void MicrotonalPanel::setTwelveTet()
{
    tuning.setSclText (MicrotonalTuning::scaleTET (12));
    // The switch is read back from the tuning instead of being turned on, as the other scale
    // choices do.
    enableButton.setToggleState (tuning.enabled.load(), juce::dontSendNotification);
    changed();
}

void MicrotonalPanel::applyFreq()
{
    // Text that is not a number reads as 0 and is ignored, like 25000 and above. An entry of 0.5
    // passes and is raised to 1 Hz.
    const double v = freqEditor.getText().getDoubleValue();
    if (v <= 0.0 || v >= 25000.0)
        return;
    tuning.setRoot (juce::jlimit (0, 127, tuning.rootNote), (float) std::max (v, 1.0));
    changed();
}

void MicrotonalPanel::applyName()
{
    const auto t = nameEditor.getText().trim();
    // Stops the second call that losing the focus brings after Return, so one edit reports one
    // change.
    if (t == tuning.displayName)
        return;
    tuning.displayName = t;
    nameEditor.setTextToShowWhenEmpty (tuning.nomAffiche(), DS::TEXT_LO);
    changed();
}

// Takes its texts from the table, so the list matches what is drawn. With the root on key 60 the
// first row is "1  C4|0¢|+0.0¢".
juce::StringArray MicrotonalPanel::degreeRows() const
{
    juce::StringArray rows;
    for (int i = 0; i < degreeTable.rowCount(); ++i)
    {
        const auto t = degreeTable.rowTexts (i);
        rows.add (t.degree + "|" + t.pitch + "|" + t.deviation);
    }
    if (degreeTable.hasMoreLine())
        rows.add (degreeTable.moreText());
    return rows;
}

void MicrotonalPanel::publishProps()
{
    getProperties().set ("scaleName", tuning.nomAffiche());
    juce::Array<juce::var> rows;
    for (const auto& r : degreeRows())
        rows.add (r);
    getProperties().set ("degrees", rows);
    getProperties().set ("error", error);
    // The number of degrees may have changed with the tuning, so the table is sized again or
    // hidden.
    layOutTable();
}

void MicrotonalPanel::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight(), header = juce::jmin (h, 26);
    const bool on = tuning.enabled.load();
    g.fillAll (DS::BG1);
    g.setColour (DS::TAB_ON);
    g.fillRect (0, 0, w, header);
    g.setColour (DS::ACCENT);
    g.fillRect (0, 4, 3, juce::jmax (0, header - 8));
    g.setFont (juce::Font (12.5f, juce::Font::bold));
    g.drawText ("MICROTONALITY", 11, 0, w - 19, header, juce::Justification::centredLeft, true);
    // A load that failed is named where the description stands; the description otherwise.
    if (error.isNotEmpty())
    {
        g.setColour (juce::Colour (0xffe05a4a));
        g.setFont (juce::Font (11.0f));
        g.drawText (error, 130, 0, w - 138, header, juce::Justification::centredRight, true);
    }
    else if (tuning.description.isNotEmpty())
    {
        g.setColour (on ? DS::TEXT_MID : DS::TEXT_LO);
        g.setFont (juce::Font (11.0f));
        g.drawText (tuning.description, 130, 0, w - 138, header, juce::Justification::centredRight, true);
    }
    g.setColour (DS::BORDER);
    g.drawRect (getLocalBounds(), 1);

    if (tableView.isVisible())
    {
        g.setColour (DS::BORDER);
        g.drawRect (tableArea, 1);
    }
}

void MicrotonalPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    // Starts 4 px below the 26 px header. The helpers take no more than is left, so a small panel
    // gives empty rectangles rather than overlapping rows.
    auto content = juce::Rectangle<int> (6, 30, juce::jmax (0, w - 12), juce::jmax (0, h - 34));
    auto take = [] (juce::Rectangle<int>& r, int n) { return r.removeFromTop (juce::jmin (n, r.getHeight())); };
    auto left = [] (juce::Rectangle<int>& r, int n) { return r.removeFromLeft (juce::jmin (n, r.getWidth())); };

    auto row1 = take (content, 26);
    enableButton.setBounds (left (row1, 110).reduced (0, 2));
    left (row1, 6);
    loadButton.setBounds (left (row1, 90).reduced (0, 2));
    left (row1, 6);
    builtinCombo.setBounds (row1.reduced (0, 2));

    take (content, 4);
    auto row2 = take (content, 26);
    // The name field gets half the row, at most 160 px. A panel 600 px wide has 588 px of content,
    // which leaves the library list 420 after the 8 px gap.
    auto right = row2.removeFromRight (juce::jmin (row2.getWidth(), juce::jmin (content.getWidth() / 2, 160)));
    nameLabel.setBounds (left (right, 36).reduced (0, 4));
    nameEditor.setBounds (right.reduced (0, 2));
    row2.removeFromRight (juce::jmin (row2.getWidth(), 8));
    libraryCombo.setBounds (row2.reduced (0, 2));

    take (content, 4);
    auto row3 = take (content, 26);
    rootLabel.setBounds (left (row3, 36).reduced (0, 4));
    rootCombo.setBounds (left (row3, 70).reduced (0, 2));
    left (row3, 8);
    hzLabel.setBounds (left (row3, 22).reduced (0, 4));
    freqEditor.setBounds (left (row3, 72).reduced (0, 2));
    left (row3, 6);
    a440Button.setBounds (left (row3, 60).reduced (0, 2));
    left (row3, 4);
    tetButton.setBounds (left (row3, 52).reduced (0, 2));

    take (content, 4);
    // At a height of 258 the three rows and their gaps leave 134 px, of which the frame takes 120.
    tableArea = { 6, content.getY(), juce::jmax (0, w - 12), juce::jmin (content.getHeight(), 120) };
    layOutTable();
}

void MicrotonalPanel::layOutTable()
{
    // One pixel inside the frame, so the viewport does not cover the border that paint() draws.
    const auto inside = tableArea.reduced (1);
    const bool shown = degreeTable.rowCount() > 0 && ! inside.isEmpty();
    tableView.setVisible (shown);
    if (! shown)
        return;
    tableView.setBounds (inside);
    // The rows take the frame's whole width unless they scroll, when the scroll bar takes its part.
    degreeTable.layOut (inside.getWidth(), inside.getHeight());
    // The row height depends on the visible height alone, so the narrower second layout cannot
    // undo the need to scroll. Twelve rows of 25 px make 300 in a 118 px view and lose 8 px of
    // width to the bar.
    if (degreeTable.getHeight() > inside.getHeight())
        degreeTable.layOut (inside.getWidth() - tableView.getScrollBarThickness(), inside.getHeight());
}
