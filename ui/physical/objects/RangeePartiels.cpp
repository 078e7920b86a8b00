/*
 * Drives the row of partial controls laid over an object's material map, and lends the card's
 * three cells to the partial selected there. A button changes the shared selection, an edit or a
 * parameter, then calls surChange; modePartiel later reads the selection, the recording and the
 * edits and brings cells, read-out and buttons in line with them. Turning a cell takes the other
 * way: the hook set by filtrer stores the value as an edit of the selected partial and raises the
 * edit version. While modePartiel fills the cells, enMaj keeps those hooks from storing anything.
 */
#include "ui/physical/objects/RangeePartiels.h"
#include "engines/physical/PhysiqueEngine.h"
#include "ui/bricks/CarteMatiere.h"
#include "ui/kit/MenuSeam.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/bricks/Selecteur.h"
#include "ui/physical/objects/ObjetUI.h"
#include "ui/style/Palette.h"

using namespace PhysIdx;
using PhysiqueBriques::Cellule;

namespace
{
// The typographic minus U+2212, given as UTF-8 bytes. The formatters below put it before an
// absolute value, so the ordinary hyphen never appears beside it.
const juce::String moins (juce::CharPointer_UTF8 ("\xe2\x88\x92"));

// Zero counts as positive: 0 reads "+0.0 dB" and -3.5 reads "−3.5 dB".
juce::String texteNiveau (float v) { return (v >= 0.0f ? "+" : moins) + juce::String (std::abs (v), 1) + " dB"; }
// The edit is an exponent of two: 1 reads "×2.00", -1 reads "×0.50" and 0, no change, reads
// "×1.00".
juce::String texteAnneau (float v)
{
    return juce::String (juce::CharPointer_UTF8 ("\xc3\x97")) + juce::String (std::exp2 (v), 2);
}
// Rounds before choosing the sign, so -0.4 becomes a plain "0 ct" and not a signed zero.
juce::String texteAccord (float v)
{
    const int n = juce::roundToInt (v);
    return (n >= 1 ? juce::String ("+") : n < 0 ? moins : juce::String()) + juce::String (std::abs (n)) + " ct";
}

// Sets a button from the state it stands for. Without a notification its onClick does not run, so
// a refresh cannot write a parameter or an edit.
void etat (juce::Button& b, bool oui)
{
    if (b.getToggleState() != oui)
        b.setToggleState (oui, juce::dontSendNotification);
}

void actif (juce::Component& c, bool oui)
{
    if (c.isEnabled() != oui)
        c.setEnabled (oui);
}
} // namespace

