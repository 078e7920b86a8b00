/*
 * Plays and scores the selected zone: its sample, the model's rendering of the same note, and a
 * loop that compares the two. Each action checks the zone on the message thread, then hands file
 * reading, rendering and scoring to a job that returns a function to be run with the panel. The
 * A/B pair goes to the audio side through moteur.ab.slot and is switched by the atomic ab.playing,
 * while single sounds go through the shared player hote. The loop is switched off before a single
 * sound starts, and the player is stopped before the loop starts, so the two do not sound
 * together.
 */
#include "ui/dna/DNAPanel.h"
#include "engines/dna/DNAAnalyzer.h"
#include "engines/dna/DNAEngine.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include "engines/dna/edit/DNAPaireAB.h"
#include "engines/dna/edit/DNATabTextes.h"
#include "instrument/EcouteHote.h"
#include "ui/kit/Dialogs.h"

namespace
{
using Son = DNASampleLoader::Son;

// The index is not checked here; callers make sure the zone exists first.
juce::File fichierSample (const DNAInstrument& instrument, int zone)
{
    return DNAInstrumentLoader::dansLeDossier (instrument.folder, instrument.zones[(size_t) zone].sample);
}

/** Scores a rendering against the reference as the calibration does. Thread: worker. */
DNAScore::Detail noter (const std::vector<float>& reference, const std::vector<float>& model, double rate, int note,
                        const std::map<juce::String, double>& weights, const std::atomic<bool>& stop)
{
    // The reference is measured afresh for each score, and the model is then compared with that
    // profile. The stop flag reaches the analysis, so a cancelled job can end early.
    const auto profile = DNAAnalyzer::analyser (reference, rate, note, &stop);
    return DNAScore::comparer (reference, profile, model, rate, DNAScore::poidsDepuis (weights));
}
} // namespace

void DNAPanel::montrerErreur (const juce::String& title, const juce::String& message)
{
    Dialogs::get().message (title, message);
}

// True means the job was handed over, not that the pair is ready; the pair is published later,
// when the result comes back. False means the selected zone cannot be played.
bool DNAPanel::construireAB()
{
    abARefaire = false;
    const auto instrument = moteur.slot.courant();
    const int zone = zoneChoisie;
    if (instrument == nullptr || ! DNAPaireAB::jouable (*instrument, zone))
    {
        texteScoreAB = "This zone cannot play yet.";
        repaint (abArea);
        majProprietes();
        return false;
    }
    const auto file = fichierSample (*instrument, zone);
    const auto key = DNAEdition::identite (file);
    // The decoded sample is reused while the file's identity stays the same, so rebuilding after a
    // knob move skips the disk and only renders the model again.
    auto cached = key == cleSonAB ? sonAB : nullptr;
    lancerTravail ("ab", [instrument, zone, file, key, cached] (const std::atomic<bool>&)
    {
        auto son = cached;
        if (son == nullptr)
            son = std::make_shared<const Son> (DNASampleLoader::lire (file));
        if (son->error.isNotEmpty() || son->buffer.getNumSamples() == 0)
            return std::function<void (DNAPanel&)> ([son, file] (DNAPanel& panel)
            {
                // The cached sample is forgotten too, so the next attempt reads the file again.
                panel.cleSonAB.clear();
                panel.sonAB = nullptr;
                panel.moteur.ab.playing.store (false);
                montrerErreur ("Cannot play A/B", son->error.isNotEmpty() ? son->error : "Sample is empty: " + file.getFullPathName());
            });
        std::shared_ptr<const DNAABPlayer::Paire> paire = DNAPaireAB::construire (*instrument, zone, son->buffer, son->sampleRate);
        return std::function<void (DNAPanel&)> ([instrument, zone, key, son, paire] (DNAPanel& panel)
        {
            panel.cleSonAB = key;
            panel.sonAB = son;
            // With no pair built, the slot keeps the one published before, but the sample just
            // read is still cached.
            if (paire != nullptr)
            {
                panel.moteur.ab.slot.publier (paire);
                ++panel.pairesPubliees;
                // Must follow the lines above: scorerAB() takes the pair from the slot and the
                // sample from sonAB, and returns without scoring if either is missing.
                panel.scorerAB (instrument, zone);
            }
            panel.repaint (panel.abArea);
        });
    });
    return true;
}

