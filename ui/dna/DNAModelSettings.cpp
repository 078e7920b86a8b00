/*
 * Edits the physical settings of the selected cell, or of the whole instrument, and saves them to
 * the instrument's file. A knob move changes a copy of the current instrument and publishes that
 * copy at once, so it is heard without waiting for the disk; tick() writes the file once the knobs
 * have rested. tick() also reads the last played note, which in the follow scope selects the cell
 * to show. Changed cells wait in casesModifiees, and reglagesModifies tells whether a write is
 * due.
 */
#include "ui/dna/DNAModelSettings.h"
#include "engines/dna/DNAEngine.h"
#include "engines/dna/DNAInterpolator.h"
#include "engines/dna/edit/DNATabTextes.h"
#include "ui/dna/DNAPanel.h"
#include "ui/kit/Dialogs.h"
#include "ui/modulation/KnobBinding.h"
#include "ui/style/SynthUI.h"
#include <cmath>

DNAModelSettings::DNAModelSettings (DNAPanel& owner) : tab (owner)
{
    const std::pair<juce::TextButton*, const char*> names[] {
        { &boutonUneCase, "boutonUneCase" }, { &boutonGlobal, "boutonGlobal" }, { &boutonSuivre, "boutonSuivre" },
        { &boutonRemettre, "boutonRemettre" },
    };
    for (auto [b, n] : names)
        b->setName (n);
    const char* const scopeTips[3] {
        "Edit one cell: the settings change only the selected cell (its keys are framed in ZONES)",
        "Edit the whole instrument at once: a setting moves by the same amount in every cell, and each cell keeps its own "
        "difference (the sliders show the selected cell)",
        "Follow what you play: the MODEL card jumps to the cell you hear most on the last note played",
    };
    // k is the scope number given to setScope(): 0 for one cell, 1 for the whole instrument, 2 for
    // following the played notes.
    int k = 0;
    for (auto* b : { &boutonUneCase, &boutonGlobal, &boutonSuivre })
    {
        b->setRadioGroupId (4343);
        b->setClickingTogglesState (true);
        b->setTooltip (scopeTips[k]);
        b->onClick = [this, b, k] { if (b->getToggleState()) setScope (k); };
        ++k;
    }
    boutonUneCase.setToggleState (true, juce::dontSendNotification);
    for (auto* b : { &boutonUneCase, &boutonGlobal, &boutonSuivre })
    {
        b->setColour (juce::TextButton::buttonOnColourId, SynthUI::ACCENT);
        b->setColour (juce::TextButton::textColourOnId, SynthUI::INSET);
    }
    boutonRemettre.setTooltip (DNATabTextes::aideReset (0));
    boutonRemettre.onClick = [this] { remettre(); };
}

void DNAModelSettings::addKnobs()
{
    const auto& rows = DNAParamsBuilder::reglages();
    // Knob i stands for setting i throughout: the edits and showZoneValues() match knobs and
    // values by position, so the order must stay that of reglages().
    for (size_t i = 0; i < rows.size() && i < (size_t) DNAEdition::numReglages; ++i)
    {
        const auto& row = rows[i];
        auto knob = std::make_unique<ModulatableSlider>();
        knob->setSliderStyle (juce::Slider::LinearHorizontal);
        // A zone's own setting, read from its analysis: no double-click value.
        const ParamDesc desc { row.name.toRawUTF8(), row.name.toRawUTF8(), row.unit.toRawUTF8(), row.minimum, row.minimum,
                               row.maximum, true };
        KnobOptions options;
        options.noReset = true;
        // These two settings are shown as whole numbers, and their midPoint is the geometric mean
        // of the limits: limits of 100 and 10000 would give 1000, where the plain average would be
        // 5050.
        const bool whole = row.name == "noiseColorHz" || row.name == "noiseT60Ms";
        if (whole)
            options.midPoint = std::sqrt ((double) row.minimum * row.maximum);
        // The number with the row's decimals, a blank and the row's unit (the blank alone when it has none).
        options.text = [whole, suffix = " " + row.unit] (double v)
        {
            return (whole ? juce::String (juce::roundToInt (v)) : juce::String (v, 2)) + suffix;
        };
        knob->setTextBoxStyle (juce::Slider::TextBoxRight, false, 74, 18);
        // The value in the style's own text colour (the framework's default is white, unreadable on
        // the light style's card); a style change maps it to the new palette.
        knob->setColour (juce::Slider::textBoxTextColourId, SynthUI::TEXT_HI);
        bindKnob (*knob, { desc, {}, {}, &tab.moteur.params.modelMod[i] }, "dna_model_" + row.name, [this] { onModelKnobChanged(); },
                  std::move (options));
        knob->setTooltip (juce::String (juce::CharPointer_UTF8 (
            "The selected zone's setting (saved in instrument.json) \xc2\xb7 right-click: LFO, Envelope, Play controls \xe2\x80\x94 "
            "the modulation moves it for every note played")));
        knob->setName (knob->paramId);
        knob->setComponentID (knob->paramId);
        knob->hideMacroItems = true;
        tab.addAndMakeVisible (*knob);
        potsModele.push_back (std::move (knob));
    }
}

