/*
 * Hosts the save dialog without its editor and drives it by named actions. `build` fills a dialog
 * from what the processor is playing and wraps it in a `Holder`, whose callbacks turn a
 * confirmation into text lines. `run` accepts such a holder, acts on the dialog inside and copies
 * results into `lines`. The holder owns the dialog and the printed lines, so both last from one
 * action to the next.
 */
#include "ui/savedialog/SaveDialogPage.h"
#include "ui/savedialog/PresetSaveBox.h"
#include "instrument/document/DocumentSide.h"
#include "library/PackStore.h"
#include "online/assistant/AssistantProcessus.h"
#include "core/settings/PluginSettings.h"
#include "instrument/PlayingSound.h"

namespace SaveDialogPage
{
namespace
{
/** Longer than the assistant's own limit, so its answer always comes first. */
constexpr juce::uint32 waitForAnswerMs = 130000;

/** The dialog's printed result, kept beside it until an action reads it. */
struct Holder : public juce::Component
{
    explicit Holder (std::unique_ptr<PresetSaveBox> b) : box (std::move (b))
    {
        addAndMakeVisible (*box);
        // The holder takes the size the dialog chose for itself; from then on `resized` makes the
        // dialog follow the holder.
        setSize (box->getWidth(), box->getHeight());
        box->onConfirm = [this] (const juce::String& n, const PluginPresetMeta& meta, const juce::String& pack)
        {
            printed.add ("saved: " + n);
            printed.add ("meta: fav=" + juce::String (meta.fav ? 1 : 0));
            printed.add ("meta: stars=" + juce::String (meta.stars));
            printed.add ("meta: tags=" + meta.tags);
            // Line breaks are written as a backslash and an n, so a comment of several lines still
            // prints as one line.
            printed.add ("meta: comment=" + meta.comment.replace ("\n", "\\n"));
            printed.add ("meta: notes=" + meta.notes.replace ("\n", "\\n"));
            printed.add ("meta: designer=" + meta.designer);
            printed.add ("meta: recadrage=" + meta.recadrage);
            printed.add ("meta: pack=" + pack);
        };
        box->onClose = [this] { closed = true; };
    }
    void resized() override { box->setBounds (getLocalBounds()); }

    std::unique_ptr<PresetSaveBox> box;
    juce::StringArray printed;
    bool closed = false;
};
} // namespace

const juce::StringArray& names()
{
    static const juce::StringArray pages { "save", "save/edit", "save/tags", "save/suggest" };
    return pages;
}

bool handles (const juce::String& page)
{
    return names().contains (page);
}

std::unique_ptr<juce::Component> build (const juce::String& page, OndavellProcessor& processor)
{
    const auto folder = PluginSettings::getMainPresetsFolder();
    // What plays: a preset's name and sidecar, a SoundFont's name alone.
    const auto playing = PlayingSound::of (processor);
    PluginPresetMeta meta;
    const juce::String presetName = playing.name;
    if (playing.from == PlayingSound::From::preset)
        meta.load (playing.file);
    // Any page name other than "save/edit" opens in save mode, including the tags and suggest
    // pages.
    auto box = std::make_unique<PresetSaveBox> (presetName, meta, page == "save/edit" ? PresetSaveBox::Mode::edit : PresetSaveBox::Mode::save, PackStore::allPacks (folder),
                                                PackStore::packOf (folder, presetName));
    // The processor is captured by reference and must outlive the dialog.
    box->getStateXml = [&processor] { return DocumentSide (processor).createStateXml ({}); };
    // Lists the names in use from the folder's own .xml files, without subfolders: "Warm Pad.xml"
    // gives "Warm Pad". Packs.xml is passed over, so it doesn't count as a preset name.
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, false, "*.xml"))
        if (f.getFileName() != "Packs.xml")
            box->takenNames.add (f.getFileNameWithoutExtension());
    // The request is started but not waited for, so the page is returned while the answer may
    // still be pending.
    if (page == "save/suggest")
        box->suggerer();
    if (page == "save/tags")
        box->showPage (1);
    box->getArtwork().setDossierPresets (folder);
    return std::make_unique<Holder> (std::move (box));
}

const juce::StringArray& actionNames()
{
    static const juce::StringArray actions { "save-name", "save-die", "save-suggest", "save-confirm" };
    return actions;
}

bool run (juce::Component& content, const juce::String& action, const juce::String& arg, juce::StringArray& lines,
          juce::String& error)
{
    // Only a component made by `build` passes this cast; other content is refused with an error
    // instead of being used as a dialog.
    auto* holder = dynamic_cast<Holder*> (&content);
    if (holder == nullptr)
    {
        error = action + " needs the page \"save\"";
        return false;
    }
    auto& box = *holder->box;
    if (action == "save-name")
    {
        box.setTypedName (arg);
        return true;
    }
    if (action == "save-die")
    {
        // `roll` reports whether it accepted the field name, so a wrong one becomes an error that
        // names it.
        if (! box.getDice().roll (arg))
        {
            error = "save-die takes name, description or notes, not \"" + arg + "\"";
            return false;
        }
        return true;
    }
    if (action == "save-suggest")
    {
        // Checked before asking, so a missing assistant is reported as an error at once and no
        // request is sent.
        if (! box.getAssistantRow().isFound())
        {
            error = AssistantProcessus::notInstalled;
            return false;
        }
        box.suggerer();
        // Messages are dispatched in slices of 50 ms because a plain sleep here would block the
        // message thread that must handle the answer. The unsigned subtraction survives the
        // counter's wrap: from 0xFFFFFFF0 to 0x10 gives 32 ms.
        const auto start = juce::Time::getMillisecondCounter();
        while (box.getAssistantRow().isWaiting() && juce::Time::getMillisecondCounter() - start < waitForAnswerMs)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        // Reached after an answer, an error or the time limit alike; the action still returns
        // true, and the status line carries any message.
        for (const auto& n : box.getAssistantRow().getSuggestedNames())
            lines.add ("suggested: " + n);
        if (box.getAssistantRow().getStatus().isNotEmpty())
            lines.add ("status: " + box.getAssistantRow().getStatus());
        return true;
    }
    if (action == "save-confirm")
    {
        // Cleared first, so that an empty list after `confirm` means `onConfirm` didn't run this
        // time. This relies on the callback running inside `confirm`, since the lines are read
        // straight after.
        holder->printed.clear();
        box.confirm();
        lines.addArray (holder->printed);
        if (holder->printed.isEmpty())
            lines.add ("not saved: the name is empty");
        return true;
    }
    error = "unknown action \"" + action + "\"";
    return false;
}
} // namespace SaveDialogPage
