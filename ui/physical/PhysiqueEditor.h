#pragma once
#include "core/events/PollTicker.h"
#include "instrument/PhysicalSide.h"
#include "ui/kit/ChainEditorMaker.h"
#include "ui/kit/Page.h"
#include "ui/physical/PhysicalActions.h"
#include "ui/physical/PhysicalLayerStrip.h"
#include "ui/physical/PhysicalPresetRow.h"
#include "ui/bricks/CapsuleModele.h"
#include "ui/bricks/Laf.h"
#include "ui/bricks/Onglet.h"
#include "ui/physical/objects/PageObjets.h"
#include <array>
#include <memory>

class PageSculpt;
class PhysiqueEngine;
class PagePhysique;
class OndavellProcessor;

/** The PHYSICAL tab: it chooses the model each physical layer plays and switches it on, saves,
    loads and resets the shown model's presets and edits each model's effect chain. The header
    holds the PHYSICAL and FX tabs, ON, the model capsule (it opens the model chooser), the layer
    strip L1..L4 with a solo and a mute per layer, the preset row (name, SAVE, LOAD, NEW) and the
    die that opens the model's variation generator. Below it PHYSICAL shows the shown model's page
    and FX that model's chain (one chain editor per engine, each under its own macro prefix).
    The tab owns no sound state: it writes parameters through `params.set` and loads through the
    engines' own calls. Thread: message. */
class PhysiqueEditor : public juce::Component, public Page, private PollTicker::Client
{
public:
    static constexpr int hauteurEnTete = 44;

    /** `makeChainEditor` builds each model's FX chain editor over its engine's chain. */
    PhysiqueEditor (OndavellProcessor&, const ChainEditorMaker& makeChainEditor);
    ~PhysiqueEditor() override;

    /** The layer strip L1..L4 with its solos and mutes. */
    PhysicalLayerStrip& getLayerStrip() noexcept { return layerStrip; }
    /** The preset row (name, SAVE, LOAD, NEW, the die). */
    PhysicalPresetRow& getPresetRow() noexcept { return presetRow; }

    /** Every control from the engines and the processor; writes nothing. */
    void syncFromParams();
    /** Applies the shown model to the header and the pages. */
    void appliquerModele();
    /** Shows the PHYSICAL page (true) or the FX chain (false) of the shown model. */
    void montrer (bool principal);
    /** Shows the sculpt page of the shown piano model (PIANO or E.PIANO) in place of its page;
        another model shows its page. */
    void montrerSculpt();
    /** The sculpt page of the e-piano (true) or the piano (false). */
    PageSculpt& pageSculpt (bool ePiano) { return *sculpts[ePiano ? 1 : 0]; }
    /** Makes the edited layer play model `a` (see PhysicalPresets::chooseModel). */
    void choisirModele (int a);
    /** Shows model `m` through the strip: edits the first layer playing it, else gives it to the
        edited layer. */
    void montrerModele (int m);
    /** The ON text and the shown page's state; returns whether a live drawing was repainted. */
    bool majEtat();

    /** Opens the model chooser in a call-out box over the capsule. */
    void ouvrirChoixModele();

    /** The shown model, as the tab uses it (0..6). */
    int modele() const;
    /** The FX chain editor of model m (0..6). */
    juce::Component& editeurFx (int m) { return editeursFx[(size_t) m]->getPageComponent(); }
    bool physiqueMontre() const { return ongletPhysique.getToggleState(); }
    /** The OBJECTS page (the objects model's page). */
    PageObjets& pageObjets() { return *objets; }
    /** The page of model m (0..6). */
    juce::Component& pageModele (int m) { return *pagesModele[(size_t) m]; }

    // Page
    juce::Component& getPageComponent() override { return *this; }
    void refreshFromState() override { syncFromParams(); }
    void showSubPage (const juce::String& sub) override;
    bool runAction (const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& error) override
    {
        return PhysicalActions::run (*this, processor, name, arg, out, error);
    }

    void paint (juce::Graphics&) override;
    void resized() override;

    PhysiqueBriques::Onglet ongletPhysique { "PHYSICAL" }, ongletSculpt { "SCULPT" }, ongletFx { "FX" };
    juce::TextButton boutonOn { "ON" };
    PhysiqueBriques::CapsuleModele capsule { "modelCapsule" };

private:
    bool frameTick() override;
    PhysiqueEngine& shownEngine() const;
    /** The shown model's page when it is built on the page frame, else null. */
    PagePhysique* pageMontree() const;

    OndavellProcessor& processor;   ///< for the physical presets and strips
    PhysicalSide physical;
    PhysiqueBriques::Laf laf;
    PhysicalLayerStrip layerStrip { physical };
    PhysicalPresetRow presetRow { processor };
    int modeleApplique = -1;
    std::array<std::unique_ptr<Page>, 7> editeursFx;
    std::array<std::unique_ptr<juce::Component>, 7> pagesModele;
    /** The sculpt pages of the piano (0) and the e-piano (1). */
    std::array<std::unique_ptr<PageSculpt>, 2> sculpts;
    /** Builds the two sculpt pages and keeps them in step with the PIANO and E.PIANO pages. */
    void construireSculpts();
    /** The page of model k (0 .. MoteursPhysiques::nombre - 1); throws for any other number. */
    std::unique_ptr<juce::Component> pageDuModele (int k);
    /** The SCULPT tab's mark: the shown piano model's per-key table holds a value. */
    void majMarqueSculpt();
    PageObjets* objets = nullptr;
};
