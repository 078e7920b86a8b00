#pragma once
#include <juce_core/juce_core.h>
#include "library/ListeSons.h"

/** The sounds the front panel steps through and the current one: the presets folder's list, the
    current sound's place in it, and the processor's current front sound (its full path), which
    the list follows when another part of the program changes it. Thread: message. */
class FrontSoundList
{
public:
    /** `courant` is the processor's current front sound; it outlives the list. */
    FrontSoundList (const juce::File& dossier, juce::String& courant);

    /** The sounds stepped through: the presets folder's *.xml (not Packs.xml, no sub-folders),
        sorted by full path ignoring case; cached, listed again when the folder changes. */
    const juce::Array<juce::File>& mesPresets();
    juce::File fichierCourant();
    /** The current file's name; "No preset" with no sounds, "Choose a preset" with none current. */
    juce::String nomDuSon();
    int getCurrentIndex() const noexcept { return indexCourant; }
    /** Makes sound `index` of mesPresets() the current one's place. */
    void choisir (int index) noexcept { indexCourant = index; }
    juce::File dossierPresets() const { return sons.dossier(); }
    ListeSons& getSoundList() noexcept { return sons; }

    /** Finds the current sound in the list again; with `relire`, the folder is listed again first. */
    void findCurrent (bool relire);
    /** The place in mesPresets() `delta` sounds from the current one, wrapping: through `filtres`
        in their order when there are any (from outside them, the last or the first), else through
        the list (from none, the first); -1 when there is none. */
    int indexAfter (int delta, const juce::Array<juce::File>& filtres);
    /** A file renamed or removed (`nouveau` empty) elsewhere: the current sound follows it. */
    void renomme (const juce::File& ancien, const juce::File& nouveau);
    /** Follows the current sound when another part of the program changed it or it moved in the
        list; true when the current place changed. */
    bool suivre();
    /** The place in mesPresets() of the first sound of the pack named `pack` (by the presets
        folder's pack table), -1 when none is. */
    int firstOfPack (const juce::String& pack);

private:
    ListeSons sons;
    juce::String& presetFacade;
    int indexCourant = -1;
    juce::String presetVu;
};
