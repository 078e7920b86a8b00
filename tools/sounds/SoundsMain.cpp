// ondavell-sounds: the sounds delivered with the application, made from their descriptions.
//   ondavell-sounds generate DESCRIPTIONS BIN
//       writes BIN/Sons (a pack, its sidecar and its preview per sound), BIN/FX Chains and BIN/DNA
//   ondavell-sounds macros SONS [--only NAME] [--part K N]
//       for each pack (or the one named, or those whose index % N is K), the nine-note chord's
//       peak with every macro at 0 and at 1, and how far each macro moves a held chord; exits 1
//       when a peak reaches -1 dBFS or a macro moves nothing
//   ondavell-sounds levels SONS [--write DESCRIPTIONS] [--only NAME]
//       renders every pack of SONS on the level phrases (a melody, a held chord, repeated notes, a
//       dense chord, a pedal-held arpeggio and a check phrase never fitted on) and the two
//       headroom chords, in parallel processes, and prints the table (name, each phrase's LUFS
//       and peak, the median, the nine-note chord's peak, the loud chord's peak and the share of
//       its samples bent at the output safety, the most samples near a peak, the loudest tail,
//       offset, the expression it answers to, the gain moved, engines, MPE routes); exits 1 when a
//       sound misses a check, or on a phrase fewer than 90 % of the sounds lie in the band or the
//       sounds' median lies off the target. With --write, each sound's gain in its description
//       moves its median onto the target (less where a peak would come near the ceiling or the
//       loud chord would bend), its take's touch (velocities and pressure) brings its preview's power near the
//       previews' target, and its Pressure and Timbre tags follow what was measured; the build
//       then makes the packs again, and a second run shows the result (it also exits 1 when the
//       previews lie more than 6 dB apart from the 5th to the 95th).
#include "tools/sounds/DeliveredArtwork.h"
#include "tools/sounds/DeliveredSounds.h"
#include "tools/sounds/SoundBook.h"
#include "instrument/operations/PreviewRender.h"
#include "instrument/operations/SoundLevels.h"
#include "library/OvakpackFormat.h"
#include "library/PluginPresetMeta.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>

namespace
{
int usage()
{
    std::cerr << "usage: ondavell-sounds generate DESCRIPTIONS BIN\n"
                 "       ondavell-sounds levels SONS [--write DESCRIPTIONS] [--only NAME]\n"
                 "       ondavell-sounds macros SONS [--only NAME] [--part K N]\n";
    return 2;
}

/** Files made by the program go to a home of their own: the builder's settings, key and folders
    never reach a delivered sound, and nothing is written into the builder's documents. */
struct PrivateHome
{
    PrivateHome()
    {
        home.deleteRecursively();
        home.createDirectory();
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        for (const char* v : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR" })
            unsetenv (v);
    }
    ~PrivateHome() { home.deleteRecursively(); }
    const juce::File home { juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getChildFile ("ondavell-sounds-" + juce::String ((int) getpid())) };
};

void clearOutputs (const juce::File& folder, const char* pattern)
{
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, false, pattern))
        f.deleteFile();
}

/** Makes the sounds of one part (index % parts == part) into `sons`; 0 on success. */
int generatePart (const SoundBook& book, const juce::File& sons, const juce::File& work, int part, int parts)
{
    juce::String error;
    work.createDirectory();
    for (size_t i = (size_t) part; i < book.sounds.size(); i += (size_t) parts)
    {
        const auto& s = book.sounds[i];
        if (s.soundFont != juce::File() && ! s.soundFont.existsAsFile())
        {
            std::cout << "ondavell-sounds: " << s.name << " skipped: " << s.soundFont.getFullPathName()
                      << " is not installed (Debian package fluid-soundfont-gm)" << std::endl;
            continue;
        }
        const auto doc = DeliveredSounds::document (s, work, error);
        if (doc == nullptr || ! DeliveredSounds::writePack (s, *doc, work, sons, error))
            return std::cerr << "ondavell-sounds: " << s.name << ": " << error << std::endl, 1;
    }
    return 0;
}

/** The whole generation: the sounds in parallel processes (each with a home of its own), then the
    effect chains and the DNA folder. */
