/*
 * Builds the controls of two tiles, links them to the engine's parameters and paints what
 * surrounds them. User actions write a parameter and, where the page's look depends on it, call
 * `rafraichir`. In the other direction syncFromParams loads the selectors and menus, and majEtat
 * derives the chips, greying, marks and opacity. The knobs belong to the shared CellulesObjets:
 * this class holds only pointers, sorted by group, and often picks them by position, so the order
 * of creation matters. placer must run before peindre, which reads the strips, tiles and
 * separators it stored.
 */
#include "ui/physical/objects/EntourageObjets.h"
#include "ui/physical/objects/PageObjets.h"
#include "core/settings/Produits.h"
#include "core/system/SystemeFichiers.h"
#include "engines/physical/Caisse.h"
#include "engines/physical/Frettes.h"
#include "engines/physical/PhysiqueEngine.h"
#include "instrument/operations/ObjectNames.h"
#include "ui/bricks/Carte.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/physical/objects/Etiquette.h"
#include "ui/physical/objects/ExcitationObjets.h"
#include "ui/physical/objects/ObjetUI.h"
#include "ui/style/Palette.h"

using namespace PhysIdx;

namespace
{
struct Corps
{
    const char* nom;
    const char* aide;
};
// The index in this table is the value written to bodyType. Entry 0 must stay the one without a
// body, since majEtat greys the body cells on 0.
const Corps corps[6] = { { "NONE", "No body: the objects alone" },
                         { "VIOLIN", "Violin body: air near 275 Hz, wood near 500 Hz, bright presence" },
                         { "VIOLA", "Viola body: a fifth larger than the violin" },
                         { "CELLO", "Cello body: air near 100 Hz, wood near 200 Hz: more lows, more presence" },
                         { "BASS", "Double bass body: deeper still" },
                         { "GUITAR", "Acoustic guitar body: air and top near 100 and 200 Hz" } };

// The index is the value of sympTuning: 0 follows the body, 1 to 10 are scales. The menu ids are
// the index plus 1, because a juce::ComboBox keeps id 0 for "nothing selected".
const char* const thaats[11] = { "BODY", "BILAWAL", "KALYAN", "KHAMAJ", "KAFI", "ASAVARI",
                                 "BHAIRAVI", "BHAIRAV", "TODI", "PURVI", "MARWA" };
const char* const grincements[9] = { "WOUND", "RIBBED", "NYLON", "STEEL", "BASS", "FRET", "SLIDE", "MEEND", "PICK" };
// Indexed by MIDI note modulo 12, so C must come first.
const char* const notes[12] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
const char* const sargam[7] = { "Sa", "Re", "Ga", "Ma", "Pa", "Dha", "Ni" };
// Radio group of the body chips. Another button of the same parent with this id would be switched
// off when a chip is chosen.
constexpr int groupeCaisse = 4205;

void habiller (juce::ComboBox& menu)
{
    menu.setColour (juce::ComboBox::backgroundColourId, SynthUI::INSET);
    menu.setColour (juce::ComboBox::textColourId, SynthUI::TEXT_HI);
    menu.setColour (juce::ComboBox::outlineColourId, SynthUI::BORDER);
    menu.setColour (juce::ComboBox::arrowColourId, SynthUI::ACCENT);
}

// Derives each button's name and help key from its text: prefix "phys_buzz_" and button SITAR give
// "phys_buzz_sitar". Changing a label therefore changes its key.
void nommer (PhysiqueBriques::Selecteur& s, const juce::String& prefixe)
{
    for (auto* b : s.buttons)
    {
        const auto aide = prefixe + b->getButtonText().toLowerCase();
        b->setName (aide);
        b->getProperties().set ("aide", aide);
    }
}
} // namespace

