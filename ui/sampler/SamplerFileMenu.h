#pragma once
#include "instrument/SamplerSide.h"
#include "ui/sampler/AudioImportJob.h"
#include "ui/sampler/BankFileJob.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

class SamplerEngine;
class ZoneHistory;

/** The SAMPLER page's FILE menu and its commands on the edited layer's bank: load, start, merge
    and save SoundFont banks, add an empty instrument, and import audio files, AKP programs and
    SFZ instruments. Reading, parsing, decoding and writing run on a worker while the page shows
    what is going on; each result is put in place on the message thread under the layer's lock
    with one publication. A bank or file that does not read is named with the reason and the
    layer stays as it was. Every command looks up the edited layer when it runs; a worker's
    result goes to the layer it was started for. Thread: message. */
class SamplerFileMenu
{
public:
    /** What the commands ask of the page that holds them. */
    struct Host
    {
        std::function<void()> refresh;                       ///< re-read the edited layer
        std::function<void (int)> bankReplaced;              ///< a layer's bank was replaced
        std::function<void (int)> bankChanged;               ///< a bank was put in a layer (its index)
        std::function<void (int)> presetAdded;               ///< a preset was added (its index)
        std::function<void (const juce::String&)> status;    ///< a line for the page's title
        std::function<void()> showMergeDialog;
    };

    /** What a first start tells the player: the button of this menu and its item that load a bank.
        The frame's status line shows it, and so does the empty region map, which has room for it
        whole in a small window. */
    static constexpr const char* firstStartHint = "Drop an SF2 file here or click FILE > Load SF2...";

    /** Item ids of the menu. */
    enum Item { newSf2 = 1, newInstrument = 2, saveSf2 = 3, importAudio = 4, importAkp = 5, mergeSf2 = 6, importSfz = 7, loadSf2 = 8 };

    SamplerFileMenu (SamplerSide processor, ZoneHistory& history, Host host);
    ~SamplerFileMenu();

    /** The eight coloured items. */
    juce::PopupMenu menu() const;
    /** Runs the command of item `id` (1..8; anything else does nothing). */
    void run (int id);

    /** Each command, as its item runs it. */
    void chooseAndLoad();
    void askNewBank();
    void askNewInstrument();
    void chooseAndSave();
    void chooseAndImportAudio();
    void chooseAndImportInstrument (bool akp);
    /** The merge dialog's IMPORT: asks for the bank to merge into `bank`, programs from `program`. */
    void chooseAndMerge (int bank, int program);

    /** The commands after their questions were answered. */
    void load (const juce::File& bank);
    void merge (const juce::File& bank, int destinationBank, int firstProgram);
    void save (const juce::File& destination);
    void importAudioFiles (const juce::Array<juce::File>& files);
    /** False (and nothing changed, the zone history included) when the importer refuses. */
    bool importInstrument (const juce::File& file, bool akp);
    void createNewBank();
    /** New Instrument with the window's three fields as typed. Returns the new preset's index. */
    int createInstrument (const juce::String& name, const juce::String& bank, const juce::String& program);

    /** True while a worker reads or writes for a command. */
    bool busy() const noexcept;
    /** "Loading…", "Merging n/m…", "Saving…", "Importing n/m…"; empty when idle. */
    juce::String progressText() const;
    /** Stops the running work: nothing of it reaches the layer. */
    void cancel();
    /** The folder Save SF2 opens in for the edited layer. */
    juce::File saveFolder() const;

private:
    SamplerEngine& layer() const;
    int layerIndex() const;
    bool refuseWhileBusy();
    void report (const juce::String& text);
    /** Asks, one recording after the other, which of its two notes each is, and roots its zones
        at the answer. */
    void askWhichNote (std::vector<AudioFileMapping::TwoNotes> questions, int index);

    SamplerSide processor;
    ZoneHistory& history;
    Host host;
    std::unique_ptr<juce::FileChooser> fileChooser;
    std::unique_ptr<BankFileJob> job;
    std::unique_ptr<AudioImportJob> audioJob;

    JUCE_DECLARE_WEAK_REFERENCEABLE (SamplerFileMenu)
    JUCE_DECLARE_NON_COPYABLE (SamplerFileMenu)
};
