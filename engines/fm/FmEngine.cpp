#include "engines/fm/FmEngine.h"
#include "effects/FxSlotChain.h"
#include "engines/common/SafetyKnee.h"
#include "core/modulation/ModAmountsXml.h"
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlAttributes.h"
#include "engines/common/ChainModulationXml.h"
#include "engines/fm/FmUsine.h"
#include "core/realtime/LiveSources.h"
#include <algorithm>
#include <cmath>

namespace
{
constexpr int canalBend = 2;   // a member channel of the lower zone

bool profondeurParNote (const ModAmounts& m) noexcept
{
    constexpr auto r = std::memory_order_relaxed;
    for (auto* a : { &m.cc74, &m.pressure, &m.pitchbend, &m.velocity, &m.keyTrack, &m.keyFollow })
        if (std::abs (a->load (r)) > 0.001f)
            return true;
    return false;
}

juce::MPEZoneLayout disposition (int bend)
{
    juce::MPEZoneLayout z;
    z.setLowerZone (15, std::clamp (bend, 0, 96), 2);
    return z;
}
} // namespace

FmEngine::FmEngine() : fxOwner (std::make_unique<FxSlotChain>())
{
    params.resetToDefaults();
    contexte.params = &params;
    contexte.molette = &fx.context.modWheel;

    synth.setZoneLayout (disposition (48));
    synth.setVoiceStealingEnabled (true);
    synth.maxPolyphony.store (nombreVoix);
    voix.reserve (nombreVoix + voixDeFondu);
    for (int i = 0; i < nombreVoix + voixDeFondu; ++i)
    {
        auto* v = new FmVoice (&contexte);
        synth.ajouterVoix (v);
        voix.push_back (v);
    }
    remettreAZero();
    // Nothing sounds yet: carry out the stop request now rather than at the first block.
    if (arretVoix.take())
        synth.turnOffAllVoices (false);
}

FmEngine::~FmEngine() = default;

float FmEngine::vitesseLfoHz (float s) noexcept
{
    // Speeds 0 .. 70 as measured on the reference player (a free-running square LFO bending a lone
    // carrier, its period over 10 to 40 s), read linearly between steps: uneven under 10 (two
    // steps to the first 0.3 Hz), about 0.16 Hz a step over the middle; above 70 measured points
    // 15 steps apart, steeper to 47 Hz at 99.
    static constexpr float measuredHz[71] = {
        0.0625f, 0.1248f, 0.3115f, 0.4354f, 0.6198f, 0.7444f, 0.9305f, 1.116f, 1.284f, 1.497f,
        1.568f, 1.739f, 1.91f, 2.081f, 2.253f, 2.424f, 2.581f, 2.738f, 2.895f, 3.051f,
        3.209f, 3.367f, 3.525f, 3.683f, 3.841f, 4.0f, 4.159f, 4.319f, 4.48f, 4.64f,
        4.798f, 4.952f, 5.105f, 5.26f, 5.413f, 5.565f, 5.724f, 5.885f, 6.044f, 6.2f,
        6.363f, 6.52f, 6.679f, 6.837f, 6.995f, 7.152f, 7.298f, 7.446f, 7.595f, 7.738f,
        7.887f, 8.021f, 8.153f, 8.29f, 8.423f, 8.559f, 8.715f, 8.87f, 9.024f, 9.182f,
        9.336f, 9.669f, 10.0f, 10.34f, 10.68f, 11.01f, 11.96f, 12.92f, 13.87f, 14.82f,
        15.77f
    };
    s = s > 99.0f ? 99.0f : (s >= 0.0f ? s : 0.0f);
    if (s <= 70.0f)
    {
        const int i = std::min ((int) s, 69);
        return measuredHz[i] + (measuredHz[i + 1] - measuredHz[i]) * (s - (float) i);
    }
    static constexpr float speeds[3] = { 70, 85, 99 };
    static constexpr float hz[3] = { 15.77f, 29.88f, 47.15f };
    const int i = s > speeds[1] ? 1 : 0;
    return hz[i] + (hz[i + 1] - hz[i]) * (s - speeds[i]) / (speeds[i + 1] - speeds[i]);
}

