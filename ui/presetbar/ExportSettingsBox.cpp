/*
 * Shows four folder settings as rows of title, path and two buttons, and writes changes back
 * through PluginSettings. A click leads to chooseFolder or resetRow, which stores the folder,
 * reads the setting back into the path label and then tells the row's listener, if it has one. The
 * row index ties everything together: the table of getters and setters, the component names and
 * the choice of callback must keep the same order. Layout also records the separator positions
 * that painting uses.
 */
#include "ui/presetbar/ExportSettingsBox.h"
#include "core/settings/PluginSettings.h"
#include "ui/kit/Dialogs.h"
#include "ui/style/Palette.h"

#ifndef ONDAVELL_VERSION
 // Fallback for builds that define no version; the title then reads v0.0.0.
 #define ONDAVELL_VERSION "0.0.0"
#endif

namespace
{
// The build stamp the application gives at start; a program that gives none shows the epoch.
const char* buildDate = "Jan 01 1970";
const char* buildTime = "00:00:00";

// What differs between rows. Plain function pointers let the same code read and write any of the
// settings. The first row's title is empty because the version line takes its place.
struct RowKind
{
    const char* title;
    const char* chooserTitle;
    const char* resetText;
    juce::File (*get)();
    bool (*set) (const juce::File&);
};

const std::array<RowKind, 4>& rowKinds()
{
    // Built on first use and kept for the life of the program, so references to its entries stay
    // valid inside a chooser's late callback.
    static const std::array<RowKind, 4> s { {
        { "", "Default folder for EXPORT", "Ask Every Time", PluginSettings::getExportFolder, PluginSettings::setExportFolder },
        { "SAMPLER LAYER LIBRARY", "Folder for the Sampler layer library", "Reset to Default",
          PluginSettings::getLayerLibraryFolder, PluginSettings::setLayerLibraryFolder },
        { "SYNTH ENGINE PRESETS", "Folder for Synth engine presets", "Reset to Default",
          PluginSettings::getSynthPresetsFolder, PluginSettings::setSynthPresetsFolder },
        { "MAIN PRESETS", "Folder for the main preset library (SAVE)", "Reset to Default",
          PluginSettings::getMainPresetsFolder, PluginSettings::setMainPresetsFolder },
    } };
    return s;
}
} // namespace

// Rearranges a date laid out as "Jan 01 1970" by fixed character positions into "01/01/1970", day
// first, and cuts the time to hours and minutes. A day padded with a space works too, being
// trimmed and then filled with a zero. An unknown month name gives index -1, shown as 00.
juce::String ExportSettingsBox::versionLine (const juce::String& version, const juce::String& date, const juce::String& time)
{
    static const juce::StringArray months { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    const int day = date.substring (4, 6).trim().getIntValue();
    const int month = months.indexOf (date.substring (0, 3)) + 1;
    const auto year = date.substring (7).trim();
    const auto stamp = juce::String (day).paddedLeft ('0', 2) + "/" + juce::String (month).paddedLeft ('0', 2) + "/" + year
                       + " " + time.substring (0, 5);
    return "EXPORT SETTINGS   " + juce::String (juce::CharPointer_UTF8 ("\xc2\xb7")) + "   v" + version + "  (built on "
           + stamp + ")";
}

// Keeps the pointers, not copies, so both strings must outlive their use here; literals do. It has
// to run before a box is built, since the constructor writes the stamp into the title once.
void ExportSettingsBox::setBuildStamp (const char* date, const char* time)
{
    buildDate = date;
    buildTime = time;
}

juce::String ExportSettingsBox::versionLine()
{
    return versionLine (ONDAVELL_VERSION, buildDate, buildTime);
}

ExportSettingsBox::ExportSettingsBox()
{
    setName ("exportSettings");
    setOpaque (true);   // paint() starts with a full opaque fill: the call-out's background under it is left out
    const char* names[4] = { "exportRow", "layerRow", "synthRow", "mainRow" };
    for (int i = 0; i < 4; ++i)
    {
        rows[(size_t) i] = std::make_unique<Row>();
        auto& r = *rows[(size_t) i];
        const auto& kind = rowKinds()[(size_t) i];
        const juce::String base (names[i]);
        r.title.setName (base + "Title");
        r.path.setName (base + "Path");
        r.choose.setName (base + "Choose");
        r.reset.setName (base + "Reset");
        r.title.setText (i == 0 ? versionLine() : juce::String (kind.title), juce::dontSendNotification);
        r.title.setFont (juce::Font (11.5f, juce::Font::bold));
        r.title.setColour (juce::Label::textColourId, SynthUI::ACCENT);
        r.title.setMinimumHorizontalScale (0.8f);
        r.path.setFont (juce::Font (11.0f));
        r.path.setColour (juce::Label::textColourId, SynthUI::TEXT_MID);
        // Long paths keep their full letter width instead of being squeezed; the 32 px given in
        // resized() leaves room for a second line.
        r.path.setMinimumHorizontalScale (1.0f);
        r.path.setJustificationType (juce::Justification::topLeft);
        r.choose.setButtonText ("Choose Folder...");
        r.choose.setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
        r.choose.setColour (juce::TextButton::textColourOffId, SynthUI::ACCENT);
        r.reset.setButtonText (kind.resetText);
        r.reset.setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
        r.reset.setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_MID);
        r.choose.onClick = [this, i] { chooseFolder (i); };
        r.reset.onClick = [this, i] { resetRow (i); };
        // The casts give the braced list a single element type, which it needs because labels and
        // buttons differ.
        for (auto* c : { static_cast<juce::Component*> (&r.title), static_cast<juce::Component*> (&r.path),
                         static_cast<juce::Component*> (&r.choose), static_cast<juce::Component*> (&r.reset) })
            addAndMakeVisible (c);
        showPath (i);
    }
    // Comes after the loop because a size change calls resized(), which dereferences all four
    // rows.
    setSize (width, height);
}