int generate (const juce::File& descriptions, const juce::File& bin)
{
    const double start = juce::Time::getMillisecondCounterHiRes();
    SoundBook book;
    juce::String error;
    if (! book.read (descriptions, error))
        return std::cerr << error << "\n", 1;
    const auto sons = bin.getChildFile ("Sons"), chains = bin.getChildFile ("FX Chains");
    sons.createDirectory();
    chains.createDirectory();
    for (const char* pattern : { "*.ovakpack", "*.pmeta", "*.wav" })
        clearOutputs (sons, pattern);
    clearOutputs (chains, "*.fxchain");

    const int parts = juce::jlimit (1, 4, juce::SystemStats::getNumCpus());
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    std::vector<std::unique_ptr<juce::ChildProcess>> children;
    for (int k = 0; k < parts; ++k)
    {
        auto child = std::make_unique<juce::ChildProcess>();
        if (! child->start (juce::StringArray { self, "generate-part", descriptions.getFullPathName(), bin.getFullPathName(),
                                                juce::String (k), juce::String (parts) }))
            return std::cerr << "ondavell-sounds: cannot start " << self << "\n", 1;
        children.push_back (std::move (child));
    }
    bool failed = false;
    for (auto& child : children)
    {
        std::cout << child->readAllProcessOutput();
        failed = failed || child->getExitCode() != 0;
    }
    if (failed)
        return std::cerr << "ondavell-sounds: a sound could not be made\n", 1;

    for (const auto& c : book.chains)
        if (! DeliveredSounds::writeChain (c, chains, error))
            return std::cerr << "ondavell-sounds: " << c.name << ": " << error << "\n", 1;
    if (! DeliveredSounds::writeDna (bin.getChildFile ("DNA"), error))
        return std::cerr << "ondavell-sounds: " << error << "\n", 1;
    const int made = sons.findChildFiles (juce::File::findFiles, false, "*.ovakpack").size();
    std::cout << "ondavell-sounds: " << made << " sounds, " << book.chains.size() << " effect chains in "
              << juce::String ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0, 1) << " s\n";
    return 0;
}

/** What the level run found for one sound: its figures, the gain it moved (with --write), whether
    it passes, the expression it answers to, and its table row. */
struct Measured
{
    juce::String name;
    SoundLevels::Figures figures;
    double moved = 0.0;
    bool passes = false, answers[2] = { false, false };
    double takeTouch = 1.0;      ///< the take's touch (fitted with --write)
    double previewDb = -200.0;      ///< the preview's power (SoundLevels::wholeRmsDb)
    juce::String row;
};

/** An audio file read whole; empty when it cannot be read. */
juce::AudioBuffer<float> readWav (const juce::File& file)
{
    juce::AudioBuffer<float> audio;
    juce::WavAudioFormat wav;
    if (std::unique_ptr<juce::AudioFormatReader> reader { wav.createReaderFor (file.createInputStream().release(), true) })
    {
        audio.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    }
    return audio;
}

/** The preview's power and peak when `document` plays the sound's take at `touch`, rendered as the generator renders the delivered preview. -200 when it cannot be. */
double previewAt (const juce::XmlElement& document, const SoundBook::Sound& s, double touch, double& peakDb)
{
    const auto work = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("preview-fit");
    work.createDirectory();
    const auto preset = work.getChildFile ("sound.xml"), take = work.getChildFile ("take.mid"), out = work.getChildFile ("preview.wav");
    peakDb = -200.0;
    if (! document.writeTo (preset) || ! DeliveredArtwork::writeTake (s.take, take, touch)
        || ! PresetPreviewRenderer::renderPreview (preset, take, out, 44100.0, 512, 2.0, 12.0))
        return -200.0;
    const auto audio = readWav (out);
    peakDb = SoundLevels::decibels (audio.getMagnitude (0, audio.getNumSamples()));
    return SoundLevels::wholeRmsDb (audio);
}

/** The take's touch (within the description's bounds) that brings the sound's preview
    nearest SoundLevels::previewTargetDb with its peak under the ceiling; `previewDb` its power.
    A secant on the touch's logarithm, from the touch described. */