void DNAModelSettings::placeKnobs (juce::Rectangle<int> card, int curveWidth)
{
    const int inner2 = std::max (card.getWidth() - 28, 0);
    // Five columns share the width left of the curve. A card 828 px wide with a 200 px curve gives
    // c = (800 - 200 - 12) / 5 = 117, so knobs are 105 px wide. Knob 7 falls in column 2 of row 1,
    // at x + 20 + 234 and y + 30 + 42.
    const int c = (inner2 - curveWidth - std::min (inner2 - curveWidth, 12)) / 5;
    knobLabelAreas.clear();
    for (size_t j = 0; j < potsModele.size(); ++j)
    {
        const int kx = card.getX() + 20 + c * (int) (j % 5);
        const int ky = card.getY() + 30 + 42 * (int) (j / 5);
        knobLabelAreas.push_back ({ kx, ky, std::max (c - 12, 0), 42 });
        potsModele[j]->setBounds (kx, ky + 16, std::max (c - 12, 0), std::min (22, std::max (card.getBottom() - ky - 16, 0)));
    }
}

// Applies the position of all the knobs, not just the one that moved. Without a valid set of
// parameters for the selected zone there is nothing to edit and the move is ignored.
void DNAModelSettings::onModelKnobChanged()
{
    const auto instrument = tab.moteur.slot.courant();
    if (instrument == nullptr || tab.zoneChoisie < 0 || (size_t) tab.zoneChoisie >= instrument->zones.size()
        || (size_t) tab.zoneChoisie >= instrument->zoneParams.size() || ! instrument->zoneParams[(size_t) tab.zoneChoisie].valid)
        return;
    // The published instrument is not altered in place: jobs and other holders of the old pointer
    // keep a consistent one while the copy is changed.
    auto copy = std::make_shared<DNAInstrument> (*instrument);
    DNAEdition::Valeurs knobs {};
    for (size_t i = 0; i < knobs.size() && i < potsModele.size(); ++i)
        knobs[i] = (float) potsModele[i]->getValue();
    casesModifiees.clear();
    if (modeEdition == 1)
    {
        // The snapshot is taken on the first move and kept for the following ones, so a drag is
        // worked out from the same starting values and not from the result of its previous step.
        if (instantanes.empty())
            DNAEdition::prendreInstantane (*instrument, tab.zoneChoisie, instantanes, valeursReference);
        casesModifiees = DNAEdition::appliquerGlobal (*copy, instantanes, valeursReference, knobs);
    }
    else
    {
        DNAEdition::appliquerUne (*copy, tab.zoneChoisie, knobs);
        casesModifiees.push_back ({ copy->zones[(size_t) tab.zoneChoisie].note, copy->zones[(size_t) tab.zoneChoisie].layer });
    }
    tab.moteur.slot.publier (copy);
    // The grid and the inspector get the same copy as the engine, so they do not go on showing the
    // instrument from before the edit.
    tab.grille.montrer (copy);
    tab.inspecteur.instrument = copy;
    tab.listenCard.rebuildIfLooping (tab.horloge());
    // Each move restarts the delays that tick() measures for saving, for dropping the snapshot and
    // for following.
    derniereEditionMs = tab.horloge();
    reglagesModifies = true;
    tab.wake();
    tab.repaint (tab.modelArea);
}

