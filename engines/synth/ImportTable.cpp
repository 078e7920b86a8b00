/*
 * Turns a recording of a held note into a table of single-cycle frames and saves it as a WAV file.
 * convertirFichier runs lireSource, then convertir, then writes through FichierTable, and stops at
 * the first failure with its text in error. Inside convertir, partieVoisee filters the period
 * tracker's points, and the frames are spread over the survivors, each built from one or more
 * neighbouring cycles and aligned to the frame before it. Levelling comes last, since the median
 * loudness is known only when the last frame is built.
 */
#include "engines/synth/ImportTable.h"
#include "engines/synth/CyclesTable.h"
#include "engines/synth/FichierTable.h"
#include "engines/synth/SuiviPeriode.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <algorithm>
#include <cmath>

namespace
{
const char* const tropCourt = "The file is too short.";
const char* const silencieux = "The file is silent.";
const char* const sansHauteur = "No steady pitch found: use a sustained, pitched note.";

// Takes a copy because nth_element reorders it. v must not be empty; an even count gives the upper
// middle value, so {1, 2, 3, 4} gives 3.
double mediane (std::vector<double> v)
{
    const auto milieu = v.begin() + (std::ptrdiff_t) (v.size() / 2);
    std::nth_element (v.begin(), milieu, v.end());
    return *milieu;
}

ImportTable::Resultat echec (const juce::String& texte)
{
    ImportTable::Resultat r;
    r.error = texte;
    return r;
}

/** The voiced, steady points (Algorithm of the voiced part); empty when there are too few. */
std::vector<SuiviPeriode::Point> partieVoisee (std::vector<SuiviPeriode::Point> points, double& M)
{
    double plusFort = 0.0;
    for (const auto& p : points)
        plusFort = std::max (plusFort, p.niveau);

    std::vector<SuiviPeriode::Point> gardes;
    for (const auto& p : points)
        if (p.periode > 0.0 && p.clarte > 0.8 && p.niveau > 0.063 * plusFort)
            gardes.push_back (p);
    if (gardes.size() <= 2)
        return {};

    std::vector<double> periodes;
    for (const auto& p : gardes)
        periodes.push_back (p.periode);
    M = mediane (periodes);

    std::vector<SuiviPeriode::Point> stables;
    for (auto p : gardes)
    {
        // Folds octave errors back before the 8 % test. With M = 100, a period of 205 becomes
        // 102.5 and stays, 52 becomes 104 and stays, while 111 is dropped.
        if (std::abs (p.periode / M - 2.0) < 0.12)
            p.periode *= 0.5;
        else if (std::abs (p.periode / M - 0.5) < 0.06)
            p.periode *= 2.0;
        if (std::abs (p.periode / M - 1.0) <= 0.08)
            stables.push_back (p);
    }
    if (stables.size() < 3)
        return {};
    return stables;
}

double rmsDe (const float* v, int n)
{
    double s = 0.0;
    for (int i = 0; i < n; ++i)
        s += (double) v[i] * v[i];
    return std::sqrt (s / n);
}
} // namespace

