/*
 * Carries out what the page's controls ask for: choosing an operator, algorithm or voice, loading
 * banks and presets, copying an operator and opening the two choosers. An action writes the engine
 * first and refreshes the page afterwards, with majEtat for a single state and syncFromParams when
 * many parameters moved. The choosers answer later, so their callbacks hold a SafePointer and do
 * nothing to a page that has gone.
 */
#include "ui/fm/FmEditor.h"
#include "engines/fm/FmEngine.h"
#include "engines/fm/FmLecture.h"
#include "engines/fm/FmPreset.h"
#include "engines/fm/FmSysex.h"
#include "ui/fm/FmChoixAlgo.h"
#include "ui/kit/Dialogs.h"

// Out-of-range values are clamped, so -1 selects operator 0 and 9 selects operator 5.
void FmEditor::choisirOperateur (int k)
{
    selectedOp = juce::jlimit (0, 5, k);
    opCards[(size_t) selectedOp].setToggleState (true, juce::dontSendNotification);
    for (int i = 0; i < 4; ++i)
    {
        // Each operator owns 22 consecutive parameter ids. Operator 0 has its rates at 38..41 and
        // its levels at 42..45; operator 2 has them at 82..85 and 86..89.
        opEnvView.rateIds[(size_t) i] = 38 + 22 * selectedOp + i;
        opEnvView.levelIds[(size_t) i] = 42 + 22 * selectedOp + i;
    }
    opEnvView.repaint();
    keyView.operatorIndex = selectedOp;
    majPages();
    majEtat();
}

void FmEditor::montrerFx (bool fx)
{
    (fx ? fxTab : fmTab).setToggleState (true, juce::dontSendNotification);
    // Shows or hides all the FM children together; majPages below then sorts out which of them
    // belong to the current card pages.
    for (auto* c : getChildren())
        if (! estEnTete (c) && c != &ghostLayer && c != &fxEditor)
            c->setVisible (! fx);
    fxEditor.setVisible (fx);
    if (fx)
        fxEditor.syncRows();
    else
        majPages();
    repaint();
}

void FmEditor::algoPrecedent()
{
    // Stops at 1 without wrapping, and pulls stray values into range: 2 gives 1, 1 stays 1, 40
    // gives 32.
    const int a = FmUI::arrondiLoin (engine.params.get (FmIdx::algo));
    engine.params.set (FmIdx::algo, (float) std::min (a < 3 ? 1 : a - 1, 32));
    majEtat();
}

void FmEditor::algoSuivant()
{
    // The counterpart stops at 32: 0 or less gives 1, 5 gives 6, 32 stays 32.
    const int a = std::max (FmUI::arrondiLoin (engine.params.get (FmIdx::algo)), 0);
    engine.params.set (FmIdx::algo, (float) (std::min (a, 31) + 1));
    majEtat();
}

void FmEditor::choisirAlgo (int c)
{
    engine.params.set (FmIdx::algo, (float) juce::jlimit (1, 32, c));
    majEtat();
}

void FmEditor::choisirVoix (int i)
{
    // An index outside the bank leaves the current voice alone, but the engine is still switched
    // on and the page synced.
    if (i >= 0 && i < engine.banque.nombre)
    {
        engine.voixChoisie = i;
        FmBanque::versParams (engine.banque.voix[(size_t) i], engine.params);
        engine.nomVoixChoisie = engine.banque.nomVoix (i);
    }
    engine.params.set (FmIdx::enabled, 1.0f);
    syncFromParams();
    bankList.repaint();
}

bool FmEditor::chargerBanque (const juce::File& file)
{
    const auto r = FmSysex::chargerBanque (engine, file);
    if (r.failed())
    {
        Dialogs::get().message ("FM", r.getErrorMessage());
        return false;
    }
    syncFromParams();
    // The chosen voice is shown after a load, however short the list.
    bankScroller.setViewPosition (0, std::max (0, FmUI::ListeBanque::haut + FmUI::ListeBanque::ligne * engine.voixChoisie
                                                      - bankScroller.getHeight() / 2));
    bankList.repaint();
    return true;
}

bool FmEditor::sauverPreset (const juce::String& name)
{
    const auto r = FmPreset::enregistrer (engine, FmPreset::dossierParDefaut(), name, writeExtra);
    if (r.failed())
    {
        Dialogs::get().message ("FM", "The FM preset \"" + name + "\" could not be saved.\n\n" + r.getErrorMessage());
        presetBar.setCurrentName (engine.nomPreset);
        return false;
    }
    presetBar.refresh();
    presetBar.setCurrentName (engine.nomPreset);
    majProps();
    return true;
}

bool FmEditor::chargerPreset (const juce::File& file)
{
    juce::Component::SafePointer<FmEditor> self (this);
    const auto r = FmPreset::charger (engine, file, readExtra);
    // The load runs readExtra, which may have deleted the page, so no member is used before this
    // test.
    if (self == nullptr)
        return r.wasOk();
    if (r.failed())
    {
        Dialogs::get().message ("FM", file.getFileName() + ": " + r.getErrorMessage());
        presetBar.setCurrentName (engine.nomPreset);
        return false;
    }
    syncFromParams();
    return true;
}

void FmEditor::nouveauPreset()
{
    engine.remettreAZero();
    engine.params.set (FmIdx::enabled, 1.0f);
    syncFromParams();
}

void FmEditor::copierOperateur()
{
    // Copies the operator's whole block of 22 values; for operator 1 these are ids 53..74. The
    // copy stays as it is when the operator changes afterwards.
    for (int j = 0; j < 22; ++j)
        clipboard[(size_t) j] = engine.params.get (31 + 22 * selectedOp + j);
    clipboardFull = true;
    pasteButton.setEnabled (true);
}

void FmEditor::collerOperateur()
{
    if (! clipboardFull)
        return;
    // Writes into the operator selected now, which need not be the one copied. The clipboard stays
    // full, so one copy can be pasted several times.
    for (int j = 0; j < 22; ++j)
        engine.params.set (31 + 22 * selectedOp + j, clipboard[(size_t) j]);
    syncFromParams();
}

void FmEditor::ouvrirSyx()
{
    juce::Component::SafePointer<FmEditor> self (this);
    Dialogs::get().chooseFile (fileChooser, "Load a 6-operator SysEx bank (.syx)", {}, "*.syx", false,
                               [self] (juce::File f)
    {
        if (self == nullptr)
            return;
        // A cancelled dialog hands over an empty File.
        if (f != juce::File() && f.existsAsFile())
            self->chargerBanque (f);
    });
}

void FmEditor::ouvrirAlgos()
{
    auto choix = std::make_unique<FmUI::ChoixAlgo>();
    choix->setName ("algoChooser");
    choix->current = algoCourant();
    choix->setSize (802, 408);
    juce::Component::SafePointer<FmEditor> self (this);
    // launchAsynchronously takes ownership of choix, so the callback needs a raw pointer. It stays
    // valid there because the chooser itself holds the callback.
    auto* brut = choix.get();
    choix->onChoice = [self, brut] (int c)
    {
        if (self != nullptr)
            self->choisirAlgo (c);
        // dismiss only posts a message, so the chooser is not deleted while its own callback is
        // still running.
        if (auto* box = brut->findParentComponentOfClass<juce::CallOutBox>())
            box->dismiss();
    };
    // With no parent component given, the box goes on the desktop, hence the screen coordinates.
    juce::CallOutBox::launchAsynchronously (std::move (choix), allAlgosButton.getScreenBounds(), nullptr);
}