void DNAModelSettings::ecrireReglages()
{
    // Lowered before the write and raised again below if the file cannot be parsed, so the cells
    // remain due in that case only.
    reglagesModifies = false;
    const auto instrument = tab.moteur.slot.courant();
    if (instrument == nullptr)
    {
        casesModifiees.clear();
        return;
    }
    const auto touched = casesModifiees;
    casesModifiees.clear();
    if (! ecrireCalibratedParams (*instrument, DNAEdition::ecritsDe (*instrument, touched)))
    {
        // The file cannot be parsed at this moment: the cells stay pending and a later tick retries.
        casesModifiees = touched;
        reglagesModifies = true;
        derniereEditionMs = tab.horloge();
    }
}

// False is returned just for a file that cannot be parsed, which is what makes ecrireReglages()
// keep its cells pending. Another error is shown in the status text and returns true, so it is not
// retried.
bool DNAModelSettings::ecrireCalibratedParams (const DNAInstrument& instrument, const std::vector<DNAEdition::Ecrit>& writes)
{
    const auto result = DNAEdition::ecrireCalibratedParams (instrument.folder, writes);
    if (result.illisible)
    {
        tab.texteScoreModele = "Cannot save the settings: instrument.json is not valid right now; the settings wait and are tried again.";
        tab.repaint();
        tab.publishProperties();
        return false;
    }
    if (result.erreur.isNotEmpty())
    {
        tab.texteScoreModele = "Cannot save the settings: " + result.erreur;
        tab.repaint();
        tab.publishProperties();
    }
    return true;
}

void DNAModelSettings::setScope (int scope)
{
    if (scope == modeEdition)
        return;
    // Pending edits are written before the scope changes, without waiting for their delay.
    if (reglagesModifies)
        ecrireReglages();
    // Dropping the snapshot makes the next global edit start from the values the cells have then.
    instantanes.clear();
    modeEdition = scope;
    // When a note has already been played, entering the follow scope goes to its cell without
    // waiting for the next one.
    if (scope == 2 && derniereNote >= 0)
        suiviEnAttente = true;
    tab.majGrillePortee();
    tab.majBoutons();
    tab.publishProperties();
    tab.repaint();
}

void DNAModelSettings::remettre()
{
    const auto instrument = tab.moteur.slot.courant();
    if (instrument == nullptr || tab.zoneChoisie < 0 || (size_t) tab.zoneChoisie >= instrument->zones.size())
        return;
    // In the one-cell and follow scopes only the selected cell is reset, and no question is asked.
    if (modeEdition != 1)
    {
        // The pending save is cancelled first; otherwise the next tick would write the settings
        // being reset back to the file.
        reglagesModifies = false;
        derniereEditionMs = 0.0;
        casesModifiees.clear();
        const auto& z = instrument->zones[(size_t) tab.zoneChoisie];
        // An empty var in place of a settings object stands for a cell without hand settings.
        ecrireCalibratedParams (*instrument, { { z.note, z.layer, juce::var() } });
        return;
    }
    int count = 0;
    for (const auto& z : instrument->zones)
        count += z.calibratedParams.isObject() ? 1 : 0;
    // The answer comes through a callback and the panel may be gone by then; the SafePointer turns
    // null in that case and the reset is dropped.
    juce::Component::SafePointer<DNAPanel> self (&tab);
    Dialogs::get().confirm ("Reset every cell?",
                            "The hand settings and calibrations of " + juce::String (count)
                                + " cell(s) are forgotten: every cell goes back to its measured DNA.",
                            "Reset all", [self] (bool ok)
    {
        auto* panel = self.getComponent();
        if (! ok || panel == nullptr)
            return;
        // The instrument is fetched again because another one may have been published while the
        // question was open.
        const auto current = panel->moteur.slot.courant();
        if (current == nullptr)
            return;
        panel->reglages.reglagesModifies = false;
        panel->reglages.derniereEditionMs = 0.0;
        panel->reglages.casesModifiees.clear();
        panel->reglages.instantanes.clear();
        std::vector<DNAEdition::Ecrit> writes;
        // Only cells that carry their own settings are written, by the same test as the count
        // shown in the question.
        for (const auto& z : current->zones)
            if (z.calibratedParams.isObject())
                writes.push_back ({ z.note, z.layer, juce::var() });
        panel->reglages.ecrireCalibratedParams (*current, writes);
    });
}

