/*
 * Takes a menu choice through its question to a command on the edited layer, and tells the page
 * through the host's callbacks, each of which may be unset. Loading, merging, saving and audio
 * import start a job; the other commands finish before they return. A bank job's two lambdas share
 * one heap struct: the worker lambda fills it and the finish lambda, which alone touches the
 * layer, reads it. The commands that start a job refuse while another runs, so the two job
 * pointers are never both at work. Questions are answered later, so their callbacks hold a weak
 * reference and first check that the menu still exists.
 */
#include "ui/sampler/SamplerFileMenu.h"
#include "core/settings/PluginSettings.h"
#include "engines/sampler/SF2BankCache.h"
#include "engines/sampler/SF2BankFile.h"
#include "engines/sampler/SF2Merge.h"
#include "engines/sampler/SampleMapping.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/sampler/ZoneHistory.h"
#include "ui/kit/Dialogs.h"
#include "ui/kit/MenuSeam.h"
#include "ui/sampler/MergeSF2Dialog.h"

// The history is kept by reference and must outlive this object.
SamplerFileMenu::SamplerFileMenu (SamplerSide p, ZoneHistory& h, Host hostIn)
    : processor (p), history (h), host (std::move (hostIn))
{
}

SamplerFileMenu::~SamplerFileMenu()
{
    // The jobs' finish lambdas capture a bare this, so the jobs are dropped while the other
    // members still exist.
    cancel();
}

int SamplerFileMenu::layerIndex() const
{
    // Clamped because the result indexes the layer array directly: a stored 7 gives 3 and a stored
    // -1 gives 0.
    return juce::jlimit (0, 3, processor.editLayer.load());
}

SamplerEngine& SamplerFileMenu::layer() const
{
    return processor.samplerLayers[(size_t) layerIndex()];
}

void SamplerFileMenu::report (const juce::String& text)
{
    if (host.status)
        host.status (text);
}

bool SamplerFileMenu::busy() const noexcept
{
    // A finished job stays in its pointer until the next one replaces it, so a non-null pointer
    // alone does not mean work is going on.
    return (job != nullptr && job->running()) || (audioJob != nullptr && audioJob->running());
}

juce::String SamplerFileMenu::progressText() const
{
    if (job != nullptr && job->running())
        return job->progressText();
    if (audioJob != nullptr && audioJob->running())
        return audioJob->progressText();
    return {};
}

void SamplerFileMenu::cancel()
{
    // Both pointers are null afterwards, so busy() is false and progressText() empty at once.
    job.reset();
    audioJob.reset();
}

// True means the caller must return without doing anything; the status line already gives the
// reason. The question methods ask first, and the commands that start a job ask again, because
// work may have begun while the question was open.
bool SamplerFileMenu::refuseWhileBusy()
{
    if (! busy())
        return false;
    report ("Wait until the bank work ends (" + progressText() + ")");
    return true;
}

juce::PopupMenu SamplerFileMenu::menu() const
{
    juce::PopupMenu m;
    auto add = [&m] (int id, const char* text, juce::uint32 colour)
    {
        juce::PopupMenu::Item item (text);
        item.itemID = id;
        item.colour = juce::Colour (colour);
        m.addItem (item);
    };
    add (loadSf2, "Load SF2...", 0xff4cc9f0);
    m.addSeparator();
    add (newSf2, "New SF2", 0xffff6666);
    add (newInstrument, "New Instrument", 0xff4ade80);
    add (saveSf2, "Save SF2...", 0xff4cc9f0);
    m.addSeparator();
    add (importAudio, "Import WAV...", 0xfffbbf24);
    add (importAkp, "Import AKP...", 0xfff97316);
    add (importSfz, "Import SFZ...", 0xfff97316);
    add (mergeSf2, "Merge SF2...", 0xffb44bff);
    return m;
}

