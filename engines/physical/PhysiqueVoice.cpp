/*
 * Plays one MPE note on one of five physical models: piano, saxophone, wind, guitar or, when the
 * context selects none of these, the general body. At note start, legato retarget and the head of
 * every rendered stretch, moduler rebuilds the working values from the shared context and turns
 * them into the settings the models read, so it has to run before a model is started, retuned or
 * rendered. Rendering then hands the model its current pitch, pressure and timbre. A release with
 * a tail leaves the note active, and the render path ends it once the model has been silent long
 * enough; a hard stop cuts the model and clears the note at once.
 */
#include "engines/physical/PhysiqueVoice.h"
#include "core/realtime/LiveSources.h"
#include "core/midi/MicrotonalTuning.h"
#include "engines/physical/EPianoKeyCurve.h"
#include "engines/physical/FinDeVoix.h"
#include "engines/physical/Glisse.h"
#include "engines/physical/VoixEPiano.h"
#include <algorithm>
#include <cmath>

namespace
{
// A NaN fails the first comparison and comes out as lo, so the result stays inside the range
// whatever the input.
float borne (float x, float lo, float hi) noexcept { return x >= lo ? (x <= hi ? x : hi) : lo; }

// Parameters that take effect around the release: moduler feeds them the held pressure peak
// instead of the live pressure, which may already have dropped by the time the key is let go.
bool parametreDeRelache (int i) noexcept
{
    using namespace PhysIdx;
    return i == release || i == noiseRelease || i == bowRelease || i == epKeyOff || i == saxRelease || i == pianoDamper
        || i == pianoKeyOff;
}

// How long a released model stays silent before its note ends (and no longer glides a mono note
// in from its pitch): 50 ms.
template <typename Modele>
int gardeSilence (const Modele& m) noexcept { return Physique::gardeSilenceFixe (m.tauxEch); }
} // namespace

// Keeps the context pointer rather than a copy, so the context has to outlive the voice. The voice
// index goes into the body's seed together with the model, which lets voices of the same model be
// seeded differently.
PhysiqueVoice::PhysiqueVoice (const ContexteVoix* ctx, int index) : contexte (ctx)
{
    corps.semer (ctx != nullptr ? ctx->modele : 0, index);
    if (ctx != nullptr)
        std::copy (ctx->base, ctx->base + PhysiqueParams::nombre, valeurs);
}

void PhysiqueVoice::allouerCorps() { corps.allouer(); }

// A rate that is zero, negative or NaN falls back to 44100, so the later divisions and sample
// counts have a usable value. The body is prepared in every case, the other models just when the
// context selects them.
void PhysiqueVoice::preparer (double sampleRate)
{
    tauxEch = sampleRate > 0.0 ? sampleRate : 44100.0;
    setCurrentSampleRate (tauxEch);
    corps.preparer ((float) tauxEch);
    if (pianoJoue())
        piano.preparer ((float) tauxEch);
    if (saxoJoue())
        saxo.preparer (tauxEch);
    if (ventJoue())
        vent.preparer (tauxEch);
    if (guitareJoue())
        guitare.preparer (tauxEch);
}

// The body is the default model: it plays when no other one is selected and its objects have been
// allocated. While this is false and no other model plays, noteStarted frees the voice
// immediately.
bool PhysiqueVoice::corpsJoue() const noexcept
{
    return contexte != nullptr && ! contexte->piano && ! contexte->saxo && ! contexte->vent && ! contexte->guitare
        && corps.objetA.alloue();
}

// Sounding pitch in Hz, bend included: note 69 bent up 2 semitones gives 440 * 2^(2/12), about
// 493.9. The microtonal offset and the electric piano's stretch are then applied as factors in
// cents. The tuning is read again at each call, so a change reaches notes already held.
float PhysiqueVoice::frequence() const noexcept
{
    const juce::MPENote& nt = currentlyPlayingNote;
    double f = 440.0 * std::exp2 (((double) nt.initialNote + nt.totalPitchbendInSemitones - 69.0) / 12.0);
    if (const MicrotonalTuning* t = accordage.load (std::memory_order_acquire))
        if (t->enabled.load (std::memory_order_relaxed))
            f *= std::exp2 ((double) t->centsFor (std::min ((int) nt.initialNote, 127)) / 1200.0);
    if (contexte != nullptr && contexte->ePiano && valeurs[PhysIdx::epStretch] > 0.001f)
        f *= std::exp2 ((double) valeurs[PhysIdx::epStretch] * EPianoKeyCurve::etirementCents ((float) nt.initialNote) / 1200.0);
    return (float) f;
}