// partielChoisi is a reference into the map, not a copy, so the map must outlive the row. The
// buttons are children of `parent` but stay members of this object.
RangeePartiels::RangeePartiels (PhysiqueEngine& e, int o, juce::Component& parent, Matieres::CarteMatiere& m, Cellule& n,
                                Cellule& a, Cellule& f, std::function<void()> change)
    : carte (m), partielChoisi (m.partielChoisi), engine (e), objet (o), niveau (n), anneau (a), fin (f),
      surChange (std::move (change))
{
    precedent.setButtonText (juce::String (juce::CharPointer_UTF8 ("\xe2\x97\x80")));
    suivant.setButtonText (juce::String (juce::CharPointer_UTF8 ("\xe2\x96\xb6")));
    const juce::String lettre (objet == 0 ? "A" : "B");
    const std::pair<juce::TextButton*, const char*> boutons[] = {
        { &tout, "The knobs set the whole object. Right-click: every partial back to the recording" },
        { &precedent, "The partial below" },
        { &suivant, "The partial above" },
        { &muet, "Silence this partial" },
        { &cle, "This partial plays the note of the key you press. Click again: back to the strongest" },
        { &hauteurFixe, "CAPTURE: the object keeps the pitch of the recording. The keys only strike it" },
    };
    // Read in step with `boutons` by the index k: a button added or moved there needs the same
    // change here. The object's letter is appended, which keeps the names of rows A and B apart.
    const char* const noms[] = { "tout", "precedent", "suivant", "muet", "cle", "hauteurFixe" };
    for (size_t k = 0; k < std::size (boutons); ++k)
    {
        auto* b = boutons[k].first;
        PhysiqueBriques::styleOn (*b);
        b->setTooltip (boutons[k].second);
        b->setName (noms[k] + lettre);
        // Added hidden; montrer (true) brings the row up.
        parent.addChildComponent (b);
    }
    etiquettePartiel.setName ("etiquettePartiel" + lettre);
    etiquettePartiel.setJustificationType (juce::Justification::centred);
    etiquettePartiel.setFont (PhysiqueUI::mono (11.0f));
    etiquettePartiel.setColour (juce::Label::textColourId, SynthUI::TEXT_HI);
    etiquettePartiel.setColour (juce::Label::outlineColourId, SynthUI::BORDER);
    // The read-out lies over the map, so clicks on it go through to what is beneath.
    etiquettePartiel.setInterceptsMouseClicks (false, false);
    parent.addChildComponent (etiquettePartiel);

    tout.onClick = [this] {
        partielChoisi = -1;
        rafraichir();
    };
    // Steps down and wraps. With 8 partials, 3 goes to 2, while both 0 and -1 (whole object) go to
    // 7, the last.
    precedent.onClick = [this] {
        if (const auto* t = table())
        {
            partielChoisi = (partielChoisi > 0 ? partielChoisi : t->count) - 1;
            rafraichir();
        }
    };
    // Steps up and wraps. With 8 partials, -1 and 7 both go to 0, and 3 goes to 4.
    suivant.onClick = [this] {
        if (const auto* t = table())
        {
            partielChoisi = partielChoisi < 0 || partielChoisi >= t->count - 1 ? 0 : partielChoisi + 1;
            rafraichir();
        }
    };
    muet.onClick = [this] {
        if (partielChoisi < 0)
            return;
        auto& r = engine.params.retouches[objet];
        auto& m = r.editMute[(size_t) partielChoisi];
        m.store (m.load() != 0 ? 0 : 1);
        // The version rises after the flag is stored, so that the new number stands for an edit
        // already in place.
        r.version.fetch_add (1);
        rafraichir();
    };
    // The parameter holds the partial's index plus one, and 0 leaves the choice to the recording.
    // Partial index 4 stores 5, and a second click stores 0.
    cle.onClick = [this] {
        const auto* t = table();
        if (partielChoisi < 0 || t == nullptr)
            return;
        const int index = objet == 0 ? aCapKey : bCapKey;
        const int choisie = PhysiqueUI::nearest (engine.params.get (index));
        // The second test tells a partial chosen by hand from one lit by default: with the
        // parameter at 0 and index 4 lit, 5 differs from 0, so the click stores 5 instead of
        // clearing.
        const bool dejaCle = partielChoisi == t->partielCle (choisie) && partielChoisi + 1 == choisie;
        engine.params.set (index, (float) juce::jlimit (0, 32, dejaCle ? 0 : partielChoisi + 1));
        rafraichir();
    };
    // One flip per click: the button toggles itself, the parameter follows its new state.
    hauteurFixe.onClick = [this] {
        engine.params.set (objet == 0 ? aCapFixed : bCapFixed, hauteurFixe.getToggleState() ? 1.0f : 0.0f);
        surChange();
    };

    // From here a turn of these three cells passes through the row first, which decides between
    // partial and object.
    filtrer (niveau, Edit::niveau);
    filtrer (anneau, Edit::anneau);
    filtrer (fin, Edit::accord);
    // The right-click on ALL arrives through mouseUp, as onClick does not say which mouse button
    // was used.
    tout.addMouseListener (this, false);
}

RangeePartiels::~RangeePartiels() { tout.removeMouseListener (this); }