void SamplerFileMenu::run (int id)
{
    switch (id)
    {
        case loadSf2: chooseAndLoad(); break;
        case newSf2: askNewBank(); break;
        case newInstrument: askNewInstrument(); break;
        case saveSf2: chooseAndSave(); break;
        case importAudio: chooseAndImportAudio(); break;
        case importAkp: chooseAndImportInstrument (true); break;
        case importSfz: chooseAndImportInstrument (false); break;
        case mergeSf2: if (host.showMergeDialog) host.showMergeDialog(); break;
        // A menu closed without a choice gives 0 and ends here.
        default: break;
    }
}

// ---- Questions -------------------------------------------------------------------------------

void SamplerFileMenu::chooseAndLoad()
{
    if (refuseWhileBusy())
        return;
    Dialogs::get().chooseFile (fileChooser, "Select SF2 file", juce::File::getSpecialLocation (juce::File::userHomeDirectory),
                               "*.sf2", false, [safe = juce::WeakReference<SamplerFileMenu> (this)] (juce::File f)
                               {
                                   if (safe == nullptr)
                                       return;
                                   // The chooser is released whether or not a file was picked, and
                                   // before the command runs.
                                   safe->fileChooser.reset();
                                   // An empty File, or a path where no file exists, fails this
                                   // test, so nothing starts.
                                   if (f.existsAsFile())
                                       safe->load (f);
                               });
}

void SamplerFileMenu::askNewBank()
{
    if (refuseWhileBusy())
        return;
    Dialogs::get().confirm ("New SF2", "This will erase the entire bank. Continue?", "Erase",
                            [safe = juce::WeakReference<SamplerFileMenu> (this)] (bool ok)
                            {
                                if (safe != nullptr && ok)
                                    safe->createNewBank();
                            });
}

void SamplerFileMenu::askNewInstrument()
{
    if (refuseWhileBusy())
        return;
    auto* w = new juce::AlertWindow ("New Instrument", "Enter the name and MIDI location for the new instrument.",
                                     juce::MessageBoxIconType::NoIcon);
    w->addTextEditor ("name", "New Instrument", "Name:");
    w->addTextEditor ("bank", "0", "Bank (0-127):");
    // Proposes the number of presets as the program: a bank holding programs 0 to 11 opens the
    // field on 12.
    w->addTextEditor ("program", juce::String ((int) layer().parser.presets.size()), "Program (0-127):");
    w->addButton ("Create", 1, juce::KeyPress (juce::KeyPress::returnKey));
    w->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
    // The final true makes the window delete itself once dismissed. That happens after the
    // callback, so w can still be read there, and nothing else may delete it.
    w->enterModalState (true, juce::ModalCallbackFunction::create ([safe = juce::WeakReference<SamplerFileMenu> (this), w] (int result)
    {
        if (safe != nullptr && result == 1)
            safe->createInstrument (w->getTextEditorContents ("name"), w->getTextEditorContents ("bank"),
                                    w->getTextEditorContents ("program"));
    }), true);
}

juce::File SamplerFileMenu::saveFolder() const
{
    // The bank's own folder is used only if its path is absolute and the folder still exists. A
    // bank without a file, or one whose folder has gone, falls back to a folder under the user's
    // documents.
    const juce::File current (layer().sf2);
    if (layer().sf2.isNotEmpty() && juce::File::isAbsolutePath (layer().sf2) && current.getParentDirectory().isDirectory())
        return current.getParentDirectory();
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Tactivane");
}

void SamplerFileMenu::chooseAndSave()
{
    if (refuseWhileBusy())
        return;
    const juce::File current (layer().sf2);
    const auto name = layer().sf2.isNotEmpty() ? current.getFileName() : juce::String ("Bank.sf2");
    Dialogs::get().chooseSaveFile (fileChooser, "Save SF2", saveFolder().getChildFile (name), "*.sf2",
                                   [safe = juce::WeakReference<SamplerFileMenu> (this)] (juce::File f)
                                   {
                                       if (safe == nullptr)
                                           return;
                                       safe->fileChooser.reset();
                                       // Compared with an empty File rather than tested for
                                       // existence, since a save target need not exist yet. The
                                       // extension is replaced, not appended: "Pad" and "Pad.v2"
                                       // both become "Pad.sf2".
                                       if (f != juce::File())
                                           safe->save (f.withFileExtension (".sf2"));
                                   });
}