// Rebuilds valeurs in a fixed order: base values, modulation, per-key offsets, then settings.
// Starting again from the base each time is what keeps the offsets from piling up from one call to
// the next. `samples` is the time covered by the call, used for the peak's decay and the
// smoothing; `initial` marks the start of a note.
void PhysiqueVoice::moduler (int samples, bool initial) noexcept
{
    if (contexte == nullptr)
        return;
    std::copy (contexte->base, contexte->base + PhysiqueParams::nombre, valeurs);
    const juce::MPENote& nt = currentlyPlayingNote;
    const PhysiqueParams* p = contexte->params;
    constexpr auto r = std::memory_order_relaxed;
    if (p != nullptr && contexte->nbIndices > 0)
    {
        const float pression = (float) nt.pressure.as14BitInt() / 16383.0f;
        // The peak follows a rising pressure at once and decays with a 0.3 s time constant: at
        // 48000 Hz, 480 samples multiply it by exp(-480/14400), about 0.967, so 0.8 becomes 0.774.
        // After the release it is frozen, which gives the release parameters a steady value
        // throughout the tail.
        if (! relachee)
            pressionCrete = initial ? pression
                                    : std::max (pression, pressionCrete * std::exp (-(float) samples / (0.3f * (float) std::max (tauxEch, 1.0))));
        ModSources s;
        s.timbre = (float) nt.timbre.as14BitInt() / 16383.0f;
        s.bend = ModSources::bendFrom14Bit (nt.pitchbend.as14BitInt());
        s.velocity = velociteFrappe ((float) nt.noteOnVelocity.as14BitInt() / 16383.0f);
        s.wheel = contexte->molette != nullptr ? contexte->molette->load (r) : 0.0f;
        s.setKey ((float) nt.initialNote);
        for (size_t k = 0; k < 4; ++k)
        {
            s.lfo[k] = LfoLiveSource::value[k].load (r);
            s.env[k] = EnvLiveSource::value[k].load (r);
        }
        for (int j = 0; j < contexte->nbIndices; ++j)
        {
            const int i = contexte->indices[j];
            const ModAmounts& m = p->mods[(size_t) i];
            // Set again for each parameter, because the same source structure serves both release
            // parameters and the others.
            s.pressure = parametreDeRelache (i) ? pressionCrete : pression;
            float somme = m.offset (s);
            // A non-finite offset is dropped before the smoothing, since lissage carries the
            // result into the next call and would keep the bad value there.
            if (! std::isfinite (somme))
                somme = 0.0f;
            somme = m.smooth (lissage[i], somme, samples, tauxEch, initial);
            lissage[i] = somme;
            const auto& d = PhysiqueParams::desc (i);
            valeurs[i] = borne (valeurs[i] + somme, d.minimum, d.maximum);
        }
    }
    // Per-key offsets exist for keys 21 to 108, the 88 keys of a piano. They come after the
    // modulation and are clamped again, so both together still respect the parameter's range.
    if (contexte->ePiano && contexte->parNote != nullptr && nt.initialNote >= 21 && nt.initialNote <= 108)
        for (int c = 0; c < 39; ++c)
            if (const float d = contexte->parNote->lire (c, nt.initialNote); d != 0.0f)
            {
                const int i = PhysiqueParams::idParNote (c, true);
                const auto& desc = PhysiqueParams::desc (i);
                valeurs[i] = borne (valeurs[i] + d, desc.minimum, desc.maximum);
            }
    if (contexte->piano)
    {
        // Cleared first so that a note outside the keyboard range does not keep the tune of the
        // key played before it.
        accordPiano = 0.0f;
        if (contexte->parNote != nullptr && nt.initialNote >= 21 && nt.initialNote <= 108)
        {
            for (int c = 0; c < 12; ++c)
                if (const float d = contexte->parNote->lire (c, nt.initialNote); d != 0.0f)
                {
                    const int i = PhysiqueParams::idParNote (c, false);
                    // The resonance may reach 2, the other columns stop at 1: 0.9 plus an offset
                    // of 0.3 gives 1.2 for pianoReso and 1.0 elsewhere.
                    valeurs[i] = borne (valeurs[i] + d, 0.0f, i == PhysIdx::pianoReso ? 2.0f : 1.0f);
                }
            // The last column is a tune, not an offset to a parameter, so it goes to the settings
            // separately instead of into valeurs.
            accordPiano = contexte->parNote->lire (12, nt.initialNote);
        }
    }
    settings.fill (valeurs, *contexte, accordPiano);
}