void FmEngine::prepare (double sampleRate, int blockSize)
{
    if (! (sampleRate > 0.0))
        sampleRate = 44100.0;
    blockSize = std::max (blockSize, 1);
    synth.setCurrentPlaybackSampleRate (sampleRate);
    tauxEch = sampleRate;
    tailleBloc = blockSize;
    blocLfo.assign ((size_t) (std::max (blockSize, 4096) + 16), 0.0f);
    synth.preparer ((int) blocLfo.size() - 16);
    for (auto* v : voix)
        v->setTauxEch ((float) sampleRate);
    fx.prepare (sampleRate, blockSize);
    vumetre.prepare (sampleRate);
    filtre.effacer();
    gainSortie = -1.0f;
    dcBlocker.prepare (sampleRate);
}

void FmEngine::setAccordage (const MicrotonalTuning* t) noexcept
{
    for (auto* v : voix)
        v->setAccordage (t);
}

//==============================================================================
float FmEngine::sommeModMoteur (int i) const noexcept
{
    constexpr auto r = std::memory_order_relaxed;
    const ModAmounts& m = params.mods[(size_t) i];
    float s = m.cc74.load (r) * MpeLiveSource::cc74.load (r) + m.pressure.load (r) * MpeLiveSource::pressure.load (r)
            + m.pitchbend.load (r) * MpeLiveSource::pitchbend.load (r) + m.velocity.load (r) * MpeLiveSource::velocity.load (r)
            + m.modWheel.load (r) * MpeLiveSource::modWheel.load (r) + m.keyTrack.load (r) * MpeLiveSource::keyTrack.load (r);
    for (size_t k = 0; k < 4; ++k)
        s += m.lfo[k].load (r) * LfoLiveSource::value[k].load (r) + m.env[k].load (r) * EnvLiveSource::value[k].load (r);
    return std::isfinite (s) ? s : 0.0f;
}

void FmEngine::appliquerBend (int b) noexcept
{
    // A pitch-bend-range RPN on a member channel changes the zone's per-note range in place:
    // unlike a new zone layout it keeps the held notes and takes no lock. The null RPN after it
    // keeps a later data entry from the controller from being read as another range.
    const int v = std::clamp (b, 0, 96);
    synth.handleMidiEvent (juce::MidiMessage::controllerEvent (canalBend, 101, 0));
    synth.handleMidiEvent (juce::MidiMessage::controllerEvent (canalBend, 100, 0));
    synth.handleMidiEvent (juce::MidiMessage::controllerEvent (canalBend, 6, v));
    synth.handleMidiEvent (juce::MidiMessage::controllerEvent (canalBend, 101, 127));
    synth.handleMidiEvent (juce::MidiMessage::controllerEvent (canalBend, 100, 127));
}

void FmEngine::calculerLfo (const juce::MidiBuffer& midi, int debut, int n) noexcept
{
    const int w = std::clamp ((int) std::nearbyint (params.get (FmIdx::lfoWave)), 0, 5);
    const float s = params.get (FmIdx::lfoSpeed) + sommeModMoteur (FmIdx::lfoSpeed);
    const float inc = vitesseLfoHz (s) / (float) tauxEch;
    const bool sync = params.get (FmIdx::lfoSync) > 0.5f;

    // A saw does not jump back at the end of its cycle: it returns over its last sawReturnSeconds
    // (at most half the cycle), as the reference player's does.
    const float sawReturn = std::min (vitesseLfoHz (s) * sawReturnSeconds, 0.5f);
    const float rampEnd = 1.0f - sawReturn, rampSlope = 2.0f / rampEnd, returnSlope = 2.0f / sawReturn;

    auto it = midi.findNextSamplePosition (debut);
    const auto fin = midi.cend();
    float* out = blocLfo.data();
    for (int i = 0; i < n; ++i)
    {
        for (; it != fin && (*it).samplePosition <= debut + i; ++it)
        {
            if (! sync)
                continue;
            const auto ev = *it;
            if (ev.numBytes >= 3 && (ev.data[0] & 0xF0) == 0x90 && ev.data[2] != 0)
                phaseLfo = 0.0f;
        }
        const float p = phaseLfo;
        float v;
        switch (w)
        {
            // The triangle starts at its top and the square low, as the reference player's do
            // (a key-synced vibrato first bends a triangle's note up, a square's down).
            case 0: v = p < 0.5f ? 1.0f - 4.0f * p : 4.0f * p - 3.0f; break;
            case 1: v = p < rampEnd ? 1.0f - rampSlope * p : returnSlope * (p - rampEnd) - 1.0f; break;
            case 2: v = p < rampEnd ? rampSlope * p - 1.0f : 1.0f - returnSlope * (p - rampEnd); break;
            case 3: v = p < 0.5f ? -1.0f : 1.0f; break;
            case 4: v = p; break;   // the voices take its sine (ContexteFm::lfoA)
            default: v = valeurSH; break;
        }
        out[i] = v;
        phaseLfo += inc;
        if (phaseLfo >= 1.0f)
        {
            phaseLfo -= std::floor (phaseLfo);
            graineSH = graineSH * 1664525u + 1013904223u;
            valeurSH = (float) (graineSH >> 8) * (1.0f / 8388608.0f) - 1.0f;
        }
    }
    contexte.lfo = out;
    contexte.lfoPhases = w == 4;
    contexte.lfoDebut = debut;
}

