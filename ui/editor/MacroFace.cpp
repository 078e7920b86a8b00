// The macro face of the current preset: read from the preset's files, shown in the macro panel.
#include "ui/editor/MacroFace.h"
#include "ui/routing/MacroPanel.h"
#include "instrument/PlayingSound.h"
#include "library/PluginPresetMeta.h"
#include "online/Illustration.h"

// Gathers the picture and the sidecar data into locals, then overwrites all four fields, so
// nothing of the previous preset remains. A default `File` gives an empty name, which skips both
// reads.
void MacroFace::readFrom (const juce::File& presetFile)
{
    const auto name = presetFile == juce::File() ? juce::String() : presetFile.getFileNameWithoutExtension();
    juce::Image picture;
    if (name.isNotEmpty())
        if (const auto file = Illustration::trouver (presetFile.getParentDirectory(), name); file.existsAsFile())
            picture = Illustration::lire (file);

    // Favourite and tags live in the sidecar, as everywhere else in the program.
    PluginPresetMeta meta;
    if (name.isNotEmpty())
        meta.load (presetFile);

    artwork = picture;
    caption = name.isNotEmpty() ? name : juce::String ("No preset loaded");
    // Tags are separated by commas, so "pad, warm" gives "pad". Without tags the array is empty,
    // and reading its element 0 yields an empty string.
    firstTag = juce::StringArray::fromTokens (meta.tags, ",", {})[0].trim();
    favourite = meta.fav;
}

void MacroFace::readFrom (const PlayingSound& playing)
{
    if (playing.from == PlayingSound::From::preset)
    {
        readFrom (playing.file);
        return;
    }
    // Clears the face first; a SoundFont then replaces only the caption.
    readFrom (juce::File());
    if (playing.from == PlayingSound::From::soundFont)
        caption = playing.name;
}

void MacroFace::showIn (MacroPanel& panel) const
{
    panel.presetNameLabel.setText (caption, juce::dontSendNotification);
    panel.cardNameLabel.setText (caption, juce::dontSendNotification);
    panel.cardTagLabel.setText (firstTag, juce::dontSendNotification);
    panel.presetArtwork = artwork;
    // Set without a notification, so that showing the heart does not count as a click on it.
    panel.favouriteButton.setToggleState (favourite, juce::dontSendNotification);
    panel.membrane.setPaletteFromImage (artwork);
    panel.repaint();
}
