#pragma once
#include <juce_core/juce_core.h>

/** The Markdown rules files the variation generators share with the user and the outside
    assistant: read afresh before every use, created from their built-in template when missing,
    rewritten whole (through a temporary file beside them) after every change.

    A file that exists but cannot be read is never rewritten: appending to it fails and says so,
    so the user's rules are never replaced by a text read as empty.
    Thread: message (file I/O). */
namespace PlimTrap
{
/** The folder of the synth rules file: Documents/Ondavell/PlimTrap (not created). */
juce::File dossier();

/** The synth rules file "plim-trap-regles.md" in dossier(). */
juce::File rulesFile();

/** The built-in template of the synth rules file, with LF line ends (written with CR LF). */
juce::String rulesTemplate();

/** The text of the synth rules file, created from its template first when missing; an
    unreadable file reads as empty text. */
juce::String lireFichier();

/** Adds `line` at the end of section `name` of the synth rules file and rewrites it (CR LF).
    False with `error` set (French, naming the file) when the file could not be read or written; the file
    is then unchanged. */
bool ajouterDansSection (const juce::String& name, const juce::String& line, juce::String* error = nullptr);

/** One kind of rules file: where it is, its template and its line ends. The synth rules file and
    the physical notebooks are both read and appended to through it. */
struct FichierDeRegles
{
    juce::File fichier;
    juce::String modele;      ///< the template, LF line ends
    bool crlf = false;        ///< written with CR LF (else LF, every CR dropped)

    /** The text, the file created from the template first when missing. `lisible` (may be null)
        tells whether the text came from the file (false: missing and not creatable, or not
        readable; the text is then empty). */
    juce::String lire (bool* lisible = nullptr) const;

    /** Writes the whole text with this kind's line ends through a temporary file moved into
        place; false with `error` set when it fails. */
    bool ecrire (const juce::String& text, juce::String* error = nullptr) const;

    /** Adds `line` at the end of section `name` and rewrites the file; refuses (false, `error`
        set, file unchanged) when the file exists but cannot be read. */
    bool ajouter (const juce::String& name, const juce::String& line, juce::String* error = nullptr) const;
};

/** The synth rules file as a FichierDeRegles. */
FichierDeRegles regles();
} // namespace PlimTrap
