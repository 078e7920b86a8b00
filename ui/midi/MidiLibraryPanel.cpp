/*
 * Turns the contents of the MIDI folder into list rows and hands a double-clicked file to the
 * owner. Data moves one way: refresh() lists the folder into files, appliquerFiltre() derives
 * model.visible from files and showTakes, and the list box paints from model.visible. The takes
 * toggle re-runs the filter alone, so new files on disk appear only after a refresh().
 */
#include "ui/midi/MidiLibraryPanel.h"
#include "core/system/SystemeFichiers.h"
#include "sequencing/MidiLibraryFiles.h"
#include "ui/style/Palette.h"

MidiLibraryPanel::MidiLibraryPanel (const juce::File& midiFolder) : folder (midiFolder)
{
    setName ("library");
    takesButton.setName ("takesButton");
    takesButton.setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
    takesButton.setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_MID);
    takesButton.setWantsKeyboardFocus (false);
    // The flag flips first because appliquerFiltre() reads it.
    takesButton.onClick = [this] { showTakes = ! showTakes; appliquerFiltre(); };
    addChildComponent (takesButton);
    // onOpen is looked up at click time, so the owner can set it after construction.
    model.open = [this] (juce::File f) { if (onOpen) onOpen (f); };
    list.setName ("libraryList");
    list.setRowHeight (24);
    list.setColour (juce::ListBox::backgroundColourId, SynthUI::INSET);
    list.setColour (juce::ListBox::outlineColourId, SynthUI::BORDER);
    addAndMakeVisible (list);
    folderButton.setName ("folderButton");
    folderButton.setTooltip ("Open MIDI folder in the file manager");
    folderButton.onClick = [this]
    {
        folder.createDirectory();
        SystemeFichiers::montrer (folder);
    };
    refreshButton.setName ("refreshButton");
    refreshButton.setTooltip ("Refresh file list");
    refreshButton.onClick = [this] { refresh(); };
    for (auto* b : { &folderButton, &refreshButton })
    {
        b->setWantsKeyboardFocus (false);
        addAndMakeVisible (*b);
    }
    refresh();
}

// The list holds a raw pointer to model, so it lets go before the members are destroyed.
MidiLibraryPanel::~MidiLibraryPanel() { list.setModel (nullptr); }

void MidiLibraryPanel::refresh()
{
    folder.createDirectory();
    files = Seq::MidiLibraryFiles::list (folder);
    appliquerFiltre();
}

void MidiLibraryPanel::appliquerFiltre()
{
    int takes = 0;
    // This call has to precede the toggle's text and visibility, which both depend on takes.
    model.visible = Seq::MidiLibraryFiles::visible (files, showTakes, takes);
    const auto text = Seq::MidiLibraryFiles::toggleText (takes, showTakes);
    takesButton.setVisible (takes > 0);
    if (takesButton.getButtonText() != text)
        takesButton.setButtonText (text);
    getProperties().set ("files", model.visible.size());
    list.updateContent();
    // A new set of files can have the same row count as the old one, so the rows are repainted as
    // well as recounted.
    list.repaint();
}

void MidiLibraryPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    const int hh = std::min (h, 30), bh = std::max (0, hh - 4);
    int right = w;
    // Cuts up to 30 px off the right edge and insets the button by 2 px. At width 200, refresh
    // lands at x 172 and folder at x 142, both 26 wide, and the takes toggle gets the 136 px from
    // x 2.
    auto slot = [&] (juce::Component& c)
    {
        const int sw = std::min (right, 30);
        right -= sw;
        c.setBounds (right + 2, 2, std::max (0, sw - 4), bh);
    };
    slot (refreshButton);
    slot (folderButton);
    takesButton.setBounds (2, 3, std::max (0, right - 4), std::max (0, hh - 6));
    list.setBounds (0, hh, w, h - hh);
}

void MidiLibraryPanel::Model::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    // A list box can ask to paint rows below the last item, so the index is checked before the
    // array is read.
    if (row < 0 || row >= visible.size())
        return;
    if (selected)
        g.fillAll (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x38));
    g.setColour (selected ? SynthUI::ACCENT : SynthUI::TEXT_HI);
    g.setFont (juce::Font (12.0f));
    g.drawText (visible[row].getFileNameWithoutExtension(), 6, 0, width - 8, height, juce::Justification::centredLeft, true);
}

void MidiLibraryPanel::Model::listBoxItemDoubleClicked (int row, const juce::MouseEvent&)
{
    if (row >= 0 && row < visible.size() && open)
        open (visible[row]);
}