// Starts the string at the new pitch, with a glide worked out from the previous one when
// hauteurPrecedente finds any. reglerGlisse writes its result into rapport and pas, which begin at
// 1 and 0, a ratio and a step that change nothing.
void PhysiqueVoice::demarrerGuitare()
{
    const juce::MPENote& nt = currentlyPlayingNote;
    const float f = frequence();
    const float fp = hauteurPrecedente (guitare);
    float rapport = 1.0f, pas = 0.0f;
    Physique::reglerGlisse (fp, f, settings.reglagesGuitare.glide, 1.0f, guitare.tauxEch, rapport, pas);
    guitare.demarrer (settings.reglagesGuitare, f, frequenceDoigtee(), (float) nt.pressure.as14BitInt() / 16383.0f,
                      (float) nt.timbre.as14BitInt() / 16383.0f,
                      borne ((float) nt.noteOnVelocity.as14BitInt() / 16383.0f, 0.0f, 1.0f), rapport, pas);
}

// With a tail the note stays active and rendreModele clears it after the silence guard; without
// one the model is cut and the note cleared here.
void PhysiqueVoice::arreterGuitare (bool allowTailOff)
{
    if (allowTailOff)
        guitare.relacher (settings.reglagesGuitare);
    else
    {
        guitare.couper();
        clearCurrentNote();
    }
}

// Glides from the pitch the guitar is playing now, without the mono and silence tests of a fresh
// start, because a legato change continues the note in progress.
void PhysiqueVoice::lierGuitare()
{
    const float f = frequence();
    float rapport = 1.0f, pas = 0.0f;
    Physique::reglerGlisse (guitare.frequenceJouee, f, settings.reglagesGuitare.glide, 1.0f, guitare.tauxEch, rapport, pas);
    guitare.lier (settings.reglagesGuitare, f, frequenceDoigtee(), rapport, pas);
}

// Pitch a new note may glide from, or 0 when there is none: the voice is not mono, or the model
// was released and has been silent for longer than the guard, so nothing audible is left to
// connect to.
template <typename Modele>
float PhysiqueVoice::hauteurPrecedente (const Modele& m) const noexcept
{
    if (contexte == nullptr || ! contexte->mono)
        return 0.0f;
    if (m.relache && m.silence > gardeSilence (m))
        return 0.0f;
    return m.frequenceJouee;
}

// Reads the note's live pressure and timbre as 0..1, then lets floors adjust them with what
// retargetLegato held from the earlier note.
void PhysiqueVoice::pressionEtTimbre (float& p, float& t) noexcept
{
    p = (float) currentlyPlayingNote.pressure.as14BitInt() / 16383.0f;
    t = (float) currentlyPlayingNote.timbre.as14BitInt() / 16383.0f;
    floors.apply (p, t);
}

// Renders in steps of at most 32 samples and retunes the model before each, so pitch movement is
// followed more finely than the host's block: 100 samples become 32, 32, 32 and 4. The settings
// stay the same for the whole call. With a mono buffer the right pointer is null.
template <typename Modele, typename Reglages>
void PhysiqueVoice::rendreParAppels (Modele& m, const Reglages& r, juce::AudioBuffer<float>& out, int start, int n) noexcept
{
    float* g = out.getWritePointer (0, start);
    float* d = out.getNumChannels() > 1 ? out.getWritePointer (1, start) : nullptr;
    for (int pos = 0; pos < n;)
    {
        const int k = std::min (32, n - pos);
        m.accorder (r);
        m.rendreBloc (r, g + pos, d != nullptr ? d + pos : nullptr, k);
        pos += k;
    }
}

// Relies on beginBlock having just refreshed pressionModele and timbreModele. The end test comes
// after the render, so it sees the silence count including this block.
template <typename Modele, typename Reglages>
void PhysiqueVoice::rendreModele (Modele& m, const Reglages& r, juce::AudioBuffer<float>& out, int start, int n) noexcept
{
    m.frequence = frequence();
    m.pression = pressionModele;
    m.timbre = timbreModele;
    rendreParAppels (m, r, out, start, n);
    terminerSiSilencieux (m.relache, m.silence, gardeSilence (m));
}

