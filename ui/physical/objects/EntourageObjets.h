#pragma once
#include "ui/physical/VoletsPage.h"
#include "ui/bricks/Puce.h"
#include "ui/bricks/Selecteur.h"
#include "ui/physical/objects/CellulesObjets.h"
#include <array>
#include <functional>
#include <memory>

/** What surrounds the objects once they ring, on the OBJECTS page: the body tile (six body chips,
    SIZE, BUILT OF, MIX, SYMP, GRAIN and the four tone cells, the SYMPATHETIC STRINGS panel with
    its tuning menu and the drawing of its strings) and the noises tile (finger noises with the
    squeak kind and the FROM selector, the rattle with its KIND and the RATTLE · SITAR panel).
    Not a component: its controls are children of the page's content. Thread: message. */
class EntourageObjets
{
public:
    EntourageObjets (PhysiqueEngine& engine, juce::Component& parent, CellulesObjets& cellules, VoletsPage& volets,
                     std::function<void()> majEtat);

    /** Lays the body tile out in `caisse` and the noises tile in `bruits`, each right of a label
        strip `marge` wide. */
    void placer (juce::Rectangle<int> caisse, juce::Rectangle<int> bruits, int marge);
    /** Selectors and menus from the parameters (no notification); writes nothing. */
    void syncFromParams();
    /** Chips, greying, the two panels' marks and dimming; `allume` is the engine's own switch. */
    void majEtat (bool allume);
    /** The captions of the two tiles. */
    void peindre (juce::Graphics& g, float alpha) const;
    /** Draws the sympathetic strings into `zoneTaraf` (the SYMPATHETIC STRINGS panel's content). */
    void dessinerTaraf (juce::Graphics& g) const;

    /** BUILT OF's text: WOOD below 0.25, METAL above 0.75, else the value. */
    static juce::String materialName (float v);
    /** Whether a parameter of these sections changes what majEtat shows. */
    static bool isTrigger (int paramIndex) noexcept;

    PhysiqueEngine& engine;
    CellulesObjets::Groupe cellulesCaisse, cellulesTimbre, cellulesTaraf, cellulesDoigt, cellulesFrise, cellulesSitar;
    std::array<std::unique_ptr<Matieres::Puce>, 6> boutonsCaisse;
    juce::ComboBox accordTaraf, sorteGrincement;
    PhysiqueBriques::Selecteur sourceShift, sorteFrise;
    Matieres::Volet voletTaraf, voletSitar;
    Matieres::BoutonPlus plusTaraf { "more" }, plusSitar { "more" };
    juce::Rectangle<int> zoneTaraf, tuileCaisse, tuileBruits, margeCaisse, margeBruits;

private:
    void chooseSource();
    void squeakHelp();
    std::function<void()> rafraichir;
    int xSeparateurCaisse = 0, xSeparateurBruits = 0;
    juce::String drawnStrings;
};
