/*
 * Runs the physical tab's named actions, each with one text argument. run() finds the tab through
 * the page table, refuses unknown names and bad arguments, then calls the tab, one of its object
 * cards or the processor's shown engine. Results go to out and failures to erreur. A false result
 * marks an action that was refused or a physical-set that failed; a save or load that fails fills
 * erreur and still returns true.
 */
#include "ui/editor/PhysicalActions.h"
#include "engines/physical/AffectationsPhysiques.h"
#include "engines/physical/PhysiqueEngine.h"
#include "instrument/PluginProcessor.h"
#include "instrument/operations/PhysicalPresets.h"
#include "ui/editor/PageTable.h"
#include "ui/editor/PluginEditor.h"
#include "ui/physical/PhysiqueEditor.h"
#include "ui/physical/keys/PageClavier.h"

namespace PhysicalActions
{
namespace
{
// The page table's index doubles as the frame's page index. The row is searched by name, so a
// moved row is still found; a missing row or a page of another type gives null, which run()
// reports as an unknown action.
PhysiqueEditor* physicalTab (OndavellEditor& editor)
{
    const auto& rows = pageRows();
    for (size_t n = 0; n < rows.size(); ++n)
        if (juce::String (rows[n].name) == "physical")
            return dynamic_cast<PhysiqueEditor*> (&editor.getPage ((int) n));
    return nullptr;
}
} // namespace

const juce::StringArray& names()
{
    static const juce::StringArray n { "physical-layer", "physical-model", "physical-save", "physical-load", "physical-new",
                                        "physical-set", "object-save", "object-load", "physical-key" };
    return n;
}

bool run (OndavellEditor& editor, const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& erreur)
{
    auto* tab = physicalTab (editor);
    if (! names().contains (name) || tab == nullptr)
    {
        erreur = "unknown action \"" + name + "\"";
        return false;
    }
    // Handled before the empty test because it is the one action that needs no argument.
    if (name == "physical-new")
    {
        tab->nouveau();
        return true;
    }
    if (arg.trim().isEmpty())
    {
        erreur = name + (name == "physical-layer" ? ":N" : name == "physical-model" ? ":NAME"
                                                      : name == "physical-save"    ? ":NAME"
                                                      : name == "physical-set"     ? ":ID=VALUE[,...]"
                                                      : name == "physical-key"     ? ":N" : ":FILE");
        return false;
    }
    if (name == "object-save" || name == "object-load")
    {
        // A|B:NAME or A|B:FILE: the object's card takes the action as its preset bar would.
        const auto lettre = arg.upToFirstOccurrenceOf (":", false, false).trim().toUpperCase();
        // The text is cut at its first colon, so A:C:/x.xml gives A and C:/x.xml with the drive
        // intact. With no colon the rest is empty and the argument is refused.
        const auto reste = arg.fromFirstOccurrenceOf (":", false, false).trim();
        if ((lettre != "A" && lettre != "B") || reste.isEmpty())
        {
            erreur = name + ":A|B:" + (name == "object-save" ? "NAME" : "FILE");
            return false;
        }
        auto& carte = lettre == "A" ? *tab->pageObjets().carteA : *tab->pageObjets().carteB;
        if (name == "object-save")
        {
            juce::File written;
            const auto r = carte.enregistrer (reste, &written);
            if (r.failed())
                erreur = "object preset \"" + reste + "\" not saved: " + r.getErrorMessage();
            else
                out.add ("object preset: " + written.getFullPathName());
        }
        else
        {
            // juce::File expects an absolute path, so a relative one is resolved against the
            // working directory first.
            const auto file = juce::File::isAbsolutePath (reste) ? juce::File (reste)
                                                                 : juce::File::getCurrentWorkingDirectory().getChildFile (reste);
            const auto r = carte.charger (file);
            if (r.failed())
                erreur = "object preset not read: " + r.getErrorMessage();
            else
                out.add ("object preset: " + (carte.objet == 0 ? carte.engine.aPreset : carte.engine.bPreset));
        }
        return true;
    }
    if (name == "physical-layer")
    {
        const int n = arg.getIntValue();
        // getIntValue() reads 3 from 3abc, so the digit test is what refuses trailing text; it
        // refuses spaces and a minus sign too. Layer n is button n - 1.
        if (! arg.containsOnly ("0123456789") || n < 1 || n > 4)
        {
            erreur = "physical-layer: a layer from 1 to 4, not \"" + arg + "\"";
            return false;
        }
        // As a click on the layer button, run at once.
        if (auto& click = tab->boutonsCouche[(size_t) (n - 1)].onClick)
            click();
    }
    else if (name == "physical-model")
    {
        const int m = PhysiqueEngine::modeleDuNom (arg);
        if (m < 0)
        {
            erreur = "physical-model: no model \"" + arg + "\" (objects, epiano, sax, piano, flute, brass, guitar)";
            return false;
        }
        tab->choisirModele (m);
    }
    else if (name == "physical-set")
    {
        auto& processor = static_cast<OndavellProcessor&> (*editor.getAudioProcessor());
        const auto r = AffectationsPhysiques::appliquer (
            PhysicalPresets::shownEngine (processor).params, arg);
        // Called before the result is tested, so the tab shows whatever the call left in the
        // parameters, after a failure too.
        tab->syncFromParams();
        if (r.failed())
        {
            erreur = "physical-set: " + r.getErrorMessage();
            return false;
        }
    }
    else if (name == "physical-key")
    {
        const int n = arg.getIntValue();
        auto* page = dynamic_cast<PageClavier*> (&tab->pageModele (tab->modele()));
        // 0 or 21 to 108 passes: 60 goes to choisirNote (60), 0 clicks the ALL button, 20 is
        // refused. The null page is caught here as well, before page is used below.
        if (! arg.containsOnly ("0123456789") || (n != 0 && (n < 21 || n > 108)) || page == nullptr)
        {
            erreur = page == nullptr ? juce::String ("physical-key: the shown model has no key strip")
                                     : "physical-key: 0 (ALL) or a key from 21 to 108, not \"" + arg + "\"";
            return false;
        }
        if (n == 0)
            page->bande.tous.onClick();
        else
            page->choisirNote (n);
    }
    else if (name == "physical-save")
    {
        juce::File written;
        const auto r = tab->enregistrer (arg, &written);
        if (r.failed())
            erreur = "physical preset \"" + arg + "\" not saved: " + r.getErrorMessage();
        else
            out.add ("physical preset: " + written.getFullPathName());
    }
    else
    {
        // This last branch takes whatever name was not matched above, which is physical-load
        // alone. A name added to names() needs a branch of its own, or its argument would be
        // loaded as a preset file.
        const auto file = juce::File::isAbsolutePath (arg) ? juce::File (arg) : juce::File::getCurrentWorkingDirectory().getChildFile (arg);
        const auto r = tab->chargerPreset (file);
        if (r.failed())
            erreur = "physical preset not read: " + r.getErrorMessage();
        else
        {
            auto& processor = static_cast<OndavellProcessor&> (*editor.getAudioProcessor());
            out.add ("physical preset: " + PhysicalPresets::shownEngine (processor).nomPreset);
        }
    }
    return true;
}
} // namespace PhysicalActions
