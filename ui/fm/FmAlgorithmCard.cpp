/*
 * Runs the algorithm card as a helper of the page rather than a component: it adds its controls to
 * the page, lays them out and paints the background behind them. The engine's parameters hold the
 * state. The step buttons, the chooser and the sync switch write there and then call changed(),
 * while syncState() and paint() read the values back. build() must come first, since it names,
 * binds and adds the controls.
 */
#include "ui/fm/FmAlgorithmCard.h"
#include "engines/fm/FmEngine.h"
#include "engines/fm/FmLecture.h"
#include "ui/bricks/Carte.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/bricks/Selecteur.h"
#include "ui/fm/FmCardText.h"
#include "ui/fm/FmChoixAlgo.h"
#include "ui/fm/FmControlBinder.h"
#include "ui/style/Palette.h"

// The knobs take `e`, not `engine`: that member is declared after them and is not yet bound when
// they are built.
FmAlgorithmCard::FmAlgorithmCard (FmEngine& e) : feedbackPot (e), transposePot (e), engine (e) {}

void FmAlgorithmCard::changed()
{
    if (onStateChanged)
        onStateChanged();
}

// The stored value may lie outside the range; 0 reads as 1 and 40 as 32, without being rewritten.
int FmAlgorithmCard::currentAlgorithm() const noexcept
{
    return juce::jlimit (1, 32, FmUI::arrondiLoin (engine.params.get (FmIdx::algo)));
}

void FmAlgorithmCard::build (juce::Component& page, FmControlBinder& binder)
{
    prevAlgoButton.setName ("prevAlgoButton");
    nextAlgoButton.setName ("nextAlgoButton");
    allAlgosButton.setName ("allAlgosButton");
    prevAlgoButton.setTooltip ("Previous algorithm");
    nextAlgoButton.setTooltip ("Next algorithm");
    allAlgosButton.setTooltip ("See the 32 algorithms and pick one");
    prevAlgoButton.onClick = [this] { previousAlgorithm(); };
    nextAlgoButton.onClick = [this] { nextAlgorithm(); };
    allAlgosButton.onClick = [this] { ouvrirAlgos(); };
    for (auto* b : { &prevAlgoButton, &nextAlgoButton, &allAlgosButton })
        page.addAndMakeVisible (*b);

    opMap.setName ("opMap");
    opMap.setTooltip ("Click an operator to edit it");
    page.addAndMakeVisible (opMap);

    binder.potard (feedbackPot, "FEEDBACK", FmIdx::feedback, "The operator with the dashed loop changes itself: 0 = pure, 7 = noisy");
    binder.potard (transposePot, "TRANSPOSE", FmIdx::transpose, "Transpose the voice (C4 = 0)");

    syncButton.setName ("syncButton");
    PhysiqueBriques::styleOn (syncButton);
    syncButton.setTooltip ("Every note starts its operators at the same phase");
    syncButton.onClick = [this]
    {
        engine.params.set (FmIdx::oscSync, syncButton.getToggleState() ? 1.0f : 0.0f);
        changed();
    };
    page.addAndMakeVisible (syncButton);
}

void FmAlgorithmCard::place (const FmColumns& k)
{
    const int Wc = k.Wc, c = k.c, I = k.I;
    algoCardArea = { c, 56, Wc - 316 - c, std::max (I, 0) };
    prevAlgoButton.setBounds (c + 120, 59, 24, 24);
    algoNumberArea = { c + 148, 59, 34, 24 };
    nextAlgoButton.setBounds (c + 186, 59, 24, 24);
    allAlgosButton.setBounds (c + 216, 59, 72, 24);
    opMap.setBounds (c + 12, 96, Wc - 586 - c, std::max (I - 50, 0));
    feedbackPot.setBounds (Wc - 558, 96, 64, 94);
    transposePot.setBounds (Wc - 482, 96, 64, 94);
    syncButton.setBounds (Wc - 398, 130, 48, 24);
    readCaptionArea = { Wc - 558, 204, 230, 16 };
    legendArea = { Wc - 558, 226, 230, 170 };
}

// Stops at 1 instead of wrapping: 1 and 2 both give 1, 7 gives 6. A stored value above the range
// comes back to 32, as 40 does.
void FmAlgorithmCard::previousAlgorithm()
{
    const int a = FmUI::arrondiLoin (engine.params.get (FmIdx::algo));
    engine.params.set (FmIdx::algo, (float) std::min (a < 3 ? 1 : a - 1, 32));
    changed();
}

// Stops at 32 instead of wrapping: 31 and 32 both give 32, 7 gives 8, and a negative value gives
// 1.
void FmAlgorithmCard::nextAlgorithm()
{
    const int a = std::max (FmUI::arrondiLoin (engine.params.get (FmIdx::algo)), 0);
    engine.params.set (FmIdx::algo, (float) (std::min (a, 31) + 1));
    changed();
}

void FmAlgorithmCard::chooseAlgorithm (int c)
{
    engine.params.set (FmIdx::algo, (float) juce::jlimit (1, 32, c));
    changed();
}