void SamplerFileMenu::chooseAndImportAudio()
{
    if (refuseWhileBusy())
        return;
    // The chooser opens where the last import took its files from, kept between runs.
    Dialogs::get().chooseFiles (fileChooser, "Import Audio", PluginSettings::getLastFolder ("importAudio"),
                                "*.wav;*.wave;*.aiff;*.aif;*.mp3;*.flac",
                                [safe = juce::WeakReference<SamplerFileMenu> (this)] (juce::Array<juce::File> files)
                                {
                                    if (safe == nullptr)
                                        return;
                                    safe->fileChooser.reset();
                                    if (files.isEmpty())
                                        return;
                                    // Stored only after a real choice, so cancelling keeps the
                                    // earlier folder. The first file's folder stands for the whole
                                    // selection.
                                    PluginSettings::setLastFolder ("importAudio", files.getFirst().getParentDirectory());
                                    safe->importAudioFiles (files);
                                });
}

// The flag picks the title, the file filter and the key of the remembered folder, so the two
// formats each reopen where they were last used. It then travels with the callback to pick the
// importer.
void SamplerFileMenu::chooseAndImportInstrument (bool akp)
{
    if (refuseWhileBusy())
        return;
    Dialogs::get().chooseFile (fileChooser, akp ? "Import AKAI AKP Program" : "Import SFZ Instrument",
                               Dialogs::lastFolder (akp ? "importAkp" : "importSfz"), akp ? "*.akp;*.AKP" : "*.sfz;*.SFZ", false,
                               Dialogs::keepingFolder (akp ? "importAkp" : "importSfz",
                                                       [safe = juce::WeakReference<SamplerFileMenu> (this), akp] (juce::File f)
                               {
                                   if (safe == nullptr)
                                       return;
                                   safe->fileChooser.reset();
                                   if (f.existsAsFile())
                                       safe->importInstrument (f, akp);
                               }));
}

// Bank and program are captured by value, so the destination chosen in the dialog survives until
// the file is picked.
void SamplerFileMenu::chooseAndMerge (int bank, int program)
{
    if (refuseWhileBusy())
        return;
    Dialogs::get().chooseFile (fileChooser, "Select SF2 to merge", Dialogs::lastFolder ("mergeSf2"), "*.sf2", false,
                               Dialogs::keepingFolder ("mergeSf2", [safe = juce::WeakReference<SamplerFileMenu> (this), bank, program] (juce::File f)
                               {
                                   if (safe == nullptr)
                                       return;
                                   safe->fileChooser.reset();
                                   if (f.existsAsFile())
                                       safe->merge (f, bank, program);
                               }));
}

// ---- Commands --------------------------------------------------------------------------------

void SamplerFileMenu::load (const juce::File& file)
{
    if (refuseWhileBusy())
        return;
    // Owned jointly by both lambdas, so it lives as long as either does. The worker lambda
    // captures neither this nor the layer, only this struct and the file.
    struct Shared { SF2BankCache::ReadBank bank; juce::String error; };
    auto shared = std::make_shared<Shared>();
    const int index = layerIndex();
    // An empty line clears the message of an earlier command before the new work begins.
    report ({});
    job = std::make_unique<BankFileJob> ("Loading", [shared, file] (BankFileJob&)
    {
        return SF2BankCache::read (file, shared->bank, shared->error);
    }, [this, shared, file, index] (bool ok)
    {
        if (! ok)
        {
            report ("Could not load " + file.getFileName() + ": " + shared->error);
            return;
        }
        // Uses the index taken at the start, not layer(): if loading began on layer 1 and the user
        // has since moved to layer 3, the bank still goes into layer 1.
        auto& l = processor.samplerLayers[(size_t) index];
        // The bank is in place before the host hears of it, since its callbacks read the layer.
        // The order bankReplaced, refresh, bankChanged is the same for an instrument import and a
        // new bank.
        SF2BankCache::install (l, std::move (shared->bank));
        l.adopterEnveloppeDesZones();
        if (host.bankReplaced) host.bankReplaced (index);
        if (host.refresh) host.refresh();
        if (host.bankChanged) host.bankChanged (index);
    });
}

