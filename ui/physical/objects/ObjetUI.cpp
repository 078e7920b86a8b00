/*
 * Builds, places and refreshes the controls of one object, A or B, in its tile. A user's edit
 * writes an engine parameter and calls surChange; majEtat goes the other way, copying parameters
 * into the controls without notifying, so a refresh does not set off another edit. Parameters are
 * reached as offsets from base: the switch at 0, the type at 1, material at 3 and tone at 4.
 * placer stores the areas that peindre draws in and that majEtat needs when the object turns into
 * a recording or stops being one.
 */
#include "ui/physical/objects/ObjetUI.h"
#include "ui/physical/objects/PageObjets.h"
#include "engines/physical/CaptureObjet.h"
#include "engines/physical/PhysiqueEngine.h"
#include "instrument/operations/ObjectPresets.h"
#include "ui/kit/Dialogs.h"
#include "ui/bricks/Carte.h"
#include "ui/bricks/Matieres.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/bricks/Selecteur.h"
#include "ui/physical/objects/Etiquette.h"
#include "ui/style/Palette.h"
#include <algorithm>

using namespace PhysIdx;

namespace
{
// Chip captions in display order, which is not the type number. Matieres::ordreTypes[j] gives the
// type of chip j, so both lists must keep the same order.
const char* const nomsPuces[7] = { "STRING", "SKIN", "BAR", "TUNED BAR", "PLATE", "PIPE", "CAPTURE" };

// One knob cell for either object: indexA or indexB is used depending on which object the panel
// edits, so a row describes the same setting twice.
struct DefCellule
{
    const char* caption;
    int indexA, indexB;
    const char* aide;
};

// The order here does not decide the layout: the constructor, placer and majEtat recognise these
// cells by their parameter index.
const DefCellule defsCellules[] = {
    { "POINT", aHit, bHit, "Where it is struck or bowed: centre (left) to edge (right)" },
    { "SPREAD", aShape, bShape, "Spreads the partials (bars, skins); the plate's proportions" },
    { "LEVEL", aLevel, bLevel, "" },
    { "RING", aDecay, bDecay, "How long it rings" },
    { "TUNE", aTune, bTune, "Semitones" },
    { "FINE", aFine, bFine, "Cents" },
    { "UNEVEN", aIrreg, bIrreg,
      "Irregularity: a real object is never perfect. Every note, its partials are slightly out of tune, they ring a "
      "little longer or shorter, it is struck a little off. 0 = the perfect object" },
    { "STIFF", aStiff, bStiff,
      "STRING: stiffness. The high partials sit a little above the note, like a real string: the metal shimmer. "
      "0 = as before" },
    { "BEAT", aBeat, bBeat,
      "STRING: the string vibrates two ways at once. A start that drops fast into the body, a long tail, a slow beat "
      "between them. 0 = as before" },
};

// A recorded object's own settings, shown in place of STIFF and BEAT.
const DefCellule defsCapture[] = {
    { "SIZE", aCapSize, bCapSize,
      "CAPTURE: the size of the object. Bigger is lower and rings longer. +1 oct = twice as big. 0 = as recorded" },
    { "HARMONIC", aCapHarmonic, bCapHarmonic,
      "CAPTURE: pulls the partials toward a harmonic series. 0 = as recorded, 1 = in tune like a string" },
    { "DOUBLE", aCapDouble, bCapDouble,
      "CAPTURE: each partial becomes two, a few cents apart: the slow beating of a bell. 0 = single" },
    { "HIT", aCapHit, bCapHit,
      "CAPTURE: the real hit, the first 60 ms of your recording, mixed with the mallet. 0 = the mallet alone" },
    { "COUNT", aCapCount, bCapCount,
      "CAPTURE: how many partials ring, the strongest first (1 to 32). KEY always stays" },
};

void visible (juce::Component& c, bool oui)
{
    if (c.isVisible() != oui)
        c.setVisible (oui);
}
} // namespace

