/*
 * Plays the selected zone's reference sample, its modelled string, or both as an A/B loop, and
 * scores the model against the sample. File reading, rendering and scoring run in jobs that
 * capture what they need by value; each job returns a function that receives the panel and applies
 * the result there. For the loop, construireAB() publishes a pair to the engine and scorerAB()
 * then scores the pair it finds published. tick() has to be called regularly, since it carries out
 * delayed rebuilds and releases old pairs.
 */
#include "ui/dna/DNAListenCard.h"
#include "engines/dna/DNAAnalyzer.h"
#include "engines/dna/DNAEngine.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include "engines/dna/edit/DNAPaireAB.h"
#include "engines/dna/edit/DNATabTextes.h"
#include "instrument/EcouteHote.h"
#include "ui/dna/DNAPanel.h"
#include "ui/dna/DNARow.h"
#include "ui/style/SynthUI.h"

namespace
{
using Son = DNASampleLoader::Son;

// The zone index is not checked here; callers test it first, directly or through
// DNAPaireAB::jouable().
juce::File sampleFile (const DNAInstrument& instrument, int zone)
{
    return DNAInstrumentLoader::dansLeDossier (instrument.folder, instrument.zones[(size_t) zone].sample);
}

/** Scores a rendering against the reference as the calibration does. Thread: worker. */
DNAScore::Detail noter (const std::vector<float>& reference, const std::vector<float>& model, double rate, int note,
                        const std::map<juce::String, double>& weights, const std::atomic<bool>& stop)
{
    // Only the reference is analysed into a profile; the model is compared with it as raw samples.
    // The stop flag goes to the analysis.
    const auto profile = DNAAnalyzer::analyser (reference, rate, note, &stop);
    return DNAScore::comparer (reference, profile, model, rate, DNAScore::poidsDepuis (weights));
}
} // namespace

DNAListenCard::DNAListenCard (DNAPanel& owner) : tab (owner)
{
    boutonBoucleAB.setName ("boutonBoucleAB");
    boutonA.setName ("boutonA");
    boutonB.setName ("boutonB");
    boutonBoucleAB.setTooltip ("Loop the note, the sample (A) and the DNA string (B) side by side, at the same level");
    boutonA.setTooltip ("Hear A: the reference sample");
    boutonB.setTooltip ("Hear B: the DNA string (it follows the MODEL settings while the loop plays)");
    for (auto* b : { &boutonA, &boutonB })
    {
        b->setRadioGroupId (4242);
        b->setClickingTogglesState (true);
        b->setColour (juce::TextButton::buttonOnColourId, SynthUI::ACCENT);
        b->setColour (juce::TextButton::textColourOnId, SynthUI::INSET);
    }
    // This sets the button's look without running its handler, so modelSide is not written here.
    boutonA.setToggleState (true, juce::dontSendNotification);
    boutonBoucleAB.onClick = [this] { toggleLoop(); };
    // The handlers act for the button that has just gone on; the one the radio group turns off is
    // ignored, otherwise both would write modelSide.
    boutonA.onClick = [this] { if (boutonA.getToggleState()) { tab.moteur.ab.modelSide.store (false); tab.repaint (tab.abArea); } };
    boutonB.onClick = [this] { if (boutonB.getToggleState()) { tab.moteur.ab.modelSide.store (true); tab.repaint (tab.abArea); } };
}

void DNAListenCard::place (juce::Rectangle<int> card)
{
    // The buttons start 30 px below the card's top and shrink on a low card: a height of 50 leaves
    // 20 px, and 30 or less leaves zero.
    const int bh = std::min (std::max (card.getHeight() - 30, 0), 26);
    const int run = std::max (card.getWidth() - 28, 0);
    int bottom = card.getY() + 30 + bh;
    // The single row needs 120 + 12 + 96 + 4 + 96 = 328 px, which means a card at least 356 px
    // wide with its two 14 px margins.
    if (run >= 120 + 12 + 96 + 4 + 96)
        DNARow::place ({ { &boutonBoucleAB, 120, 0 }, { &boutonA, 96, 12 }, { &boutonB, 96, 4 } }, card.getX() + 14 + 120 + 12 + 96 + 4 + 96,
                  run, card.getY() + 30, bh);
    else
    {
        // A narrow card: the loop button on a row of its own, A and B sharing the row below, so
        // neither is cut.
        boutonBoucleAB.setBounds (card.getX() + 14, card.getY() + 30, std::min (run, 160), bh);
        const int y2 = bottom + std::min (6, std::max (card.getBottom() - bottom, 0));
        const int bh2 = std::min (bh, std::max (card.getBottom() - y2, 0));
        // An odd pixel goes to B: with a run of 201, A gets (201 - 4) / 2 = 98 and B gets 201 - 98
        // - 4 = 99.
        const int half = std::max (run - 4, 0) / 2;
        boutonA.setBounds (card.getX() + 14, y2, half, bh2);
        boutonB.setBounds (card.getX() + 14 + half + 4, y2, std::max (run - half - 4, 0), bh2);
        bottom = y2 + bh2;
    }
    // The card's whole height below the buttons: the line with its score needs up to five rows.
    const int ty = bottom + std::min (8, std::max (card.getBottom() - bottom, 0));
    textArea = { card.getX() + 14, ty, std::max (card.getWidth() - 28, 0), std::max (card.getBottom() - 8 - ty, 0) };
}

