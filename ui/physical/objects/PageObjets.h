#pragma once
#include "core/events/PollTicker.h"
#include "ui/bricks/Cellule.h"
#include "ui/bricks/Glissiere.h"
#include "ui/physical/capture/CaptureFlux.h"
#include "ui/physical/capture/PuitsSon.h"
#include "ui/physical/VoletsPage.h"
#include "ui/physical/objects/CellulesObjets.h"
#include "ui/physical/objects/EntourageObjets.h"
#include "ui/physical/objects/ExcitationObjets.h"
#include "ui/physical/objects/JeuObjets.h"
#include "ui/physical/objects/ObjetUI.h"
#include <functional>
#include <memory>

class PhysiqueEngine;

/** The OBJECTS page of the PHYSICAL tab: what plays the objects (strike, bow, noise), the two
    object cards A and B, the body with its sympathetic strings, the finger noises and the rattle,
    how B is reached (struck too, or driven by A), the A·B balance and the morph, and the output
    level, and the MPE / PLAY / OUTPUT card; five fold-out panels, one open at a time. The page scrolls when the tab is shorter than
    its content (minHeight). While the objects engine is off every
    control is drawn at 0.42 and stays usable. Files dropped on a card go to `onDrop`, which the
    capture flow fills: a drop on a card captures its SOFT recording. A CAPTURE object shows its
    SOFT and HARD wells in the label strip of its card. Thread: message. */
class PageObjets : public juce::Component, public juce::FileDragAndDropTarget, private PollTicker::Client
{
public:
    static constexpr int minHeight = 1136;
    /** The height of each object card's tile (A above B). */
    static constexpr int hauteurCarte = 200;
    /** The narrowest content: the noises tile's controls and the MIX tile's card fit. */
    static constexpr int minWidth = 912;
    /** The page's opacity while the engine is off; its controls stay usable. */
    static constexpr float offAlpha = 0.42f;

    explicit PageObjets (PhysiqueEngine& objets);
    ~PageObjets() override;

    /** Every control from the parameters; writes nothing. */
    void syncFromParams();
    /** Enabled, dimmed and toggled states from the parameters. */
    /** Returns whether a card's drawing was repainted (it follows the notes playing). */
    bool majEtat();

    /** Hands dropped files to the capture flow: (object 0 = A or 1 = B, the files); returns
        whether they were taken. */
    std::function<bool (int, const juce::StringArray&)> onDrop;
    /** Called after a change that the tab's header shows (an object preset loaded). */
    std::function<void()> surChangement;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    /** The card under a point of the page (0 = A, 1 = B), or -1. */
    int objectUnder (juce::Point<int> pointDansLaPage) const;

    void resized() override;

    /** The content the page scrolls. */
    struct Contenu : juce::Component
    {
        /** Opaque: paint() starts with a fill of the whole content. */
        explicit Contenu (PageObjets& p) : page (p) { setOpaque (true); }
        void paint (juce::Graphics&) override;
        void mouseDown (const juce::MouseEvent&) override { page.volets.fermer(); }
        PageObjets& page;
    };

    PhysiqueEngine& engine;
    juce::Viewport defilement;
    Contenu contenu { *this };
    /** The fold-out panels, opened over the content. */
    VoletsPage volets { contenu };
    CellulesObjets cellules;
    std::unique_ptr<ExcitationObjets> excitation;
    std::unique_ptr<EntourageObjets> entourage;
    std::unique_ptr<ObjetUI> cardA, cardB;
    juce::TextButton lienFrappe { "STRUCK TOO" }, lienEntraine { "DRIVEN BY A" };
    PhysiqueBriques::Glissiere glissiereBalance, glissiereMorph;
    /** WIDTH, RELEASE and GAIN. */
    CellulesObjets::Groupe cellulesMix;
    /** The MPE / PLAY / OUTPUT card, in the MIX tile. */
    std::unique_ptr<JeuObjets> jeu;
    /** The recordings of objects A and B: analysed one at a time, then published. */
    CaptureFlux capture;
    /** The SOFT and HARD wells of object A and of object B. */
    PuitsSon puitsA, puitsAHard, puitsB, puitsBHard;

    /** Shows sub-page k of the MPE / PLAY / OUTPUT card (0..2) and scrolls it into view. */
    void showSubPage (int k);

    /** After a cell or row changed parameter i: the state refresh when i changes what it shows,
        else only the drawings that show i. */
    void surReglage (int paramIndex);

private:
    /** Repaints the content when a name it shows (cards, tiles' labels) changed. */
    void majNoms();
    void placerContenu();
    /** The wells' names, progress and places from the flow and the cards. */
    void majPuits();
    bool frameTick() override;
    juce::Rectangle<int> zoneMix, tuileExcitation;
    /** A sub-page was asked for before the page had its size: scroll to the card once it has. */
    bool scrollToPlay = false;
    juce::String drawnSignature;
};