EntourageObjets::EntourageObjets (PhysiqueEngine& e, juce::Component& parent, CellulesObjets& c, VoletsPage& volets,
                                  std::function<void()> majEtatPage)
    : engine (e),
      sourceShift (e, "FROM", shiftSource, { "SYNTH", "SAMPLES" },
                   { "SHIFT plays the sliding finger of SQUEAK \xe2\x80\xba KIND",
                     "SHIFT plays your own recordings: WAV files in Documents \xe2\x80\xba FretNoises (short to long)" },
                   [this] { chooseSource(); }),
      sorteFrise (e, "KIND", buzzKind, { "SITAR", "SNARE", "RIVET" },
                  { "Sitar: the string lies on a flat bridge, a bright zzz that fades as the note calms",
                    "Snare: wires jump on the skin, a hiss chopped at the rhythm of the object",
                    "Rivet: a loose screw, rivets or a small chain, little metal clinks at every touch" },
                  [this] { rafraichir(); }),
      rafraichir (std::move (majEtatPage))
{
    nommer (sorteFrise, "phys_buzz_");
    nommer (sourceShift, "phys_shift_");
    sourceShift.setName ("sourceShift");
    sorteFrise.setName ("sorteFrise");
    accordTaraf.setName ("phys_sympTuning");
    accordTaraf.getProperties().set ("aide", "phys_sympTuning");

    for (int i = 0; i < 6; ++i)
    {
        auto b = std::make_unique<Matieres::Puce> (corps[i].nom);
        const auto aide = "phys_body_" + juce::String (corps[i].nom).toLowerCase();
        b->setName (aide);
        b->getProperties().set ("aide", aide);
        b->setRadioGroupId (groupeCaisse);
        b->setClickingTogglesState (true);
        b->setTooltip (corps[i].aide);
        // `i` is captured by value, as the loop variable is gone when the click comes. Clicking
        // the chosen chip again leaves it on, as JUCE does within a radio group, so the choice
        // cannot be emptied.
        b->onClick = [this, i] {
            engine.params.set (bodyType, (float) juce::jlimit (0, 5, i));
            rafraichir();
        };
        parent.addAndMakeVisible (*b);
        boutonsCaisse[(size_t) i] = std::move (b);
    }

    c.cellules (parent, cellulesCaisse, {
        CellulesObjets::fromRow (bodySize),
        CellulesObjets::fromRow (bodyMaterial),
        CellulesObjets::fromRow (bodyMix),
        CellulesObjets::fromRow (bodySympa),
        CellulesObjets::fromRow (bodyGrain),
    });
    // Index 1 is bodyMaterial by the order of the list above. A cell inserted before it would give
    // the WOOD / METAL text to the wrong knob.
    cellulesCaisse[1]->valueFormatter = [] (float v) { return materialName (v); };
    for (const auto& t : PhysiqueBriques::ToneStrip::toneCells ({ toneNasal, "The nasal band around 1.2 kHz: cut it (left) or push it (right)" }))
        c.cellule (parent, cellulesTimbre, t);
    // Added after the tone strip's cells so that it comes last in the row, since placer lays the
    // group out in order.
    c.cellules (parent, cellulesTimbre, { CellulesObjets::fromRow (toneBridge) });
    c.cellules (parent, cellulesTaraf, {
        CellulesObjets::fromRow (sympRoot),
        CellulesObjets::fromRow (sympCount),
        CellulesObjets::fromRow (sympDecay),
        CellulesObjets::fromRow (sympBuzz),
    });

    for (int k = 0; k < 11; ++k)
        accordTaraf.addItem (thaats[k], k + 1);
    const juce::String aideAccord (
        "BODY: the open strings of the body (violin, guitar...). Or a thaat, a parent scale of Hindustani music: BILAWAL major, "
        "KALYAN lydian, KHAMAJ mixolydian, KAFI dorian, ASAVARI minor, BHAIRAVI phrygian, BHAIRAV, TODI, PURVI, MARWA");
    accordTaraf.setTooltip (aideAccord);
    habiller (accordTaraf);
    accordTaraf.onChange = [this] {
        // Turns the menu id back into the parameter value: BILAWAL has id 2 and gives 1, MARWA has
        // id 11 and gives 10. No selection gives 0, the BODY tuning.
        const int id = accordTaraf.getSelectedId();
        engine.params.set (sympTuning, id == 0 ? 0.0f : (float) std::min (id - 1, 10));
        rafraichir();
    };

    // The order counts: placer puts the first two cells left of the squeak menu and the others
    // right of it.
    c.cellules (parent, cellulesDoigt, {
        CellulesObjets::fromRow (touchFinger),
        CellulesObjets::fromRow (touchSqueak),
        CellulesObjets::fromRow (squeakSpeed),
        CellulesObjets::fromRow (touchCreak),
        CellulesObjets::fromRow (touchShift),
        CellulesObjets::fromRow (shiftChance),
    });
    parent.addAndMakeVisible (sourceShift);

    for (int k = 0; k < 9; ++k)
        sorteGrincement.addItem (grincements[k], k + 1);
    sorteGrincement.setTooltip (
        "What the sliding finger sounds like. WOUND: a wound string. RIBBED: the windings zip, the pitch rises with speed. "
        "NYLON: soft and dull. STEEL: a plain string, a thin whistle. BASS: a thick bass string. FRET: a click on every fret "
        "you cross. SLIDE: a bottleneck, the note's harmonics sing. MEEND: a sitar string pulled on its curved fret. PICK: a "
        "pick scraped along the string");
    habiller (sorteGrincement);
    sorteGrincement.onChange = [this] {
        const int id = sorteGrincement.getSelectedId();
        engine.params.set (squeakType, id == 0 ? 0.0f : (float) std::min (id - 1, 8));
        squeakHelp();
    };
    parent.addAndMakeVisible (sorteGrincement);

    c.cellules (parent, cellulesFrise, {
        CellulesObjets::fromRow (buzz),
        CellulesObjets::fromRow (buzzGap),
        CellulesObjets::fromRow (buzzTone),
    });
    parent.addAndMakeVisible (sorteFrise);
    c.cellules (parent, cellulesSitar, {
        CellulesObjets::fromRow (buzzNose),
        CellulesObjets::fromRow (buzzNoseHz),
    });

    volets.build (voletTaraf, plusTaraf,
                       "Sympathetic strings (taraf): tune them to a raga, their number, their ring, their buzz", cellulesTaraf);
    voletTaraf.titre = "SYMPATHETIC STRINGS";
    voletTaraf.addAndMakeVisible (accordTaraf);
    // The panel stacks the menu (y 24 to 46), the drawing (54 to 128) and the cells from 136. Four
    // cells at a 64 px pitch fill the same 256 px width, which leaves 12 px on each side of the
    // 280.
    accordTaraf.setBounds (12, 24, 256, 22);
    for (size_t k = 0; k < cellulesTaraf.size(); ++k)
        cellulesTaraf[k]->setTopLeftPosition (12 + 64 * (int) k, 136);
    voletTaraf.setSize (280, 240);
    // In the panel's own coordinates, not the page's, because dessinerTaraf paints from inside the
    // panel.
    zoneTaraf = { 12, 54, 256, 74 };
    voletTaraf.contenu = [this] (juce::Graphics& g) { dessinerTaraf (g); };

    volets.build (voletSitar, plusSitar, "SITAR: the nasal resonance (NOSE, FREQ)", cellulesSitar);
    ExcitationObjets::texte (voletSitar, "RATTLE \xc2\xb7 SITAR", 312, 152,
                             "SITAR only: the nasal resonance of a real sitar, and where it sits.");
    plusTaraf.setName ("plusTaraf");
    plusSitar.setName ("plusSitar");
}

