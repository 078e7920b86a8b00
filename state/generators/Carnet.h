#pragma once
#include "state/generators/RulesFile.h"
#include "state/generators/SonsAimes.h"

/** The physical-model generator's notebooks: one Markdown rules file per physical model
    ("plim-" + model id + "-regles.md" in Documents/Ondavell/PlimPhysique), written with LF line
    ends; their profiles, the physical parameter a rule key names, and the widened rule set of a
    profile. Thread: message (file I/O) for Carnet, any for the rest. */
namespace PlimPhysique
{
/** The folder of the notebooks (not created). */
juce::File dossier();

/** The id of a model in file names ("objects", "epiano", ... "guitar"; "objects" outside 0..6)
    and its title ("OBJECTS", "E.PIANO", ...). */
juce::String idModele (int modele);
juce::String titreModele (int modele);

/** True for the keys that steer a generator and never name a parameter: "variations",
    "exploration", "sons aimes", "quand" and "idee" (compared exactly, on normalised keys). */
bool cleDeGenerateur (const juce::String& key);

/** The built-in template of a model's notebook (LF line ends). */
juce::String modeleCarnet (int modele);

/** One physical model's notebook. */
struct Carnet
{
    juce::File fichier;
    int modele = 0;

    /** The notebook of a model in dossier(). */
    static Carnet pour (int modele);

    /** The text, the notebook created from its template first when missing. */
    juce::String lire() const;
    /** Adds `line` at the end of section `name` and rewrites the notebook; false with `error` set
        when it could not be read or written (it is then unchanged). */
    bool ajouter (const juce::String& name, const juce::String& line, juce::String* error = nullptr) const;
    /** Rewrites the notebook with `text` (LF line ends); false with `error` set when it could not
        be written (it is then unchanged). */
    bool ecrire (const juce::String& text, juce::String* error = nullptr) const;

private:
    PlimTrap::FichierDeRegles kind() const { return { fichier, modeleCarnet (modele), false }; }
};

/** The profile names of a notebook text: the rest of every line beginning with "## Règles ",
    trimmed, in heading order, without exact repeats or empty names. */
juce::StringArray profils (const juce::String& text);

/** The index (0..256) of the physical parameter whose identifier equals `key` ignoring case and
    surrounding blanks, or -1. */
int reglage (const juce::String& key);

/** The liked sounds of a notebook text whose profile equals `profil` exactly (an empty profil
    gives the lines tagged "[]"). */
juce::Array<PlimTrap::SonAime> sonsAimes (const juce::String& text, const juce::String& profil);

/** The rule set of `profil` in a notebook text, widened by the liked sounds: every rule naming a
    physical parameter whose value is a list ("," in it) gains the liked values rounded to whole
    numbers, every range (".." in it) grows to hold them; one report line per widened rule. */
PlimTrap::Regles regles (const juce::String& text, const juce::String& profil, const juce::Array<PlimTrap::SonAime>& aimes,
                         juce::StringArray* rapport);
} // namespace PlimPhysique