// Both conditions are needed: a held note may fall silent, with no breath for instance, and must
// still be able to sound again.
void PhysiqueVoice::terminerSiSilencieux (bool relache, int silence, int garde) noexcept
{
    if (relache && silence > garde)
        clearCurrentNote();
}

//==============================================================================
void PhysiqueVoice::noteStarted()
{
    // A voice taken again before it rendered its note (a chord larger than the voices, struck in
    // one block) starts from silence: that note never sounded, and what its start left in the
    // model would be played on as a string already ringing or a breath already under way.
    if (! hasRendered)
        stopModelNow();
    floors.clear();
    outputStage.clear();
    relachee = toucheLevee = false;
    hasRendered = false;
    pressionCrete = 0.0f;
    // Runs after the resets above, since it reads relachee and pressionCrete, and before any model
    // starts, since they all read the settings it fills.
    moduler (0, true);
    if (pianoJoue())
    {
        const juce::MPENote& nt = currentlyPlayingNote;
        piano.frapper (settings.reglagesPiano, nt.initialNote, frequence(), borne ((float) nt.noteOnVelocity.as14BitInt() / 16383.0f, 0.0f, 1.0f),
                       (float) nt.pressure.as14BitInt() / 16383.0f, (float) nt.timbre.as14BitInt() / 16383.0f, contexte->mono);
        // A silent start (a velocity below the strike threshold on a silent piano) frees the voice.
        if (piano.relache && piano.crete <= 0.0f && piano.getNbModes() == 0)
            clearCurrentNote();
        return;
    }
    if (saxoJoue())
    {
        const juce::MPENote& nt = currentlyPlayingNote;
        const float f = frequence();
        const float fp = hauteurPrecedente (saxo);
        float rapport = 1.0f, pas = 0.0f;
        // A glide setting below 12 is raised to 12, here and in retargetLegato alike.
        Physique::reglerGlisse (fp, f, std::max (settings.reglagesSaxo.glide, 12.0f), -1.0f, saxo.tauxEch, rapport, pas);
        saxo.demarrer (settings.reglagesSaxo, f, (float) nt.pressure.as14BitInt() / 16383.0f, (float) nt.timbre.as14BitInt() / 16383.0f,
                       (float) nt.noteOnVelocity.as14BitInt() / 16383.0f, rapport, pas);
        return;
    }
    if (ventJoue())
    {
        demarrerVent();
        return;
    }
    if (guitareJoue())
    {
        demarrerGuitare();
        return;
    }
    if (! corpsJoue())
    {
        // No model is set up for this voice (its objects are not allocated): it frees itself at once.
        clearCurrentNote();
        return;
    }
    const float v = (float) currentlyPlayingNote.noteOnVelocity.as14BitInt() / 16383.0f;
    const float vf = velociteFrappe (v);
    auto* geste = contexte->geste;
    // The strike velocity is passed twice, clamped to 0..1 and, as the last argument, as
    // velociteFrappe returned it. Without a shared gesture, both of its pointers are null.
    corps.demarrer (settings.reglages, frequence(), borne (vf, 0.0f, 1.0f), (float) currentlyPlayingNote.pressure.as14BitInt() / 16383.0f,
                    (float) currentlyPlayingNote.timbre.as14BitInt() / 16383.0f, contexte->mono, contexte->horloge,
                    geste != nullptr ? &geste->hauteur : nullptr, geste != nullptr ? &geste->instant : nullptr,
                    contexte->banqueFrettes, vf);
}

// Silences the selected model but leaves the note itself active; clearing it is up to the caller.
void PhysiqueVoice::stopModelNow() noexcept
{
    if (pianoJoue())
        piano.couper();
    else if (saxoJoue())
        saxo.couper();
    else if (ventJoue())
        vent.couper();
    else if (guitareJoue())
        guitare.couper();
    else if (corpsJoue())
        corps.reset();
}