// Both comparisons are strict, so exactly 0.25 or 0.75 still shows as a number, as 0.5 shows
// "0.50".
juce::String EntourageObjets::materialName (float v)
{
    return v < 0.25f ? juce::String ("WOOD") : v > 0.75f ? juce::String ("METAL") : juce::String (v, 2);
}

// buzz and buzzNose decide the sitar mark and bodySympa the colour of the strings. bodyMaterial is
// here for peindre, whose BODY label changes at 0.5. The body chips, the tuning menu and the two
// selectors need no entry, as their own callbacks already refresh the page.
bool EntourageObjets::isTrigger (int i) noexcept
{
    return i == buzz || i == buzzNose || i == bodySympa || i == bodyMaterial;
}

// Reads the choice from the parameter, not from the button. The folder is created on each choice
// of SAMPLES, which leaves an existing one as it is. The refresh runs for both sources.
void EntourageObjets::chooseSource()
{
    if (engine.params.get (shiftSource) > 0.5f)
    {
        const auto dossier = Produits::sousDossier ("FretNoises");
        dossier.createDirectory();
        // An empty folder is opened so that recordings can be put in it.
        if (dossier.isDirectory() && ChargeurFrettes::lister (dossier).isEmpty())
            SystemeFichiers::ouvrir (dossier);
    }
    rafraichir();
}

