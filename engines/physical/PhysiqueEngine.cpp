/*
 * Runs one physical model as a complete instrument, with the model number fixed at construction
 * deciding which stages take part. prepare() has to come first: it creates the voices, and
 * processBlock() stays silent until it has finished. In each block processBlock() copies the
 * parameters into a context that the voices share by pointer, renders them, then sends the sum
 * through body, tone, output stage, effects and meter. Saving and loading are passed on to
 * EtatPhysique.
 */
#include "engines/physical/PhysiqueEngine.h"
#include "effects/FxSlotChain.h"
#include "engines/physical/EtatPhysique.h"
#include "engines/physical/PhysicalStartValues.h"
#include "core/modulation/ModAmountsXml.h"
#include "engines/physical/EngineLevelValues.h"
#include <algorithm>
#include <cmath>

namespace
{
// True when a depth from a source that can differ between notes exceeds 0.001 in size;
// processBlock() then has the filter or the level worked per voice.
bool profondeurParNote (const ModAmounts& m) noexcept
{
    constexpr auto r = std::memory_order_relaxed;
    for (auto* a : { &m.cc74, &m.pressure, &m.pitchbend, &m.velocity, &m.keyTrack, &m.keyFollow })
        if (std::abs (a->load (r)) > 0.001f)
            return true;
    return false;
}

// Finds the rows pinned for the electric piano, which processBlock() keeps out of the modulation
// plan.
bool estForce (int i) noexcept
{
    for (const auto& p : PhysiqueEngine::imposesPiano())
        if (p.first == i)
            return true;
    return false;
}
} // namespace

PhysiqueEngine::PhysiqueEngine (int model) : fxOwner (std::make_unique<FxSlotChain>()), modele (std::clamp (model, 0, 6))
{
    PhysicalStartValues::applyModelStart (modele, params);
    // The context holds addresses of this engine's own members, and every voice gets the context's
    // address, so these must stay in place as long as the voices exist.
    contexte.params = &params;
    contexte.molette = &fx.context.modWheel;
    contexte.saxo = modele == sax;
    contexte.vent = modele == flute || modele == brass;
    contexte.cuivre = modele == brass;
    contexte.guitare = modele == guitar;
    contexte.piano = modele == piano;
    contexte.ePiano = modele == epiano;
    contexte.craquement = &craquementEnAttente;
    contexte.geste = &dernierGeste;
    contexte.modele = modele;

    juce::MPEZoneLayout z;
    // Fifteen member channels, with a bend range of 48 semitones per note and 2 on the master
    // channel; prepare() sets the same layout again.
    z.setLowerZone (15, 48, 2);
    synth.setZoneLayout (z);
    synth.setVoiceStealingEnabled (true);
    synth.setStealFade (true);
    synth.maxPolyphony.store (modele == piano ? 32 : 16);
    // Null for the other models, which is why rapporterFrettes() and processBlock() test it.
    if (modele == objects)
        chargeurFrettes = std::make_unique<ChargeurFrettes>();
}

PhysiqueEngine::~PhysiqueEngine() = default;

void PhysiqueEngine::creerVoix()
{
    // The voices are made once; a later prepare() reuses them and only prepares them again.
    if (! voix.empty())
        return;
    if (modele == piano)
    {
        pianoStages.build();
    }
    // The 32 or 16 matches maxPolyphony in the constructor, and the fade voices come on top, so a
    // change to one limit needs the other changed too.
    const int nombre = (modele == piano ? 32 : 16) + MonoLegatoSynth::fadeVoices;
    voix.reserve ((size_t) nombre);
    for (int i = 0; i < nombre; ++i)
    {
        auto* v = new PhysiqueVoice (&contexte, i);
        // The objects' delay lines exist only where the objects body plays.
        if (modele == objects || modele == epiano)
            v->allouerCorps();
        // A tuning may have been set before any voice existed; setAccordage() kept it for this
        // moment.
        v->setAccordage (accordage);
        synth.addVoice (v);
        // Plain pointers that own nothing: the synth holds the voices, and this list reaches them
        // by their own type.
        voix.push_back (v);
    }
}

