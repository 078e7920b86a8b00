#pragma once
#include "library/PluginPresetMeta.h"
#include "ui/common/CatalogueBrowser.h"
#include "ui/common/SoundNavigator.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

class SonsDuSite;

/** What a page lays over itself from another page: the preset dialog (in its save or edit form),
    the publication window, the preset explorer as a sound navigator and the catalogue's sound
    browser. Their pages stand beside the pages that ask for them, so the frame makes them: a page
    describes what it wants, receives it, lays it over itself and owns it from then on. The frames
    install their maker when they are built; with none installed, get() is null and a page shows
    none of them. Thread: message. */
class SharedWindows
{
public:
    /** What the preset dialog opens on and whom it answers. */
    struct PresetDialog
    {
        juce::String name;
        PluginPresetMeta meta;
        /** The edit form (renaming and describing a preset again), else the save form. */
        bool edit = false;
        /** The packs offered, and the one the preset is in ("" for none). */
        juce::StringArray packs;
        juce::String pack;
        /** Names already used by presets of the folder (file names without extension). */
        juce::StringArray takenNames;
        /** The presets folder, whose `Images` folder holds the presets' artwork. */
        juce::File presetsFolder;
        /** A fresh copy of the whole-instrument state of the sound; may be unset. */
        std::function<std::unique_ptr<juce::XmlElement>()> getStateXml;
        /** Once per confirmation: the trimmed name, a fresh record and the pack ("" for none). */
        std::function<void (const juce::String& name, const PluginPresetMeta& meta, const juce::String& pack)> onConfirm;
        /** The dialog asks its owner to close it. */
        std::function<void()> onClose;
    };

    /** What the publication window opens on and whom it tells. */
    struct PublishWindow
    {
        juce::File preset;
        /** Renders the take preview `slot` of a preset (the window watches for its file). */
        std::function<void (const juce::File& preset, int slot)> renderTake;
        /** The window asks its owner to close it. */
        std::function<void()> onCloseRequest;
        /** The preset was published. */
        std::function<void()> onPublished;
    };

    virtual ~SharedWindows() = default;

    /** The preset dialog, centred by the caller's PresetSaveOverlay. */
    virtual std::unique_ptr<juce::Component> makePresetDialog (PresetDialog) = 0;
    /** The publication window, already checking what the preset lacks. */
    virtual std::unique_ptr<juce::Component> makePublishWindow (PublishWindow) = 0;
    /** The preset explorer as a sound navigator, named "navigateur". */
    virtual std::unique_ptr<SoundNavigator> makeSoundNavigator() = 0;
    /** The sound browser over `catalogue` (which outlives it). */
    virtual std::unique_ptr<CatalogueBrowser> makeCatalogueBrowser (SonsDuSite& catalogue) = 0;

    /** The maker in use, or null. */
    static SharedWindows* get();
    /** Installs a maker (null: none); the caller keeps it alive while it is installed. */
    static void install (SharedWindows*);
};