double fitTakeTouch (const juce::XmlElement& document, const SoundBook::Sound& s, double& previewDb)
{
    const auto bounded = [] (double f) { return juce::jlimit (SoundBook::minTakeTouch, SoundBook::maxTakeTouch, f); };
    double touch = bounded (s.takeTouch), peak = 0.0;
    double level = previewAt (document, s, touch, peak);
    double bestTouch = touch, bestLevel = level;
    double otherTouch = bounded (touch * (level < SoundLevels::previewTargetDb ? 1.25 : 0.8)), otherLevel = 0.0;
    for (int round = 0; round < 5 && std::abs (level - SoundLevels::previewTargetDb) > 0.5 && otherTouch != touch; ++round)
    {
        double otherPeak = 0.0;
        otherLevel = previewAt (document, s, otherTouch, otherPeak);
        if (otherPeak < SoundLevels::peakCeilingDb
            && std::abs (otherLevel - SoundLevels::previewTargetDb) < std::abs (bestLevel - SoundLevels::previewTargetDb))
            bestTouch = otherTouch, bestLevel = otherLevel;
        // dB of preview per unit of the touch's logarithm; a sound that hardly answers its
        // touch keeps the best found.
        const double slope = (otherLevel - level) / std::log (otherTouch / touch);
        if (! (slope > 1.0))
            break;
        const double next = bounded (otherTouch * std::exp ((SoundLevels::previewTargetDb - otherLevel) / slope));
        touch = otherTouch, level = otherLevel;
        otherTouch = std::abs (next - touch) < 0.01 ? touch : next;
    }
    previewDb = bestLevel;
    return std::round (bestTouch * 100.0) / 100.0;
}

/** Measures one pack; with `fit`, moves the document's gain until the median sits on the target
    (less where a phrase's or the nine-note chord's peak would come near the ceiling, or the loud
    chord would be bent at the output safety on more than its share of samples), measuring again
    each time (a peak that met the output safety reads lower than it is, so one step can fall
    short). */
Measured measureOne (const juce::File& pack, const SoundBook::Sound* described, bool fit)
{
    Measured m;
    m.name = pack.getFileNameWithoutExtension();
    juce::File folder;
    const auto doc = OvakpackFormat::importPresetFile (pack, folder);
    if (doc == nullptr)
        return m.row = juce::String (m.name).paddedRight (' ', 22) + " cannot be read\n", m;
    auto f = SoundLevels::measure (*doc);
    auto* mixer = doc->getChildByName ("Mixer");
    double ceiling = 24.0;   // the highest gain still known to keep the loud chord within its share
    for (int round = 0; fit && described != nullptr && mixer != nullptr && round < 12; ++round)
    {
        const double now = described->gain + m.moved;
        double wanted = f.gainStep();
        if (f.loudestPeakDb() >= SoundLevels::peakCeilingDb || f.spreadChordPeakDb >= SoundLevels::spreadChordCeilingDb)
            wanted = std::min (wanted, -3.0);
        if (f.bentShare > SoundLevels::mostBentShare)
        {
            ceiling = std::min (ceiling, now - 0.5);
            wanted = std::min (wanted, -0.5 - 4.0 * std::log10 (f.bentShare / SoundLevels::mostBentShare));
        }
        const double step = juce::jlimit (-48.0, ceiling, now + wanted) - now;
        if (std::abs (step) < 0.15)
            break;
        m.moved += step;
        mixer->setAttribute ("niveauDb", described->gain + m.moved);
        f = SoundLevels::measure (*doc);
    }
    m.figures = f;
    m.takeTouch = described != nullptr ? described->takeTouch : 1.0;
    if (fit && described != nullptr)
        m.takeTouch = fitTakeTouch (*doc, *described, m.previewDb);
    else
        m.previewDb = SoundLevels::wholeRmsDb (readWav (pack.getSiblingFile (m.name + "_take1_preview.wav")));
    m.answers[0] = SoundLevels::response (*doc, false).audible();
    m.answers[1] = SoundLevels::response (*doc, true).audible();
    auto tags = juce::StringArray::fromTokens (PluginPresetMeta::sidecarFor (pack).existsAsFile()
                                                   ? juce::parseXML (PluginPresetMeta::sidecarFor (pack))->getStringAttribute ("tags") : juce::String(),
                                               ",", {});
    tags.trim();
    juce::String why, band;
    m.passes = f.meets (why);
    if (! f.inBand (band))
    {
        why << (why.isEmpty() ? "" : "; ") << band;
        m.passes = false;
    }
    for (int d = 0; d < 2; ++d)
        if (tags.contains (d == 0 ? "Pressure" : "Timbre", true) && ! m.answers[d] && ! fit)
        {
            why << (why.isEmpty() ? "" : "; ") << "tagged " << (d == 0 ? "Pressure" : "Timbre") << " without answering to it";
            m.passes = false;
        }
    int near = 0;
    double tail = -200.0;
    char cell[64];
    m.row = juce::String (m.name).paddedRight (' ', 22);
    for (const auto& r : f.phrases)
    {
        std::snprintf (cell, sizeof (cell), " %6.1f %5.1f", r.lufs, r.peakDb);
        m.row << cell;
        near = std::max (near, r.nearPeak);
        tail = std::max (tail, r.tailDb);
    }
    char rest[256];
    std::snprintf (rest, sizeof (rest), " %6.1f %6.1f %6.1f %5.1f %5d %6.1f %8.5f %4s %+6.1f %7.1f %5.2f  %-14s ", f.medianLufs(), f.spreadChordPeakDb,
                   f.chordPeakDb, 100.0 * f.bentShare, near, tail, f.offset,
                   (juce::String (m.answers[0] ? "P" : "-") + " " + (m.answers[1] ? "T" : "-")).toRawUTF8(), m.moved,
                   m.previewDb, m.takeTouch,
                   DeliveredSounds::engines (*doc).toRawUTF8());
    m.row << rest << DeliveredSounds::routes (*doc) << (m.passes ? "" : "\n    " + why) << "\n";
    return m;
}