// The key follows the text shown: STEEL gives "phys_squeak_steel". Call it after the selection has
// changed, or it keeps the previous kind.
void EntourageObjets::squeakHelp()
{
    const auto aide = "phys_squeak_" + sorteGrincement.getText().toLowerCase();
    sorteGrincement.setName (aide);
    sorteGrincement.getProperties().set ("aide", aide);
}

// The body chips are left to majEtat and the knobs to CellulesObjets::syncFromParams, so a full
// reload needs all three.
void EntourageObjets::syncFromParams()
{
    const auto& p = engine.params;
    sorteFrise.montrer (p.get (buzzKind));
    sourceShift.montrer (p.get (shiftSource));
    // The inverse of onChange: value 3, KHAMAJ, selects id 4.
    accordTaraf.setSelectedId (PhysiqueUI::nearest (p.get (sympTuning)) + 1, juce::dontSendNotification);
    sorteGrincement.setSelectedId (PhysiqueUI::nearest (p.get (squeakType)) + 1, juce::dontSendNotification);
    // The selection above is silent, so onChange does not run and the help key must be renewed
    // here.
    squeakHelp();
}

void EntourageObjets::majEtat (bool allume)
{
    const auto& p = engine.params;
    const int corpsChoisi = PhysiqueUI::nearest (p.get (bodyType));
    for (int k = 0; k < 6; ++k)
        boutonsCaisse[(size_t) k]->setToggleState (corpsChoisi == k, juce::dontSendNotification);
    // Only the body's own cells go grey without a body; the tone cells are left alone.
    for (auto* c : cellulesCaisse)
        ObjetUI::actif (*c, corpsChoisi != 0);
    const bool thaat = PhysiqueUI::nearest (p.get (sympTuning)) > 0;
    // The first three cells are root, count and decay, which need a scale. The fourth, the buzz,
    // stays active with the BODY tuning.
    for (size_t k = 0; k < 3; ++k)
        ObjetUI::actif (*cellulesTaraf[k], thaat);
    const bool sitar = PhysiqueUI::nearest (p.get (buzzKind)) == 0;
    for (auto* c : cellulesSitar)
        ObjetUI::actif (*c, sitar);
    VoletsPage::marquer (plusTaraf, thaat);
    // The mark needs all three: the SITAR kind, some rattle and some nose. Up to 0.001 a level
    // counts as zero.
    VoletsPage::marquer (plusSitar, sitar && p.get (buzz) > 0.001f && p.get (buzzNose) > 0.001f);
    // The strings' drawing follows the tuning, the body and the switch: repainted when one moves.
    const auto cordes = juce::String (p.get (sympTuning)) + "|" + juce::String (p.get (sympRoot)) + "|"
                        + juce::String (p.get (sympCount)) + "|" + juce::String (p.get (bodyType)) + "|"
                        + juce::String (p.get (bodySympa) > 0.001f ? 1 : 0) + juce::String (allume ? 1 : 0);
    // `drawnStrings` starts empty and the key never is, so the first call repaints. SYMP enters
    // the key only as on or off: moving it from 0.2 to 0.3 changes nothing in the drawing and
    // costs no repaint.
    if (cordes != drawnStrings)
    {
        drawnStrings = cordes;
        voletTaraf.repaint();
    }

    const float a = allume ? 1.0f : PageObjets::offAlpha;
    // The strings' drawing in the drawer is drawn at the page's opacity.
    PhysiqueBriques::markDimmed (voletTaraf, ! allume);
    // Only the chips, selectors and menus are dimmed here; the knobs get their opacity from
    // CellulesObjets::setOpacity.
    for (auto& b : boutonsCaisse)
        ObjetUI::opacite (*b, a);
    // The casts give the braced list a single element type, without which the loop could not
    // deduce it.
    for (juce::Component* c : { (juce::Component*) &sourceShift, (juce::Component*) &sorteFrise,
                                (juce::Component*) &accordTaraf, (juce::Component*) &sorteGrincement })
        ObjetUI::opacite (*c, a);
}