void PhysiqueVoice::noteStopped (bool allowTailOff)
{
    // Set before anything else so that the next moduler call leaves the pressure peak frozen.
    relachee = true;
    if (pianoJoue())
    {
        if (! allowTailOff)
        {
            piano.couper();
            clearCurrentNote();
            return;
        }
        // If the key had already risen under the pedal, this stop comes from the pedal and the
        // note-off velocity no longer describes it, so a middle value of 0.5 is used.
        piano.relacher (settings.reglagesPiano, toucheLevee ? 0.5f : (float) currentlyPlayingNote.noteOffVelocity.as14BitInt() / 16383.0f);
        return;
    }
    if (saxoJoue())
    {
        if (allowTailOff)
            saxo.relache = true;
        else
        {
            saxo.couper();
            clearCurrentNote();
        }
        return;
    }
    if (ventJoue())
    {
        if (allowTailOff)
            vent.relacher (settings.reglagesVent, contexte->craquement);
        else
        {
            vent.couper();
            clearCurrentNote();
        }
        return;
    }
    if (guitareJoue())
    {
        arreterGuitare (allowTailOff);
        return;
    }
    if (! allowTailOff || ! corpsJoue())
    {
        corps.reset();
        clearCurrentNote();
        return;
    }
    // The key's rise is reported once per note: here on a direct release, or earlier by
    // noteKeyStateChanged when the pedal held the note.
    if (! toucheLevee)
        corps.toucheRemonte (settings.reglages);
    corps.relacher (settings.reglages);
}

void PhysiqueVoice::noteKeyStateChanged()
{
    // `sustained` means the key is up and the pedal still holds the note. The flag stops a
    // repeated state change from triggering the key's rise twice.
    if (currentlyPlayingNote.keyState == juce::MPENote::sustained && ! toucheLevee)
    {
        toucheLevee = true;
        if (corpsJoue())
            corps.toucheRemonte (settings.reglages);
    }
}

// Moves the sounding voice to another note without a new attack. The old note's pressure and
// timbre have to be read and held before currentlyPlayingNote is replaced, or they would be lost.
// moduler then runs with 0 samples and `initial` false, so the pressure peak does not decay and
// the smoothing carries on from its current state.
void PhysiqueVoice::retargetLegato (juce::MPENote note)
{
    float p, t;
    pressionEtTimbre (p, t);
    floors.hold (p, t, tauxEch);
    currentlyPlayingNote = note;
    toucheLevee = false;
    moduler (0, false);
    if (pianoJoue())
        piano.glisser (settings.reglagesPiano, frequence());
    else if (saxoJoue())
    {
        const float f = frequence();
        float rapport = 1.0f, pas = 0.0f;
        Physique::reglerGlisse (saxo.frequenceJouee, f, std::max (settings.reglagesSaxo.glide, 12.0f), -1.0f, saxo.tauxEch, rapport, pas);
        saxo.lier (settings.reglagesSaxo, f, rapport, pas);
    }
    else if (ventJoue())
        vent.lier (settings.reglagesVent, frequence(), frequenceDoigtee());
    else if (guitareJoue())
        lierGuitare();
    else if (corpsJoue())
    {
        auto* geste = contexte->geste;
        corps.legato (settings.reglages, frequence(), contexte->horloge, geste != nullptr ? &geste->hauteur : nullptr,
                      geste != nullptr ? &geste->instant : nullptr, contexte->banqueFrettes);
    }
}

float PhysiqueVoice::getCurrentAmplitude() const
{
    // Until the new note has rendered, the model's level may still be that of the previous one, so
    // 0 is reported.
    if (! hasRendered)
        return 0.0f;
    if (pianoJoue())
        return piano.crete;
    if (ventJoue())
        return vent.crete;
    if (guitareJoue())
        return guitare.crete;
    return saxoJoue() ? saxo.crete : corps.niveau();
}

// The same pitch with the bend taken back out, tuning and stretch kept: note 69 bent up 2
// semitones sounds at 493.9 Hz and returns 440 here.
float PhysiqueVoice::frequenceDoigtee() const noexcept
{
    return frequence() * std::exp2 (-(float) currentlyPlayingNote.totalPitchbendInSemitones / 12.0f);
}

void PhysiqueVoice::demarrerVent() noexcept
{
    const juce::MPENote& nt = currentlyPlayingNote;
    vent.demarrer (settings.reglagesVent, frequence(), frequenceDoigtee(), (float) nt.pressure.as14BitInt() / 16383.0f,
                   (float) nt.timbre.as14BitInt() / 16383.0f, (float) nt.noteOnVelocity.as14BitInt() / 16383.0f,
                   hauteurPrecedente (vent), contexte->craquement);
}