// True means that the build was handed to the job runner, not that the pair is ready; the result
// arrives later through the function the job returns.
bool DNAListenCard::construireAB()
{
    // Cleared before the checks, so a zone that cannot play is not tried again on every tick.
    abARefaire = false;
    const auto instrument = tab.moteur.slot.courant();
    const int zone = tab.zoneChoisie;
    if (instrument == nullptr || ! DNAPaireAB::jouable (*instrument, zone))
    {
        texteScoreAB = "This zone cannot play yet.";
        tab.repaint (tab.abArea);
        tab.publishProperties();
        return false;
    }
    const auto file = sampleFile (*instrument, zone);
    const auto key = DNAEdition::identite (file);
    // The sample already in memory is reused while its identity matches, so a change of settings
    // does not read the file again. Another zone's file, or the same file modified since, gives
    // another key and is loaded.
    auto cached = key == cleSonAB ? sonAB : nullptr;
    tab.runJob ("ab", [instrument, zone, file, key, cached] (const std::atomic<bool>&)
    {
        auto son = cached;
        if (son == nullptr)
            son = std::make_shared<const Son> (DNASampleLoader::lire (file));
        if (son->error.isNotEmpty() || son->buffer.getNumSamples() == 0)
            return std::function<void (DNAPanel&)> ([son, file] (DNAPanel& panel)
            {
                // After a failed load both the key and the sample are dropped, so the next build
                // reads the file again, and the loop is switched off.
                panel.listenCard.cleSonAB.clear();
                panel.listenCard.sonAB = nullptr;
                panel.moteur.ab.playing.store (false);
                DNAPanel::montrerErreur ("Cannot play A/B", son->error.isNotEmpty() ? son->error : "Sample is empty: " + file.getFullPathName());
            });
        std::shared_ptr<const DNAABPlayer::Paire> pair = DNAPaireAB::construire (*instrument, zone, son->buffer, son->sampleRate);
        return std::function<void (DNAPanel&)> ([instrument, zone, key, son, pair] (DNAPanel& panel)
        {
            auto& card = panel.listenCard;
            // The key and the sample are replaced together, because the next build trusts the key
            // to tell which sample is held.
            card.cleSonAB = key;
            card.sonAB = son;
            if (pair != nullptr)
            {
                panel.moteur.ab.slot.publier (pair);
                ++card.pairsPublished;
                // Scoring comes after the publication because scorerAB() takes the pair from the
                // slot and the sample from sonAB.
                card.scorerAB (instrument, zone);
            }
            panel.repaint (panel.abArea);
        });
    });
    return true;
}

void DNAListenCard::toggleLoop()
{
    auto& hote = tab.hote;
    if (! tab.moteur.ab.playing.load())
    {
        if (construireAB())
        {
            // The host player is stopped only when this tab owns it, so a sound started from
            // elsewhere is left alone.
            if (hote.getOwner() == &tab && hote.isPlaying())
                hote.stop();
            tab.moteur.ab.playing.store (true);
        }
    }
    else
        tab.moteur.ab.playing.store (false);
    tab.majBoutons();
    tab.repaint (tab.abArea);
}

// Runs one score at a time. A request that arrives during a score is only noted, and however many
// arrive, they lead to a single new run for the zone selected when the current one ends.
void DNAListenCard::scorerAB (std::shared_ptr<const DNAInstrument> instrument, int zone)
{
    const auto pair = tab.moteur.ab.slot.courant();
    if (instrument == nullptr || zone < 0 || (size_t) zone >= instrument->zones.size() || pair == nullptr
        || ! DNAPaireAB::jouable (*instrument, zone) || sonAB == nullptr || sonAB->error.isNotEmpty()
        || sonAB->buffer.getNumSamples() == 0)
        return;
    if (scoreEnCours.exchange (true))
    {
        scoreARefaire = true;
        return;
    }
    scoreARefaire = false;
    // The job holds its own references to the sample and the pair, so it can finish on them even
    // if the card moves on to another zone meanwhile.
    const auto son = sonAB;
    const int note = instrument->zones[(size_t) zone].note;
    const auto weights = instrument->scoreWeights;
    tab.runJob ("scoreAB", [son, pair, note, weights] (const std::atomic<bool>& stop)
    {
        const auto reference = son->mono();
        std::vector<float> model (pair->model.getReadPointer (0), pair->model.getReadPointer (0) + pair->model.getNumSamples());
        const auto line = DNATabTextes::ligneAB (noter (reference, model, son->sampleRate, note, weights, stop));
        return std::function<void (DNAPanel&)> ([line] (DNAPanel& panel)
        {
            auto& card = panel.listenCard;
            card.texteScoreAB = line;
            // The flag must go down before the call below; otherwise scorerAB() would take the
            // finished score for a running one and merely note the request again.
            card.scoreEnCours.exchange (false);
            if (card.scoreARefaire)
                card.scorerAB (panel.moteur.slot.courant(), panel.zoneChoisie);
            panel.publishProperties();
            panel.repaint (panel.abArea.getIntersection (panel.getLocalBounds()));
        });
    });
}