void PhysiqueEngine::rapporterFrettes() noexcept
{
    if (chargeurFrettes == nullptr)
        return;
    // Looks for the lowest bank number still being read: with the context on 7 and one voice on 5,
    // the loader is told 5. Idle voices count too, as long as they hold a bank.
    uint64_t plusAncien = contexte.banqueFrettes != nullptr ? contexte.banqueFrettes->numero : 0;
    for (auto* v : voix)
        if (const auto* b = v->getCorps().banqueLue())
            plusAncien = std::min (plusAncien, b->numero);
    chargeurFrettes->signalerLecture (plusAncien);
}

void PhysiqueEngine::rapporterCaptures() noexcept
{
    // Starts from the generation read at the top of the block and passes it through the body of
    // each active voice. Only the two models that allocate bodies are asked.
    uint64_t g = contexte.generationCaptures;
    if (modele == objects || modele == epiano)
        for (auto* v : voix)
            if (v->isActive())
                g = v->getCorps().generationCaptureLue (g);
    params.signalerLectureCaptures (g);
}

const char* PhysiqueEngine::nomModele (int m) noexcept
{
    static const char* const noms[7] = { "objects", "epiano", "sax", "piano", "flute", "brass", "guitar" };
    return noms[std::clamp (m, 0, 6)];
}

int PhysiqueEngine::modeleDuNom (const juce::String& name) noexcept
{
    // Exact match against the names of nomModele(), so the two stay inverse; an unknown name gives
    // -1.
    for (int m = 0; m < 7; ++m)
        if (name == nomModele (m))
            return m;
    return -1;
}

const char* PhysiqueEngine::cleParNote (int column, bool ePiano) noexcept
{
    static const char* const cEP[39] = { "hard", "force", "strike", "noise", "bell", "decay", "bar", "bark", "voicing", "magnet",
                                         "thump", "gain", "tune", "vel", "ring", "bardecay", "hollow", "noisepitch", "noisedecay",
                                         "damper", "bite", "keyoff", "damptone", "attrel", "rellevel", "relattack", "reldecay",
                                         "relcurve", "relbell", "velcurve", "velmin", "velmax", "bartune", "barbloom", "belllevel",
                                         "bellpitch", "belldecay", "bellbright", "tinelevel" };
    static const char* const c[13] = { "hard", "vel", "strike", "thump", "damper", "keyoff", "unison", "stiff", "decay", "tone",
                                       "reso", "gain", "tune" };
    // The column is an index into the key list of the chosen kind, so the order of each list
    // matters; a column out of range gives an empty string, not null.
    if (ePiano)
        return column >= 0 && column < 39 ? cEP[column] : "";
    return column >= 0 && column < 13 ? c[column] : "";
}

void PhysiqueEngine::ecrireTout (juce::XmlElement& e) const { EtatPhysique::ecrireTout (*this, e); }

void PhysiqueEngine::lireTout (const juce::XmlElement& e, const PhysiqueParams* valeursLues)
{
    EtatPhysique::lireTout (*this, e, valeursLues);
}

int PhysiqueEngine::modeleDuPreset (const juce::XmlElement& e) { return EtatPhysique::modeleDuPreset (e); }

bool PhysiqueEngine::chargerPreset (const juce::File& fichier, const std::function<void (const juce::XmlElement&)>& rappel,
                                    juce::Result* raison)
{
    const auto r = EtatPhysique::chargerPreset (*this, fichier, rappel);
    // The reason is optional and is written on success as well as on failure.
    if (raison != nullptr)
        *raison = r;
    return r.wasOk();
}

juce::Result PhysiqueEngine::enregistrerPreset (const juce::File& fichier, const juce::String& nom,
                                              const std::function<void (juce::XmlElement&)>& avantEcriture) const
{
    return EtatPhysique::enregistrerPreset (*this, fichier, nom, avantEcriture);
}