// Starting renders a fresh pair for the selected zone; when construireAB() refuses, the loop stays
// off. Stopping merely lowers the flag and leaves the pair in its slot.
void DNAPanel::basculerBoucle()
{
    if (! moteur.ab.playing.load())
    {
        if (construireAB())
        {
            if (hote.getOwner() == this && hote.isPlaying())
                hote.stop();
            moteur.ab.playing.store (true);
        }
    }
    else
        moteur.ab.playing.store (false);
    majBoutons();
    repaint (abArea);
}

void DNAPanel::scorerAB (std::shared_ptr<const DNAInstrument> instrument, int zone)
{
    const auto paire = moteur.ab.slot.courant();
    if (instrument == nullptr || zone < 0 || (size_t) zone >= instrument->zones.size() || paire == nullptr
        || ! DNAPaireAB::jouable (*instrument, zone) || sonAB == nullptr || sonAB->error.isNotEmpty()
        || sonAB->buffer.getNumSamples() == 0)
        return;
    // One scoring runs at a time. exchange() returns the old value, so a request made during a run
    // just leaves a mark: three requests during one run lead to a single further pass, made for
    // the zone selected by then.
    if (scoreEnCours.exchange (true))
    {
        scoreARefaire = true;
        return;
    }
    scoreARefaire = false;
    // The job keeps its own references to the sample and the pair, so a rebuild that replaces them
    // meanwhile does not disturb the score.
    const auto son = sonAB;
    const int note = instrument->zones[(size_t) zone].note;
    const auto weights = instrument->scoreWeights;
    lancerTravail ("scoreAB", [son, paire, note, weights] (const std::atomic<bool>& stop)
    {
        const auto reference = son->mono();
        // The model is scored from channel 0 of the pair, the reference from the sample's mono
        // mix.
        std::vector<float> model (paire->model.getReadPointer (0), paire->model.getReadPointer (0) + paire->model.getNumSamples());
        const auto line = DNATabTextes::ligneAB (noter (reference, model, son->sampleRate, note, weights, stop));
        return std::function<void (DNAPanel&)> ([line] (DNAPanel& panel)
        {
            panel.texteScoreAB = line;
            // Lowered before the repeat below; otherwise scorerAB() would find a scoring in
            // progress and only mark itself again.
            panel.scoreEnCours.exchange (false);
            if (panel.scoreARefaire)
                panel.scorerAB (panel.moteur.slot.courant(), panel.zoneChoisie);
            panel.majProprietes();
            panel.repaint (panel.abArea.getIntersection (panel.getLocalBounds()));
        });
    });
}

void DNAPanel::jouerSample()
{
    const auto instrument = moteur.slot.courant();
    if (instrument == nullptr || zoneChoisie < 0 || (size_t) zoneChoisie >= instrument->zones.size())
        return;
    const auto file = fichierSample (*instrument, zoneChoisie);
    // Read on the job runner (up to two minutes of audio), played when it is in memory.
    lancerTravail ("sample", [file] (const std::atomic<bool>&)
    {
        // Not const, unlike the other reads here, because the buffer is moved into the player
        // instead of being copied.
        auto son = std::make_shared<Son> (DNASampleLoader::lire (file));
        return std::function<void (DNAPanel&)> ([son] (DNAPanel& panel)
        {
            // A file that fails to load returns before the loop is switched off, so whatever was
            // playing goes on.
            if (son->error.isNotEmpty() || son->buffer.getNumSamples() < 1)
            {
                montrerErreur ("Cannot play", son->error);
                return;
            }
            panel.moteur.ab.playing.store (false);
            panel.hote.jouer (&panel, std::move (son->buffer), son->sampleRate);
            panel.majBoutons();
        });
    });
}

