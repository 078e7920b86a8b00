#include "ui/synth/NoiseBox.h"
#include "engines/synth/NoiseLibrary.h"
#include "ui/kit/ShowFolder.h"

NoiseBox::NoiseBox (MoogEngine& e) : engine (&e)
{
    setName ("noiseBox");
    setTooltip ("Noise Box - replace the white noise with a WAV from " + NoiseLibrary::folder().getFullPathName());
    rebuild();
    onChange = [this] { chosen(); };
}

void NoiseBox::setEngine (MoogEngine& e)
{
    engine = &e;
    selectCurrent();
}

void NoiseBox::rebuild()
{
    const auto folder = NoiseLibrary::folder();
    noiseNames.clear();
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, false, "*.wav;*.aif;*.aiff;*.flac"))
        noiseNames.add (f.getFileName());
    noiseNames.sortNatural();
    clear (juce::dontSendNotification);
    addItem ("White", 1);
    for (int i = 0; i < noiseNames.size(); ++i)
        addItem (noiseNames[i], 100 + i);
    addSeparator();
    addItem ("Open noises folder...", 2);
    addItem ("Rescan", 3);
    selectCurrent();
}

void NoiseBox::selectCurrent()
{
    const int i = noiseNames.indexOf (engine->params.noiseFile);
    setSelectedId (i >= 0 ? 100 + i : 1, juce::dontSendNotification);
}

void NoiseBox::chosen()
{
    const int id = getSelectedId();
    if (id == 2)
    {
        selectCurrent();
        showFolderOrSayWhere (NoiseLibrary::folder(), "Noises");
        return;
    }
    if (id == 3)
    {
        rebuild();
        return;
    }
    // The layer takes the recording through its published slot; a file that cannot be played
    // (missing, unreadable, silent) leaves generated white noise, and the box says so.
    const auto name = id >= 100 ? noiseNames[id - 100] : juce::String();
    if (! engine->loadNoise (name))
        setSelectedId (1, juce::dontSendNotification);
}
