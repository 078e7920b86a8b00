#pragma once
#include <juce_core/juce_core.h>

/** The sounds of a presets folder as the front panel steps through them (PresetListing's sorted
    preset files), kept between look-ups: the folder is listed again only when its modification
    time changed, or, at a `verifier`, when its number of entries changed (a file system whose
    times are coarse). Thread: message. */
class ListeSons
{
public:
    explicit ListeSons (juce::File dossier = {});

    /** The listed files, listed again first when the folder's modification time changed. */
    const juce::Array<juce::File>& fichiers();
    /** Also counts the folder's entries and lists it again when the count changed. */
    void verifier();
    /** The number of entries of a folder (-1 when it is not one). Thread: any (reads the folder). */
    static int compterEntrees (const juce::File& dossier);
    /** A count made elsewhere (on a worker): the list is read again at the next look-up when it
        differs from the count at the last listing. */
    void noterEntrees (int n);
    /** The index of a file (compared by full path, ignoring case), -1 when absent. */
    int indexDe (const juce::String& chemin);
    /** Forgets the list: the next look-up lists the folder. */
    void oublier() { dateVue = -2; }

    const juce::File& dossier() const noexcept { return dossierSons; }
    /** How many times the folder was listed (tests watch the cache). */
    int lectures() const noexcept { return nombreLectures; }

private:
    void relire();
    juce::File dossierSons;
    juce::Array<juce::File> liste;
    juce::int64 dateVue = -2;
    int entreesVues = -1, nombreLectures = 0;
};
