// ondavell-dna calibrate FOLDER --zone N [--seconds S] [--optimizer cmaes|neldermead]
//     calibrates one zone on the "DNA calibration" thread, printing its "Calibrating: ..." line at
//     most once a second, then the final message; Ctrl-C stops it (a better result found so far is
//     still saved). --seconds and --optimizer override the file's settings for this run only.
//     Exit 0 when saved, 3 when nothing was better or nothing was saved, 130 after a stop, 1 when
//     the zone cannot be calibrated.
// ondavell-dna score FOLDER [--zone N]
//     the score of each playable zone's current settings against its reference: total, the four
//     terms with their units, gain, offset and paired partials.
// ondavell-dna import FOLDER FILE... [--note N]
//     imports recordings as zones (pitch to note, or every file at note N; file name to velocity
//     layer), printing the report's lines and the editor's status line. A recording holding two
//     notes is refused with both named unless --note says which. Exit 0 when every file was
//     imported, 2 otherwise.
// ondavell-dna ab FOLDER --zone N --out A.wav --out-b B.wav
//     writes zone N's A/B pair as the DNA tab builds it (24-bit stereo WAVs) and prints "B level: X dB";
//     a zone that cannot play prints the tab's text and exits 1.
#include "DnaToolCommandes.h"
#include "engines/dna/DNACalibrator.h"
#include "engines/dna/DNAFolderWatcher.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include "engines/dna/DNAOfflineRenderer.h"
#include "engines/dna/DNASampleImporter.h"
#include "engines/dna/DNASampleLoader.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <csignal>
#include "engines/dna/edit/DNAPaireAB.h"
#include "engines/dna/edit/DNATabTextes.h"
#include <iostream>

namespace
{
volatile std::sig_atomic_t stopAsked = 0;
extern "C" void onStop (int) { stopAsked = 1; }

juce::File fileArgument (const char* text)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (juce::CharPointer_UTF8 (text)));
}

bool wholeNumber (const char* text)
{
    const juce::String s (text);
    return s.isNotEmpty() && s.containsOnly ("0123456789") && s.length() < 9;
}

std::shared_ptr<const DNAInstrument> load (const juce::File& folder)
{
    juce::String error;
    auto ins = DNAFolderWatcher::lireDossier (folder, error);
    if (ins == nullptr)
        std::cerr << error << "\n";
    return ins;
}

juce::String label (const DNAInstrument& ins, size_t i)
{
    return DNAInstrumentLoader::etiquette (ins.zones[i].note) + " " + ins.zones[i].layer;
}
} // namespace

int dnaCalibrate (int argc, char** argv)
{
    if (argc < 3)
        return -1;
    int zone = -1;
    double seconds = -1.0;
    juce::String optimizer;
    for (int i = 3; i < argc; ++i)
    {
        const juce::String option (argv[i]);
        if (i + 1 >= argc)
            return -1;
        const char* value = argv[++i];
        if (option == "--zone" && wholeNumber (value))
            zone = juce::String (value).getIntValue();
        else if (option == "--seconds" && juce::String (value).containsOnly ("0123456789.") && juce::String (value).isNotEmpty())
            seconds = juce::String (value).getDoubleValue();
        else if (option == "--optimizer" && (juce::String (value) == "cmaes" || juce::String (value) == "neldermead"))
            optimizer = value;
        else
            return -1;
    }
    if (zone < 0)
        return -1;
    const auto folder = fileArgument (argv[2]);
    auto loaded = load (folder);
    if (loaded == nullptr)
        return 1;
    auto ins = std::make_shared<DNAInstrument> (*loaded);
    if (seconds > 0.0) ins->maxSeconds = seconds;
    if (optimizer.isNotEmpty()) ins->optimizer = optimizer;
    if ((size_t) zone >= ins->zones.size())
    {
        std::cerr << "Cannot calibrate: the instrument has no zone " << zone << ".\n";
        return 1;
    }
    DNACalibrator calibrator;
    if (! calibrator.lancer (ins, zone))
    {
        std::cerr << "Cannot calibrate " << label (*ins, (size_t) zone) << ": " << ins->zoneStatus[zone] << "\n";
        return 1;
    }
    std::signal (SIGINT, onStop);
    double lastPrint = -1.0e9;
    juce::String lastLine;
    for (;;)
    {
        if (stopAsked != 0)
            calibrator.stopRequested.store (true);
        const auto e = calibrator.etat();
        if (! e.running)
            break;
        const double now = juce::Time::getMillisecondCounterHiRes();
        if (e.message != lastLine && now - lastPrint >= 1000.0)
        {
            std::cout << e.message << "\n" << std::flush;
            lastLine = e.message;
            lastPrint = now;
        }
        juce::Thread::sleep (20);
    }
    calibrator.waitForThreadToExit (-1);
    const auto e = calibrator.etat();
    (e.message.startsWith ("Cannot calibrate") ? std::cerr : std::cout) << e.message << "\n" << std::flush;
    std::signal (SIGINT, SIG_DFL);
    if (e.message.startsWith ("Cannot calibrate"))
        return 1;
    if (e.message.startsWith ("Stopped."))
        return 130;
    return e.message.endsWith ("   Saved in instrument.json.") ? 0 : 3;
}