void EntourageObjets::placer (juce::Rectangle<int> caisse, juce::Rectangle<int> bruits, int marge)
{
    // The whole tiles are stored first, because removeFromLeft then shrinks the local rectangles
    // to what lies right of the label strip.
    tuileCaisse = caisse;
    tuileBruits = bruits;
    margeCaisse = caisse.removeFromLeft (marge);
    margeBruits = bruits.removeFromLeft (marge);
    const int x = caisse.getX(), y = caisse.getY();
    // Measured after the label strip is cut off. The six chips then stand in three columns of two,
    // or in two columns of three: chip 4 lands at x + 94, y + 40 when wide, and at x + 12, y + 66
    // when narrow.
    const bool large = caisse.getWidth() >= 860;
    const int colonnes = large ? 3 : 2;
    for (int k = 0; k < 6; ++k)
        boutonsCaisse[(size_t) k]->setBounds (x + 12 + 82 * (k % colonnes), y + 14 + 26 * (k / colonnes), 78, 22);
    // Starts 12 px after the chips, which end at 254 with three columns and at 172 with two.
    const int bx = x + (large ? 266 : 184);
    for (size_t k = 0; k < cellulesCaisse.size(); ++k)
        cellulesCaisse[k]->setBounds (bx + 64 * (int) k, y + 13, 64, 94);
    // The five body cells end at 320 from bx, just before this button; the separator at 360 leaves
    // 12 px after it. A sixth cell would cover both.
    plusTaraf.setBounds (bx + 324, y + 52, 24, 16);
    xSeparateurCaisse = bx + 360;
    for (size_t k = 0; k < cellulesTimbre.size(); ++k)
        cellulesTimbre[k]->setBounds (xSeparateurCaisse + 12 + 64 * (int) k, y + 13, 64, 94);

    const int bxn = bruits.getX(), by = bruits.getY();
    cellulesDoigt[0]->setBounds (bxn + 12, by + 16, 64, 94);
    cellulesDoigt[1]->setBounds (bxn + 76, by + 16, 64, 94);
    sorteGrincement.setBounds (bxn + 144, by + 46, 84, 22);
    // These four cells run from 234 to 490, exactly where the FROM selector begins, so one more
    // cell means moving everything to its right.
    for (size_t k = 2; k < cellulesDoigt.size(); ++k)
        cellulesDoigt[k]->setBounds (bxn + 234 + 64 * (int) (k - 2), by + 16, 64, 94);
    sourceShift.setBounds (bxn + 490, by + 16, 82, 94);
    xSeparateurBruits = bxn + 584;
    for (size_t k = 0; k < cellulesFrise.size(); ++k)
        cellulesFrise[k]->setBounds (bxn + 596 + 64 * (int) k, by + 16, 64, 94);
    sorteFrise.setBounds (bxn + 788, by + 16, 64, 94);
    // Keeps the 24 px button at least 12 px inside the tile's right edge. With 890 px right of the
    // strip, the wanted 858 gives way to 854; from 894 on, 858 holds.
    const int a = bxn + 858, b = bruits.getRight() - 36;
    plusSitar.setBounds (std::min (a, b), by + 52, 24, 16);
}

void EntourageObjets::peindre (juce::Graphics& g, float a) const
{
    const auto& p = engine.params;
    const int corps = PhysiqueUI::nearest (p.get (bodyType));
    // The number passed is -1 without a body, otherwise 17 from a material of 0.5 up and 16 below.
    Etiquette::peindre (g, margeCaisse, {}, "BODY", ObjectNames::body (p), corps == 0 ? -1 : p.get (bodyMaterial) >= 0.5f ? 17 : 16,
                        ObjectNames::bodyNote (corps), a);
    Etiquette::peindre (g, margeBruits, {}, "ALSO HEARD", ObjectNames::alsoHeard (p), -1, "the noises around the note", a);
    g.setColour (SynthUI::BORDER.withMultipliedAlpha (a));
    g.fillRect (xSeparateurCaisse, tuileCaisse.getY() + 10, 1, tuileCaisse.getHeight() - 20);
    g.fillRect (xSeparateurBruits, tuileBruits.getY() + 10, 1, tuileBruits.getHeight() - 20);
    const int x = margeBruits.getRight(), y = tuileBruits.getY();
    // The offsets 12 and 596 are those placer gives the first finger cell and the first rattle
    // cell; change them together.
    PhysiqueBriques::groupe (g, { x + 12, y + 1, 300, 14 }, "FINGERS ON THE STRING", a);
    PhysiqueBriques::groupe (g, { x + 596, y + 1, 260, 14 }, juce::String (juce::CharPointer_UTF8 ("RATTLE \xc2\xb7 something touches it")), a);
    g.setFont (PhysiqueUI::police (11.0f, true));
    g.setColour (SynthUI::TEXT_MID.withMultipliedAlpha (a));
    const auto menu = sorteGrincement.getBounds();
    // The menu sits 30 px below the top of the cells beside it, so this caption lines up with
    // their top.
    g.drawText ("KIND", menu.getX(), menu.getY() - 30, menu.getWidth(), 14, juce::Justification::centred, false);
}