void PhysiqueVoice::rendrePiano (juce::AudioBuffer<float>& out, int start, int n, int absoluteStart) noexcept
{
    piano.frequence = frequence();
    piano.pression = pressionModele;
    PianoSend::Outputs o;
    o.g = out.getWritePointer (0, start);
    o.d = out.getNumChannels() > 1 ? out.getWritePointer (1, start) : nullptr;
    // The output stage's own send comes first and is written from its beginning. The context's
    // send covers the whole block, so it needs absoluteStart: `start` is 0 when the stage renders
    // a piece through its own buffer.
    if (float* const* envoi = outputStage.currentSend(); envoi[0] != nullptr)
    {
        o.envoiG = envoi[0];
        o.envoiD = envoi[1];
    }
    else if (contexte->envoiG != nullptr)
    {
        o.envoiG = contexte->envoiG + absoluteStart;
        o.envoiD = contexte->envoiD != nullptr ? contexte->envoiD + absoluteStart : nullptr;
    }
    pianoSend.render (piano, settings.reglagesPiano, o, n, borne (valeurs[PhysIdx::pianoReso], 0.0f, 2.0f));
    const float sr = piano.tauxEchantillonPiano();
    // Ends a released note after 50 ms of silence, and any note after 300 ms, even with the key
    // held: 2400 and 14400 samples at 48000 Hz. The two cases use separate counters, both measured
    // at the piano's own rate.
    if ((piano.relache && piano.silenceRelache > (int) (0.05f * sr)) || piano.silence > (int) (0.3f * sr))
        clearCurrentNote();
}

void PhysiqueVoice::beginBlock (int n, float& p, float& t) noexcept
{
    moduler (n, false);
    pressionEtTimbre (p, t);
    // Advanced after the read, so this block uses the floors as they stand at its start.
    floors.advance (n);
    pressionModele = p;
    timbreModele = t;
}

// Renders one stretch on the selected model and may clear the note at its end. absoluteStart is
// the position in the host's block, which the piano needs for its send.
void PhysiqueVoice::rendreVoix (juce::AudioBuffer<float>& out, int start, int n, int absoluteStart) noexcept
{
    float p, t;
    beginBlock (n, p, t);
    if (pianoJoue())
    {
        rendrePiano (out, start, n, absoluteStart);
        return;
    }
    if (saxoJoue())
    {
        rendreModele (saxo, settings.reglagesSaxo, out, start, n);
        return;
    }
    if (ventJoue())
    {
        vent.frequenceDoigtee = frequenceDoigtee();
        rendreModele (vent, settings.reglagesVent, out, start, n);
        return;
    }
    if (guitareJoue())
    {
        guitare.frequenceDoigtee = frequenceDoigtee();
        rendreModele (guitare, settings.reglagesGuitare, out, start, n);
        return;
    }
    if (! corpsJoue())
        return;
    corps.frequence = frequence();
    corps.pression = p;
    corps.timbre = t;
    rendreParAppels (corps, settings.reglages, out, start, n);
    terminerSiSilencieux (corps.estRelache(), corps.compteSilence(), Physique::gardeSilenceFixe (corps.tauxEchantillon()));
}

// Does the preparation of a wind render and hands the model back, so that the caller can render it
// itself; finishBrass must follow, as it applies the end-of-note test. hasRendered is set here
// because renderNextBlock is not on this path, and without it the amplitude would read 0 and a
// retake would cut the model.
Physique::Vent& PhysiqueVoice::startBrass (int n) noexcept
{
    hasRendered = true;
    float p, t;
    beginBlock (n, p, t);
    vent.frequenceDoigtee = frequenceDoigtee();
    vent.frequence = frequence();
    vent.pression = pressionModele;
    vent.timbre = timbreModele;
    return vent;
}

void PhysiqueVoice::finishBrass() noexcept { terminerSiSilencieux (vent.relache, vent.silence, gardeSilence (vent)); }

void PhysiqueVoice::renderNextBlock (juce::AudioBuffer<float>& out, int start, int n)
{
    if (! isActive() || contexte == nullptr || n <= 0 || out.getNumChannels() <= 0)
        return;
    hasRendered = true;
    // With neither a filter nor a level per voice, the model writes straight to the output and the
    // output stage is skipped.
    if (! contexte->filtreParVoix && ! contexte->niveauParVoix)
    {
        rendreVoix (out, start, n, start);
        return;
    }
    // The stage calls back with pieces to render from their sample 0. Returning isActive tells it
    // whether the note ended inside that piece.
    outputStage.run (out, start, n, *contexte, valeurs, tauxEch, [this] (juce::AudioBuffer<float>& morceau, int absoluteStart)
                     {
                         rendreVoix (morceau, 0, morceau.getNumSamples(), absoluteStart);
                         return isActive();
                     });
}