void PhysiqueEngine::prepare (double sampleRate, int blockSize)
{
    // Written as a negated comparison so that NaN also falls back to 44100.
    if (! (sampleRate > 0.0))
        sampleRate = 44100.0;
    blockSize = std::max (blockSize, 1);
    // Must precede the loop below, which prepares the voices found in voix.
    creerVoix();
    synth.setCurrentPlaybackSampleRate (sampleRate);
    juce::MPEZoneLayout z;
    z.setLowerZone (15, 48, 2);
    synth.setZoneLayout (z);
    caisse.preparer ((float) sampleRate);
    if (modele == guitar)
        caisseGuitare.preparer ((float) sampleRate);
    if (modele == epiano)
        ePianoStages.tiges.preparer ((float) sampleRate);
    if (modele == piano)
        pianoStages.prepare ((float) sampleRate, blockSize);
    tauxEch = sampleRate;
    tailleBloc = blockSize;
    for (auto* v : voix)
        v->preparer (sampleRate);
    fx.prepare (sampleRate, blockSize);
    vumetre.prepare (sampleRate);
    outputStage.prepare (sampleRate);
    // Set last and with release order, so a thread that acquires the flag as true also sees the
    // finished preparation.
    prepareFait.store (true, std::memory_order_release);
}

void PhysiqueEngine::setAccordage (const MicrotonalTuning* t) noexcept
{
    accordage = t;
    for (auto* v : voix)
        v->setAccordage (t);
}

void PhysiqueEngine::silencer() noexcept
{
    // False asks for no tail-off, so the voices stop at once instead of releasing.
    synth.turnOffAllVoices (false);
    pianoStages.rest();
}

void PhysiqueEngine::remplirCaisse (Physique::ReglagesCaisse& r) const noexcept
{
    using namespace PhysIdx;
    const float* b = contexte.base;
    const auto val = [&] (int i, float lo, float hi) { return EngineLevelValues::value (contexte, i, lo, hi); };
    // Whole-number choices are rounded from the base value and then clamped: 2.6 gives 3, and a
    // bodyType of 7 gives 5.
    const auto entier = [&] (int i, int lo, int hi) { return std::clamp ((int) std::nearbyint (b[i]), lo, hi); };
    r.bodyType = entier (bodyType, 0, 5);
    r.bodySize = val (bodySize, 0, 1);
    r.bodyMaterial = val (bodyMaterial, 0, 1);
    r.bodyMix = val (bodyMix, 0, 1);
    r.bodySympa = val (bodySympa, 0, 1);
    r.toneWarm = val (toneWarm, -1, 1);
    r.toneNasal = val (toneNasal, -1, 1);
    r.toneAir = val (toneAir, -1, 1);
    r.airHz = modele == sax ? 2500.0f : 5000.0f;
    r.toneBridge = val (toneBridge, 0, 1);
    r.sympTuning = entier (sympTuning, 0, 10);
    r.sympRoot = entier (sympRoot, 0, 11);
    r.sympCount = entier (sympCount, 4, 13);
    r.sympDecay = val (sympDecay, 1, 20);
    r.sympBuzz = val (sympBuzz, 0, 1);
    r.bodyGrain = val (bodyGrain, 0, 1);
    // Overrides the rows read above: only the objects model keeps a body type and sympathetic
    // strings, while the bridge tone is kept for the sax as well.
    if (modele != objects)
    {
        r.bodyType = 0;
        r.bodySympa = 0.0f;
        if (modele != sax)
            r.toneBridge = 0.0f;
    }
}

void PhysiqueEngine::remplirCaisseGuitare (Physique::ReglagesCaisseGuitare& r) const noexcept
{
    using namespace PhysIdx;
    const float* b = contexte.base;
    const auto val = [&] (int i) { return EngineLevelValues::value (contexte, i, 0.0f, 1.0f); };
    // The body choice comes straight from the base value, while the other rows go through
    // EngineLevelValues.
    r.gtrBody = std::clamp ((int) std::nearbyint (b[gtrBody]), 0, 3);
    r.gtrSize = val (gtrSize);
    r.gtrAir = val (gtrAir);
    r.gtrTop = val (gtrTop);
    r.gtrSymp = val (gtrSymp);
    r.gtrMix = val (gtrMix);
    r.width = val (width);
}

