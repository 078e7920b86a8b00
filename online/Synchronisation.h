#pragma once
#include "online/CloudPreset.h"
#include <functional>

/** Brings the user's presets in step with a catalogue list just read: sounds met for the first
    time are recorded "local" (a preset of that name exists) or downloaded and installed; sounds
    the service installed whose pack version changed are replaced when the player left them as
    installed, else offered ("update available") until the player chooses.

    An update moves only the sound's own sample folder (Installation::dossierPropre), keeps the
    old preset and folder aside and restores them when the new version fails; once it is in place
    the old version goes to the Trash and the player is told where.

    A sound that cannot be downloaded is recorded "echec" with its count of attempts and the time
    of the next (a back-off that doubles from an hour up to a week), and a run stops trying after
    maxFailuresPerRound failures: a catalogue of unreachable packs costs a few attempts per start.
    Thread: the service's worker. */
class Synchronisation
{
public:
    /** What the synchronisation needs of the service that runs it. */
    struct Rappels
    {
        std::function<bool()> shouldStop;                                      ///< the thread is asked to stop
        std::function<void (const juce::String&)> progression;                  ///< sets the progress text and announces it
        std::function<void()> announce;                                         ///< sends a change message
        std::function<bool (const CloudPreset&, const juce::File&)> recevoir;   ///< downloads the item's pack
        std::function<void (const juce::String& nom, const juce::String& raison)> echec;   ///< a sound failed, and why
        std::function<void (const juce::String&)> avis;                         ///< tells the player something done (may be empty)
        std::function<void()> betweenSounds;                                        ///< between two sounds: serves the player's requests (may be empty)
    };

    /** What the player answers to an update available. */
    enum class Choice
    {
        remplacer,       ///< the new version replaces theirs (theirs goes to the Trash)
        keepMine,    ///< theirs stays; this version is not offered again
        keepBoth    ///< theirs stays; the new version is installed beside it under a free name
    };

    /** Most failed downloads in one run. */
    static constexpr int maxFailuresPerRound = 10;
    /** How long after its `essais`-th failure a sound is tried again. */
    static juce::RelativeTime waitAfterFailures (int essais);

    Synchronisation (const juce::File& presets, const juce::File& samples, const juce::File& registre, Rappels rappels);

    /** Sorts the list, installs the new sounds and those whose back-off ended, then replaces the
        updated ones or offers them; empties the progress text at the end. */
    void executer (const juce::Array<CloudPreset>& liste);

    /** Carries out the player's choice for a sound whose update is offered; false (with the
        reason given to echec) when it could not be done. */
    bool choisir (const CloudPreset& son, Choice choix);

    /** The file names of the sounds whose update waits for the player's choice. */
    static juce::StringArray offeredUpdates (const juce::File& registre);
    /** The file names of the installed sounds that are the player's own copy beside a newer
        catalogue version: their update waits for the player's choice, or the player kept theirs
        (Keep mine, Keep both). */
    static juce::StringArray ownCopies (const juce::File& registre);

private:
    bool installNew (const CloudPreset& son, const juce::String& nom, juce::XmlElement& registre);
    bool remplacer (const CloudPreset& son, const juce::String& nom, juce::XmlElement& registre);
    bool installBeside (const CloudPreset& son, const juce::String& nom, juce::XmlElement& registre);
    bool modifie (const juce::File& preset, const juce::String& nom, const juce::XmlElement* note) const;
    void noteFailure (const CloudPreset& son, const juce::String& nom, juce::XmlElement& registre);

    juce::File presets, samples, fichierRegistre;
    Rappels r;
};
