#pragma once
#include "online/CloudPreset.h"
#include <functional>

/** Brings the user's presets in step with a catalogue list just read: sounds met for the first
    time are recorded "local" (a preset of that name exists) or downloaded and installed; sounds
    the service installed whose pack version changed are replaced, the old preset and the sample
    folder its zones use kept aside and restored when the new version fails to install.
    Thread: the service's worker. */
class Synchronisation
{
public:
    /** What the synchronisation needs of the service that runs it. */
    struct Rappels
    {
        std::function<bool()> doitArreter;                                      ///< the thread is asked to stop
        std::function<void (const juce::String&)> progression;                  ///< sets the progress text and announces it
        std::function<void()> annoncer;                                         ///< sends a change message
        std::function<bool (const CloudPreset&, const juce::File&)> recevoir;   ///< downloads the item's pack
        std::function<void (const juce::String& nom, const juce::String& raison)> echec;   ///< a sound failed, and why
    };

    Synchronisation (const juce::File& presets, const juce::File& samples, const juce::File& registre, Rappels rappels);

    /** Sorts the list, installs the new sounds, then replaces the updated ones; empties the
        progress text at the end. */
    void executer (const juce::Array<CloudPreset>& liste);

private:
    void installerNouveau (const CloudPreset& son, const juce::String& nom, juce::XmlElement& registre);
    void mettreAJour (const CloudPreset& son, const juce::String& nom, juce::XmlElement& registre);

    juce::File presets, samples, fichierRegistre;
    Rappels r;
};