// An o other than 0 means object B. base is worked out from objet, and members are initialised in
// the order they are declared, so objet must be declared before base.
ObjetUI::ObjetUI (PhysiqueEngine& e, int o, juce::Component& parent, std::function<void()> change,
                  std::function<void()> preset)
    : engine (e), objet (o == 0 ? 0 : 1), base (objet == 0 ? aOn : bOn), surChange (std::move (change)),
      surPreset (std::move (preset))
{
    const juce::String lettre (objet == 0 ? "A" : "B");
    PhysiqueBriques::styleOn (marche);
    marche.setButtonText ("ON");
    marche.setName ("phys_" + juce::String (objet == 0 ? "a" : "b") + "On");
    marche.setTooltip ("Switch object " + lettre + " on or off");
    marche.onClick = [this] {
        // The switch is stored as 1 or 0 and read back as on above 0.5, here and in alpha.
        engine.params.set (base, marche.getToggleState() ? 1.0f : 0.0f);
        surChange();
    };
    parent.addAndMakeVisible (marche);

    for (int j = 0; j < 7; ++j)
    {
        auto puce = std::make_unique<Matieres::Puce> (nomsPuces[j]);
        puce->setName ("phys_type_" + juce::String (nomsPuces[j]).toLowerCase().removeCharacters (" "));
        puce->setTooltip (j == 6 ? "A recorded object: click to choose a recording of a struck object (a .wav), or drop one on the object"
                                 : "Object type");
        // The type is looked up now and captured by value, so the click handler does not depend on
        // the chip's position.
        const int t = Matieres::ordreTypes[j];
        puce->onClick = [this, t] {
            // A recorded object needs a recording to play: without one the chip asks for it, and
            // the recording, once analysed, makes the object a CAPTURE.
            if (t == 7 && ! aEnregistrement())
            {
                if (askForRecording)
                    askForRecording();
                return;
            }
            engine.params.set (base + 1, (float) t);
            surChange();
        };
        parent.addAndMakeVisible (*puce);
        puces.push_back (std::move (puce));
    }

    // The view and the card below hold a pointer to the engine's parameters, not a copy, so the
    // engine must outlive this panel.
    vue.params = &engine.params;
    vue.premier = base;
    vue.sansTitre = true;
    vue.setName ("vueObjet" + lettre);
    parent.addAndMakeVisible (vue);

    carte.params = &engine.params;
    carte.premier = base;
    carte.setName ("phys_madeof");
    carte.setTooltip ("What it is made of. Click a name: HIGHS, COLOR and RING move together. Drag: HIGHS and COLOR. "
                      "The names are starting points only: nothing new is saved in the preset");
    // A name or a drag wrote Material, Tone (and Decay): the card's cells and labels follow.
    carte.surChange = [this] { surChange(); };
    // A partial picked on the map is the partial row's selection.
    carte.surPartiel = [this] { surChange(); };
    parent.addAndMakeVisible (carte);

    const juce::String prefixe = "phys_";
    // HIGHS and COLOR: the two rows beside the map, which moves the same two parameters.
    auto* moteur = &engine;
    // The row writes aMaterial or bMaterial while its text reads base + 3. Both must name the same
    // parameter, or the figure would not follow the slider. The COLOR row relies on the same match
    // with base + 4.
    PhysiqueBriques::reglerGlissiere (aigus, engine, prefixe, [this] (int) { surChange(); }, objet == 0 ? aMaterial : bMaterial, "",
                                      "HIGHS", "", [moteur, i = base + 3] { return juce::String (moteur->params.get (i), 2); },
                                      [] { return juce::String ("soft"); }, [] { return juce::String ("hard"); }, true,
                                      "MATERIAL: how long the highs ring. Soft like gut, wood or rubber (left), hard like steel or glass (right)");
    PhysiqueBriques::reglerGlissiere (couleur, engine, prefixe, [this] (int) { surChange(); }, objet == 0 ? aTone : bTone, "",
                                      "COLOR", "",
                                      [moteur, i = base + 4] {
                                          // The plus sign starts above 0.005, so a value such as
                                          // 0.004, which prints as 0.00, does not read "+0.00".
                                          // Negative values bring their own sign.
                                          const float v = moteur->params.get (i);
                                          return (v > 0.005f ? "+" : "") + juce::String (v, 2);
                                      },
                                      [] { return juce::String ("dark"); }, [] { return juce::String ("bright"); }, false,
                                      "TONE: dark to bright");
    parent.addAndMakeVisible (aigus);
    parent.addAndMakeVisible (couleur);

    // Creates a cell for this object's half of the definition, shows it in the parent and hands
    // ownership to the group. The returned raw pointer stays valid when the vector grows, since
    // the vector moves the unique_ptr and not the cell.
    auto creer = [&] (const DefCellule& d, std::vector<std::unique_ptr<PhysiqueBriques::Cellule>>& groupe) {
        const int i = objet == 0 ? d.indexA : d.indexB;
        auto c = std::make_unique<PhysiqueBriques::Cellule> (engine, prefixe, [this] (int) { surChange(); }, d.caption, i,
                                                             0.0, d.aide);
        parent.addAndMakeVisible (*c);
        groupe.push_back (std::move (c));
        return groupe.back().get();
    };
    for (const auto& d : defsCellules)
    {
        auto* c = creer (d, cellules);
        // Remembers the four cells that majEtat greys or hides according to the type.
        const int i = c->paramIndex;
        if (i == aHit || i == bHit) point = c;
        if (i == aShape || i == bShape) etendue = c;
        if (i == aStiff || i == bStiff) raideur = c;
        if (i == aBeat || i == bBeat) battement = c;
    }
    // These start hidden; majEtat shows them once the type is 7.
    for (const auto& d : defsCapture)
        creer (d, cellulesCapture)->setVisible (false);

    // LEVEL, RING and FINE are handed to the partial row. The other cells go to horsPartiel, the
    // list that row dims while a partial is selected. The three pointers are dereferenced below,
    // so the table must keep an entry for each.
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
    for (auto& c : cellulesCapture)
        horsPartiel.push_back (c.get());
    // Built after the map and the cells because it takes references to them.
    partiels = std::make_unique<RangeePartiels> (engine, objet, parent, carte, *niveau, *anneau, *fin, [this] { surChange(); });

    barreObjets.setName ("physObjectPresets" + lettre);
    barreObjets.configurer (ObjectPresets::folder(), "OBJECTS", "PHYSICAL OBJECT PRESETS", "New Object",
                            "Save this object (type, settings and modulations) as a preset; load it into A or B");
    barreObjets.onSave = [this] (const juce::String& nom) { enregistrer (nom); };
    barreObjets.onLoad = [this] (const juce::File& f) { charger (f); };
    parent.addAndMakeVisible (barreObjets);
}