void DNAPanel::arreterSon()
{
    moteur.ab.playing.store (false);
    // A sound started by another owner of the player is left alone.
    if (hote.getOwner() == this)
        hote.stop();
    majBoutons();
    repaint (abArea);
}

// Works in two jobs: the first reads the sample and renders the model, the second scores it. The
// sound starts between them, so the user does not wait for the score to hear the note.
void DNAPanel::jouerModele()
{
    const auto instrument = moteur.slot.courant();
    const int zone = zoneChoisie;
    if (instrument == nullptr || ! DNAPaireAB::jouable (*instrument, zone))
        return;
    const auto file = fichierSample (*instrument, zone);
    texteScoreModele = "Model: scoring...";
    majProprietes();
    repaint();
    lancerTravail ("modele", [instrument, zone, file] (const std::atomic<bool>& stop)
    {
        const auto son = std::make_shared<const Son> (DNASampleLoader::lire (file));
        if (son->error.isNotEmpty() || son->buffer.getNumSamples() == 0)
            return std::function<void (DNAPanel&)> ([son, file] (DNAPanel& panel)
            {
                // Clears "Model: scoring...", since no score will follow.
                panel.texteScoreModele.clear();
                montrerErreur ("Cannot play", son->error.isNotEmpty() ? son->error : "Sample is empty: " + file.getFullPathName());
            });
        const int n = son->buffer.getNumSamples();
        auto model = std::make_shared<const std::vector<float>> (
            DNAOfflineRenderer::rendre (instrument->zoneParams[(size_t) zone], DNAPaireAB::note (*instrument, zone, n, son->sampleRate),
                                        son->sampleRate));
        const int note = instrument->zones[(size_t) zone].note;
        const auto weights = instrument->scoreWeights;
        return std::function<void (DNAPanel&)> ([son, model, note, weights] (DNAPanel& panel)
        {
            panel.moteur.ab.playing.store (false);
            // The player takes over the buffer it is given, so the rendering is copied into a mono
            // one; the shared vector stays whole for the scoring job.
            juce::AudioBuffer<float> sound (1, (int) model->size());
            sound.copyFrom (0, 0, model->data(), (int) model->size());
            panel.hote.jouer (&panel, std::move (sound), son->sampleRate);
            panel.majBoutons();
            // Queued from the message thread once the sound has been handed over; it shares the
            // sample and rendering already in memory instead of making them again.
            panel.lancerTravail ("scoreModele", [son, model, note, weights] (const std::atomic<bool>& stopFlag)
            {
                const auto line = DNATabTextes::ligneModele (noter (son->mono(), *model, son->sampleRate, note, weights, stopFlag));
                return std::function<void (DNAPanel&)> ([line] (DNAPanel& p)
                {
                    p.texteScoreModele = line;
                    p.majProprietes();
                    p.repaint();
                });
            });
        });
    });
}

// Starts the analysis of every zone, or of the selected one, for the instrument loaded now. It
// returns at once when there is none, and the shared pointer handed over keeps that instrument
// alive if another is loaded meanwhile.
void DNAPanel::analyser (bool tout)
{
    const auto instrument = moteur.slot.courant();
    if (instrument == nullptr)
        return;
    std::vector<int32_t> zones;
    if (tout)
        for (int32_t z = 0; z < (int32_t) instrument->zones.size(); ++z)
            zones.push_back (z);
    else if (zoneChoisie >= 0)
        zones.push_back (zoneChoisie);
    moteur.analysis.lancer (instrument, zones);
    // The buttons are brought up to date right after the start, without waiting for the next tick.
    majBoutons();
    repaint();
}
