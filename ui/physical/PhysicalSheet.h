#pragma once
#include "engines/physical/PhysiqueEngine.h"
#include "ui/physical/bricks/CapsuleModele.h"
#include "ui/physical/bricks/Cellule.h"
#include "ui/physical/bricks/BoutonPlus.h"
#include "ui/physical/bricks/CarteMatiere.h"
#include "ui/physical/bricks/ChoixModele.h"
#include "ui/physical/bricks/Glissiere.h"
#include "ui/physical/bricks/Laf.h"
#include "ui/physical/bricks/Onglet.h"
#include "ui/physical/bricks/OngletCarte.h"
#include "ui/physical/bricks/Puce.h"
#include "ui/physical/bricks/Selecteur.h"
#include "ui/physical/bricks/Volet.h"
#include "ui/physical/output/Fader.h"
#include "ui/physical/output/VueMetre.h"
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
    PhysiqueBriques::Onglet ongletPhysical { "PHYSICAL" }, ongletFx { "FX" };
    PhysiqueBriques::OngletCarte ongletSound { "SOUND" }, ongletPlay { "PLAY" };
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
    std::array<std::unique_ptr<PhysiqueParams>, 8> recordsParType;
    std::array<PhysiqueUI::VueObjet, 8> vuesObjet, vuesObjetHautes;
    PhysiqueUI::VueObjet vueObjetEPiano;
};