void ObjetUI::opacite (juce::Component& c, float a) { PhysiqueBriques::opacite (c, a); }

void ObjetUI::actif (PhysiqueBriques::Cellule& c, bool oui)
{
    // majEtat calls this at each refresh. Leaving early when nothing changes avoids a repaint each
    // time.
    if (c.inactive == ! oui)
        return;
    c.inactive = ! oui;
    c.slider.setEnabled (oui);
    c.repaint();
}

// Rounds the stored value and holds it within 0 to 7. That is eight values for seven chips, so a
// type without a chip leaves them unlit.
int ObjetUI::type() const { return juce::jlimit (0, 7, PhysiqueUI::nearest (engine.params.get (base + 1))); }

bool ObjetUI::aEnregistrement() const
{
    // The pointer is loaded once into a local, so the null test and the count look at the same
    // table. A table with no partials counts as no recording.
    const auto* t = engine.params.captures[(size_t) objet].load();
    return t != nullptr && t->count > 0;
}

juce::Result ObjetUI::enregistrer (const juce::String& nom, juce::File* ecrit)
{
    const auto r = ObjectPresets::save (engine, objet, nom, ecrit);
    if (r.failed())
        Dialogs::get().message ("PRESET", r.getErrorMessage());
    // The name is taken from the engine and not from nom, and this runs after a failure too, so
    // the bar shows the preset the engine holds for this object.
    barreObjets.setCurrentName (objet == 0 ? engine.aPreset : engine.bPreset);
    return r;
}

juce::Result ObjetUI::charger (const juce::File& fichier)
{
    const auto r = ObjectPresets::load (engine, objet, fichier);
    if (r.failed())
        Dialogs::get().message ("PRESET", r.getErrorMessage());
    barreObjets.setCurrentName (objet == 0 ? engine.aPreset : engine.bPreset);
    // Called after a failed load as well, once the message has been shown. The callback may be
    // left empty.
    if (surPreset)
        surPreset();
    return r;
}

