#pragma once
#include "ui/savedialog/ApercuRecadrage.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <memory>

/** The artwork part of the preset save dialog: the picture chosen for the preset, its framer, the
    CHOOSE IMAGE and REMOVE buttons and the hint line. The choice is remembered while the dialog is
    open and installed or removed in the presets folder's `Images` folder on confirmation. Its
    components are children of the dialog, which owns this part.
    Thread: message. */
class PresetArtwork
{
public:
    /** `owner` is the dialog the components go in; `initialName` the preset's name when opened. */
    PresetArtwork (juce::Component& owner, const juce::String& initialName);
    ~PresetArtwork();

    /** The ARTWORK title, which the dialog sets up as its other titles. */
    juce::Label& getTitle() noexcept { return title; }
    /** Adds the framer, the buttons and the hint to the dialog; `recadrage` is the stored framing. */
    void addTo (const juce::String& recadrage);

    /** Gives the presets folder: shows the preset's current artwork; without it no artwork file
        is ever touched. */
    void setDossierPresets (const juce::File& presetsFolder);
    /** Makes a picture file the dialog's picture (the framing starts again at the default). A
        file that cannot be read shows "NO IMAGE" and says so on the hint line; it is still handed
        to the installer on confirmation, which refuses it and keeps the old artwork. */
    void choisirImage (const juce::File& file);
    /** REMOVE: the picture is dropped now and the artwork deleted on confirmation. */
    void removeImage();
    /** Installs or removes the artwork for the preset saved as `name`; `renamed` when an edited
        preset changed its name (its old artwork goes). */
    void apply (const juce::String& name, bool renamed);

    /** True when one of the dragged files is a picture. */
    static bool hasPicture (const juce::StringArray& files);
    /** Takes the first picture of dropped files. */
    void takeDropped (const juce::StringArray& files);

    /** Places the title, the framer, the buttons and the hint at the top of `left` (the left
        column, `width` wide by its sizing, `pageHeight` high) and takes their room off it. */
    void layout (juce::Rectangle<int>& left, int width, int pageHeight);

    /** The artwork framer (tests drive its gestures). */
    ApercuRecadrage& getFramer() noexcept { return apercu; }
    /** The components, in the order they go in the sound page's list. */
    std::array<juce::Component*, 5> components() noexcept
    {
        return { &title, &apercu, &chooseImageButton, &removeImageButton, &hint };
    }

private:
    juce::Component& owner;
    const juce::String initialName;
    juce::Label title, hint;
    ApercuRecadrage apercu;
    juce::TextButton chooseImageButton, removeImageButton;
    juce::String dossierPresets;   // full path of the presets folder; empty until given
    juce::String chosenImage;      // the picture chosen or dropped since the dialog opened
    bool imageRemoved = false;     // REMOVE pressed after the last choice
    juce::Image image;
    std::unique_ptr<juce::FileChooser> chooser;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetArtwork)
    JUCE_DECLARE_NON_COPYABLE (PresetArtwork)
};
