// The folder commands of ondavell-dna, each running the DNA tab's own function and printing the
// line the tab shows (or its warning's title and text):
//   new PARENT NAME              a new empty instrument NAME in PARENT
//   clear FOLDER                 the instrument's content moved into a dated backup beside it
//   compare FOLDER --zone N FILE FILE scored against zone N's reference sample
#include "DnaToolCommandes.h"
#include "engines/dna/DNAComparaison.h"
#include "engines/dna/DNADossiers.h"
#include "engines/dna/DNAFolderWatcher.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include <iostream>

namespace
{
juce::File fichier (const char* text)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (juce::CharPointer_UTF8 (text)));
}

int echec (const juce::String& title, const juce::String& message)
{
    std::cerr << title << ": " << message << "\n";
    return 1;
}
} // namespace

int dnaNew (int argc, char** argv)
{
    if (argc != 4)
        return -1;
    const auto r = DNADossiers::creerInstrument (fichier (argv[2]), juce::String (juce::CharPointer_UTF8 (argv[3])));
    if (! r.ok)
        return echec (r.titre.isNotEmpty() ? r.titre : "New instrument", r.message.isNotEmpty() ? r.message : "The name is empty.");
    if (r.message.isNotEmpty())
        std::cerr << r.message << "\n";
    std::cout << r.dossier.getFullPathName() << "\n";
    return 0;
}

int dnaClear (int argc, char** argv)
{
    if (argc != 3)
        return -1;
    const auto r = DNADossiers::clearInstrument (fichier (argv[2]), {});
    if (! r.ok)
        return echec (r.titre, r.message);
    std::cout << DNADossiers::clearedLine (r.dossier) << "\n";
    return 0;
}

int dnaCompare (int argc, char** argv)
{
    if (argc != 6 || juce::String (argv[3]) != "--zone" || ! juce::String (argv[4]).containsOnly ("0123456789"))
        return -1;
    juce::String error;
    const auto instrument = DNAFolderWatcher::lireDossier (fichier (argv[2]), error);
    if (instrument == nullptr)
        return echec ("Cannot compare", error);
    const int zone = juce::String (argv[4]).getIntValue();
    if (zone >= (int) instrument->zones.size())
        return echec ("Cannot compare", "no zone " + juce::String (zone) + " (the instrument has " + juce::String ((int) instrument->zones.size()) + ")");
    const auto& z = instrument->zones[(size_t) zone];
    const auto line = DNAComparaison::comparer (DNAInstrumentLoader::dansLeDossier (instrument->folder, z.sample), fichier (argv[5]),
                                                z.note, instrument->scoreWeights);
    std::cout << line << "\n";
    return line.startsWith ("Cannot compare") ? 1 : 0;
}