/** One line of a part's report: the name, the gain moved, passes, answers and each phrase's
    loudness, tab-separated, then the row. */
juce::String encode (const Measured& m)
{
    juce::StringArray cells { m.name, juce::String (m.moved, 2), m.passes ? "1" : "0", m.answers[0] ? "1" : "0", m.answers[1] ? "1" : "0",
                              juce::String (m.takeTouch, 2), juce::String (m.previewDb, 3) };
    for (const auto& r : m.figures.phrases)
        cells.add (juce::String (r.lufs, 3));
    cells.add (m.row.replace ("\n", "\x01"));
    return "@@" + cells.joinIntoString ("\t") + "\n";
}

Measured decode (const juce::String& line)
{
    const auto cells = juce::StringArray::fromTokens (line.substring (2), "\t", {});
    Measured m;
    if (cells.size() < 8 + SoundLevels::phraseCount)
        return m;
    m.name = cells[0];
    m.moved = cells[1].getDoubleValue();
    m.passes = cells[2] == "1";
    m.answers[0] = cells[3] == "1";
    m.answers[1] = cells[4] == "1";
    m.takeTouch = cells[5].getDoubleValue();
    m.previewDb = cells[6].getDoubleValue();
    for (int i = 0; i < SoundLevels::phraseCount; ++i)
        m.figures.phrases[i].lufs = cells[7 + i].getDoubleValue();
    m.row = cells[7 + SoundLevels::phraseCount].replace ("\x01", "\n");
    return m;
}

juce::Array<juce::File> packsOf (const juce::File& sons)
{
    auto packs = sons.findChildFiles (juce::File::findFiles, false, "*.ovakpack");
    packs.sort();
    return packs;
}

const SoundBook::Sound* describedAs (const SoundBook& book, const juce::String& name)
{
    for (const auto& s : book.sounds)
        if (s.name == name)
            return &s;
    return nullptr;
}

/** A child's share of the level run: the packs index % parts == part, each reported by `encode`. */
int levelsPart (const juce::File& sons, const juce::File& descriptions, const juce::String& only, int part, int parts)
{
    SoundBook book;
    juce::String error;
    if (descriptions != juce::File() && ! book.read (descriptions, error))
        return std::cerr << error << "\n", 1;
    const auto packs = packsOf (sons);
    for (int i = part; i < packs.size(); i += parts)
    {
        const auto name = packs[i].getFileNameWithoutExtension();
        if (only.isNotEmpty() && name != only)
            continue;
        std::cout << encode (measureOne (packs[i], describedAs (book, name), descriptions != juce::File())) << std::flush;
    }
    return 0;
}

