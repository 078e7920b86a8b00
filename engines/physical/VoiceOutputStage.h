#pragma once
#include "engines/common/FiltreStereo.h"
#include "engines/physical/ContexteVoix.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <algorithm>
#include <cmath>

/** A physical voice's own output stage, when the engine asks for one (`filtreParVoix`,
    `niveauParVoix`): the note renders in chunks of 512 samples into the stage's buffers (and its
    send share into the stage's send buffers), which then run through the voice's filter and its
    level, ramped over each chunk from the last chunk's level, on their way to the outputs and the
    send. A plain value inside the voice; allocates nothing. Thread: audio (one owner). */
class VoiceOutputStage
{
public:
    /** A note start: a still filter and no level ramp. */
    void clear() noexcept
    {
        filtre.effacer();
        gainPrecedent = -1.0f;
    }
    /** The send buffers of the chunk being rendered (both null outside a chunk, or when the
        stage does not carry the send). */
    float* const* currentSend() const noexcept { return envoiCourant; }

    /** Renders n samples from `start` of `out` through the stage: render (chunk, absoluteStart)
        renders a chunk and answers whether the note still plays. `valeurs` are the voice's
        evaluated parameters, sr its rate. */
    template <typename Render>
    void run (juce::AudioBuffer<float>& out, int start, int n, const ContexteVoix& contexte, const float* valeurs, double sr,
              Render&& render) noexcept
    {
        const int nc = out.getNumChannels() > 1 ? 2 : 1;
        for (int fait = 0; fait < n;)
        {
            const int c = std::min (512, n - fait);
            std::fill (tamponMorceau[0], tamponMorceau[0] + c, 0.0f);
            std::fill (tamponMorceau[1], tamponMorceau[1] + c, 0.0f);
            const bool sending = contexte.niveauParVoix && contexte.envoiG != nullptr;
            if (sending)
            {
                std::fill (tamponEnvoi[0], tamponEnvoi[0] + c, 0.0f);
                std::fill (tamponEnvoi[1], tamponEnvoi[1] + c, 0.0f);
                envoiCourant[0] = tamponEnvoi[0];
                envoiCourant[1] = contexte.envoiD != nullptr ? tamponEnvoi[1] : nullptr;
            }
            float* channels[2] = { tamponMorceau[0], tamponMorceau[1] };
            juce::AudioBuffer<float> subBlock (channels, nc, c);
            const bool playing = render (subBlock, start + fait);
            envoiCourant[0] = envoiCourant[1] = nullptr;
            float* g = tamponMorceau[0];
            float* d = nc > 1 ? tamponMorceau[1] : nullptr;
            using namespace PhysIdx;
            if (contexte.filtreParVoix)
                filtre.traiter (g, d, c, (int) std::nearbyint (valeurs[outFilter]), valeurs[outCutoff], valeurs[outReso], (float) sr);
            if (contexte.niveauParVoix)
            {
                const float L = valeurs[outLevel];
                const float cible = L > -59.9f ? std::pow (10.0f, L / 20.0f) : 0.0f;
                const float debut = gainPrecedent < 0.0f ? cible : gainPrecedent;
                gainPrecedent = cible;
                for (int j = 0; j < c; ++j)
                {
                    const float gj = debut + (float) j * (cible - debut) / (float) c;
                    g[j] *= gj;
                    if (d != nullptr)
                        d[j] *= gj;
                    if (sending)
                    {
                        contexte.envoiG[start + fait + j] += tamponEnvoi[0][j] * gj;
                        if (contexte.envoiD != nullptr)
                            contexte.envoiD[start + fait + j] += tamponEnvoi[1][j] * gj;
                    }
                }
            }
            out.addFrom (0, start + fait, g, c);
            if (d != nullptr)
                out.addFrom (1, start + fait, d, c);
            fait += c;
            if (! playing)
                break;
        }
    }

private:
    float tamponMorceau[2][512] {};
    float tamponEnvoi[2][512] {};
    float* envoiCourant[2] { nullptr, nullptr };
    Sortie::FiltreStereo filtre;
    float gainPrecedent = -1.0f;
};
