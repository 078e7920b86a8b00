#pragma once
#include <juce_core/juce_core.h>

/** The product's per-user folders and the keeping of sample copies inside them.
    Static helpers, never instantiated; no state of their own. */
class Produits
{
public:
    Produits() = delete;

    /** The folder "Tactivane" in the user's documents folder; not created. Thread: any. */
    static juce::File documents();

    /** The child `name` of documents() ("Presets", "Samples", "Soundbank", ...); not created.
        Thread: any. */
    static juce::File sousDossier (const juce::String& name);

    /** The folder "Tactivane" in the user's application data folder (settings and registries);
        not created. Thread: any. */
    static juce::File donnees();

    /** The child of root named after the pack file: its name without extension made a legal file
        name. Never "", "." or ".." (such names become "Paquet"); not created. Thread: any. */
    static juce::File dossierSamplesDuPaquet (const juce::File& pack, const juce::File& root);

    /** The file a caller shall use for a sample to be kept in folder: a copy inside the folder, an
        identical file already there (under the source's name or a numbered copy of it, so keeping
        the same file twice never makes a second copy), or the source itself when anything fails. The copy goes to a
        temporary name beside the target, is checked and is moved into place (CheckedCopy);
        `reason`, when given, says why a copy failed. Thread: message or worker. */
    static juce::File garderSample (const juce::File& source, const juce::File& folder, juce::String* reason = nullptr);

    /** The target when nothing exists there, else the first free sibling numbered in brackets:
        "name (2).ext", "name (3).ext", ...; an empty File when none is free below 100,000.
        Thread: any. */
    static juce::File fichierLibre (const juce::File& target);

    /** True when the two paths name the same file as the file system compares names
        (case-sensitive on Linux, case-insensitive on macOS and Windows). Thread: any. */
    static bool memeChemin (const juce::File& a, const juce::File& b);

    /** True when both files hold the same bytes (compared in 4,096-byte blocks, stopping at the
        first difference). Thread: message or worker. */
    static bool memeContenu (const juce::File& a, const juce::File& b);
};