int levels (const juce::File& sons, const juce::File& descriptions, const juce::String& only)
{
    SoundBook book;
    juce::String error;
    if (descriptions != juce::File() && ! book.read (descriptions, error))
        return std::cerr << error << "\n", 1;
    const auto packs = packsOf (sons);
    if (packs.isEmpty())
        return std::cerr << sons.getFullPathName() << ": no pack\n", 1;

    // The sounds are measured by child processes, each with a home of its own; the descriptions
    // are written here, one sound after another.
    const int parts = only.isNotEmpty() ? 1 : juce::jlimit (1, 8, juce::SystemStats::getNumCpus());
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    std::vector<std::unique_ptr<juce::ChildProcess>> children;
    for (int k = 0; k < parts; ++k)
    {
        auto child = std::make_unique<juce::ChildProcess>();
        juce::StringArray command { self, "levels-part", sons.getFullPathName(), juce::String (k), juce::String (parts),
                                    descriptions != juce::File() ? descriptions.getFullPathName() : juce::String ("-"), only.isEmpty() ? "-" : only };
        if (! child->start (command, juce::ChildProcess::wantStdOut))
            return std::cerr << "ondavell-sounds: cannot start " << self << "\n", 1;
        children.push_back (std::move (child));
    }
    std::map<juce::String, Measured> found;
    bool childFailed = false;
    for (auto& child : children)
    {
        for (const auto& line : juce::StringArray::fromLines (child->readAllProcessOutput()))
            if (line.startsWith ("@@"))
            {
                auto m = decode (line);
                found[m.name] = m;
            }
        childFailed = childFailed || child->getExitCode() != 0;
    }

    std::printf ("%-22s", "sound");
    for (int i = 0; i < SoundLevels::phraseCount; ++i)
        std::printf (" %12s", (juce::String (SoundLevels::phraseName (i)) + " LUFS/pk").toRawUTF8());
    std::printf (" %6s %6s %6s %5s %5s %6s %8s %4s %6s %7s %5s  %-14s %s\n", "median", "chord9", "chord", "bent%", "near", "tail", "offset",
                 "P T", "gain", "preview", "take", "engines", "MPE routes");
    int failed = childFailed ? 1 : 0;
    std::vector<SoundLevels::Figures> all;
    std::vector<double> previews;
    for (const auto& pack : packs)
    {
        const auto name = pack.getFileNameWithoutExtension();
        if (only.isNotEmpty() && name != only)
            continue;
        const auto it = found.find (name);
        if (it == found.end())
        {
            std::printf ("%-22s not measured\n", name.toRawUTF8());
            ++failed;
            continue;
        }
        const auto& m = it->second;
        all.push_back (m.figures);
        previews.push_back (m.previewDb);
        failed += m.passes ? 0 : 1;
        std::printf ("%s", m.row.toRawUTF8());
        const auto* described = describedAs (book, name);
        if (described == nullptr)
            continue;
        const auto& s = *described;
        if (m.moved != 0.0 && ! SoundBook::writeAttribute (s, "gain", juce::String (s.gain + m.moved, 1), error))
            return std::cerr << error << "\n", 1;
        if (std::abs (m.takeTouch - s.takeTouch) >= 0.005
            && ! SoundBook::writeAttribute (s, "takeTouch", juce::String (m.takeTouch, 2), error))
            return std::cerr << error << "\n", 1;
        auto written = juce::StringArray::fromTokens (s.tags, ",", {});
        written.trim();
        for (int d = 0; d < 2; ++d)
        {
            const juce::String tag (d == 0 ? "Pressure" : "Timbre");
            written.removeString (tag, true);
            if (m.answers[d])
                written.add (tag);
        }
        if (written.joinIntoString (", ") != s.tags && ! SoundBook::writeAttribute (s, "tags", written.joinIntoString (", "), error))
            return std::cerr << error << "\n", 1;
    }
    // Over all the sounds: most of them within the narrow band on every phrase, the check phrase
    // included, and each phrase's median near the target.
    const auto shares = SoundLevels::bandShares (all);
    const auto medians = SoundLevels::phraseMedians (all);
    bool bandHolds = true;
    std::printf ("within %.0f LU of %.0f LUFS:", SoundLevels::phraseTolerance, SoundLevels::targetLufs);
    for (int i = 0; i < SoundLevels::phraseCount; ++i)
    {
        std::printf (" %s %.0f %% (median %.1f)", SoundLevels::phraseName (i), 100.0 * shares[(size_t) i], medians[(size_t) i]);
        bandHolds = bandHolds && (only.isNotEmpty() || (shares[(size_t) i] >= SoundLevels::mostShare
                                                        && std::abs (medians[(size_t) i] - SoundLevels::targetLufs) <= SoundLevels::medianTolerance));
    }
    std::printf ("%s\n", bandHolds ? "" : "  (fewer than 90 % within the band, or a median off the target, on a phrase)");
    const double spread = SoundLevels::middleSpread (previews);
    const bool previewsHold = only.isNotEmpty() || spread <= SoundLevels::previewSpreadDb;
    std::printf ("previews: %.1f dB from the 5th to the 95th%s\n", spread, previewsHold ? "" : "  (more than the 6 dB allowed)");
    std::fflush (stdout);
    return failed == 0 && bandHolds && previewsHold ? 0 : 1;
}
} // namespace

