/*
 * Lists the noise recordings in a combo box and passes the user's choice to the bound engine. Item
 * ids carry the meaning: those from 100 up index noiseNames, and the low ones are fixed entries.
 * Code that changes the selection itself does so without notification, so only a user's pick
 * reaches chosen().
 */
#include "ui/synth/NoiseBox.h"
#include "engines/synth/NoiseLibrary.h"
#include "ui/kit/ShowFolder.h"
#include "ui/style/SynthLAF.h"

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
    // Sorting must come before the ids are given out, because chosen() turns id 101 back into
    // noiseNames[1].
    noiseNames.sortNatural();
    clear (juce::dontSendNotification);
    addItem ("White", 1);
    for (int i = 0; i < noiseNames.size(); ++i)
        addItem (noiseNames[i], 100 + i);
    addSeparator();
    addItem ("Open noises folder...", 2);
    addItem ("Rescan", 3);
    selectCurrent();
    // A new list can change the widest name, so the label's font is fitted again.
    resized();
}

void NoiseBox::resized()
{
    // The base call comes first: it lets the look place the label, whose width is needed below.
    juce::ComboBox::resized();
    for (auto* child : getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
        {
            auto font = getLookAndFeel().getComboBoxFont (*this);
            juce::String widest = "White";
            for (const auto& name : noiseNames)
                if (font.getStringWidthFloat (name) > font.getStringWidthFloat (widest))
                    widest = name;
            label->setFont (lookutil::fitted (font, widest, (float) label->getWidth() - 6.0f));
        }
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
        // Puts the recording's name back in the box. It also lets the same item be picked again,
        // since a combo box reports only a changed selection.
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