void FmEngine::rendreMorceau (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, int debut, int n) noexcept
{
    calculerLfo (midi, debut, n);
    synth.renderNextBlock (buffer, midi, debut, n);
}

//==============================================================================
void FmEngine::processBlock (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi)
{
    const int n = buffer.getNumSamples();
    const int nc = buffer.getNumChannels();
    if (arretVoix.take())
        synth.turnOffAllVoices (false);

    if (! (params.get (FmIdx::enabled) > 0.5f))
    {
        if (! buffer.hasBeenCleared())
            buffer.clear();
        if (actif)
        {
            synth.turnOffAllVoices (false);
            vumetre.setSilence();
        }
        actif = false;
        dcBlocker.reset();   // switched on again, it starts from rest
        return;
    }
    actif = true;

    // Per-block modulation plan and base values: a record without depths adds nothing (its key
    // curve counts only through its key-follow depth).
    contexte.nbIndices = 0;
    for (int i = 0; i < FmParams::nombre; ++i)
    {
        contexte.base[i] = params.get (i);
        if (FmParams::desc (i).modulatable && ! params.mods[(size_t) i].isZero())
            contexte.indices[contexte.nbIndices++] = i;
    }
    const int modeJeu = (int) std::nearbyint (params.get (FmIdx::playMode));
    contexte.mono = modeJeu != 0;

    const int typeFiltre = (int) std::nearbyint (params.get (FmIdx::filterType));
    const bool filtreParVoix = typeFiltre != 0
                               && (profondeurParNote (params.mods[FmIdx::cutoff]) || profondeurParNote (params.mods[FmIdx::reso]));
    if (filtreParVoix != contexte.filtreParVoix)
        filtre.effacer();
    contexte.filtreParVoix = filtreParVoix;
    contexte.niveauParVoix = profondeurParNote (params.mods[FmIdx::levelDb]);

    // Play mode: a change of mono releases every note with its tail and forgets the held notes.
    synth.setModes (contexte.mono, modeJeu == 2);

    const int b = (int) std::nearbyint (params.get (FmIdx::bend));
    if (b != bendApplique)
    {
        bendApplique = b;
        appliquerBend (b);
    }

    // Voices: rendered in parts no longer than the prepared LFO buffer.
    if (! buffer.hasBeenCleared())
        buffer.clear();
    const int morceau = std::max (1, (int) blocLfo.size() - 16);
    if (blocLfo.empty())
        contexte.lfo = nullptr;
    else
        for (int debut = 0; debut < n; debut += morceau)
            rendreMorceau (buffer, midi, debut, std::min (morceau, n - debut));

    float* g = nc > 0 ? buffer.getWritePointer (0) : nullptr;
    float* d = nc > 1 ? buffer.getWritePointer (1) : nullptr;
    if (g == nullptr || n <= 0)
        return;

    if (! filtreParVoix)
        filtre.traiter (g, d, n, typeFiltre, params.get (FmIdx::cutoff) + sommeModMoteur (FmIdx::cutoff),
                        params.get (FmIdx::reso) + sommeModMoteur (FmIdx::reso), (float) tauxEch);

    // The output level: the carriers share the output, each heard at 1 / (the algorithm's number
    // of carriers), whether it sounds or not, so a voice of six carriers at full level plays 15.6 dB
    // louder than one of them alone, as the voice format's players give it.
    const auto porteuses = FM::algo (std::clamp ((int) std::nearbyint (params.get (FmIdx::algo)), 1, 32)).porteuses;
    const int carriers = std::max (1, __builtin_popcount ((unsigned) porteuses));
    float gain = outputLevel / (float) carriers;
    if (! contexte.niveauParVoix)
    {
        float L = params.get (FmIdx::levelDb) + sommeModMoteur (FmIdx::levelDb);
        L = L >= -60.0f ? (L <= 12.0f ? L : 12.0f) : -60.0f;
        gain *= L <= -59.9f ? 0.0f : std::pow (10.0f, L / 20.0f);
    }
    // The gain moves linearly across the block from where the last block left it, so a level
    // change never steps.
    const float gainDebut = gainSortie < 0.0f ? gain : gainSortie;
    const float pente = (gain - gainDebut) / (float) n;
    gainSortie = gain;

    for (int c = 0; c < nc; ++c)
    {
        float* x = buffer.getWritePointer (c);
        if (pente == 0.0f && gainDebut > 0.0f)
            juce::FloatVectorOperations::multiply (x, gainDebut, n);   // a held gain: the same products
        else
            for (int i = 0; i < n; ++i)
                x[i] *= gainDebut + pente * (float) i;
    }
    // Operators fed back on themselves leave an offset: it is taken out before the soft knee.
    dcBlocker.process (g, d, n);
    for (int c = 0; c < nc; ++c)
        SafetyKnee::apply (buffer.getWritePointer (c), n);

    fx.processBlock (buffer);
    vumetre.processBlock (buffer.getReadPointer (0), nc > 1 ? buffer.getReadPointer (1) : nullptr, n, 1.0f);
}

