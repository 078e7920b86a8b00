/*
 * Locates the wavetable folders, gets the built-in tables installed and finds the file a stored
 * path refers to, even after the folder or the table's name has changed. resoudre tries the stored
 * path first, then installs, then searches by file name, and last by the new name from the rename
 * list. The list is constant, and installer holds a lock while it works on the folders.
 */
#include "engines/synth/TablesMaison.h"
#include "engines/synth/InstallationTables.h"
#include "engines/synth/MigrationTables.h"
#include "core/settings/Produits.h"
#include <mutex>

namespace
{
/** Old names of built-in tables and their current names, in look-up order. */
const char* const renommages[][2] = {
    { "Contrabass", "Low Strings" },          { "Spectral Notches", "Notch Walker" },
    { "PWM Trench", "Pulse Canyon" },         { "Interval 1", "Fifth Stack" },
    { "Modular18", "Patch Cable" },           { "Generative Waves", "Octave Steps" },
    { "Basic Mini", "Four Shapes" },          { "Basic_Wrd", "Wide Shapes" },
    { "Saw Build", "Additive Saw Sweep" },    { "Harmonic Saw", "Additive Saw Sweep" },
    { "Square Build", "Additive Square Sweep" }, { "Shape Morph", "Harmonic Morph" },
    { "Basic Morph", "Harmonic Morph" },      { "PWM", "Pulse Canyon" },
    { "Pulse Width", "Pulse Canyon" },        { "Vowels", "Vowel Morph" },
    { "Formant", "Formant Sweep" },           { "Resonant Saw", "Formant Sweep" },
    { "Sync", "Sync Sweep" },                 { "Hard Sync", "Sync Sweep" },
    { "Sine Sync", "Sync Sine" },             { "Breath", "Air Pocket" },
    { "Cello Body", "Low Strings" },          { "Comb Notch", "Notch Walker" },
    { "Power Fifths", "Fifth Stack" },        { "FM Index", "Patch Cable" },
    { "Octaves", "Octave Steps" },            { "Drawbars", "Organ Drawbars" },
    { "Odd To Even", "Odd Even Morph" },      { "Basic Shapes", "Four Shapes" },
    { "Classic Shapes", "Wide Shapes" },      { "Wavefolder", "Fold Drive" },
    { "Saturator", "Tanh Drive" },            { "Sync Lead", "Sync Scream" },
    { "Bitcrush", "Crushed Saw" },
};
static_assert (sizeof (renommages) / sizeof (renommages[0]) == 35, "the rename list has 35 pairs");

/** The last part of a stored path, whichever separator the machine that stored it used. */
juce::String dernierNom (const juce::String& stored)
{
    // The later separator of either kind counts: "D:\Sounds\Vowels.wav" gives "Vowels.wav".
    // Without one both searches return -1 and the whole text is kept.
    const int slash = juce::jmax (stored.lastIndexOfChar ('/'), stored.lastIndexOfChar ('\\'));
    const auto nom = stored.substring (slash + 1);
    // These would name the searched folder or its parent instead of a file.
    return (nom == "." || nom == "..") ? juce::String() : nom;
}

/** First file named exactly `nom` in dossier or its sub-folders, by path order; File() if none. */
juce::File chercher (const juce::File& dossier, const juce::String& nom)
{
    // A file directly in the folder wins over a same-named one deeper down, and spares the walk.
    const auto direct = dossier.getChildFile (nom);
    if (direct.existsAsFile())
        return direct;
    if (! dossier.isDirectory())
        return {};
    // Names are compared as text: a name holding '*' or '?' is no pattern.
    juce::Array<juce::File> trouves;
    for (const auto& e : juce::RangedDirectoryIterator (dossier, true, "*", juce::File::findFiles,
                                                       juce::File::FollowSymlinks::noCycles))
        if (e.getFile().getFileName() == nom)
            trouves.add (e.getFile());
    if (trouves.isEmpty())
        return {};
    // Sorted so that duplicates in different sub-folders resolve to the same file whatever order
    // the walk found them in.
    trouves.sort();
    return trouves.getFirst();
}
} // namespace

juce::File TablesMaison::racine()
{
    return Produits::sousDossier ("Tables");
}

juce::File TablesMaison::dossierImportes()
{
    return racine().getChildFile ("User").getChildFile ("Imported");
}

juce::File TablesMaison::ancienneRacine()
{
    return Produits::donnees().getChildFile ("Tables");
}

bool TablesMaison::installer()
{
    static std::mutex verrou;
    // The mutex is shared by the whole process, so calls from several threads run one after the
    // other.
    const std::lock_guard<std::mutex> garde (verrou);
    MigrationTables::migrate (ancienneRacine(), racine());
    return InstallationTables::installer (InstallationTables::embeddedArchives(), racine());
}

juce::File TablesMaison::resoudre (const juce::String& stored)
{
    const bool absolu = juce::File::isAbsolutePath (stored);
    // The File constructor expects an absolute path, so a relative text gives an empty File, which
    // fails the test below.
    const juce::File chemin = absolu ? juce::File (stored) : juce::File();
    if (chemin.existsAsFile())
        return chemin;

    // Reached just when the stored path is not an existing file, so a valid path costs no
    // installation.
    installer();

    const auto nom = dernierNom (stored);
    const auto r = racine();
    const auto paquet = InstallationTables::dossierPaquet (r);
    if (nom.isNotEmpty())
    {
        // An existing file of the stored name, built-in first and then the user's, beats a rename.
        if (auto f = chercher (paquet, nom); f != juce::File())
            return f;
        if (auto f = chercher (r.getChildFile ("User"), nom); f != juce::File())
            return f;
        const int point = nom.lastIndexOfChar ('.');
        // The list holds names without extension: "Pulse Width.wav" becomes "Pulse Width", then
        // "Pulse Canyon", searched as "Pulse Canyon.wav". A dot in first place is not taken as the
        // start of an extension.
        const auto nouveau = nouveauNom (point > 0 ? nom.substring (0, point) : nom);
        if (nouveau.isNotEmpty())
            if (auto f = chercher (paquet, nouveau + ".wav"); f != juce::File())
                return f;
    }
    // Nothing matched: hand back the stored path, so the loader names the missing table.
    if (absolu)
        return chemin;
    // The file returned here may not exist; an empty name gives an empty File.
    return nom.isNotEmpty() ? paquet.getChildFile (nom) : juce::File();
}

juce::String TablesMaison::nouveauNom (const juce::String& oldName)
{
    // The first match wins, letter case ignored, and the result is not looked up again.
    for (const auto& paire : renommages)
        if (oldName.equalsIgnoreCase (paire[0]))
            return paire[1];
    return {};
}

juce::StringArray TablesMaison::anciensNoms()
{
    juce::StringArray noms;
    for (const auto& paire : renommages)
        noms.add (paire[0]);
    return noms;
}