void RangeePartiels::mouseUp (const juce::MouseEvent& e)
{
    if (! e.mods.isPopupMenu())
        return;
    juce::PopupMenu menu;
    menu.addItem (1, "Every partial back to the recording");
    // The row lives as long as its ALL button: the answer is taken only while the button is there.
    juce::Component::SafePointer<juce::TextButton> bouton (&tout);
    // The answer comes through a callback. Anything but item 1, such as a menu closed without a
    // choice, changes nothing.
    MenuSeam::montrer (menu, juce::PopupMenu::Options().withTargetComponent (&tout), [this, bouton] (int choix) {
        if (choix != 1 || bouton == nullptr)
            return;
        engine.params.retouches[objet].toutAZero();
        rafraichir();
    });
}

// A table with no partials is reported as null, so callers can rely on a count of at least 1. The
// wrap in precedent needs that: a count of 0 would give index -1.
const Physique::TableCapturee* RangeePartiels::table() const
{
    const auto* t = engine.params.captures[(size_t) objet].load();
    return t != nullptr && t->count > 0 ? t : nullptr;
}

// Repaints the map and tells the owner. Cells, read-out and buttons stay as they are until
// modePartiel is called again.
void RangeePartiels::rafraichir()
{
    carte.repaint();
    if (surChange)
        surChange();
}

// Installs the hook that diverts a cell's value. It returns true when the row has dealt with the
// value and false when the value belongs to the object.
void RangeePartiels::filtrer (Cellule& c, Edit quoi)
{
    c.valueHook = [this, quoi] (float v) {
        // modePartiel is filling the cells: the value is claimed but not stored, so showing an
        // edit does not count as making one.
        if (enMaj)
            return true;
        if (partielChoisi < 0 || ! modeCapture)
            return false;
        auto& r = engine.params.retouches[objet];
        const auto s = (size_t) partielChoisi;
        (quoi == Edit::niveau ? r.editLevel[s] : quoi == Edit::anneau ? r.editRing[s] : r.editTune[s]).store (v);
        r.version.fetch_add (1);
        marquer();
        carte.repaint();
        return true;
    };
}

// Highlights the cells whose partial differs from the recording. Zero is neutral for all three
// edits: 0 dB, a factor of 2^0 = 1, and 0 cents. It reads the sliders, so they must hold their new
// values first.
void RangeePartiels::marquer()
{
    for (auto* c : { &niveau, &anneau, &fin })
    {
        const bool marque = partielChoisi >= 0 && c->slider.getValue() != 0.0;
        if (c->highlight != marque)
        {
            c->highlight = marque;
            c->repaint();
        }
    }
}

