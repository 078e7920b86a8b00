#include "state/generators/MesureEssai.h"
#include "core/realtime/ConstructionPrivee.h"
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlTextWriter.h"
#include "engines/physical/PhysiqueEngine.h"
#include <cmath>
#include <cstdlib>
#include <vector>

namespace PlimPhysique
{
namespace
{
constexpr int pitchStart = 14400, pitchEnd = 52800;

double power (const float* x, double w)
{
    double c = 0.0, s = 0.0;
    for (int k = pitchStart; k < pitchEnd; ++k)
    {
        c += (double) x[k] * std::cos ((double) k * w);
        s += (double) x[k] * std::sin ((double) k * w);
    }
    return c * c + s * s;
}

/** A folder only this process can enter, made in one step (no name another program could have
    prepared); an invalid file when the system refuses. */
juce::File privateFolder()
{
    auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("plim-mesure-XXXXXX").getFullPathName().toStdString();
    if (::mkdtemp (pattern.data()) == nullptr)
        return {};
    return juce::File (juce::String (pattern));
}

/** The engine is built as a private processor's parts are: no timer, nothing posted to the
    message thread (it may be built and destroyed on a worker). */
std::unique_ptr<PhysiqueEngine> privateEngine (int m)
{
    ConstructionPrivee mark (true);
    return std::make_unique<PhysiqueEngine> (m);
}
} // namespace

MesureEssai::MesureEssai (int m) : modele (m), engine (privateEngine (m)), dossier (privateFolder()) {}

MesureEssai::~MesureEssai()
{
    if (dossier != juce::File())
        dossier.deleteRecursively();
}

float MesureEssai::decalage (const float* left, int count)
{
    if (count < pitchEnd)
        return 0.0f;
    double best = -1.0;
    int at = 0;
    auto tryOffset = [&] (int cents)
    {
        const double p = power (left, std::pow (2.0, cents / 1200.0) * 2.0 * juce::MathConstants<double>::pi * 261.6256 / 48000.0);
        if (p > best)
        {
            best = p;
            at = cents;
        }
    };
    for (int c = -100; c <= 100; c += 10)
        tryOffset (c);
    const int coarse = at;
    for (int c = coarse - 9; c <= coarse + 9; ++c)
        tryOffset (c);
    return (float) at;
}

float MesureEssai::mesurerEssai (const juce::XmlElement& candidate, float& pitchOffset)
{
    pitchOffset = 0.0f;
    if (dossier == juce::File() || ! dossier.isDirectory())
        return -200.0f;
    const auto file = dossier.getChildFile ("essai.xml");
    struct Removal
    {
        juce::File f;
        ~Removal() { f.deleteFile(); }
    } removal { file };

    if (! XmlLecture::writeFile (candidate, file))
        return -200.0f;
    if (! engine->chargerPreset (file, [] (const juce::XmlElement&) {}))
        return -200.0f;
    engine->prepare (taux, taille);

    juce::AudioBuffer<float> buffer (2, taille);
    std::vector<float> left ((size_t) (blocs * taille));
    double sum = 0.0;
    for (int j = 0; j < blocs; ++j)
    {
        buffer.clear();
        juce::MidiBuffer midi;
        if (j == 0)
            midi.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 90), 0);
        engine->processBlock (buffer, midi);
        std::copy (buffer.getReadPointer (0), buffer.getReadPointer (0) + taille, left.begin() + j * taille);
        if (j < levelBlocks)
            for (int ch = 0; ch < 2; ++ch)
                for (int k = 0; k < taille; ++k)
                {
                    const double x = buffer.getSample (ch, k);
                    sum += x * x;
                }
    }
    // The next measurement starts from silence: the voices stop at the top of the next block.
    engine->demanderSilence();
    if (modele != 0)
        pitchOffset = decalage (left.data(), (int) left.size());
    return (float) (10.0 * std::log10 (sum / (2.0 * levelBlocks * taille) + 1e-20));
}
} // namespace PlimPhysique