//==============================================================================
void FmEngine::viderFx()
{
    fx.viderSlots();
}

void FmEngine::remettreAZero()
{
    arretVoix.request();
    params.resetToDefaults();
    banque = FmUsine::banque();
    if (banque.nombre > 0)
    {
        voixChoisie = 0;
        FmBanque::versParams (banque.voix[0], params);
        nomVoixChoisie = banque.nomVoix (0);
    }
    viderFx();
    nomPreset = {};
}

void FmEngine::ecrireTout (juce::XmlElement& e) const
{
    for (int i = 0; i < FmParams::nombre; ++i)
    {
        const auto& d = FmParams::desc (i);
        e.setAttribute (d.id, (double) params.get (i));
        if (d.modulatable)
            saveModAmountsIfUsed (&e, juce::String (d.id) + "Mod", params.mods[(size_t) i]);
    }
    e.setAttribute ("bankName", banque.nom);
    const int nb = std::clamp (banque.nombre, 0, 32);
    e.setAttribute ("bankVoices", nb);
    juce::MemoryBlock mb;
    for (int v = 0; v < nb; ++v)
        mb.append (banque.voix[(size_t) v].data(), 128);
    e.setAttribute ("bankData", mb.toBase64Encoding());
    e.setAttribute ("voice", voixChoisie);
    e.setAttribute ("voiceName", nomVoixChoisie);
    ChainModulationXml::writeFxChain (&e, fx);
}

void FmEngine::lireTout (const juce::XmlElement& e)
{
    arretVoix.request();
    viderFx();

    const XmlLecture::Index index (e);
    for (int i = 0; i < FmParams::nombre; ++i)
    {
        const auto& d = FmParams::desc (i);
        const float v = index.has (d.id) ? (float) XmlLecture::leadingDouble (*index.find (d.id)) : d.defaultValue;
        params.set (i, v);
        if (d.modulatable)
            loadModAmounts (index, juce::String (d.id) + "Mod", params.mods[(size_t) i]);
        else
            params.mods[(size_t) i].reset();
    }

    juce::MemoryBlock mb;
    const bool decode = e.hasAttribute ("bankData") && XmlLecture::decodeBase64 (e.getStringAttribute ("bankData"), mb);
    const int nb = e.hasAttribute ("bankVoices") ? e.getIntAttribute ("bankVoices") : 0;
    const int pris = std::min (nb, 32);
    if (decode && nb >= 1 && (size_t) pris * 128 <= mb.getSize())
    {
        FmBanque lue;
        for (int v = 0; v < pris; ++v)
            std::memcpy (lue.voix[(size_t) v].data(), static_cast<const char*> (mb.getData()) + v * 128, 128);
        lue.nombre = pris;
        lue.nom = e.getStringAttribute ("bankName");
        banque = lue;
    }
    else
        banque = FmUsine::banque();

    voixChoisie = std::clamp (e.getIntAttribute ("voice", 0), 0, std::max (banque.nombre - 1, 0));
    nomVoixChoisie = e.hasAttribute ("voiceName") ? e.getStringAttribute ("voiceName") : banque.nomVoix (voixChoisie);
    ChainModulationXml::readFxChain (e, fx, tauxEch, tailleBloc);
}
