/*
 * Holds the user's choice of picture for a preset while the dialog is open and carries it out on
 * disk on confirmation. chosenImage and imageRemoved record the pending choice, and setting one
 * clears the other; image is what the framer shows now. The file chooser and dropped files both
 * end in choisirImage(). Nothing is installed or deleted before apply(), so closing the dialog
 * without confirming leaves the artwork as it was.
 */
#include "ui/savedialog/PresetArtwork.h"
#include "ui/kit/Dialogs.h"
#include "online/Illustration.h"
#include "ui/library/ProductImages.h"
#include "ui/style/SynthUI.h"

namespace
{
const char* const artworkHintText = "Drag the picture to frame it, scroll to zoom, double-click to reset.  Or drop an image here.";

bool isPictureFile (const juce::String& path)
{
    return juce::File (path).hasFileExtension ("jpg;jpeg;png");
}
} // namespace

PresetArtwork::PresetArtwork (juce::Component& dialog, const juce::String& name) : owner (dialog), initialName (name) {}

PresetArtwork::~PresetArtwork() = default;

void PresetArtwork::addTo (const juce::String& recadrage)
{
    apercu.setRecadrage (recadrage);
    owner.addAndMakeVisible (apercu);

    chooseImageButton.setButtonText (juce::String (juce::CharPointer_UTF8 ("CHOOSE IMAGE\xe2\x80\xa6")));
    chooseImageButton.setTooltip ("Pick the picture for this sound - or drop an image anywhere on this window");
    chooseImageButton.setName ("chooseImageButton");
    chooseImageButton.onClick = [this]
    {
        // The chooser can answer after the dialog has closed, so the callback holds a weak
        // reference. An empty path keeps the current picture.
        juce::WeakReference<PresetArtwork> self (this);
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
    owner.addAndMakeVisible (chooseImageButton);

    removeImageButton.setButtonText ("REMOVE");
    removeImageButton.setName ("removeImageButton");
    // Stays disabled until setDossierPresets() or choisirImage() provides something to remove.
    removeImageButton.setEnabled (false);
    removeImageButton.onClick = [this] { removeImage(); };
    owner.addAndMakeVisible (removeImageButton);

    hint.setText (artworkHintText, juce::dontSendNotification);
    hint.setFont (SynthUI::labelFont());
    hint.setColour (juce::Label::textColourId, SynthUI::TEXT_LO);
    hint.setName ("artworkHint");
    hint.setMinimumHorizontalScale (1.0f);
    owner.addAndMakeVisible (hint);
}

void PresetArtwork::setDossierPresets (const juce::File& presetsFolder)
{
    dossierPresets = presetsFolder.getFullPathName();
    const auto current = Illustration::trouver (presetsFolder, initialName);
    // Shows the stored artwork without recording it as a choice: chosenImage stays empty, so
    // confirming without a change doesn't install it again.
    image = current.existsAsFile() ? ProductImages::image (current) : juce::Image();
    apercu.setPicture (image);
    removeImageButton.setEnabled (image.isValid());
    owner.repaint();
}

void PresetArtwork::choisirImage (const juce::File& file)
{
    chosenImage = file.getFullPathName();
    // A new choice cancels an earlier REMOVE; the last action counts.
    imageRemoved = false;
    image = ProductImages::image (file);
    // The picture goes in before the framing is reset, so that the default framing is clamped to
    // the new picture's size and not the old one's.
    apercu.setPicture (image);
    apercu.setRecadrage ({});
    // Enabled even when the file couldn't be read, so that REMOVE can still drop that choice.
    removeImageButton.setEnabled (true);
    hint.setText (image.isValid() ? juce::String (artworkHintText)
                                  : "Could not read " + file.getFileName() + ": it is not a JPEG or PNG picture.",
                  juce::dontSendNotification);
    owner.repaint();
}

void PresetArtwork::removeImage()
{
    // The path is cleared along with setting the flag because apply() looks at chosenImage first
    // and would otherwise install the dropped picture.
    chosenImage.clear();
    imageRemoved = true;
    image = {};
    apercu.setPicture (image);
    removeImageButton.setEnabled (false);
    hint.setText (artworkHintText, juce::dontSendNotification);
    owner.repaint();
}

// Without a presets folder nothing happens. With neither a choice nor a removal pending, no file
// is touched here, even when the preset was renamed.
void PresetArtwork::apply (const juce::String& name, bool renamed)
{
    if (dossierPresets.isEmpty())
        return;
    const juce::File folder (dossierPresets);
    if (chosenImage.isNotEmpty())
    {
        // A picture that could not be read is not installed: the preset keeps the artwork it had.
        if (! image.isValid())
            return;
        // The artwork under the old name is removed only once the new one has been installed, so a
        // failed installation doesn't cost the preset its picture.
        if (Illustration::poser (folder, name, juce::File (chosenImage)) && renamed)
            Illustration::retirer (folder, initialName);
    }
    else if (imageRemoved)
    {
        // After a rename the artwork may still be stored under the old name, so both names are
        // cleared.
        Illustration::retirer (folder, name);
        if (renamed)
            Illustration::retirer (folder, initialName);
    }
}

bool PresetArtwork::hasPicture (const juce::StringArray& files)
{
    for (auto& f : files)
        if (isPictureFile (f))
            return true;
    return false;
}

void PresetArtwork::takeDropped (const juce::StringArray& files)
{
    // Takes the first picture in the list and ignores the rest: of "a.txt", "b.png" and "c.jpg",
    // "b.png" is chosen.
    for (auto& f : files)
        if (isPictureFile (f))
        {
            choisirImage (juce::File (f));
            break;
        }
}

void PresetArtwork::layout (juce::Rectangle<int>& left, int l, int ph)
{
    title.setBounds (left.removeFromTop (18));
    int fh = juce::roundToInt (l / ArtworkFraming::bandRatio), fw = l;
    // Limits the framer to 30 % of the column height below the title, but not under 60 pixels.
    // With l = 412 the band would be 157 high; at ph = 580 the cap is 168 and it fits, while at ph
    // = 260 the cap is 72, and the width shrinks to 189 to keep the ratio.
    const int cap = juce::jmax (60, 30 * (ph - 18) / 100);
    if (fh > cap)
    {
        fh = cap;
        fw = juce::roundToInt (cap * ArtworkFraming::bandRatio);
    }
    // A column too short for the framer cuts its height but leaves its width, so the shape differs
    // from the band there.
    fh = juce::jmin (fh, left.getHeight());
    apercu.setBounds (left.getX(), left.getY(), fw, fh);
    left.removeFromTop (fh);
    left.removeFromTop (8);
    auto buttons = left.removeFromTop (28);
    chooseImageButton.setBounds (buttons.removeFromLeft (juce::jmin (l, 150)));
    buttons.removeFromLeft (8);
    removeImageButton.setBounds (buttons.removeFromLeft (90));
    left.removeFromTop (4);
    hint.setBounds (left.removeFromTop (30));
}
