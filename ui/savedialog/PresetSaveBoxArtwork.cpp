/*
 * Handles the dialog's picture through a choice that stays pending until it is applied. A picture
 * arrives by the file chooser or by a drop, and both end in choisirImage(), which loads and shows
 * it. Choosing and removing change only the shared state: chosenImage, imageRemoved and the
 * decoded image. applyArtwork() later turns that state into installs and removals in the presets
 * folder, so setDossierPresets() has to run first; with no folder path it does nothing.
 */
#include "ui/savedialog/PresetSaveBox.h"
#include "ui/kit/Dialogs.h"
#include "online/Illustration.h"
#include "ui/library/ProduitsImages.h"
#include "ui/style/SynthUI.h"

namespace
{
const char* const artworkHintText = "Drag the picture to frame it, scroll to zoom, double-click to reset.  Or drop an image here.";

// Judges by the extension alone, ignoring case, so a text file renamed to .png passes here;
// choisirImage() finds out whether it decodes.
bool isPictureFile (const juce::String& path)
{
    return juce::File (path).hasFileExtension ("jpg;jpeg;png");
}
} // namespace

void PresetSaveBox::setUpArtwork (const juce::String& recadrage)
{
    setUpTitle (artworkTitle, "ARTWORK");
    apercu.setRecadrage (recadrage);
    addAndMakeVisible (apercu);

    // The label goes through CharPointer_UTF8 because juce::String expects plain ASCII from a bare
    // char pointer.
    chooseImageButton.setButtonText (juce::String (juce::CharPointer_UTF8 ("CHOOSE IMAGE\xe2\x80\xa6")));
    chooseImageButton.setTooltip ("Pick the picture for this sound - or drop an image anywhere on this window");
    chooseImageButton.setName ("chooseImageButton");
    chooseImageButton.onClick = [this]
    {
        // The chooser answers later, when the dialog may already be gone; the SafePointer then
        // reads null and the answer is dropped. An empty path leaves the current picture as it
        // was.
        juce::Component::SafePointer<PresetSaveBox> self (this);
        Dialogs::get().chooseFile (chooser, "Artwork for this sound",
                                   juce::File::getSpecialLocation (juce::File::userPicturesDirectory), "*.jpg;*.jpeg;*.png",
                                   false, [self] (juce::File file)
                                   {
                                       if (self == nullptr)
                                           return;
                                       self->chooser.reset();
                                       if (file.getFullPathName().isNotEmpty())
                                           self->choisirImage (file);
                                   });
    };
    addAndMakeVisible (chooseImageButton);

    removeImageButton.setButtonText ("REMOVE");
    removeImageButton.setName ("removeImageButton");
    removeImageButton.setEnabled (false);
    removeImageButton.onClick = [this] { removeImage(); };
    addAndMakeVisible (removeImageButton);

    artworkHint.setText (artworkHintText, juce::dontSendNotification);
    artworkHint.setFont (SynthUI::labelFont());
    artworkHint.setColour (juce::Label::textColourId, SynthUI::TEXT_LO);
    artworkHint.setName ("artworkHint");
    // A scale of 1 forbids squeezing the letters, so a hint too long for its label is cut short
    // instead.
    artworkHint.setMinimumHorizontalScale (1.0f);
    addAndMakeVisible (artworkHint);
}

void PresetSaveBox::setDossierPresets (const juce::File& presetsFolder)
{
    dossierPresets = presetsFolder.getFullPathName();
    // Looks the picture up under the name the dialog opened with, not the one now typed, since the
    // stored artwork still belongs to the old name.
    const auto current = Illustration::trouver (presetsFolder, initialName);
    image = current.existsAsFile() ? ProduitsImages::image (current) : juce::Image();
    apercu.setPicture (image);
    removeImageButton.setEnabled (image.isValid());
    repaint();
}

// Keeps the path even when the picture can't be decoded: the hint then reports the failure, and
// REMOVE is enabled so the choice can be dropped. The framing is reset because the previous one
// was made for another picture.
void PresetSaveBox::choisirImage (const juce::File& file)
{
    chosenImage = file.getFullPathName();
    imageRemoved = false;
    image = ProduitsImages::image (file);
    apercu.setPicture (image);
    apercu.setRecadrage ({});
    removeImageButton.setEnabled (true);
    artworkHint.setText (image.isValid() ? juce::String (artworkHintText)
                                         : "Could not read " + file.getFileName() + ": it is not a JPEG or PNG picture.",
                         juce::dontSendNotification);
    repaint();
}

void PresetSaveBox::removeImage()
{
    // The path must be cleared along with setting the flag, as applyArtwork() tests chosenImage
    // first and would otherwise install the picture instead of removing it.
    chosenImage.clear();
    imageRemoved = true;
    image = {};
    apercu.setPicture (image);
    removeImageButton.setEnabled (false);
    artworkHint.setText (artworkHintText, juce::dontSendNotification);
    repaint();
}

void PresetSaveBox::applyArtwork (const juce::String& name)
{
    if (dossierPresets.isEmpty())
        return;
    const juce::File folder (dossierPresets);
    // True only in edit mode. Saving under another name leaves the first preset in place, so its
    // artwork must stay too.
    const bool renamed = mode == Mode::edit && name != initialName;
    if (chosenImage.isNotEmpty())
    {
        // A picture that could not be read is not installed: the preset keeps the artwork it had.
        if (! image.isValid())
            return;
        // Installs before removing, and removes only if the install succeeded. Editing "Bass" into
        // "Sub" writes the picture for "Sub" first; if that fails, the one for "Bass" survives.
        if (Illustration::poser (folder, name, juce::File (chosenImage)) && renamed)
            Illustration::retirer (folder, initialName);
    }
    else if (imageRemoved)
    {
        // Clears the final name as well as the old one, so a picture already stored under the new
        // name does not attach itself to this preset.
        Illustration::retirer (folder, name);
        if (renamed)
            Illustration::retirer (folder, initialName);
    }
}

bool PresetSaveBox::isInterestedInFileDrag (const juce::StringArray& files)
{
    for (auto& f : files)
        if (isPictureFile (f))
            return true;
    return false;
}

void PresetSaveBox::fileDragEnter (const juce::StringArray&, int, int)
{
    survolFichier = true;
    repaint();
}

void PresetSaveBox::fileDragExit (const juce::StringArray&)
{
    survolFichier = false;
    repaint();
}

void PresetSaveBox::filesDropped (const juce::StringArray& files, int, int)
{
    // A drop ends the hover too, so the flag is cleared here rather than left to fileDragExit().
    // The first picture wins: from notes.txt, a.png and b.jpg, a.png is taken.
    survolFichier = false;
    for (auto& f : files)
        if (isPictureFile (f))
        {
            choisirImage (juce::File (f));
            break;
        }
    repaint();
}