int dnaScore (int argc, char** argv)
{
    if (argc != 3 && ! (argc == 5 && juce::String (argv[3]) == "--zone" && wholeNumber (argv[4])))
        return -1;
    const auto ins = load (fileArgument (argv[2]));
    if (ins == nullptr)
        return 1;
    const int only = argc == 5 ? juce::String (argv[4]).getIntValue() : -1;
    int scored = 0;
    for (size_t i = 0; i < ins->zones.size(); ++i)
    {
        if (only >= 0 && (int) i != only)
            continue;
        if (! ins->zoneParams[i].valid)
        {
            std::cout << label (*ins, i) << ": not playable (" << ins->zoneStatus[(int) i] << ")\n";
            continue;
        }
        DNACalibrator::Probleme pr;
        juce::String error;
        if (! DNACalibrator::preparer (*ins, (int32_t) i, nullptr, pr, error))
        {
            std::cout << label (*ins, i) << ": " << error << "\n";
            continue;
        }
        const auto rendering = DNAOfflineRenderer::rendre (pr.startParams, pr.note, pr.sampleRate);
        const auto d = DNAScore::comparer (pr.reference, pr.referenceProfile, rendering, pr.sampleRate, pr.weights);
        std::cout << label (*ins, i) << ": total " << juce::String (d.total, 4)
                  << ", spectra " << juce::String (d.stft, 2) << " dB (" << juce::String (d.spectrum512, 2) << " / "
                  << juce::String (d.spectrum1024, 2) << " / " << juce::String (d.spectrum2048, 2) << ")"
                  << ", T60 " << juce::String (d.t60, 3) << " oct"
                  << ", frequency " << juce::String (d.freqCents, 2) << " cents"
                  << ", envelope " << juce::String (d.envelope, 2) << " dB"
                  << ", gain " << juce::String (d.gainDb, 2) << " dB"
                  << ", offset " << juce::String (d.offsetMs, 2) << " ms"
                  << ", paired partials " << d.pairedPartials << " (" << d.pairedT60s << " with T60)\n";
        for (const auto& n : d.notes)
            std::cout << "  " << n << "\n";
        ++scored;
    }
    if (scored == 0)
        std::cout << "No playable zone to score.\n";
    return scored > 0 ? 0 : 1;
}

int dnaImport (int argc, char** argv)
{
    if (argc < 4)
        return -1;
    const auto ins = load (fileArgument (argv[2]));
    if (ins == nullptr)
        return 1;
    juce::StringArray files;
    int note = -1;
    for (int i = 3; i < argc; ++i)
    {
        if (juce::String (argv[i]) == "--note")
        {
            if (i + 1 >= argc || ! wholeNumber (argv[i + 1]) || juce::String (argv[i + 1]).getIntValue() > 127)
                return -1;
            note = juce::String (argv[++i]).getIntValue();
            continue;
        }
        files.add (fileArgument (argv[i]).getFullPathName());
    }
    if (files.isEmpty())
        return -1;
    const auto summary = DNASampleImporter::importer (*ins, files, note);
    for (const auto& line : summary.imported)
        std::cout << line << "\n";
    for (const auto& line : summary.refused)
        std::cerr << "refused: " << line << "\n";
    for (const auto& t : summary.twoNotes)
        std::cerr << "refused: " << DNASampleImporter::question (t) << " Import it with --note " << t.first << " or --note "
                  << t.second << ".\n";
    std::cout << DNASampleImporter::ligneEtat (summary) << "\n";
    return summary.refused.isEmpty() && summary.twoNotes.empty() ? 0 : 2;
}

namespace
{
/** Writes a stereo buffer as a 24-bit WAV through a temporary file beside the target. */
bool writeWav (const juce::File& target, const juce::AudioBuffer<float>& buffer, double rate)
{
    const auto temp = target.getSiblingFile (target.getFileName() + ".tmp");
    {
        std::unique_ptr<juce::OutputStream> out (temp.createOutputStream());
        if (out == nullptr)
            return false;
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (out.get(), rate, (unsigned int) buffer.getNumChannels(), 24, {}, 0));
        if (writer == nullptr)
            return false;
        out.release();
        if (! writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples()))
            return false;
    }
    return temp.moveFileTo (target);
}
} // namespace

int dnaAb (int argc, char** argv)
{
    juce::String outA, outB;
    int zone = -1;
    for (int i = 3; i + 1 < argc; i += 2)
    {
        const juce::String option (argv[i]);
        if (option == "--zone" && wholeNumber (argv[i + 1]))
            zone = juce::String (argv[i + 1]).getIntValue();
        else if (option == "--out")
            outA = argv[i + 1];
        else if (option == "--out-b")
            outB = argv[i + 1];
        else
            return -1;
    }
    if (argc % 2 == 0 || zone < 0 || outA.isEmpty() || outB.isEmpty())
        return -1;
    const auto ins = load (fileArgument (argv[2]));
    if (ins == nullptr)
        return 1;
    if (! DNAPaireAB::jouable (*ins, zone))
    {
        std::cout << "This zone cannot play yet.\n";
        return 1;
    }
    const auto sample = DNASampleLoader::lire (DNAInstrumentLoader::dansLeDossier (ins->folder, ins->zones[(size_t) zone].sample));
    if (sample.error.isNotEmpty() || sample.buffer.getNumSamples() == 0)
    {
        std::cerr << "Cannot play A/B: " << sample.error << "\n";
        return 1;
    }
    const auto pair = DNAPaireAB::construire (*ins, zone, sample.buffer, sample.sampleRate);
    if (pair == nullptr || ! writeWav (fileArgument (outA.toRawUTF8()), pair->reference, pair->sampleRate)
        || ! writeWav (fileArgument (outB.toRawUTF8()), pair->model, pair->sampleRate))
    {
        std::cerr << "cannot write " << outA << " or " << outB << "\n";
        return 1;
    }
    std::cout << "B level: " << DNATabTextes::niveauB (pair->gainDb) << "\n";
    return 0;
}
