#include "ui/physical/objects/ObjetUI.h"
#include "engines/physical/PhysiqueEngine.h"
#include "instrument/operations/ObjectPresets.h"
#include "ui/kit/Dialogs.h"
#include "ui/physical/bricks/Matieres.h"
#include "ui/physical/bricks/PhysiqueUI.h"
#include "ui/physical/bricks/Selecteur.h"

using namespace PhysIdx;

namespace
{
const char* const nomsPuces[7] = { "STRING", "SKIN", "BAR", "TUNED BAR", "PLATE", "PIPE", "CAPTURE" };

struct DefCellule
{
    const char* caption;
    int indexA, indexB;
    const char* aide;
};

const DefCellule defsCellules[] = {
    { "POINT", aHit, bHit, "Where the object is struck" },
    { "SPREAD", aShape, bShape, "How the partials spread over the object" },
    { "LEVEL", aLevel, bLevel, "The object's level" },
    { "RING", aDecay, bDecay, "How long the object rings" },
    { "HIGHS", aMaterial, bMaterial, "Soft to hard: how long the high partials ring" },
    { "COLOR", aTone, bTone, "Dark to bright" },
    { "TUNE", aTune, bTune, "The object's pitch, in semitones" },
    { "FINE", aFine, bFine, "Fine pitch, in cents" },
    { "UNEVEN", aIrreg, bIrreg, "Irregularity of the partials" },
    { "STIFF", aStiff, bStiff, "The string's stiffness" },
    { "BEAT", aBeat, bBeat, "Two-way vibration of the string" },
};

void visible (juce::Component& c, bool oui)
{
    if (c.isVisible() != oui)
        c.setVisible (oui);
}
} // namespace

ObjetUI::ObjetUI (PhysiqueEngine& e, int o, juce::Component& parent, std::function<void()> change,
                  std::function<void()> preset)
    : engine (e), objet (o == 0 ? 0 : 1), base (objet == 0 ? aOn : bOn), surChange (std::move (change)),
      surPreset (std::move (preset))
{
    const juce::String lettre (objet == 0 ? "A" : "B");
    PhysiqueBriques::styleOn (marche);
    marche.setButtonText ("OBJECT " + lettre);
    marche.setName ("phys_" + juce::String (objet == 0 ? "a" : "b") + "On");
    marche.setTooltip ("Switch object " + lettre + " on or off");
    marche.onClick = [this] {
        engine.params.set (base, marche.getToggleState() ? 1.0f : 0.0f);
        surChange();
    };
    parent.addAndMakeVisible (marche);

    for (int j = 0; j < 7; ++j)
    {
        auto puce = std::make_unique<Matieres::Puce> (nomsPuces[j]);
        puce->setName ("phys_type_" + juce::String (nomsPuces[j]).toLowerCase().removeCharacters (" "));
        puce->setTooltip (j == 6 ? "A recorded object (needs a recording in the wells)" : "Object type");
        const int t = Matieres::ordreTypes[j];
        puce->onClick = [this, t] {
            // A recorded object needs a recording to play.
            if (t == 7 && ! aEnregistrement())
                return;
            engine.params.set (base + 1, (float) t);
            surChange();
        };
        parent.addAndMakeVisible (*puce);
        puces.push_back (std::move (puce));
    }

    const juce::String prefixe = "phys_";
    for (const auto& d : defsCellules)
    {
        const int i = objet == 0 ? d.indexA : d.indexB;
        auto c = std::make_unique<PhysiqueBriques::Cellule> (engine, prefixe, [this] (int) { surChange(); }, d.caption, i,
                                                             0.0, d.aide);
        parent.addAndMakeVisible (*c);
        if (i == aHit || i == bHit) point = c.get();
        if (i == aShape || i == bShape) etendue = c.get();
        if (i == aStiff || i == bStiff) raideur = c.get();
        if (i == aBeat || i == bBeat) battement = c.get();
        cellules.push_back (std::move (c));
    }

    PhysiqueBriques::Cellule *niveau = nullptr, *anneau = nullptr, *fin = nullptr;
    for (auto& c : cellules)
    {
        const int i = c->paramIndex;
        if (i == aLevel || i == bLevel)
            niveau = c.get();
        else if (i == aDecay || i == bDecay)
            anneau = c.get();
        else if (i == aFine || i == bFine)
            fin = c.get();
        else
            horsPartiel.push_back (c.get());
    }
    partiels = std::make_unique<RangeePartiels> (engine, objet, parent, *niveau, *anneau, *fin, [this] { surChange(); });

    barreObjets.setName ("physObjectPresets" + lettre);
    barreObjets.configurer (ObjectPresets::folder(), "OBJECTS", "PHYSICAL OBJECT PRESETS", "New Object",
                            "Save this object (type, settings and modulations) as a preset; load it into A or B");
    barreObjets.onSave = [this] (const juce::String& nom) { enregistrer (nom); };
    barreObjets.onLoad = [this] (const juce::File& f) { charger (f); };
    parent.addAndMakeVisible (barreObjets);
}