// Moves a knob by its setting's name as a user would: the notification is synchronous, so the
// change has been handled when this returns. An unknown name or a hidden knob gives false.
bool DNAModelSettings::moveKnob (const juce::String& name, double value)
{
    for (auto& knob : potsModele)
        if (knob->paramId == "dna_model_" + name)
        {
            if (! knob->isVisible())
                return false;
            knob->setValue (value, juce::sendNotificationSync);
            return true;
        }
    return false;
}

void DNAModelSettings::showZoneValues (int zone)
{
    const auto instrument = tab.moteur.slot.courant();
    if (instrument == nullptr || zone < 0 || (size_t) zone >= instrument->zoneParams.size())
        return;
    const auto values = DNAEdition::valeursDe (instrument->zoneParams[(size_t) zone]);
    // Without notification, because showing a zone's values must not count as an edit of that
    // zone.
    for (size_t i = 0; i < potsModele.size() && i < values.size(); ++i)
        potsModele[i]->setValue (values[i], juce::dontSendNotification);
}

bool DNAModelSettings::isKnobHeld() const
{
    for (const auto& knob : potsModele)
        if (knob->isMouseButtonDown())
            return true;
    return false;
}

juce::String DNAModelSettings::scopeName() const
{
    return modeEdition == 1 ? "global" : modeEdition == 2 ? "follow" : "one";
}

void DNAModelSettings::tick (double now)
{
    // The file is written once more than 400 ms have passed since the last move, so a drag does
    // not save at each step.
    if (reglagesModifies && now - derniereEditionMs > 400.0)
        ecrireReglages();
    // The snapshot outlives short pauses: it goes when no knob is held and 1.5 s have passed,
    // after which a global move starts from new reference values.
    if (! instantanes.empty() && ! isKnobHeld() && now - derniereEditionMs > 1500.0)
        instantanes.clear();

    // The word packs the note in bits 0 to 6, the velocity in bits 8 to 14 and a strike counter
    // from bit 16 up. For example 353340 = 5 * 65536 + 100 * 256 + 60 is strike 5, velocity 100 /
    // 127 = 0.79, note 60. The counter makes the same note played twice count as two strikes.
    const auto word = tab.moteur.getLastNote();
    const int counter = (int) (word >> 16);
    if (word != 0 && counter != derniereFrappe)
    {
        derniereFrappe = counter;
        derniereNote = (int) (word & 0x7f);
        derniereVelocite = (float) ((word >> 8) & 0x7f) / 127.0f;
        if (modeEdition == 2)
            suiviEnAttente = true;
    }
    // The jump stays pending while a knob is held or was moved in the last 600 ms, so the card
    // does not switch cells in the middle of an edit.
    if (suiviEnAttente && modeEdition == 2 && ! isKnobHeld() && now - derniereEditionMs > 600.0)
    {
        suiviEnAttente = false;
        const auto instrument = tab.moteur.slot.courant();
        const int zone = instrument != nullptr && derniereNote >= 0
                             ? DNARegion::noteJouee (*instrument, derniereNote, derniereVelocite).anchor
                             : -1;
        // With no matching zone, or the one already selected, there is nothing to select and only
        // the display is refreshed.
        if (zone < 0 || zone == tab.zoneChoisie)
        {
            tab.majGrillePortee();
            tab.repaint (tab.modelArea);
        }
        else
        {
            tab.choisir (zone);
            // A running loop has to move to the newly selected cell too, so its pair is built
            // again after the usual delay.
            tab.listenCard.rebuildIfLooping (now);
        }
    }
}