// Removes the rows from last to first while the box's other members still exist.
ExportSettingsBox::~ExportSettingsBox()
{
    for (int i = 3; i >= 0; --i)
        rows[(size_t) i] = nullptr;
}

// A stored folder that no longer exists is shown as not set. The other three rows show their
// getter's path without this check.
void ExportSettingsBox::refreshPathLabel()
{
    const auto folder = PluginSettings::getExportFolder();
    rows[0]->path.setText (folder != juce::File() && folder.isDirectory() ? folder.getFullPathName() : juce::String (notSetText),
                           juce::dontSendNotification);
}

void ExportSettingsBox::showPath (int row)
{
    if (row == 0)
        refreshPathLabel();
    else
        rows[(size_t) row]->path.setText (rowKinds()[(size_t) row].get().getFullPathName(), juce::dontSendNotification);
}

// The answer arrives through a callback, by which time the box may be gone, so it holds a weak
// reference and checks it first. A cancelled choice gives an empty File: nothing is stored or
// announced, and only the chooser is released.
void ExportSettingsBox::chooseFolder (int row)
{
    auto& r = *rows[(size_t) row];
    const auto& kind = rowKinds()[(size_t) row];
    juce::WeakReference<ExportSettingsBox> self (this);
    Dialogs::get().chooseFile (r.chooser, kind.chooserTitle, kind.get(), {}, true, [self, row] (juce::File folder)
    {
        if (self == nullptr)
            return;
        const auto& s = rowKinds()[(size_t) row];
        if (folder != juce::File() && folder.isDirectory())
        {
            s.set (folder);
            self->showPath (row);
            // The last branch is a temporary, so done is a copy kept alive by the const reference.
            // For row 0 it is empty and nothing is called.
            const auto& done = row == 1 ? self->onLayerLibraryFolderChanged
                             : row == 2 ? self->onSynthPresetsFolderChanged
                             : row == 3 ? self->onMainPresetsFolderChanged : std::function<void()>();
            if (done)
                done();
        }
        self->rows[(size_t) row]->chooser = nullptr;
    });
}

// The setting is cleared before the label is refreshed and the listener called, so both read the
// new state.
void ExportSettingsBox::resetRow (int row)
{
    rowKinds()[(size_t) row].set (juce::File());
    showPath (row);
    const auto& done = row == 1 ? onLayerLibraryFolderChanged
                     : row == 2 ? onSynthPresetsFolderChanged
                     : row == 3 ? onMainPresetsFolderChanged : std::function<void()>();
    if (done)
        done();
}

void ExportSettingsBox::paint (juce::Graphics& g)
{
    // Size, palette and separator positions are what the drawing below depends on. Anything new it
    // reads should be added here as well, so that scene can report the change.
    scene.begin();
    scene.add (getWidth()).add (getHeight()).addEditorPalette();
    for (int y : ySeparateurs)
        scene.add (y);
    picture.draw (g, getLocalBounds(), scene.changed(), [this] (juce::Graphics& pg)
    {
        pg.fillAll (SynthUI::INSET);
        pg.setColour (SynthUI::BORDER);
        pg.drawRect (getLocalBounds(), 1);
        // From 21 px up the line between the two 10 px margins is at least one pixel long.
        if (getWidth() >= 21)
            for (int y : ySeparateurs)
                pg.fillRect (10, y, getWidth() - 20, 1);
    });
}

void ExportSettingsBox::lookAndFeelChanged()
{
    picture.forget();
}

void ExportSettingsBox::resized()
{
    auto area = getLocalBounds().reduced (10);
    // Hands out no more height than is left, so in a box that is too short the lower parts shrink
    // to nothing. Calls whose result is ignored are gaps.
    const auto take = [&area] (int h) { return area.removeFromTop (juce::jmin (h, area.getHeight())); };
    for (int i = 0; i < 4; ++i)
    {
        auto& r = *rows[(size_t) i];
        r.title.setBounds (take (18));
        take (6);
        r.path.setBounds (take (32));
        take (8);
        auto buttons = take (26);
        r.choose.setBounds (buttons.removeFromLeft (juce::jmin (150, buttons.getWidth())));
        buttons.removeFromLeft (juce::jmin (8, buttons.getWidth()));
        r.reset.setBounds (buttons);
        if (i < 3)
        {
            take (14);
            // A row takes 90 px and the gap between rows 20, so with the 10 px margin the lines
            // fall at 114, 224 and 334, and the full layout needs 440 px.
            ySeparateurs[(size_t) i] = area.getY();
            take (6);
        }
    }
}