void SamplerFileMenu::merge (const juce::File& file, int destinationBank, int firstProgram)
{
    if (refuseWhileBusy())
        return;
    struct Shared { SF2Merge::Plan plan; juce::String error; };
    auto shared = std::make_shared<Shared>();
    const int index = layerIndex();
    report ({});
    job = std::make_unique<BankFileJob> ("Merging", [shared, file] (BankFileJob& j)
    {
        // The source bank exists only inside this lambda; what reaches the finish is the plan, or
        // the parser's error text.
        SF2Parser source;
        if (! source.load (file))
        {
            shared->error = source.error;
            return false;
        }
        // "Merging n/m…" counts the samples gathered.
        return SF2Merge::prepare (source, shared->plan, shared->error, [&j] (int done, int total)
        {
            j.setProgress (done, total);
            // Turns false once the job has been told to stop, which is how prepare() learns of it
            // between samples.
            return ! j.shouldStop();
        });
    }, [this, shared, file, index, destinationBank, firstProgram] (bool ok)
    {
        auto& l = processor.samplerLayers[(size_t) index];
        // -1 stands both for a worker that failed and for a plan the layer would not take, so one
        // branch reports both. The plan is moved out and cannot be installed twice.
        const int last = ok ? l.installMerge (std::move (shared->plan), destinationBank, firstProgram) : -1;
        if (last < 0)
        {
            // When the worker succeeded but the installation did not, no error text was written,
            // hence the fallback wording.
            const auto why = shared->error.isNotEmpty() ? shared->error : juce::String ("its samples could not be added");
            report ("Could not merge " + file.getFileName() + ": " + why);
            Dialogs::get().message ("Merge failed", why);
            return;
        }
        if (host.refresh) host.refresh();
        if (host.presetAdded) host.presetAdded (last);
    });
}

void SamplerFileMenu::save (const juce::File& destination)
{
    if (refuseWhileBusy())
        return;
    struct Shared { SF2BankFile::LayerCopy copy; juce::String error; };
    auto shared = std::make_shared<Shared>();
    // The copy is taken here, before the job exists, so the worker never reads the live layer.
    // Edits made while the file is being written are not in it.
    shared->copy = SF2BankFile::copyLayer (layer());
    const int index = layerIndex();
    report ({});
    job = std::make_unique<BankFileJob> ("Saving", [shared, destination] (BankFileJob&)
    {
        return SF2BankFile::writeCopy (shared->copy, destination, shared->error);
    }, [this, shared, destination, index] (bool ok)
    {
        if (! ok)
        {
            report ("Could not write " + destination.getFileName() + ": " + shared->error);
            Dialogs::get().message ("Error", "Could not write SF2 file.\n" + shared->error);
            return;
        }
        // Reached only after a successful write, and applied to the layer that was copied, even if
        // another one is being edited by now.
        SF2BankFile::markSaved (processor.samplerLayers[(size_t) index], destination);
        Dialogs::get().information ("Saved", "SF2 saved to:\n" + destination.getFullPathName());
    });
}

