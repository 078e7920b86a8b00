// ondavell-dna: checks a DNA instrument folder and finds the pitch of a reference recording.
//   ondavell-dna check FOLDER   loads the folder as the folder watcher does and reports it
//   ondavell-dna pitch FILE     the pitch of a recording as the importer and the analysis measure it:
//                               "<Hz> Hz, confidence <c>, note <n>"
//   ondavell-dna calibrate / score / import: see DnaToolCalibration.cpp
//   ondavell-dna new / clear / compare: see DnaToolDossiers.cpp
//   ondavell-dna analyse FOLDER [--zone N]...
//                               analyses the zones (all, or the given indices, 0 = the first zone of
//                               instrument.json) on the "DNA analysis" job, printing its status lines,
//                               the summary and each analysed zone's measures; Ctrl-C stops it.
//                               Exit 0 when every zone was analysed, 2 with errors, 130 when stopped.
// Leaves the settings alone: nothing is opened through the engine; only analyse writes (the folder's
// analysis files and instrument.json, as the engine's own analysis does).
#include "core/json/JsonLecture.h"
#include "DnaToolCommandes.h"
#include "engines/dna/DNAAnalysisJob.h"
#include "engines/dna/DNAFolderWatcher.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include "engines/dna/DNAPitchDetector.h"
#include "engines/dna/DNASampleLoader.h"
#include <csignal>
#include <iostream>

namespace
{
// Returns the exit code as well as printing, so a caller can end with "return usage()". The text
// goes to stderr, leaving stdout for results.
int usage()
{
    std::cerr << "usage: ondavell-dna check FOLDER\n       ondavell-dna pitch FILE\n"
                 "       ondavell-dna analyse FOLDER [--zone N]...\n"
                 "       ondavell-dna calibrate FOLDER --zone N [--seconds S] [--optimizer cmaes|neldermead]\n"
                 "       ondavell-dna score FOLDER [--zone N]\n"
                 "       ondavell-dna import FOLDER FILE... [--note N]\n"
                 "       ondavell-dna ab FOLDER --zone N --out A.wav --out-b B.wav\n"
                 "       ondavell-dna new PARENT NAME\n       ondavell-dna clear FOLDER\n"
                 "       ondavell-dna compare FOLDER --zone N FILE\n";
    return 2;
}

// A signal handler may safely write little more than a flag of this type. The handler therefore
// only sets it, and the polling loop in analyse does the actual stopping.
volatile std::sig_atomic_t interrupted = 0;
extern "C" void onInterrupt (int) { interrupted = 1; }

// A relative path is taken from the current directory and an absolute one is used as it stands.
// The argument is read as UTF-8, so accented names survive.
juce::File argumentFile (const char* text)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (juce::CharPointer_UTF8 (text)));
}

// The exit code tells only whether the folder loads: warnings and unplayable zones are printed but
// still give 0.
int check (const juce::File& folder)
{
    juce::String error;
    const auto ins = DNAFolderWatcher::lireDossier (folder, error);
    if (ins == nullptr)
    {
        std::cerr << error << "\n";
        return 1;
    }
    for (const auto& w : ins->warnings)
        std::cout << "warning: " << w << "\n";
    for (size_t i = 0; i < ins->zones.size(); ++i)
    {
        const auto& z = ins->zones[i];
        const auto status = ins->zoneStatus[(int) i];
        // An empty status is how the loader marks a zone that can play; otherwise the text is the
        // reason it cannot.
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
        std::cerr << son.error << "\n";
        return 1;
    }
    // Detection runs on the mono version of the recording. Without a clear pitch the note's
    // figures are not printed and the exit code is 1, as for an unreadable file.
    const auto note = DNAPitchDetector::noteDe (son.mono(), son.sampleRate);
    if (! note.clear)
    {
        std::cerr << file.getFileName() << ": no clear pitch\n";
        return 1;
    }
    std::cout << juce::String (note.hz, 2) << " Hz, confidence " << juce::String (note.confidence, 2)
              << ", note " << note.note << "\n";
    return 0;
}
// Builds the one-line summary from a zone's "dna" object. Missing numbers print as 0, a missing
// partials list counts as 0 partials, and the T60 stays "-" unless partial 1 has one.
juce::String measures (const juce::var& dna)
{
    const auto* partials = dna.getProperty ("partials", {}).getArray();
    juce::String t60 = "-";
    if (partials != nullptr)
        for (const auto& p : *partials)
            if ((int) p.getProperty ("n", 0) == 1 && ! p.getProperty ("t60Ms", {}).isVoid())
                t60 = p.getProperty ("t60Ms", {}).toString() + " ms";
    return "f0 " + dna.getProperty ("f0Hz", 0).toString() + " Hz, " + dna.getProperty ("centsFromNote", 0).toString()
           + " cents from the note, B " + dna.getProperty ("inharmonicityB", 0).toString() + ", "
           + juce::String (partials != nullptr ? partials->size() : 0) + " partials, T60 of partial 1 " + t60
           + ", level " + dna.getProperty ("levelDb", 0).toString() + " dB";
}