/** The macro run: for each pack (index % parts == part, or the one named), the nine-note chord's
    peak with every macro at 0 and at 1 and how far each macro moves the held chord; 1 when a
    peak reaches the ceiling or a macro moves nothing. */
int macros (const juce::File& sons, const juce::String& only, int part, int parts)
{
    const auto packs = packsOf (sons);
    if (packs.isEmpty())
        return std::cerr << sons.getFullPathName() << ": no pack\n", 1;
    bool missed = false;
    std::printf ("%-24s %7s %7s  %s\n", "sound", "chord@0", "chord@1", "macro: change of the held chord (dB)");
    for (int i = 0; i < packs.size(); ++i)
    {
        const auto name = packs[i].getFileNameWithoutExtension();
        if (only.isNotEmpty() ? name != only : i % parts != part)
            continue;
        juce::File folder;
        const auto doc = OvakpackFormat::importPresetFile (packs[i], folder);
        if (doc == nullptr)
            return std::cerr << packs[i].getFullPathName() << ": cannot be read\n", 1;
        const auto f = SoundLevels::measureMacros (*doc);
        juce::String row = name.paddedRight (' ', 24) + juce::String (f.spreadChordPeakDb[0], 1).paddedLeft (' ', 8)
                           + juce::String (f.spreadChordPeakDb[1], 1).paddedLeft (' ', 8) + " ";
        for (int m = 0; m < 4; ++m)
        {
            const bool moves = f.changeDb[m] >= SoundLevels::leastMacroChangeDb && f.names[m].isNotEmpty();
            row << " " << (f.names[m].isEmpty() ? juce::String ("(none)") : f.names[m]) << " " << juce::String (f.changeDb[m], 1)
                << (moves ? "" : "!");
            missed = missed || ! moves;
        }
        for (double peak : f.spreadChordPeakDb)
            missed = missed || peak >= SoundLevels::spreadChordCeilingDb;
        std::printf ("%s\n", row.toRawUTF8());
        std::fflush (stdout);
    }
    return missed ? 1 : 0;
}

int main (int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::CharPointer_UTF8 (argv[i]));
    if (args.size() < 2)
        return usage();
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto first = cwd.getChildFile (args[1]);
    const PrivateHome home;
    juce::ScopedJuceInitialiser_GUI juce;
    if (args[0] == "generate" && args.size() == 3)
        return generate (first, cwd.getChildFile (args[2]));
    if (args[0] == "generate-part" && args.size() == 5)
    {
        SoundBook book;
        juce::String error;
        if (! book.read (first, error))
            return std::cerr << error << "\n", 1;
        return generatePart (book, cwd.getChildFile (args[2]).getChildFile ("Sons"), home.home.getChildFile ("work"),
                             args[3].getIntValue(), juce::jmax (1, args[4].getIntValue()));
    }
    if (args[0] == "levels-part" && args.size() == 6)
        return levelsPart (first, args[4] == "-" ? juce::File() : cwd.getChildFile (args[4]), args[5] == "-" ? juce::String() : args[5],
                           args[2].getIntValue(), juce::jmax (1, args[3].getIntValue()));
    if (args[0] == "levels")
    {
        const int w = args.indexOf ("--write"), o = args.indexOf ("--only");
        return levels (first, w > 0 ? cwd.getChildFile (args[w + 1]) : juce::File(), o > 0 ? args[o + 1] : juce::String());
    }
    if (args[0] == "macros")
    {
        const int o = args.indexOf ("--only"), p = args.indexOf ("--part");
        return macros (first, o > 0 ? args[o + 1] : juce::String(), p > 0 ? args[p + 1].getIntValue() : 0,
                       p > 0 ? juce::jmax (1, args[p + 2].getIntValue()) : 1);
    }
    return usage();
}
