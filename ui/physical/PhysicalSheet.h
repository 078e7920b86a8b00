#pragma once
#include "engines/physical/PhysiqueEngine.h"
#include "ui/bricks/CapsuleModele.h"
#include "ui/bricks/Cellule.h"
#include "ui/bricks/BoutonPlus.h"
#include "ui/bricks/CarteMatiere.h"
#include "ui/bricks/ChoixModele.h"
#include "ui/bricks/Glissiere.h"
#include "ui/bricks/Laf.h"
#include "ui/bricks/Onglet.h"
#include "ui/bricks/OngletCarte.h"
#include "ui/bricks/Puce.h"
#include "ui/bricks/Selecteur.h"
#include "ui/bricks/Volet.h"
#include "ui/bricks/Fader.h"
#include "ui/bricks/VueMetre.h"
#include "ui/physical/views/VueObjet.h"
#include "ui/physical/views/VueSortie.h"
#include "ui/physical/views/VueTon.h"
#include <array>
#include <memory>

/** A sheet of the physical pages' building blocks side by side (the page "physical/views"; not
    part of the editor): the model chooser and capsule with every model icon, the frame
    painters, a knob cell, a slider row, a choice row, the output fader and the level meter,
    bound to a private objects engine at its start values. Thread: message. */
class PhysicalSheet : public juce::Component
{
public:
    static constexpr const char* pageName = "physical/views";
    static constexpr const char* prefix = "phys_";

    PhysicalSheet();
    ~PhysicalSheet() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The private engine the controls are bound to. */
    PhysiqueEngine& engine() noexcept { return *moteur; }

private:
    std::unique_ptr<PhysiqueEngine> moteur;
    PhysiqueBriques::Laf laf;
    PhysiqueBriques::ChoixModele choixModele;
    PhysiqueBriques::CapsuleModele capsuleModele { "capsuleModele" };
    PhysiqueBriques::Onglet physicalTab { "PHYSICAL" }, ongletFx { "FX" };
    PhysiqueBriques::OngletCarte soundTab { "SOUND" }, playTab { "PLAY" };
    PhysiqueBriques::Cellule cellule;
    PhysiqueBriques::Glissiere glissiere;
    PhysiqueBriques::Selecteur selecteur;
    juce::TextButton boutonOn { "ON" };
    Sortie::Fader fader;
    Sortie::VueMetre vueMetre;
    PhysiqueUI::VueSortie vueSortieObjects, vueSortieEPiano, vueSortieSax, vueSortieCompact;
    PhysiqueUI::VueTon vueTon;
    Matieres::CarteMatiere carteMatiere;
    juce::OwnedArray<Matieres::Puce> puces;
    Matieres::BoutonPlus plus { "more" };
    Matieres::Volet volet;
    /** One record per object type for the object views (the engine's own holds one type). */
    std::array<std::unique_ptr<PhysiqueParams>, 8> recordsByType;
    std::array<PhysiqueUI::VueObjet, 8> objectViews, tallObjectViews;
    PhysiqueUI::VueObjet vueObjetEPiano;
};