void PhysiqueEngine::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const int n = buffer.getNumSamples();
    const int nc = buffer.getNumChannels();
    // Read before the voices run, so the generation reported after rendering starts from the one
    // this block worked with.
    contexte.generationCaptures = params.generationCaptures();
    // Published before this block's MIDI is read, so other threads see the notes as the previous
    // block left them.
    derniereNotePubliee.store (derniereNote, std::memory_order_relaxed);
    for (size_t k = 0; k < tenuesPubliees.size(); ++k)
        tenuesPubliees[k].store (pianoStages.notesTenues[k], std::memory_order_relaxed);
    // Takes up the stop asked for by remettreAZero(), here where no voice is being rendered.
    if (arretVoix.take())
        silencer();
    contexte.banqueFrettes = chargeurFrettes != nullptr ? chargeurFrettes->prendre() : nullptr;

    // An engine never prepared has no voices: it stays silent, switched on or not.
    const float on = estPrepare() ? params.get (PhysIdx::enabled) : 0.0f;
    if (! (on > 0.5f))
    {
        if (! buffer.hasBeenCleared())
            buffer.clear();
        // Voices and meter are silenced only in the first block after switching off; later ones
        // just clear the buffer and report.
        if (actif)
        {
            silencer();
            vumetre.setSilence();
        }
        actif = false;
        rapporterFrettes();
        rapporterCaptures();
        return;
    }
    // True for the first block after a start or a switch-on, and handed to the output stage below.
    const bool premier = ! actif;
    actif = true;

    // Modulation plan and base values; the electric piano's forced rows are written over the base.
    contexte.nbIndices = 0;
    const bool ep = modele == epiano;
    for (int i = 0; i < PhysiqueParams::nombre; ++i)
    {
        float v = params.get (i);
        // Keeps the base values finite: NaN becomes the default, plus infinity the maximum and
        // minus infinity the minimum.
        if (! std::isfinite (v))
        {
            const auto& d = PhysiqueParams::desc (i);
            v = std::isnan (v) ? d.defaultValue : (v > 0.0f ? d.maximum : d.minimum);
        }
        contexte.base[i] = v;
        // Lists just the rows with a depth in use. The electric piano's pinned rows are left out,
        // so their depths have no effect on it.
        if (PhysiqueParams::desc (i).modulatable && ! isNeutral (params.mods[(size_t) i]) && ! (ep && estForce (i)))
            contexte.indices[contexte.nbIndices++] = i;
    }
    if (ep)
        for (const auto& p : imposesPiano())
            contexte.base[p.first] = p.second;

    using namespace PhysIdx;
    const int modeFiltre = (int) std::nearbyint (contexte.base[outFilter]);
    const bool filtreParVoix = modeFiltre != 0
                               && (profondeurParNote (params.mods[outCutoff]) || profondeurParNote (params.mods[outReso]));
    // The second argument is still the previous block's choice, so this call has to come before
    // the assignment that follows.
    outputStage.filterPerVoice (filtreParVoix, contexte.filtreParVoix);
    contexte.filtreParVoix = filtreParVoix;
    contexte.niveauParVoix = profondeurParNote (params.mods[outLevel]);
    contexte.horloge += n;

    contexte.mono = contexte.base[playMono] > 0.5f;
    synth.setModes (contexte.mono, contexte.base[playLegato] > 0.5f);
    contexte.parNote = parNoteSuspendu.load() ? nullptr : &parNote;
    // Cleared in every block before the piano's stage may open them, so no pointer from an earlier
    // block is used again.
    contexte.envoiG = contexte.envoiD = nullptr;
    if (modele == piano)
        pianoStages.openSends (contexte, n);

    const juce::MidiBuffer* aRendre = &midi;
    // The piano's MIDI passes through its own stage, which returns the buffer to render. For the
    // other models the last note-on is noted, and one with velocity 0 is skipped because it means
    // a release.
    if (modele == piano)
        aRendre = &pianoStages.readMidi (midi, contexte, derniereNote);
    else
        for (const auto meta : midi)
            if (meta.numBytes >= 3 && (meta.data[0] & 0xF0) == 0x90 && meta.data[2] > 0)
                derniereNote = meta.data[1];

    if (! buffer.hasBeenCleared())
        buffer.clear();
    // A voice taken for a new note fades out of the sends as it does out of the buffer.
    float* const voies[] = { contexte.envoiG, contexte.envoiD };
    synth.setStealFadeLanes (voies, 2);
    synth.renderNextBlock (buffer, *aRendre, 0, n);
    // The array of lanes lives on this call's stack, so the synth must let go of it before the
    // call ends.
    synth.setStealFadeLanes (nullptr, 0);
    // Reported after rendering, when the voices have settled which banks and captures they read.
    rapporterFrettes();
    rapporterCaptures();
    float* g = nc > 0 ? buffer.getWritePointer (0) : nullptr;
    float* d = nc > 1 ? buffer.getWritePointer (1) : nullptr;
    // The pedal resonators take the sum of the voices, so they run before the tone and output
    // stages.
    if (ep)
    {
        ePianoStages.sustain (g, d, n, midi, voix, contexte);
        ePianoStages.expression (buffer, midi, tauxEch);
    }
    // An empty block ends here, with the electric piano's tremolo still called, without channels.
    if (nc <= 0 || n <= 0)
    {
        if (ep)
            ePianoStages.tremolo (nullptr, nullptr, n, contexte, fx.context, tauxEch);
        return;
    }

    // The guitar's own body comes ahead of the tone stage shared by the models.
    if (modele == guitar)
    {
        Physique::ReglagesCaisseGuitare rg;
        remplirCaisseGuitare (rg);
        caisseGuitare.regler (rg);
        caisseGuitare.traiter (g, d, n);
    }

    Physique::ReglagesCaisse rc;
    remplirCaisse (rc);
    caisse.accorder (rc);
    caisse.accorderTon (rc);
    if (pianoStages.table != nullptr)
        pianoStages.sound (g, d, n, contexte, voix);
    if (caisse.corpsActif())
        caisse.traiterCorps (g, d, n);
    caisse.traiterTon (g, d, n);

    outputStage.run (buffer, g, d, contexte, modeFiltre, premier, tauxEch);

    // Placed after the output stage and before the effects, so the effects receive the moving
    // level.
    if (ep)
        ePianoStages.tremolo (g, d, n, contexte, fx.context, tauxEch);

    fx.processBlock (buffer);
    vumetre.processBlock (buffer.getReadPointer (0), nc > 1 ? buffer.getReadPointer (1) : nullptr, n, 1.0f);
}