void SamplerFileMenu::importAudioFiles (const juce::Array<juce::File>& files)
{
    if (refuseWhileBusy())
        return;
    juce::StringArray paths;
    for (const auto& f : files)
        paths.add (f.getFullPathName());
    const int index = layerIndex();
    // Copied before the job exists, because the import adds to this very list and undo needs it as
    // it was.
    auto before = layer().layerZones;
    report ({});
    audioJob = std::make_unique<AudioImportJob> (layer(), paths,
                                                 [this, before = std::move (before), index] (const AudioFileMapping::Result& r)
    {
        // The zone list as it was goes to the undo stack only when the import changed it.
        if (r.zonesAdded > 0)
            history.push (before, index);
        juce::StringArray lines;
        if (! r.failed.isEmpty())
            lines.add ("Could not import " + r.failed.joinIntoString ("; "));
        for (const auto& q : r.twoNotes)
            lines.add (q.question);
        // One report carries the failures first, then a line for each open question. If there are
        // neither, the text is empty and clears the status line.
        report (lines.joinIntoString ("\n"));
        askWhichNote (r.twoNotes, index);
        if (host.refresh) host.refresh();
    });
}

// Each call takes the first question off its own copy of the list and hands the rest to the
// dialog's callback, which calls this method again. Three questions thus give three dialogs in
// turn, and the empty list ends the chain.
void SamplerFileMenu::askWhichNote (std::vector<AudioFileMapping::TwoNotes> questions, int index)
{
    if (questions.empty())
        return;
    // A copy, not a reference: the erase below moves the next question into this position.
    const auto q = questions.front();
    questions.erase (questions.begin());
    juce::StringArray choices;
    for (const int n : q.notes)
        choices.add (SampleMapping::noteName (n));
    Dialogs::get().choose ("Which note?", q.question, choices,
                           [safe = juce::WeakReference<SamplerFileMenu> (this), q, questions, index] (int chosen)
    {
        if (safe == nullptr)
            return;
        // A dismissed dialog gives no valid choice and leaves the root alone. The layer is
        // compared too, because sampleIndex counts in the layer of the import: after a switch, the
        // same number would mean another sample.
        if (chosen >= 0 && chosen < (int) q.notes.size() && index == safe->layerIndex())
        {
            AudioFileMapping::setRoot (safe->layer(), q.sampleIndex, q.notes[(size_t) chosen]);
            if (safe->host.refresh) safe->host.refresh();
        }
        // Runs whether or not this answer was used, so one skipped question does not drop those
        // after it.
        safe->askWhichNote (questions, index);
    });
}

// Runs the importer directly, without a job, so the result is known on return. False means either
// that other work was running or that the importer refused; both have been reported by then.
bool SamplerFileMenu::importInstrument (const juce::File& file, bool akp)
{
    if (refuseWhileBusy())
        return false;
    juce::String error;
    auto& l = layer();
    const bool ok = akp ? l.importAKP (file, &error) : l.importSFZ (file, &error);
    if (! ok)
    {
        report ("Could not import " + file.getFileName() + ": " + (error.isNotEmpty() ? error : juce::String ("nothing to play in it")));
        return false;
    }
    // The layer's sound was replaced: snapshots of its old zones no longer fit its samples.
    report ({});
    if (host.bankReplaced) host.bankReplaced (layerIndex());
    if (host.refresh) host.refresh();
    if (host.bankChanged) host.bankChanged (layerIndex());
    return true;
}

void SamplerFileMenu::createNewBank()
{
    // Asks nothing itself: the confirmation belongs to askNewBank(), and a direct call replaces
    // the bank at once.
    layer().createNewPreset ("New Preset");
    if (host.bankReplaced) host.bankReplaced (layerIndex());
    if (host.refresh) host.refresh();
    if (host.bankChanged) host.bankChanged (layerIndex());
}

int SamplerFileMenu::createInstrument (const juce::String& name, const juce::String& bank, const juce::String& program)
{
    // " Pad " becomes "Pad", and a name of spaces only falls back to "New Instrument".
    const auto trimmed = name.trim();
    const int index = layer().addEmptyPreset (trimmed.isNotEmpty() ? trimmed : juce::String ("New Instrument"),
                                              MergeSF2Dialog::fieldValue (bank), MergeSF2Dialog::fieldValue (program));
    // The page re-reads the layer first, so the new preset is in its list when presetAdded names
    // it by index. A merge keeps the same order.
    if (host.refresh) host.refresh();
    if (host.presetAdded) host.presetAdded (index);
    return index;
}