// Writes no parameter and no edit, but may clear the selection shared with the map. The order
// matters: settle the selection, rebind the cells, fill them, then mark them.
void RangeePartiels::modePartiel (bool capture, float a, const std::vector<Cellule*>& dimmed)
{
    modeCapture = capture;
    const auto* t = table();
    // Drops a selection that no longer fits, such as index 9 after a new recording with 8
    // partials. Past this point s >= 0 also means that t is not null, which the read-out and KEY
    // below rely on.
    if (! capture || t == nullptr || partielChoisi >= t->count)
        partielChoisi = -1;
    const int s = partielChoisi;
    // Ranges and value texts change with the mode only; the values are read every time.
    const bool nouveauMode = s != appliedPartial;
    appliedPartial = s;
    if (nouveauMode)
        carte.repaint();
    enMaj = true;
    if (s >= 0)
    {
        const auto& r = engine.params.retouches[objet];
        // The partial's own edits: level in dB, ring as a factor 2^v, tuning in cents.
        static constexpr ParamDesc rangeeNiveau { "editLevel", "Partial Level", "dB", 0.0, -24.0, 24.0, false, 0.1 };
        static constexpr ParamDesc rangeeAnneau { "editRing", "Partial Ring", "", 0.0, -3.0, 3.0, false, 0.01 };
        static constexpr ParamDesc rangeeAccord { "editTune", "Partial Tune", "ct", 0.0, -100.0, 100.0, false, 1.0 };
        // The descriptors are static because bindRow receives their addresses. Each edit is loaded
        // once, so binding and slider get the same number.
        const std::tuple<Cellule*, const ParamDesc*, float, std::function<juce::String (float)>> partiel[] = {
            { &niveau, &rangeeNiveau, r.editLevel[(size_t) s].load(), texteNiveau },
            { &anneau, &rangeeAnneau, r.editRing[(size_t) s].load(), texteAnneau },
            { &fin, &rangeeAccord, r.editTune[(size_t) s].load(), texteAccord },
        };
        for (const auto& [c, rangee, valeur, texte] : partiel)
        {
            if (nouveauMode)
            {
                c->valueFormatter = texte;
                c->bindRow (rangee, valeur);
            }
            // Done on every call, since an edit can change while the partial stays the same:
            // putting every partial back to the recording does that.
            c->slider.setValue (valeur, juce::dontSendNotification);
        }
    }
    else
        for (auto* c : { &niveau, &anneau, &fin })
        {
            // Without a formatter and a row of its own, the cell goes back to its object
            // parameter, whose value is read below.
            if (nouveauMode)
            {
                c->valueFormatter = nullptr;
                c->bindRow (nullptr);
            }
            c->slider.setValue (engine.params.get (c->paramIndex), juce::dontSendNotification);
        }
    marquer();
    if (nouveauMode)
        for (auto* c : { &niveau, &anneau, &fin })
            c->repaint();
    enMaj = false;

    // While a partial is selected, the cells that do not edit it fade to 45 % of the card's
    // opacity: 1.0 becomes 0.45.
    for (auto* c : dimmed)
        ObjetUI::opacite (*c, s >= 0 ? a * 0.45f : a);

    // Three forms: "8 ptls" for the whole object, a dash without a recording, and for a partial
    // its number from 1 with its ratio, so index 2 at ratio 3.01 reads "3 · ×3.01".
    const auto texte = s < 0 ? (t != nullptr ? juce::String (t->count) + " ptls" : juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x94")))
                             : juce::String (s + 1) + juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 \xc3\x97"))
                                   + juce::String (t->ratios[(size_t) s], 2);
    etiquettePartiel.setText (texte, juce::dontSendNotification);

    etat (tout, s < 0 && t != nullptr);
    etat (muet, s >= 0 && engine.params.retouches[objet].editMute[(size_t) s].load() != 0);
    // Lit for the partial the key really plays, so it also lights on the default one when the
    // parameter is 0.
    etat (cle, s >= 0 && s == t->partielCle (PhysiqueUI::nearest (engine.params.get (objet == 0 ? aCapKey : bCapKey))));
    for (juce::Component* c : { (juce::Component*) &tout, (juce::Component*) &precedent, (juce::Component*) &suivant,
                                (juce::Component*) &hauteurFixe })
        actif (*c, t != nullptr);
    // MUTE and KEY act on one partial, so they need a selection and not just a recording.
    actif (muet, s >= 0);
    actif (cle, s >= 0);
}

void RangeePartiels::refreshFixedHeight()
{
    etat (hauteurFixe, engine.params.get (objet == 0 ? aCapFixed : bCapFixed) > 0.5f);
}

void RangeePartiels::montrer (bool oui)
{
    for (juce::Component* c : { (juce::Component*) &tout, (juce::Component*) &precedent, (juce::Component*) &suivant,
                                (juce::Component*) &muet, (juce::Component*) &cle, (juce::Component*) &hauteurFixe,
                                (juce::Component*) &etiquettePartiel })
        if (c->isVisible() != oui)
            c->setVisible (oui);
}

// The top row has fixed widths and ends 226 px from the map's left edge; it does not shrink with
// the map. FIXED PITCH is measured from the right and bottom edges and follows the map's size.
void RangeePartiels::placer (juce::Rectangle<int> m)
{
    const int x = m.getX(), y = m.getY();
    tout.setBounds (x + 4, y + 4, 30, 20);
    precedent.setBounds (x + 38, y + 4, 20, 20);
    etiquettePartiel.setBounds (x + 60, y + 4, 62, 20);
    suivant.setBounds (x + 124, y + 4, 20, 20);
    muet.setBounds (x + 152, y + 4, 38, 20);
    cle.setBounds (x + 194, y + 4, 32, 20);
    hauteurFixe.setBounds (m.getRight() - 80, m.getBottom() - 22, 76, 18);
}