ImportTable::Resultat ImportTable::convertir (const float* samples, int numSamples, double fs)
{
    // Written as ! (fs > 0.0) so that a NaN rate is refused too. The shortest input is 50 ms, 2205
    // samples at 44,100 Hz.
    if (samples == nullptr || numSamples <= 0 || ! (fs > 0.0) || numSamples < (int) std::floor (0.05 * fs))
        return echec (tropCourt);

    // A damaged file can hold NaN or infinite values: they would spread into every frame.
    std::vector<float> x (samples, samples + numSamples);
    float crete = 0.0f;
    for (auto& s : x)
    {
        if (! std::isfinite (s))
            s = 0.0f;
        crete = std::max (crete, std::abs (s));
    }
    if (crete < 0.00001f)
        return echec (silencieux);

    const auto reglages = SuiviPeriode::reglages (fs);
    if (numSamples < reglages.fenetre)
        return echec (tropCourt);

    double M = 0.0;
    const auto points = partieVoisee (SuiviPeriode::analyser (x.data(), numSamples, reglages), M);
    if (points.empty())
        return echec (sansHauteur);

    const int H = reglages.pas;
    const int kept = (int) points.size();
    // C estimates how many periods the kept points span. C = 200 gives 64 frames of 3 cycles; C =
    // 1 still gives 2 frames, and K rises from 0 to 1.
    const int C = (int) std::floor ((double) H * kept / M);
    const int F = juce::jlimit (2, 64, C);
    const int K = juce::jlimit (1, 16, C / F);

    Resultat r;
    r.fundamentalHz = fs / M;
    r.numFrames = F;
    r.frames.assign ((size_t) F * CyclesTable::longueur, 0.0f);
    std::vector<double> rmsTrames ((size_t) F);

    CyclesTable cycles (x.data(), numSamples);
    std::vector<float> echantillons;
    CyclesTable::Spectrum reference, somme, courant, precedent;

    for (int f = 0; f < F; ++f)
    {
        const double u = (double) f * (kept - 1) / std::max (1, F - 1);
        const int i = std::min ((int) std::floor (u), kept - 1);
        const double t = u - i;
        const auto& a = points[(size_t) i];
        const auto& b = points[(size_t) std::min (i + 1, kept - 1)];
        double position = a.position, periode = a.periode;
        // Points dropped in between leave a gap wider than one step, and interpolating over it
        // would land in rejected audio, so a is used alone.
        if (std::abs (b.position - a.position) <= H)
        {
            position += (b.position - a.position) * t;
            periode += (b.periode - a.periode) * t;
        }

        // Centres the K cycles on position: position 1000, period 100 and K = 3 give cycles
        // starting at 850, 950 and 1050.
        const double debut = position - 0.5 * periode * K;
        cycles.cycle (debut, periode, echantillons, reference);
        somme = reference;
        for (int q = 1; q < K; ++q)
        {
            // Later cycles are shifted onto the first before they are summed, as unaligned ones
            // could cancel each other's harmonics.
            cycles.cycle (debut + q * periode, periode, echantillons, courant);
            CyclesTable::decaler (courant, cycles.decalage (reference, courant));
            for (size_t k = 0; k < somme.size(); ++k)
                somme[k] += courant[k];
        }

        // The first frame takes its shift from the phase of bin 1: -pi/2, a sine, gives 0, and
        // phase 0, a cosine, gives a quarter of longueur. Later frames are matched to the one
        // before, already shifted, so neighbours stay aligned.
        const double D = f == 0
            ? (std::arg (somme[1]) + juce::MathConstants<double>::halfPi) * CyclesTable::longueur
                  / juce::MathConstants<double>::twoPi
            : cycles.decalage (precedent, somme);
        CyclesTable::decaler (somme, D);
        precedent = somme;

        float* trame = r.frames.data() + (size_t) f * CyclesTable::longueur;
        cycles.inverse (somme, trame);
        rmsTrames[(size_t) f] = rmsDe (trame, CyclesTable::longueur);
    }

    // Level the frames to their median loudness, then normalise the table.
    const double R = mediane (rmsTrames);
    for (int f = 0; f < F; ++f)
    {
        // The floor of 1e-9 avoids dividing by zero and the cap limits the boost: with R = 0.2, a
        // frame at 0.1 gets gain 2 and one at 0.005 gets 16 instead of 40.
        const auto g = (float) std::min (R / std::max (rmsTrames[(size_t) f], 1e-9), 16.0);
        juce::FloatVectorOperations::multiply (r.frames.data() + (size_t) f * CyclesTable::longueur, g,
                                               CyclesTable::longueur);
    }
    float max = 0.0f;
    for (float v : r.frames)
        max = std::max (max, std::abs (v));
    if (max > 0.0f)
        juce::FloatVectorOperations::multiply (r.frames.data(), 0.95f / max, (int) r.frames.size());

    r.ok = true;
    return r;
}

bool ImportTable::lireSource (const juce::File& source, std::vector<float>& mono, double& fs, juce::String& error)
{
    // Set first so that the early return below carries it; cleared on success.
    error = "Unsupported audio file: " + source.getFileName();
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (source.existsAsFile() ? formats.createReaderFor (source) : nullptr);
    // A rate or channel count outside what recordings use would only size absurd buffers.
    if (reader == nullptr || ! (reader->sampleRate >= 1000.0 && reader->sampleRate <= 384000.0)
        || reader->numChannels < 1 || reader->numChannels > 64)
        return false;

    fs = reader->sampleRate;
    // Sixty seconds at the highest accepted rate is 23,040,000 samples, so the length fits the int
    // that convertirFichier passes on.
    auto longueur = std::min (reader->lengthInSamples, (juce::int64) std::floor (fs * 60.0));
    // An uncompressed file cannot hold more frames than its bytes: never trust a longer header.
    if (reader->getFormatName().containsIgnoreCase ("WAV") || reader->getFormatName().containsIgnoreCase ("AIFF"))
        longueur = std::min (longueur, source.getSize() / std::max (1, (int) (reader->numChannels * reader->bitsPerSample / 8)));
    longueur = std::max ((juce::int64) 0, longueur);

    const int canaux = (int) reader->numChannels;
    constexpr int bloc = 65536;
    juce::AudioBuffer<float> tampon (canaux, bloc);
    mono.assign ((size_t) longueur, 0.0f);
    for (juce::int64 pos = 0; pos < longueur; pos += bloc)
    {
        const int nb = (int) std::min ((juce::int64) bloc, longueur - pos);
        tampon.clear();
        reader->read (&tampon, 0, nb, pos, true, true);
        // Weighting by 1 / canaux averages the channels, so the mix cannot exceed the loudest
        // channel's peak beyond rounding.
        for (int c = 0; c < canaux; ++c)
            juce::FloatVectorOperations::addWithMultiply (mono.data() + pos, tampon.getReadPointer (c),
                                                          1.0f / (float) canaux, nb);
    }
    error.clear();
    return true;
}

ImportTable::Resultat ImportTable::convertirFichier (const juce::File& source, const juce::File& dossier)
{
    std::vector<float> mono;
    double fs = 44100.0;
    juce::String erreur;
    if (! lireSource (source, mono, fs, erreur))
        return echec (erreur);

    auto r = convertir (mono.data(), (int) mono.size(), fs);
    if (! r.ok)
        return r;

    // Reached after a successful conversion, so a failed one writes nothing.
    const auto cible = FichierTable::nomLibre (dossier, source);
    if (! FichierTable::ecrire (r.frames.data(), r.numFrames, cible, r.error))
    {
        r.ok = false;
        return r;
    }
    r.fichier = cible;
    return r;
}
