#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/kit/DevicePicture.h"
#include "ui/kit/SceneKey.h"
#include <array>
#include <functional>
#include <memory>

/** The panel in which the user chooses the four folders the preset library works with: the
    default export folder, the sampler layer library, the synth engine presets and the main
    presets. Each row shows its folder and two buttons; the first row's title carries the version
    and build stamp. The settings are written at once; the owners of the lists that follow a
    folder hear of it through the callbacks. 320 x 428. Thread: message. */
class ExportSettingsBox : public juce::Component
{
public:
    ExportSettingsBox();
    ~ExportSettingsBox() override;

    std::function<void()> onLayerLibraryFolderChanged;
    std::function<void()> onSynthPresetsFolderChanged;
    std::function<void()> onMainPresetsFolderChanged;

    /** Row 1's path: the export folder, or the text saying export will ask each time. */
    void refreshPathLabel();
    void paint (juce::Graphics&) override;
    void resized() override;
    void lookAndFeelChanged() override;
    /** True when the last paint drew the panel again rather than copying its picture (for tests). */
    bool pictureWasRemade() const noexcept { return picture.wasRemade(); }

    /** The title of the first row for a version and a build date and time in the compiler's
        forms ("Nov 27 2026", "12:11:41"). */
    static juce::String versionLine (const juce::String& version, const juce::String& date, const juce::String& time);
    /** The program's own version line: its version, and the build stamp it was given. */
    static juce::String versionLine();
    /** Gives the build date and time, in the compiler's forms, that versionLine() shows. The
        application gives its own at start (app/BuildStamp.cpp), so a new stamp rebuilds that one
        file and relinks the application alone. Both texts must outlive every panel. */
    static void setBuildStamp (const char* date, const char* time);
    /** Wide enough for the version line on one line, tall enough for the last row's buttons to
        get their full 26 pixels. */
    static constexpr int width = 380, height = 440;
    static constexpr const char* notSetText = "Not set - EXPORT will ask each time";

    /** One folder row. */
    struct Row
    {
        juce::Label title, path;
        juce::TextButton choose, reset;
        std::unique_ptr<juce::FileChooser> chooser;
    };
    Row& getRow (int i) noexcept { return *rows[(size_t) i]; }
    int separatorY (int i) const noexcept { return ySeparateurs[(size_t) i]; }

private:
    void chooseFolder (int row);
    void resetRow (int row);
    void showPath (int row);

    std::array<std::unique_ptr<Row>, 4> rows;
    std::array<int, 3> ySeparateurs {};
    /** The panel's ground, outline and separators, kept while its size and palette stay the same. */
    SceneKey scene;
    DevicePicture picture;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ExportSettingsBox)
    JUCE_DECLARE_NON_COPYABLE (ExportSettingsBox)
};