int ObjetUI::largeurBande (int l) noexcept
{
    // The label strip stays between 150 and 210 px. In a wide tile it gets what 836 px leave: 164
    // at a width of 1000, and the full 210 from 1046 up.
    return juce::jlimit (150, 210, l < 986 ? l - 662 : l - 836);
}

juce::Rectangle<int> ObjetUI::zoneVue (juce::Rectangle<int> t, bool capture) noexcept
{
    const int kw = largeurBande (t.getWidth());
    // The drawing gets what is left between the sliders and the knobs, ending 12 px before the
    // first knob column. CAPTURE has one more column of 64. A 1200 px tile leaves 240, or 176 with
    // CAPTURE; at 1150 it is 190, or 126, which is under 150 and gives an empty rectangle, so no
    // drawing.
    const int vw = t.getWidth() - kw - 750 - (capture ? 64 : 0);
    if (vw < 150)
        return {};
    return { t.getX() + kw + 406, t.getY() + 40, vw, 148 };
}

void ObjetUI::placer (juce::Rectangle<int> z)
{
    // Kept so that majEtat can work out the drawing's place again when the object enters or leaves
    // CAPTURE, without a new layout.
    zone = z;
    const int x = z.getX(), y = z.getY(), w = z.getWidth(), h = z.getHeight();
    const int kw = largeurBande (w);
    bande = { x, y, kw, h };
    marche.setBounds (x + kw - 52, y + 8, 40, 20);
    // B's bar leaves room under it for the page's STRUCK TOO / DRIVEN BY A.
    barreObjets.setBounds (x + 10, y + h - (objet == 0 ? 36 : 64), kw - 20, 26);
    // Two equal slots 6 px apart with 12 px outside them: a strip of 210 gives 90 each, at 12 to
    // 102 and 108 to 198.
    const int lw = (kw - 30) / 2;
    puitsDoux = { x + 12, y + 82, lw, 30 };
    puitsDur = { x + 18 + lw, y + 82, lw, 30 };

    const auto policePuce = PhysiqueUI::police (9.5f, true).withExtraKerningFactor (0.05f);
    int xp = x + kw + 12;
    for (auto& p : puces)
    {
        // A chip is as wide as its own text plus 18 px, so each position depends on the widths of
        // the chips before it.
        const int lp = juce::roundToInt (policePuce.getStringWidthFloat (p->getButtonText())) + 18;
        p->setBounds (xp, y + 10, lp, 20);
        xp += lp + 4;
    }

    carte.setBounds (x + kw + 12, y + 40, 230, 148);
    // Takes the map's bounds, so the map has to be placed first.
    partiels->placer (carte.getBounds());
    zoneConseil = { x + kw + 254, y + 160, 150, 28 };
    vue.setBounds (zoneVue (z, modeCapture));

    aigus.setBounds (x + kw + 254, y + 44, 140, 53);
    couleur.setBounds (x + kw + 254, y + 104, 140, 53);

    // The knob cells in two rows at the right end.
    const int xd = x + w;
    // Cells are placed by parameter, measured from the tile's right edge. The last branch is
    // BEAT's place, and a new cell without a branch of its own would land on top of it.
    for (auto& c : cellules)
    {
        const int i = c->paramIndex;
        juce::Point<int> o;
        if (i == aHit || i == bHit) o = { xd - 332, y + 4 };
        else if (i == aShape || i == bShape) o = { xd - 268, y + 4 };
        else if (i == aLevel || i == bLevel) o = { xd - 204, y + 4 };
        else if (i == aDecay || i == bDecay) o = { xd - 332, y + 102 };
        else if (i == aTune || i == bTune) o = { xd - 268, y + 102 };
        else if (i == aFine || i == bFine) o = { xd - 204, y + 102 };
        else if (i == aIrreg || i == bIrreg) o = { xd - 140, y + 102 };
        else if (i == aStiff || i == bStiff) o = { xd - 140, y + 4 };
        else o = { xd - 76, y + 4 };
        c->setBounds (o.x, o.y, 64, 94);
    }
    // A recorded object's cells: two where STIFF and BEAT are, one under BEAT, two left of POINT.
    const juce::Point<int> places[] = { { xd - 140, y + 4 }, { xd - 76, y + 4 }, { xd - 76, y + 102 },
                                        { xd - 396, y + 4 }, { xd - 396, y + 102 } };
    // Here the pairing is by position: entry j of defsCapture goes to places[j]. A new entry there
    // needs a place here, or the loop reads past the end of the array.
    for (size_t j = 0; j < cellulesCapture.size(); ++j)
        cellulesCapture[j]->setBounds (places[j].x, places[j].y, 64, 94);
}

