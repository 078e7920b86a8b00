/*
 * Carries out named text actions on the physical editor by driving the same controls a user would.
 * run checks the name, sends the capture family to its own function, rejects empty arguments, then
 * works through one branch per action. The result has two levels: false means the action was
 * unknown or its argument was unusable, with the reason in erreur, while true means it was
 * attempted. An attempt can still fail, so a caller must read erreur after true as well;
 * successful saves, loads and captures add a line to out.
 */
#include "ui/physical/PhysicalActions.h"
#include "engines/physical/AffectationsPhysiques.h"
#include "engines/physical/CaptureObjet.h"
#include "engines/physical/PhysiqueEngine.h"
#include "instrument/operations/PhysicalPresets.h"
#include "ui/modulation/ModulatableSlider.h"
#include "ui/physical/PhysiqueEditor.h"
#include "ui/physical/keys/PageClavier.h"
#include "ui/physical/objects/PageObjets.h"

namespace PhysicalActions
{
namespace
{
/** capture:A|B:FILE, capture-hard:A|B:FILE and capture-forget:A|B on the OBJECTS page, as its
    wells would; a capture waits for the analysis. A refused file shows the "CAPTURE" alert. */
bool capture (PhysiqueEditor& tab, const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& erreur)
{
    const bool forget = name == "capture-forget";
    // Cuts at the first colon only, so a path may contain others: "a:C:/hit.wav" gives the letter
    // "A" and the rest "C:/hit.wav". A forget has no file, so its whole argument is the letter.
    const auto letter = (forget ? arg : arg.upToFirstOccurrenceOf (":", false, false)).trim().toUpperCase();
    const auto rest = arg.fromFirstOccurrenceOf (":", false, false).trim();
    if ((letter != "A" && letter != "B") || (! forget && rest.isEmpty()))
    {
        erreur = name + (forget ? ":A|B" : ":A|B:FILE");
        return false;
    }
    auto& page = tab.pageObjets();
    const int objet = letter == "A" ? 0 : 1;
    if (forget)
    {
        page.capture.forgetHard (objet);
        return true;
    }
    const bool hard = name == "capture-hard";
    const auto file = Page::actionFile (rest);
    // From here on the argument is well formed, so failures fill erreur and return true. The
    // capturer takes one analysis at a time; a second request is refused, not queued.
    if (page.capture.occupe())
    {
        erreur = name + ": another recording is being analysed";
        return true;
    }
    if (! page.capture.capturer (objet, hard, file))
    {
        erreur = name + ": " + file.getFileName() + " is not a .wav, .aif, .aiff or .flac file";
        return true;
    }
    const auto debut = juce::Time::getMillisecondCounter();
    // Waits at most 120000 ms, running the message loop in slices of 20 ms so that the interface
    // stays alive and posted messages arrive. Other callbacks can therefore run in the middle of
    // this action. The unsigned subtraction stays right when the millisecond counter wraps round
    // to 0.
    while (page.capture.occupe() && juce::Time::getMillisecondCounter() - debut < 120000)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    // Still busy here means that the time ran out; the analysis itself is not stopped.
    if (page.capture.occupe())
        erreur = name + ": the analysis of " + file.getFileName() + " did not finish";
    else if (const auto nom = CaptureObjet::nomCapture (page.engine, objet, hard); nom.isNotEmpty())
        out.add ("capture " + letter + (hard ? " hard: " : ": ") + nom);
    return true;
}

/** The knob with paramId `id` anywhere in `page` (fold-out panels included), or null. */
ModulatableSlider* pageSlider (juce::Component& page, const juce::String& id)
{
    // Depth first: each child is tested, then everything inside it, before the next sibling. The
    // first match wins, and hidden components are searched too since visibility is not tested.
    for (auto* c : page.getChildren())
    {
        if (auto* s = dynamic_cast<ModulatableSlider*> (c); s != nullptr && s->paramId == id)
            return s;
        if (auto* s = pageSlider (*c, id))
            return s;
    }
    return nullptr;
}
} // namespace

const juce::StringArray& names()
{
    // Built once at the first call, so the returned reference stays valid. A name added here also
    // needs its branch in run: one without a branch would reach the final else and be treated as a
    // preset to load. A name that starts with "capture" goes to capture instead.
    static const juce::StringArray n { "physical-layer", "physical-model", "physical-save", "physical-load", "physical-new",
                                        "physical-set", "object-save", "object-load", "physical-key", "physical-knob",
                                        "capture", "capture-hard", "capture-forget" };
    return n;
}

bool run (PhysiqueEditor& page, OndavellProcessor& processor, const juce::String& name, const juce::String& arg,
          juce::StringArray& out, juce::String& erreur)
{
    auto* tab = &page;
    if (! names().contains (name))
    {
        erreur = "unknown action \"" + name + "\"";
        return false;
    }
    // Comes before the test for an empty argument, because capture gives its own usage text.
    if (name.startsWith ("capture"))
        return capture (*tab, name, arg, out, erreur);
    // Takes no argument, so it too must be handled before empty arguments are refused.
    if (name == "physical-new")
    {
        tab->getPresetRow().nouveau();
        return true;
    }
    if (arg.trim().isEmpty())
    {
        erreur = name + (name == "physical-layer" ? ":N" : name == "physical-model" ? ":NAME"
                                                      : name == "physical-save"    ? ":NAME"
                                                      : name == "physical-set"     ? ":ID=VALUE[,...]"
                                                      : name == "physical-knob"    ? ":ID=VALUE"
                                                      : name == "physical-key"     ? ":N" : ":FILE");
        return false;
    }
    if (name == "object-save" || name == "object-load")
    {
        // A|B:NAME or A|B:FILE: the object's card takes the action as its preset bar would.
        const auto letter = arg.upToFirstOccurrenceOf (":", false, false).trim().toUpperCase();
        // Split at the first colon, as in capture, so colons in a path survive.
        const auto rest = arg.fromFirstOccurrenceOf (":", false, false).trim();
        if ((letter != "A" && letter != "B") || rest.isEmpty())
        {
            erreur = name + ":A|B:" + (name == "object-save" ? "NAME" : "FILE");
            return false;
        }
        // The letter was checked above, so anything other than A is B here.
        auto& carte = letter == "A" ? *tab->pageObjets().cardA : *tab->pageObjets().cardB;
        if (name == "object-save")
        {
            juce::File written;
            // The card fills in `written`, whose full path is reported because the argument gives
            // only a name.
            const auto r = carte.enregistrer (rest, &written);
            if (r.failed())
                erreur = "object preset \"" + rest + "\" not saved: " + r.getErrorMessage();
            else
                out.add ("object preset: " + written.getFullPathName());
        }
        else
        {
            const auto file = Page::actionFile (rest);
            const auto r = carte.charger (file);
            // On success the name is read back from the engine field of the card's own object:
            // aPreset for object 0, bPreset otherwise.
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
        // The digits test refuses signs, spaces and decimals, such as "-1" or "2.5", which
        // getIntValue would partly accept. Layers count from 1 and the buttons from 0, so layer 2
        // clicks button 1.
        if (! arg.containsOnly ("0123456789") || n < 1 || n > 4)
        {
            erreur = "physical-layer: a layer from 1 to 4, not \"" + arg + "\"";
            return false;
        }
        // As a click on the layer button, run at once.
        if (auto& click = tab->getLayerStrip().boutonsCouche[(size_t) (n - 1)].onClick)
            click();
    }
    else if (name == "physical-model")
    {
        // A negative index is the answer for a name that matches no model.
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
        const auto r = AffectationsPhysiques::appliquer (
            PhysicalPresets::shownEngine (processor).params, arg);
        // Done before the result is tested, so the controls show what the engine holds whether the
        // assignment succeeded or failed.
        tab->syncFromParams();
        if (r.failed())
        {
            erreur = "physical-set: " + r.getErrorMessage();
            return false;
        }
    }
    else if (name == "physical-knob")
    {
        const auto id = arg.upToFirstOccurrenceOf ("=", false, false).trim();
        const auto valeur = arg.fromFirstOccurrenceOf ("=", false, false).trim();
        // Searches the page of the shown model only: a knob of another model is reported as an
        // error until physical-model has selected that model.
        auto* knob = pageSlider (tab->pageModele (tab->modele()), id);
        // Checks the characters, not the grammar of the number: "1e-3" passes and "50%" is
        // refused.
        if (! arg.contains ("=") || valeur.isEmpty() || ! valeur.containsOnly ("0123456789.-+eE") || knob == nullptr)
        {
            erreur = "physical-knob: ID=VALUE with the paramId of a knob of the shown page, not \"" + arg + "\"";
            return false;
        }
        // As a drag: its start, the move (the knob writes its parameter), its end.
        if (knob->onDragStart)
            knob->onDragStart();
        // The synchronous notification runs the knob's listeners before setValue returns, so the
        // change falls between the drag's start and end. The slider also holds the value to its
        // own range.
        knob->setValue (valeur.getDoubleValue(), juce::sendNotificationSync);
        if (knob->onDragEnd)
            knob->onDragEnd();
    }
    else if (name == "physical-key")
    {
        const int n = arg.getIntValue();
        // Null when the shown page is not a PageClavier. The message below tests this first, so a
        // model without keys is named as the cause even if the number is wrong too.
        auto* page = dynamic_cast<PageClavier*> (&tab->pageModele (tab->modele()));
        // Accepts 0 or 21 to 108: 60 passes, 20 and 109 are refused. The digits test matters
        // because getIntValue turns plain text into 0, which would select ALL.
        if (! arg.containsOnly ("0123456789") || (n != 0 && (n < 21 || n > 108)) || page == nullptr)
        {
            erreur = page == nullptr ? juce::String ("physical-key: the shown model has no key strip")
                                     : "physical-key: 0 (ALL) or a key from 21 to 108, not \"" + arg + "\"";
            return false;
        }
        if (n == 0)
            page->keyStrip.tous.onClick();
        else
            page->choisirNote (n);
    }
    else if (name == "physical-save")
    {
        juce::File written;
        // A failed save still returns true, with the reason in erreur and nothing added to out.
        const auto r = tab->getPresetRow().save (arg, &written);
        if (r.failed())
            erreur = "physical preset \"" + arg + "\" not saved: " + r.getErrorMessage();
        else
            out.add ("physical preset: " + written.getFullPathName());
    }
    else
    {
        // Reached by physical-load, the one listed name without a branch of its own.
        const auto file = Page::actionFile (arg);
        const auto r = tab->getPresetRow().chargerPreset (file);
        if (r.failed())
            erreur = "physical preset not read: " + r.getErrorMessage();
        else
        {
                // Read after the load, so the line gives the preset name the shown engine now
                // holds, not the file name passed in.
                out.add ("physical preset: " + PhysicalPresets::shownEngine (processor).nomPreset);
        }
    }
    return true;
}
} // namespace PhysicalActions
