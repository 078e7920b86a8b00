// ondavell-dna: checks a DNA instrument folder and finds the pitch of a reference recording.
//   ondavell-dna check FOLDER   loads the folder as the folder watcher does and reports it
//   ondavell-dna pitch FILE     the importer's pitch of a recording: "<Hz> Hz, confidence <c>, note <n>"
// Leaves the settings alone: nothing is opened through the engine and nothing is written.
#include "engines/dna/DNAFolderWatcher.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include "engines/dna/DNAPitchDetector.h"
#include "engines/dna/DNASampleLoader.h"
#include <iostream>

namespace
{
int usage()
{
    std::cerr << "usage: ondavell-dna check FOLDER\n       ondavell-dna pitch FILE\n";
    return 2;
}

juce::File argumentFile (const char* text)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (juce::CharPointer_UTF8 (text)));
}

int check (const juce::File& folder)
{
    juce::String error;
    const auto ins = DNAFolderWatcher::lireDossier (folder, error);
    if (ins == nullptr)
    {
        std::cout << error << "\n";
        return 1;
    }
    for (const auto& w : ins->warnings)
        std::cout << "warning: " << w << "\n";
    for (size_t i = 0; i < ins->zones.size(); ++i)
    {
        const auto& z = ins->zones[i];
        const auto status = ins->zoneStatus[(int) i];
        std::cout << DNAInstrumentLoader::etiquette (z.note) << " " << z.layer << ": "
                  << (status.isEmpty() ? juce::String ("playable") : status) << "\n";
    }
    return 0;
}

int pitch (const juce::File& file)
{
    const auto son = DNASampleLoader::lire (file);
    if (son.error.isNotEmpty())
    {
        std::cout << son.error << "\n";
        return 1;
    }
    const auto note = DNAPitchDetector::noteDe (son.mono(), son.sampleRate);
    if (! note.clear)
    {
        std::cout << file.getFileName() << ": no clear pitch\n";
        return 1;
    }
    std::cout << juce::String (note.hz, 2) << " Hz, confidence " << juce::String (note.confidence, 2)
              << ", note " << note.note << "\n";
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInit;
    if (argc != 3)
        return usage();
    const juce::String command (argv[1]);
    if (command == "check") return check (argumentFile (argv[2]));
    if (command == "pitch") return pitch (argumentFile (argv[2]));
    return usage();
}