void DNAListenCard::playSample()
{
    const auto instrument = tab.moteur.slot.courant();
    const int zone = tab.zoneChoisie;
    if (instrument == nullptr || zone < 0 || (size_t) zone >= instrument->zones.size())
        return;
    const auto file = sampleFile (*instrument, zone);
    // Read on the job runner (up to two minutes of audio), played when it is in memory.
    tab.runJob ("sample", [file] (const std::atomic<bool>&)
    {
        // Not const, unlike the sample kept for the A/B pair: the buffer is moved out to the
        // player once it is loaded.
        auto son = std::make_shared<Son> (DNASampleLoader::lire (file));
        return std::function<void (DNAPanel&)> ([son] (DNAPanel& panel)
        {
            if (son->error.isNotEmpty() || son->buffer.getNumSamples() < 1)
            {
                DNAPanel::montrerErreur ("Cannot play", son->error);
                return;
            }
            // The loop is switched off first, so the sample is not heard on top of it.
            panel.moteur.ab.playing.store (false);
            panel.hote.jouer (&panel, std::move (son->buffer), son->sampleRate);
            panel.majBoutons();
        });
    });
}

void DNAListenCard::stopSound()
{
    tab.moteur.ab.playing.store (false);
    if (tab.hote.getOwner() == &tab)
        tab.hote.stop();
    tab.majBoutons();
    tab.repaint (tab.abArea);
}

// Works in two chained jobs: the first reads the sample and renders the model, the second scores
// it. The sound therefore starts without waiting for the score, and the status text says that
// scoring is under way.
void DNAListenCard::jouerModele()
{
    const auto instrument = tab.moteur.slot.courant();
    const int zone = tab.zoneChoisie;
    if (instrument == nullptr || ! DNAPaireAB::jouable (*instrument, zone))
        return;
    const auto file = sampleFile (*instrument, zone);
    tab.texteScoreModele = "Model: scoring...";
    tab.publishProperties();
    tab.repaint();
    tab.runJob ("modele", [instrument, zone, file] (const std::atomic<bool>& stop)
    {
        const auto son = std::make_shared<const Son> (DNASampleLoader::lire (file));
        if (son->error.isNotEmpty() || son->buffer.getNumSamples() == 0)
            return std::function<void (DNAPanel&)> ([son, file] (DNAPanel& panel)
            {
                panel.texteScoreModele.clear();
                DNAPanel::montrerErreur ("Cannot play", son->error.isNotEmpty() ? son->error : "Sample is empty: " + file.getFullPathName());
            });
        const int n = son->buffer.getNumSamples();
        // The rendering is shared and constant because it is used twice, for the sound and then by
        // the scoring job. It uses the sample's own rate and length, so the two can be compared
        // directly.
        auto model = std::make_shared<const std::vector<float>> (
            DNAOfflineRenderer::rendre (instrument->zoneParams[(size_t) zone], DNAPaireAB::note (*instrument, zone, n, son->sampleRate),
                                        son->sampleRate));
        const int note = instrument->zones[(size_t) zone].note;
        const auto weights = instrument->scoreWeights;
        return std::function<void (DNAPanel&)> ([son, model, note, weights] (DNAPanel& panel)
        {
            panel.moteur.ab.playing.store (false);
            // The player takes its buffer by move, so it gets a copy and the scoring job keeps the
            // original samples.
            juce::AudioBuffer<float> sound (1, (int) model->size());
            sound.copyFrom (0, 0, model->data(), (int) model->size());
            panel.hote.jouer (&panel, std::move (sound), son->sampleRate);
            panel.majBoutons();
            panel.runJob ("scoreModele", [son, model, note, weights] (const std::atomic<bool>& stopFlag)
            {
                const auto line = DNATabTextes::ligneModele (noter (son->mono(), *model, son->sampleRate, note, weights, stopFlag));
                return std::function<void (DNAPanel&)> ([line] (DNAPanel& p)
                {
                    p.texteScoreModele = line;
                    p.publishProperties();
                    p.repaint();
                });
            });
        });
    });
}

// Each call restarts the delay, so a knob being dragged does not start a build per step. With
// changes at 0, 50 and 100 ms, the build starts on the first tick after 220 ms.
void DNAListenCard::rebuildIfLooping (double now)
{
    if (tab.moteur.ab.playing.load())
    {
        abARefaire = true;
        abDemandeMs = now;
    }
}

void DNAListenCard::tick (double now)
{
    tab.moteur.ab.slot.liberer();
    if (abARefaire && now - abDemandeMs > 120.0)
        construireAB();
    const juce::String loopText (juce::CharPointer_UTF8 (tab.moteur.ab.playing.load() ? "\xe2\x96\xa0 Stop A/B" : "\xe2\x96\xb6 Loop A/B"));
    if (boutonBoucleAB.getButtonText() != loopText)
        boutonBoucleAB.setButtonText (loopText);
}