int analyse (const juce::File& folder, std::vector<int32_t> zones, bool allZones)
{
    juce::String error;
    const auto ins = DNAFolderWatcher::lireDossier (folder, error);
    if (ins == nullptr)
    {
        std::cerr << error << "\n";
        return 1;
    }
    if (allZones)
        for (size_t i = 0; i < ins->zones.size(); ++i)
            zones.push_back ((int32_t) i);
    // Every index is checked before the job starts, so one bad index stops the whole command with
    // nothing analysed. With 4 zones, 0 to 3 pass and 4 is refused.
    for (const auto z : zones)
        if (z < 0 || (size_t) z >= ins->zones.size())
        {
            std::cerr << "--zone " << z << ": " << folder.getFullPathName() << " has " << ins->zones.size() << " zones (0.."
                      << (int) ins->zones.size() - 1 << ")\n";
            return 2;
        }
    if (zones.empty())
    {
        std::cout << "No zones to analyse.\n";
        return 0;
    }
    // The list is moved into the job below, so this copy is kept to know which zones to report
    // afterwards.
    const auto queued = zones;
    // Installed before the job starts, so that a Ctrl-C from its first moments on is a request to
    // stop and does not kill the process midway through a write.
    std::signal (SIGINT, onInterrupt);
    DNAAnalysisJob job;
    job.lancer (ins, std::move (zones));
    juce::String last;
    for (;;)
    {
        if (interrupted != 0)
            job.arreter();
        // One snapshot serves the whole pass. The message is printed before running is tested, so
        // the last line still appears when the job has just ended, and an unchanged message is not
        // repeated.
        const auto e = job.etat();
        if (e.message != last && e.message.isNotEmpty())
            std::cout << e.message << "\n" << std::flush;
        last = e.message;
        if (! e.running)
            break;
        juce::Thread::sleep (20);
    }
    // Waits without a time limit, then reads the state again: only once the thread has ended are
    // the message and the error list final.
    job.waitForThreadToExit (-1);
    const auto e = job.etat();
    for (const auto& line : e.errors)
        std::cerr << line << "\n";
    // A stop is recognised by this exact message, so changing the job's wording would lose exit
    // code 130. It wins over errors, which have already been printed.
    if (e.message == "Stopped.")
        return 130;

    // The measures are read back from the file because ins holds the folder as it was before the
    // analysis. Without a zones array, list is null and no measures are printed.
    juce::var root;
    JsonLecture::parseFile (folder.getChildFile ("instrument.json"), root);
    const auto* list = root.getProperty ("zones", {}).getArray();
    for (const auto index : queued)
    {
        if (index < 0 || (size_t) index >= ins->zones.size() || list == nullptr)
            continue;
        const auto& zone = ins->zones[(size_t) index];
        // Entries are matched by note and layer rather than by position in the file, and the first
        // match ends the search.
        for (const auto& z : *list)
            if ((int) z.getProperty ("note", -1) == zone.note && z.getProperty ("layer", {}).toString() == zone.layer)
            {
                const auto dna = z.getProperty ("dna", {});
                // A missing version reads as 0, so a zone without an analysis, or with one from
                // another analyser version, prints no measures.
                if (! dna.isObject() || (int) dna.getProperty ("analyzerVersion", 0) != 7)
                    break;
                std::cout << DNAAnalysisJob::etiquette (zone) << ": " << measures (dna) << "\n";
                if (const auto* notes = dna.getProperty ("notes", {}).getArray())
                    for (const auto& n : *notes)
                        std::cout << "  " << n.toString() << "\n";
                break;
            }
    }
    return e.errors.isEmpty() ? 0 : 2;
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInit;
    if (argc >= 3 && juce::String (argv[1]) == "analyse")
    {
        std::vector<int32_t> zones;
        for (int i = 3; i < argc; ++i)
        {
            // Options come strictly in pairs, and the value must be digits only: "--zone -1" or a
            // trailing "--zone" prints the usage. The increment below then skips the value just
            // read.
            if (juce::String (argv[i]) != "--zone" || i + 1 >= argc || ! juce::String (argv[i + 1]).containsOnly ("0123456789"))
                return usage();
            zones.push_back (juce::String (argv[++i]).getIntValue());
        }
        // Exactly three arguments means no --zone was given, which selects every zone.
        return analyse (argumentFile (argv[2]), zones, argc == 3);
    }
    if (argc >= 3)
    {
        const juce::String command (argv[1]);
        // Two negative codes stay inside the program: -2 means no command below matched, so check
        // and pitch are still tried, and -1 means a command refused its arguments. Anything else
        // becomes the exit code.
        int code = -2;
        if (command == "calibrate") code = dnaCalibrate (argc, argv);
        else if (command == "score") code = dnaScore (argc, argv);
        else if (command == "import") code = dnaImport (argc, argv);
        else if (command == "ab") code = dnaAb (argc, argv);
        else if (command == "new") code = dnaNew (argc, argv);
        else if (command == "clear") code = dnaClear (argc, argv);
        else if (command == "compare") code = dnaCompare (argc, argv);
        if (code == -1)
            return usage();
        if (code != -2)
            return code;
    }
    // The commands left, check and pitch, take exactly one path, so extra arguments are refused
    // rather than ignored.
    if (argc != 3)
        return usage();
    const juce::String command (argv[1]);
    if (command == "check") return check (argumentFile (argv[2]));
    if (command == "pitch") return pitch (argumentFile (argv[2]));
    return usage();
}