void PhysiqueEngine::viderFx()
{
    fx.viderSlots();
}

void PhysiqueEngine::remettreAZero()
{
    // Only a request: the next processBlock() stops the voices, so this method does not touch them
    // while they may be rendering.
    arretVoix.request();
    PhysicalStartValues::applyModelStart (modele, params);
    viderFx();
    parNote.toutAZero();
    aPreset = bPreset = nomPreset = {};
}

//==============================================================================
const std::vector<std::pair<int, float>>& PhysiqueEngine::imposesPiano()
{
    using namespace PhysIdx;
    // Built on the first call. For the electric piano that happens in the constructor, through
    // departPiano(), so processBlock() finds the list ready and allocates nothing for it.
    static const std::vector<std::pair<int, float>> liste {
        { aOn, 1 }, { aType, 6 }, { aLevel, 1 }, { aShape, 0.5f }, { aTune, 0 }, { aFine, 0 }, { bOn, 0 }, { serie, 0 },
        { balance, 0 }, { width, 0 }, { malletLevel, 1 }, { noiseLevel, 0 }, { pressNoise, 0 }, { bowLevel, 0 },
        { bowStroke, 0 }, { bodyType, 0 }, { bodySympa, 0 }, { toneBridge, 0 }, { touchFinger, 0 }, { touchSqueak, 0 },
        { touchCreak, 0 }, { morph, 0 }, { touchShift, 0 } };
    return liste;
}