// Brings the controls in line with the parameters and returns true only when the object's drawing
// was repainted. Changes to the map or the knobs do not count.
bool ObjetUI::majEtat (bool moteurAllume)
{
    const auto& p = engine.params;
    const bool allume = p.get (base) > 0.5f;
    const int t = type();
    marche.setToggleState (allume, juce::dontSendNotification);
    for (size_t j = 0; j < puces.size(); ++j)
        puces[j]->setToggleState (Matieres::ordreTypes[j] == t, juce::dontSendNotification);
    // CAPTURE stays enabled without a recording: a click then asks for one.
    puces.back()->setEnabled (aEnregistrement() || t == 7 || askForRecording != nullptr);

    for (auto* groupe : { &cellules, &cellulesCapture })
        for (auto& c : *groupe)
            c->slider.setValue (p.get (c->paramIndex), juce::dontSendNotification);
    // The row is repainted along with its slider because it draws the value as text. Comparing
    // first leaves an unchanged row alone.
    for (auto* r : { &aigus, &couleur })
        if (r->slider.getValue() != (double) p.get (r->paramIndex))
        {
            r->slider.setValue (p.get (r->paramIndex), juce::dontSendNotification);
            r->repaint();
        }
    // What applies depends on the type: the pipe (5) has neither POINT nor SPREAD, a string (0)
    // has no SPREAD, and STIFF and BEAT belong to the string alone.
    actif (*point, t != 5);
    actif (*etendue, t > 0 && t != 5);
    actif (*raideur, t == 0);
    actif (*battement, t == 0);
    // A recording's own cells take over these two places, so STIFF and BEAT are hidden for type 7
    // and merely greyed for the other types that lack them.
    visible (*raideur, t < 7);
    visible (*battement, t < 7);
    for (auto& c : cellulesCapture)
        visible (*c, t == 7);

    // The drawing's width changes only when CAPTURE starts or ends, so its bounds are set on that
    // switch and not at each refresh.
    if ((t == 7) != modeCapture)
    {
        modeCapture = t == 7;
        vue.setBounds (zoneVue (zone, modeCapture));
    }

    const float a = alpha (moteurAllume);
    // The partial row sets the others, dimmed while a partial is selected.
    for (auto& c : cellules)
        if (std::find (horsPartiel.begin(), horsPartiel.end(), c.get()) == horsPartiel.end())
            opacite (*c, a);
    for (auto& puce : puces)
        opacite (*puce, a);
    opacite (vue, a);
    opacite (carte, a);
    opacite (aigus, a);
    opacite (couleur, a);
    partiels->montrer (t == 7);
    partiels->refreshFixedHeight();
    // Comes after the loop above, which skipped the cells in horsPartiel: they are passed on here
    // with the common opacity.
    partiels->modePartiel (t == 7, a, horsPartiel);

    // The map reads the stored values: repainted when one it shows changed.
    const auto* table = engine.params.captures[(size_t) objet].load();
    // A snapshot of what the map depends on. The table's address and the retouch version are part
    // of it, so a new recording or a retouch shows even when the knob values are the same.
    const DessinCarte d { t, p.get (base + 3), p.get (base + 4), table, engine.params.retouches[objet].version.load(),
                          p.get (objet == 0 ? aCapKey : bCapKey) };
    if (! (d == dessinCarte))
    {
        dessinCarte = d;
        carte.repaint();
    }
    // The drawing follows the live slide and pressure while notes play: repainted when they moved.
    if (vue.getBounds().isEmpty() || ! vue.isShowing())
        return false;
    // The early return above leaves dessinVue as it was, so a change made while the drawing was
    // hidden is still noticed when it shows again.
    const auto sv = vue.signature();
    if (sv == dessinVue)
        return false;
    dessinVue = sv;
    vue.repaint();
    return true;
}