void ObjetUI::opacite (juce::Component& c, float a)
{
    if (juce::roundToInt (c.getAlpha() * 255.0f) != juce::roundToInt (a * 255.0f))
        c.setAlpha (a);
}

void ObjetUI::actif (PhysiqueBriques::Cellule& c, bool oui)
{
    if (c.inactive == ! oui)
        return;
    c.inactive = ! oui;
    c.slider.setEnabled (oui);
    c.repaint();
}

int ObjetUI::type() const { return juce::jlimit (0, 7, PhysiqueUI::nearest (engine.params.get (base + 1))); }

bool ObjetUI::aEnregistrement() const
{
    const auto* t = engine.params.captures[(size_t) objet].load();
    return t != nullptr && t->count > 0;
}

juce::Result ObjetUI::enregistrer (const juce::String& nom, juce::File* ecrit)
{
    const auto r = ObjectPresets::save (engine, objet, nom, ecrit);
    if (r.failed())
        Dialogs::get().message ("PRESET", r.getErrorMessage());
    barreObjets.setCurrentName (objet == 0 ? engine.aPreset : engine.bPreset);
    return r;
}

juce::Result ObjetUI::charger (const juce::File& fichier)
{
    const auto r = ObjectPresets::load (engine, objet, fichier);
    if (r.failed())
        Dialogs::get().message ("PRESET", r.getErrorMessage());
    barreObjets.setCurrentName (objet == 0 ? engine.aPreset : engine.bPreset);
    if (surPreset)
        surPreset();
    return r;
}

void ObjetUI::placer (juce::Rectangle<int> z)
{
    zone = z;
    auto r = z.reduced (10).withTrimmedTop (30);
    auto ligne = r.removeFromTop (26);
    marche.setBounds (ligne.removeFromLeft (96));
    ligne.removeFromLeft (8);
    barreObjets.setBounds (ligne);
    r.removeFromTop (6);
    auto rangPuces = r.removeFromTop (22);
    const int lp = rangPuces.getWidth() / 7;
    for (auto& p : puces)
        p->setBounds (rangPuces.removeFromLeft (lp).reduced (2, 0));
    r.removeFromTop (6);
    const int parLigne = 6;
    const int lc = r.getWidth() / parLigne;
    for (size_t k = 0; k < cellules.size(); ++k)
    {
        const int x = r.getX() + (int) (k % parLigne) * lc;
        const int y = r.getY() + (int) (k / parLigne) * 96;
        cellules[k]->setBounds (x, y, lc - 4, 94);
    }
    partiels->placer ({ r.getX() + 3 * lc, r.getY() + 96 + 20, 3 * lc - 4, 50 });
    auto pied = r.withTrimmedTop (2 * 96 + 4).removeFromTop (40);
    puitsDoux = pied.removeFromLeft (pied.getWidth() / 2).reduced (4, 0);
    puitsDur = pied.reduced (4, 0);
}

void ObjetUI::majEtat (bool moteurAllume)
{
    const auto& p = engine.params;
    const bool allume = p.get (base) > 0.5f;
    const int t = type();
    marche.setToggleState (allume, juce::dontSendNotification);
    for (size_t j = 0; j < puces.size(); ++j)
        puces[j]->setToggleState (Matieres::ordreTypes[j] == t, juce::dontSendNotification);
    puces.back()->setEnabled (aEnregistrement() || t == 7);

    for (auto& c : cellules)
        c->slider.setValue (p.get (c->paramIndex), juce::dontSendNotification);
    actif (*point, t != 5);
    actif (*etendue, t > 0 && t != 5);
    actif (*raideur, t == 0);
    actif (*battement, t == 0);
    visible (*raideur, t < 7);
    visible (*battement, t < 7);

    const float a = ! moteurAllume ? 0.42f : allume ? 1.0f : 0.42f;
    for (auto& c : cellules)
        opacite (*c, a);
    for (auto& puce : puces)
        opacite (*puce, a);
    partiels->montrer (t == 7);
    partiels->majHauteurFixe();
    partiels->modePartiel (t == 7, a, horsPartiel);
}