void FmAlgorithmCard::ouvrirAlgos()
{
    auto choix = std::make_unique<FmUI::ChoixAlgo>();
    choix->setName ("algoChooser");
    choix->current = currentAlgorithm();
    choix->setSize (802, 408);
    // The card is not a component and cannot have a SafePointer, so its member `opMap` stands in:
    // while the map exists, `this` can be used.
    juce::Component::SafePointer<juce::Component> map (&opMap);
    // The call-out box takes ownership below. The raw pointer stays valid inside onChoice because
    // that callback belongs to the chooser itself.
    auto* raw = choix.get();
    choix->onChoice = [this, map, raw] (int c)
    {
        if (map != nullptr)
            chooseAlgorithm (c);
        if (auto* box = raw->findParentComponentOfClass<juce::CallOutBox>())
            box->dismiss();
    };
    // With no parent given, the box is a desktop window, which is why the button's area is in
    // screen coordinates.
    juce::CallOutBox::launchAsynchronously (std::move (choix), allAlgosButton.getScreenBounds(), nullptr);
}

// Sends no notification, so showing the engine's value does not run onClick, which would write it
// back and report a change.
void FmAlgorithmCard::syncState()
{
    syncButton.setToggleState (engine.params.get (FmIdx::oscSync) > 0.5f, juce::dontSendNotification);
}

// Holds what paint() depends on: the algorithm, the four areas, and the sync button's bounds,
// since its caption is drawn from them. A new input to paint() belongs here too.
void FmAlgorithmCard::addTo (SceneKey& k) const
{
    k.add (currentAlgorithm());
    for (auto r : { algoCardArea, algoNumberArea, readCaptionArea, legendArea })
        k.add (r);
    k.add (syncButton.getBounds());
}

void FmAlgorithmCard::paint (juce::Graphics& g)
{
    const int A = currentAlgorithm();
    // The rest of the six operators count as shaping: 2 heard gives "2 heard · 4 shaping".
    const int c = FmUI::porteuses (A);
    const auto b105 = PhysiqueUI::police (10.5f, true);
    const auto n105 = PhysiqueUI::police (10.5f, false);
    PhysiqueBriques::carte (g, algoCardArea, "ALGORITHM", {}, false);
    g.setColour (SynthUI::INSET);
    g.fillRoundedRectangle (algoNumberArea.toFloat(), 4.0f);
    g.setColour (SynthUI::ACCENT);
    g.drawRoundedRectangle (algoNumberArea.toFloat().reduced (0.75f), 4.0f, 1.5f);
    g.setColour (SynthUI::TEXT_HI);
    g.setFont (PhysiqueUI::mono (13.0f));
    g.drawText (juce::String (A), algoNumberArea, juce::Justification::centred, false);
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (b105);
    // The 14 pixels are the right margin; the max keeps the width from going negative on a very
    // narrow card.
    g.drawText (juce::String (c) + juce::String::fromUTF8 (" heard \xc2\xb7 ") + juce::String (6 - c) + " shaping",
                algoCardArea.getX(), algoCardArea.getY(), std::max (algoCardArea.getWidth(), 14) - 14, 30,
                juce::Justification::centredRight, false);

    PhysiqueBriques::groupe (g, readCaptionArea, "HOW TO READ IT", 1.0f);
    const auto L = legendArea;
    // Each explanation starts 6 pixels after its pill (74 wide, text at 80; 82 wide, text at 88)
    // and takes the remaining width, so a pill and its text must be changed together.
    const int w = L.getWidth();
    FmUI::pill (g, juce::Rectangle<int> (L.getX(), L.getY(), 74, 20).toFloat(), "HEARD", true);
    FmUI::pill (g, juce::Rectangle<int> (L.getX(), L.getY() + 48, 82, 20).toFloat(), "SHAPING", false);
    g.setColour (FmUI::red);
    g.setFont (b105);
    g.drawText ("FB", L.getX(), L.getY() + 104, 20, 14, juce::Justification::centredLeft, false);
    g.setColour (FmUI::green);
    g.fillEllipse ((float) L.getX(), (float) L.getY() + 142.0f, 11.0f, 11.0f);
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (n105);
    FmUI::fittedText (g, "an amber operator goes to OUT: you hear it.", { L.getX() + 80, L.getY() + 2, w - 80, 30 }, 2);
    FmUI::fittedText (g, "a grey operator changes the tone of the one below. Its LEVEL is how bright that one gets.",
                       { L.getX() + 88, L.getY() + 50, w - 88, 54 }, 4);
    FmUI::fittedText (g, "the dashed loop: that operator also changes itself.", { L.getX() + 22, L.getY() + 104, w - 22, 30 }, 2);
    g.drawText ("pressure brightens it.", L.getX() + 18, L.getY() + 140, w - 18, 14, juce::Justification::centredLeft, false);
    FmUI::legende (g, syncButton, "OSC SYNC", "same start");
}