float ObjetUI::alpha (bool moteurAllume) const
{
    // Full opacity needs both the engine's switch and the object's own.
    return moteurAllume && engine.params.get (base) > 0.5f ? 1.0f : PageObjets::offAlpha;
}

ObjetUI::Legende ObjetUI::legende (const PhysiqueEngine& engine, int objet)
{
    const auto& p = engine.params;
    const int base = objet == 0 ? aOn : bOn;
    const int t = PhysiqueUI::nearest (p.get (base + 1));
    // The held-in-range tc is for lookups by type, while the branches below test t as it was
    // rounded.
    const int tc = juce::jlimit (0, 7, t);
    const float mt = p.get (base + 3), tn = p.get (base + 4);
    const juce::String point (juce::CharPointer_UTF8 (" \xc2\xb7 "));
    Legende l;
    l.prefixe = (objet == 0 ? "A" : "B") + point.trimStart();
    l.mot = objet == 0 ? "VIBRATES" : "RINGS ALONG";
    l.nom = Matieres::nomObjet (tc, mt, tn);
    if (t <= 4)
    {
        const auto* f = Matieres::familyOf (tc);
        // -1 stands for no named point, either because the type has no family or because none was
        // found. The note then says "custom" and the thumbnail keeps its default.
        const int i = f != nullptr ? Matieres::nearestPoint (*f, mt, tn) : -1;
        if (i < 0)
            l.note = "between the names: custom";
        else
        {
            const auto& r = f->points[i];
            l.vignette = r.matiere;
            // Small differences still count as the named point: under 0.02 in hardness and 0.04 in
            // brightness. For a point at 0.50 and 0.00, the values 0.51 and 0.03 read "starting
            // point", while 0.53 reads "nearest name".
            const bool exact = std::abs (r.durete - mt) < 0.02f && std::abs (r.brillance - tn) < 0.04f;
            l.note = exact ? "starting point " + juce::String (r.nom) : "nearest name " + juce::String (r.nom) + point + "your own values";
        }
    }
    else if (t == 5)
        l.note = "a closed pipe, like a clarinet";
    else if (t >= 7)
    {
        if (const auto* table = p.captures[(size_t) objet].load())
        {
            l.nom = CaptureObjet::nomCapture (engine, objet, false).toUpperCase();
            // Turns the root frequency into the nearest MIDI note: 440 Hz gives 69 (A4) and 880
            // gives 81 (A5). The floor of 1 Hz keeps the logarithm finite for a root of zero.
            const int note = juce::roundToInt (12.0f * std::log2 (std::max (table->root, 1.0f) / 440.0f) + 69.0f);
            l.note = juce::String (table->count) + " partials" + point + juce::MidiMessage::getMidiNoteName (note, true, true, 4)
                     + point + juce::String (table->ring, 1) + " s";
        }
        else
        {
            l.nom = "CAPTURE";
            l.note = "no sound yet: drop a .wav here";
        }
    }
    return l;
}

void ObjetUI::peindre (juce::Graphics& g, bool moteurAllume) const
{
    const float a = alpha (moteurAllume);
    const auto l = legende (engine, objet);
    Etiquette::peindre (g, bande, l.prefixe, l.mot, l.nom, l.vignette, l.note, a);
    const bool capture = type() >= 7;
    g.setColour (SynthUI::TEXT_LO.withMultipliedAlpha (a));
    g.setFont (PhysiqueUI::police (10.0f, false));
    // The tables of A and B are at 0 and 1, and a second one for each is at 2 and 3. Its presence
    // decides which text about velocity is shown.
    if (capture)
        g.drawText (engine.params.captures[(size_t) objet + 2].load() != nullptr ? "soft below vel 32, hard above 95"
                                                                                : "one sound for every velocity",
                    bande.getX() + 12, bande.getY() + 116, bande.getWidth() - 24, 14, juce::Justification::centredLeft, false);
    // The hint goes in the area set by placer and depends on the type: a recording has neutral
    // knob positions to return to, the other objects have names to click on the map.
    g.drawFittedText (capture ? "HIGHS 0.50 and COLOR 0.00:\nthe sound as recorded" : "click a name: HIGHS, COLOR\nand RING move together",
                      zoneConseil, juce::Justification::topLeft, 2, 1.0f);
}