void EntourageObjets::dessinerTaraf (juce::Graphics& g) const
{
    const auto& p = engine.params;
    // The panel paints through its own callback and receives no opacity, so the switch is read
    // here directly.
    const float a = p.get (enabled) > 0.5f ? 1.0f : PageObjets::offAlpha;
    // Scales the colour's own alpha instead of replacing it, so a translucent colour keeps its
    // proportion: 200 at opacity 0.5 becomes 100.
    auto couleur = [a] (juce::Colour c) { return c.withAlpha ((juce::uint8) std::min (255, juce::roundToInt (c.getAlpha() * a))); };
    const auto R = zoneTaraf.toFloat();
    const int t = PhysiqueUI::nearest (p.get (sympTuning));
    float frequences[13] {};
    // Fills `frequences` and returns how many strings to draw; the array has room for 13.
    const int n = Physique::cordesSympathiques (t, PhysiqueUI::nearest (p.get (sympRoot)), PhysiqueUI::nearest (p.get (sympCount)),
                                                PhysiqueUI::nearest (p.get (bodyType)), frequences);
    g.setFont (PhysiqueUI::police (9.0f, true));
    // Must return before the column width is computed, as that divides by n.
    if (n == 0)
    {
        g.setColour (couleur (SynthUI::TEXT_LO));
        g.drawText ("No body chosen: pick a thaat, or a body", R, juce::Justification::centred, true);
        return;
    }
    const float cw = R.getWidth() / (float) n;
    for (int i = 0; i < n; ++i)
    {
        // Frequency to MIDI note: 440 Hz gives 69, and 220 Hz, one octave lower, gives 57.
        const float midi = 12.0f * std::log2 (frequences[i] / 440.0f) + 69.0f;
        // The length follows the rank, not the pitch: the first string is full and each next one
        // loses 5 %, so the fifth has 0.8.
        const float longueur = juce::jlimit (0.3f, 1.0f, 1.0f - 0.05f * (float) i);
        const float xc = R.getX() + ((float) i + 0.5f) * cw;
        g.setColour (couleur (p.get (bodySympa) > 0.001f ? SynthUI::ACCENT : SynthUI::TEXT_LO));
        // The 22 px kept free at the bottom hold the two text rows, the note name and the degree
        // under it.
        g.drawLine (xc, R.getY(), xc, R.getY() + longueur * (R.getHeight() - 22.0f), 1.2f);
        g.setColour (couleur (SynthUI::TEXT_MID));
        // Adding 12 before the second modulo keeps the index from 0 to 11 even for a negative
        // note. Note 57 gives 9, an A.
        g.drawText (notes[((juce::roundToInt (midi) % 12) + 12) % 12], juce::Rectangle<float> (xc - cw / 2, R.getBottom() - 21.0f, cw, 10.0f),
                    juce::Justification::centred, false);
        // Degrees only make sense with a scale; the BODY tuning shows note names alone.
        if (t > 0)
        {
            g.setColour (couleur (SynthUI::TEXT_LO));
            // The offset 4 makes the first string Pa; Dha and Ni follow, and the fourth string is
            // Sa.
            g.drawText (sargam[(i + 4) % 7], juce::Rectangle<float> (xc - cw / 2, R.getBottom() - 10.0f, cw, 10.0f),
                        juce::Justification::centred, false);
        }
    }
}
