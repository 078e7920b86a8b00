#include "ui/savedialog/SaveDialogPage.h"
#include "ui/savedialog/PresetSaveBox.h"
#include "instrument/PluginProcessor.h"
#include "library/PackStore.h"
#include "core/settings/PluginSettings.h"

namespace SaveDialogPage
{
namespace
{
/** The dialog's printed result, kept beside it until an action reads it. */
struct Holder : public juce::Component
{
    explicit Holder (std::unique_ptr<PresetSaveBox> b) : box (std::move (b))
    {
        addAndMakeVisible (*box);
        setSize (box->getWidth(), box->getHeight());
        box->onConfirm = [this] (const juce::String& n, const PluginPresetMeta& meta, const juce::String& pack)
        {
            printed.add ("saved: " + n);
            printed.add ("meta: fav=" + juce::String (meta.fav ? 1 : 0));
            printed.add ("meta: stars=" + juce::String (meta.stars));
            printed.add ("meta: tags=" + meta.tags);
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

std::unique_ptr<juce::Component> build (OndavellProcessor& processor)
{
    const auto folder = PluginSettings::getMainPresetsFolder();
    const auto current = processor.presetFacade.isNotEmpty() && juce::File::isAbsolutePath (processor.presetFacade)
                             ? juce::File (processor.presetFacade) : juce::File();
    PluginPresetMeta meta;
    juce::String presetName;
    if (current != juce::File())
    {
        meta.load (current);
        presetName = current.getFileNameWithoutExtension();
    }
    auto box = std::make_unique<PresetSaveBox> (presetName, meta, PresetSaveBox::Mode::save, PackStore::allPacks (folder),
                                                PackStore::packOf (folder, presetName));
    box->getStateXml = [&processor] { return processor.createStateXml ({}); };
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, false, "*.xml"))
        if (f.getFileName() != "Packs.xml")
            box->takenNames.add (f.getFileNameWithoutExtension());
    return std::make_unique<Holder> (std::move (box));
}

const juce::StringArray& actionNames()
{
    static const juce::StringArray names { "save-name", "save-die", "save-confirm" };
    return names;
}

bool run (juce::Component& content, const juce::String& action, const juce::String& arg, juce::StringArray& lines,
          juce::String& error)
{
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
        if (! box.rollDie (arg))
        {
            error = "save-die takes name, description or notes, not \"" + arg + "\"";
            return false;
        }
        return true;
    }
    if (action == "save-confirm")
    {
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
