/*
 * Runs the window that rolls variations of a reference preset, plays them and keeps the chosen
 * ones, all on the message thread with no worker. The reference steers the rest: it suggests the
 * profile, its folder decides which tries are listed, and each selected try is described by its
 * distance from it. lancer writes new tries, rereads the list and selects the first, which leads
 * to the audition callback. Keeping a try or teaching an instruction is followed by a fresh
 * reading of the rules file, so the rules view shows what was just noted.
 */
#include "ui/generators/PlimTrapFenetre.h"
#include "state/generators/Horloge.h"
#include "state/generators/PresetReading.h"
#include "state/generators/RulesFile.h"
#include "state/generators/TriesActions.h"
#include "core/system/SystemeFichiers.h"
#include "core/xml/XmlLecture.h"
#include "library/PluginPresetMeta.h"
#include "ui/kit/Dialogs.h"
#include "ui/generators/GeneratorLook.h"
#include "ui/kit/Utf8.h"

namespace PlimTrap
{
namespace
{
using namespace GeneratorLook;

// The empty file is what a cancelled chooser is expected to give; it is tested apart from a path
// that no longer exists.
bool isFile (const juce::File& f) { return f != juce::File() && f.existsAsFile(); }

// A sidecar that is missing or cannot be parsed gives an empty comment, so the try is still
// listed.
juce::String commentOf (const juce::File& essai)
{
    auto meta = XmlLecture::parseFile (PluginPresetMeta::sidecarFor (essai));
    return meta != nullptr ? meta->getStringAttribute ("comment") : juce::String();
}
} // namespace

Fenetre::Fenetre (const juce::File& presetsFolder, const juce::File& reference, Callback listen, Callback afterKeep)
    : TriesWindow (presetsFolder, reference, std::move (listen), std::move (afterKeep))
{
    setName ("plimTrap");
    titre (titreReference, utf8 ("PRESET DE R\xc3\x89" "F\xc3\x89RENCE"));
    titre (titreEssais, utf8 ("ESSAIS \xe2\x80\x94 clic : \xc3\xa9" "couter \xc2\xb7 \xe2\x86\x91\xe2\x86\x93 : le suivant \xc2\xb7 GARDER : dans tes presets"));
    titre (titreRegles, utf8 ("CE QUE PLIM TRAP SAIT (ses r\xc3\xa8gles)"));
    titre (titreConsigne, utf8 ("TA CONSIGNE \xe2\x80\x94 il l'apprend, tu n'auras pas \xc3\xa0 la r\xc3\xa9p\xc3\xa9ter"));

    choixProfil.addItem ("808", 1);
    choixProfil.addItem ("Reese", 2);
    choixProfil.setTooltip (utf8 ("Profil : ses r\xc3\xa8gles et ses sons aim\xc3\xa9s. Devin\xc3\xa9 d'apr\xc3\xa8s la r\xc3\xa9" "f\xc3\xa9rence."));
    // A profile picked by hand lasts until the reference changes: devinerProfil then sets the box
    // again.
    choixProfil.onChange = [this] { relireRegles(); publishState(); };
    remplirReferences();
    choixReference.onChange = [this]
    {
        // Id 1 stands for references[0]. An id of 0, for no selection, gives -1 and leaves the
        // held reference alone.
        const int index = choixReference.getSelectedId() - 1;
        if (index >= 0 && index < references.size())
            fichierReference = references[index];
        devinerProfil();
        publishState();
    };
    // Needs the two profile items added above, because it selects one of them by id.
    devinerProfil();

    boutonAutre.setButtonText (utf8 ("Autre\xe2\x80\xa6"));
    boutonAutre.onClick = [this] { choisirAutre(); };
    boutonLancer.setButtonText (utf8 ("LANCER LE D\xc3\x89"));
    colourButton (boutonLancer, juce::Colour (0xff3a2a08), amber);
    boutonLancer.onClick = [this] { lancer(); };
    listeEssais.setModel (this);
    styleList (listeEssais);
    boutonGarder.setButtonText ("GARDER");
    colourButton (boutonGarder, darkGreen, green);
    boutonGarder.onClick = [this] { garder(); };
    styleCompareToggle (boutonComparer, "COMPARER",
                  utf8 ("Allum\xc3\xa9 : tu entends la R\xc3\x89" "F\xc3\x89RENCE. \xc3\x89teint : l'essai s\xc3\xa9lectionn\xc3\xa9."));
    boutonComparer.onClick = [this] { comparer(); };
    boutonDossier.setButtonText ("Ouvrir le dossier des essais");
    boutonDossier.onClick = [this] { openTriesFolder(); };
    styleStatus (statut);
    styleRulesView (vueRegles);
    styleInstruction (consigne, utf8 ("Ex. : \xc2\xab garde ce drive \xc2\xbb \xc2\xb7 \xc2\xab jamais de carr\xc3\xa9 \xc2\xbb \xc2\xb7 \xc2\xab plus de glide sur les longues \xc2\xbb"));
    boutonApprendre.setButtonText ("APPRENDRE");
    colourButton (boutonApprendre, darkGreen, green);
    boutonApprendre.onClick = [this] { learn(); };
    boutonFichier.setButtonText ("Ouvrir son fichier");
    boutonFichier.onClick = [this] { openRulesFile(); };

    // The table is also the list of what gets shown: the loop below names and adds each entry, so
    // a control left out of it stays invisible.
    struct Nom { juce::Component* c; const char* name; } noms[] = {
        { &titreReference, "titreReference" }, { &titreEssais, "titreEssais" }, { &titreRegles, "titreRegles" },
        { &titreConsigne, "titreConsigne" }, { &choixReference, "choixReference" }, { &choixProfil, "choixProfil" },
        { &boutonAutre, "boutonAutre" }, { &boutonLancer, "boutonLancer" }, { &listeEssais, "listeEssais" },
        { &boutonGarder, "boutonGarder" }, { &boutonComparer, "boutonComparer" }, { &boutonDossier, "boutonDossier" },
        { &statut, "statut" }, { &vueRegles, "vueRegles" }, { &consigne, "consigne" }, { &boutonApprendre, "boutonApprendre" },
        { &boutonFichier, "boutonFichier" } };
    for (const auto& n : noms)
    {
        n.c->setName (n.name);
        addAndMakeVisible (n.c);
    }

    // devinerProfil has already filled this view, but before it was styled. A JUCE TextEditor
    // applies its font to text set afterwards, so the text is set again here.
    relireRegles();
    relireEssais();
    writeStatus (utf8 ("Choisis la r\xc3\xa9" "f\xc3\xa9rence, puis lance le d\xc3\xa9. Les essais vont dans \xc2\xab Plim Trap - essais \xc2\xbb, "
                      "\xc3\xa0 part de tes presets : garde ceux qui te plaisent. Le niveau n'est pas align\xc3\xa9 ici."));
    // Calls resized() at once, so it comes after the children have been added.
    setSize (680, 700);
}

Fenetre::~Fenetre()
{
    // Detached while this object can still answer for its rows; the list must not ask a
    // half-destroyed model.
    listeEssais.setModel (nullptr);
    selecteur = nullptr;
}

void Fenetre::resized()
{
    auto r = getLocalBounds().reduced (12);
    titreReference.setBounds (r.removeFromTop (16));
    // Laid from the right: 140 + 6 + 90 + 6 + 70 takes 312 of the 656 available at the default
    // width. After the further gap of 6 the reference box gets the remaining 338.
    auto row = fromRight (r.removeFromTop (26), { { &boutonLancer, 140 }, { &choixProfil, 90 }, { &boutonAutre, 70 } });
    row.removeFromRight (6);
    choixReference.setBounds (row);
    layOutBelow (r, titreEssais, listeEssais, { { &boutonGarder, 110 }, { &boutonDossier, 200 }, { &boutonComparer, 120 } }, statut,
                  titreRegles, vueRegles, titreConsigne, consigne, { { &boutonApprendre, 120 }, { &boutonFichier, 130 } });
}

juce::String Fenetre::profil() const
{
    const auto text = choixProfil.getText();
    // The box has no text until an item is selected. The constructor meets this case:
    // remplirReferences publishes the state before devinerProfil has chosen a profile.
    return text.isEmpty() ? juce::String ("808") : text;
}

// The tree dump reads these properties, so a change of profile, reference or tries has to be
// followed by this call.
void Fenetre::publishState()
{
    getProperties().set ("profil", profil());
    getProperties().set ("reference", fichierReference.getFullPathName());
    getProperties().set ("essais", tryRows());
}

void Fenetre::remplirReferences()
{
    // Packs.xml shares the extension of the presets without being one, so the filter leaves it
    // out.
    const int selected = fillReferences ([] (const juce::File& f) { return f.getFileName() != "Packs.xml"; }, true);
    choixReference.setTextWhenNothingSelected (utf8 ("\xe2\x80\x94 choisis un preset \xe2\x80\x94"));
    // Without a match the box stays on its prompt. The selection is silent because the callers
    // refresh the profile and the state themselves.
    if (selected > 0)
        choixReference.setSelectedId (selected, juce::dontSendNotification);
    publishState();
}

void Fenetre::devinerProfil()
{
    juce::String p ("808");
    if (isReferenceUsable())
    {
        auto root = XmlLecture::parseFile (fichierReference);
        // An unreadable reference gives an empty set of values, so profilDe still has the file
        // itself to judge by.
        const auto values = root != nullptr ? extraire (*root) : juce::StringPairArray (true);
        p = profilDe (fichierReference, &values);
    }
    // Any answer other than "Reese" selects 808, which is also the result without a usable
    // reference. Silent, since the two calls below do the handler's work.
    choixProfil.setSelectedId (p == "Reese" ? 2 : 1, juce::dontSendNotification);
    relireRegles();
    publishState();
}

void Fenetre::relireEssais()
{
    essais.clear();
    // The list follows the reference's own folder, so a reference picked elsewhere shows the tries
    // that lie beside it.
    const auto base = isReferenceUsable() ? fichierReference.getParentDirectory() : dossierPresets;
    for (const auto& f : triesNewestFirst (dossierEssais (base)))
        essais.add ({ f, commentOf (f) });
    // Read before the update, which may itself alter the selection. With row 5 selected and 3
    // tries left, 5 >= 3 clears the selection; with none selected the value is -1 and nothing
    // happens.
    const int selected = listeEssais.getSelectedRow();
    listeEssais.updateContent();
    if (selected >= essais.size())
        listeEssais.deselectAllRows();
    listeEssais.repaint();
    publishState();
}

void Fenetre::selectedRowsChanged (int row)
{
    // Selecting a row plays the try, so COMPARE may not stay lit as if the reference were heard.
    boutonComparer.setToggleState (false, juce::dontSendNotification);
    if (row >= 0 && row < essais.size())
    {
        // A copy, so the path stays valid for the second use even if the callback causes the list
        // to be reread.
        const auto file = essais[row].fichier;
        if (ecouter)
            ecouter (file);
        direEcart (file);
    }
}

void Fenetre::direEcart (const juce::File& essai)
{
    auto ref = XmlLecture::parseFile (fichierReference);
    auto tried = XmlLecture::parseFile (essai);
    // If either preset cannot be read, the status line is left as it is.
    if (ref == nullptr || tried == nullptr)
        return;
    const auto d = decrireChangements (extraire (*ref), extraire (*tried));
    // Pieces between " · " separators that hold a non-blank character.
    int n = 0;
    const auto separator = utf8 (" \xc2\xb7 ");
    for (int from = 0; from <= d.length();)
    {
        const int at = d.indexOf (from, separator);
        const int end = at < 0 ? d.length() : at;
        n += d.substring (from, end).trim().isNotEmpty() ? 1 : 0;
        if (at < 0)
            break;
        // Skips the whole separator of 3 characters, so `from` grows on each turn and the loop
        // ends. It may reach the length of the text after a trailing separator; the blank piece
        // there is not counted.
        from = at + separator.length();
    }
    // Three cases: 0 changes is a duplicate, 1 or 2 is a warning that the try is very close, and
    // from 3 on the count is shown with the list.
    if (n == 0)
        writeStatus (utf8 ("\xe2\x9a\xa0 Identique \xc3\xa0 la r\xc3\xa9" "f\xc3\xa9rence sur tout ce que Plim Trap r\xc3\xa8gle : c'est un doublon."));
    else if (n <= 2)
        writeStatus (utf8 ("\xe2\x9a\xa0 Tr\xc3\xa8s proche de la r\xc3\xa9" "f\xc3\xa9rence (seulement : ") + d + ") : risque de doublon.");
    else
        writeStatus (utf8 ("\xc3\x89" "cart avec la r\xc3\xa9" "f\xc3\xa9rence (") + juce::String (n) + utf8 (" r\xc3\xa9glages) : ") + d);
}

void Fenetre::comparer()
{
    const int row = listeEssais.getSelectedRow();
    if (row < 0 || row >= essais.size())
    {
        // The button flips itself before onClick runs, so a refused comparison has to switch it
        // off again.
        boutonComparer.setToggleState (false, juce::dontSendNotification);
        writeStatus (utf8 ("S\xc3\xa9lectionne d'abord un essai, puis COMPARER pour entendre la r\xc3\xa9" "f\xc3\xa9rence."));
        return;
    }
    const auto essai = essais[row].fichier;
    // Tests the state after the click: on plays the reference and returns, off falls through to
    // the selected try.
    if (boutonComparer.getToggleState())
    {
        if (! isReferenceUsable())
        {
            boutonComparer.setToggleState (false, juce::dontSendNotification);
            return;
        }
        if (ecouter)
            ecouter (fichierReference);
        writeStatus (utf8 ("Tu entends la R\xc3\x89" "F\xc3\x89RENCE \xc2\xab ") + fichierReference.getFileNameWithoutExtension()
                      + utf8 (" \xc2\xbb. Reclique pour revenir \xc3\xa0 \xc2\xab ") + essai.getFileNameWithoutExtension() + utf8 (" \xc2\xbb."));
        return;
    }
    if (ecouter)
        ecouter (essai);
    direEcart (essai);
}

void Fenetre::openTriesFolder()
{
    // With no reference the list shows the tries folder of the presets folder: that one opens.
    const auto folder = dossierEssais (isReferenceUsable() ? fichierReference.getParentDirectory() : dossierPresets);
    // The folder may not exist before the first roll, so it is made here to have something to
    // show.
    folder.createDirectory();
    if (! SystemeFichiers::montrer (folder))
        writeStatus (utf8 ("Impossible d'ouvrir le dossier ") + folder.getFullPathName());
}

void Fenetre::choisirAutre()
{
    // The answer may come after the window has closed. The SafePointer turns null in that case,
    // where a plain `this` would dangle.
    Dialogs::get().chooseFile (selecteur, utf8 ("Preset de r\xc3\xa9" "f\xc3\xa9rence"), dossierPresets, "*.xml", false,
                               [safe = juce::Component::SafePointer<Fenetre> (this)] (juce::File chosen)
    {
        if (safe == nullptr || ! isFile (chosen))
            return;
        // Set first, because the three calls below work from it: they match it in the box, list
        // the tries of its folder and guess its profile.
        safe->fichierReference = chosen;
        safe->remplirReferences();
        safe->relireEssais();
        safe->devinerProfil();
    });
}

void Fenetre::lancer()
{
    if (! isReferenceUsable())
    {
        writeStatus (utf8 ("Choisis d'abord un preset de r\xc3\xa9" "f\xc3\xa9rence."));
        return;
    }
    const auto p = profil();
    const auto seed = Horloge::current().graine();
    // Runs to its end on the message thread, so the window does not respond until the tries are
    // written.
    const auto result = roll (fichierReference, p, seed);
    if (result.essais.isEmpty())
    {
        writeStatus (result.error);
        return;
    }
    // The new files must be in the list before selectTry can find the first of them.
    relireEssais();
    writeStatus (juce::String (result.essais.size()) + utf8 (" essais tir\xc3\xa9s (graine ") + juce::String (seed)
                  + utf8 ("). Le premier joue ; \xe2\x86\x91\xe2\x86\x93 pour les suivants, GARDER pour celui qui te pla\xc3\xaet."));
    selectTry (result.essais[0].fichier);
    // A rules error does not cancel the roll: the tries exist and the error is added under the
    // text now in the status line, which the selection may have rewritten.
    if (result.rulesError.isNotEmpty())
        writeStatus (statut.getText() + "\n" + result.rulesError);
    // JUCE expects a visible component for keyboard focus; the arrow keys then step through the
    // new tries.
    if (isShowing())
        listeEssais.grabKeyboardFocus();
}

void Fenetre::garder()
{
    const int row = listeEssais.getSelectedRow();
    if (row < 0 || row >= essais.size())
    {
        writeStatus (utf8 ("S\xc3\xa9lectionne d'abord un essai dans la liste."));
        return;
    }
    const auto result = keep (essais[row].fichier, fichierReference);
    // A failed KEEP stops here, before the list, the rules or the callback are touched.
    if (result.error.isNotEmpty())
    {
        writeStatus (result.error);
        return;
    }
    relireEssais();
    relireRegles();
    auto text = utf8 ("\xc2\xab ") + result.kept.getFileNameWithoutExtension() + utf8 (" \xc2\xbb est dans tes presets et tes Favorites");
    if (result.pack.isNotEmpty())
        text << utf8 (", pack \xc2\xab ") << result.pack << utf8 (" \xc2\xbb");
    text << utf8 (", et Plim Trap l'a not\xc3\xa9 dans ses sons aim\xc3\xa9s : ses prochains tirages s'en inspireront.");
    // The sound was kept but the rules file was not updated. The whole sentence is replaced,
    // because the first one says that the sound was noted among the liked ones.
    if (result.rulesError.isNotEmpty())
        text = utf8 ("\xc2\xab ") + result.kept.getFileNameWithoutExtension() + utf8 (" \xc2\xbb est dans tes presets et tes Favorites. ") + result.rulesError;
    writeStatus (text);
    // Called last with the file at its new place, once the window shows the new state.
    if (apresGarde)
        apresGarde (result.kept);
}

void Fenetre::relireRegles()
{
    const auto t = lireFichier();
    const auto p = profil();
    // Joins the rules common to both profiles with the section that carries the profile's name in
    // its title.
    auto text = section (t, utf8 ("R\xc3\xa8gles")) + utf8 ("\n\n\xe2\x80\x94 Profil ") + p + utf8 (" \xe2\x80\x94\n") + section (t, utf8 ("R\xc3\xa8gles ") + p);
    const auto aimes = sonsAimes (t, p);
    juce::StringArray report;
    // Run for its report: the widened rules themselves are not kept, and only the lines telling
    // what the liked sounds would widen are shown.
    elargir (Regles::depuis (t, p), aimes, &report);
    text << utf8 ("\n\n\xe2\x80\x94 Ses sons aim\xc3\xa9s ") << p << " : " << aimes.size();
    if (! report.isEmpty())
        text << utf8 (". Au tirage, ils \xc3\xa9largissent :\n") << report.joinIntoString ("\n");
    // The same section that learn() writes to, so an instruction appears here as soon as it has
    // been noted.
    const auto c = section (t, "Consignes de Ulvan");
    if (c.isNotEmpty())
        text << utf8 ("\n\n\xe2\x80\x94 Consignes pas encore apprises (Plim Trap les traduira dans Claude Code) \xe2\x80\x94\n") << c;
    vueRegles.setText (text, false);
    vueRegles.moveCaretToTop (false);
}

void Fenetre::learn()
{
    const auto instruction = consigne.getText().trim();
    if (instruction.isEmpty())
        return;
    // The entry must fit on one line, so line breaks become " / ". The pair "\\r\\n" is replaced
    // first: "a\\r\\nb" gives "a / b", while treating "\\r" first would give two slashes for one
    // break.
    auto line = "- " + Horloge::current().date() + utf8 (" \xe2\x80\x94 ")
                + instruction.replace ("\r\n", "\n").replace ("\r", "\n").replace ("\n", " / ");
    if (isReferenceUsable())
        line << utf8 ("  (r\xc3\xa9" "f\xc3\xa9rence : ") << fichierReference.getFileNameWithoutExtension() << ")";
    juce::String error;
    // The box is cleared after this succeeds, not before; a failed write shows its error and
    // changes nothing else.
    if (! ajouterDansSection ("Consignes de Ulvan", line, &error))
    {
        // The instruction stays in the box so that nothing typed is lost.
        writeStatus (error);
        return;
    }
    consigne.clear();   // the undo history goes with the text
    relireRegles();
    writeStatus (utf8 ("Consigne not\xc3\xa9" "e. Plim Trap la traduira en r\xc3\xa8gle la prochaine fois que tu lui parles dans Claude Code "
                      "(\xc2\xab Plim Trap, apprends mes consignes \xc2\xbb)."));
}

void Fenetre::openRulesFile()
{
    if (! SystemeFichiers::montrer (rulesFile()))
        writeStatus (utf8 ("Impossible d'ouvrir le dossier ") + dossier().getFullPathName());
}

FenetreDoc::FenetreDoc (std::unique_ptr<Fenetre> content) : TriesDocumentWindow ("Plim Trap", std::move (content)) {}
} // namespace PlimTrap
