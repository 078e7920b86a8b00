/*
 * Writes a physical engine's state to XML and reads it back, for whole states and for preset
 * files. A preset load checks the file completely, then hands its root to the engine; a save
 * builds the root in memory and swaps it in through a temporary file. The per-key table travels as
 * a child element of its own, and only for the two piano models. A state without a model attribute
 * counts as an older one, and an electric piano read from it is converted after its parameters and
 * effects are in place.
 */
#include "engines/physical/EtatPhysique.h"
#include "effects/FxSlotChain.h"
#include "core/xml/XmlLecture.h"
#include "engines/physical/CaptureXml.h"
#include "engines/physical/PhysiqueEngine.h"
#include "engines/common/ChainModulationXml.h"
#include <cmath>
#include <cstdio>
#include "effects/FxSlotParams.h"

namespace
{
// The acoustic piano's 13 columns are 0 to 12, so its last one is the key tuning column.
constexpr int colonnesEP = 39, colonnesPiano = 13;
constexpr int slotAutoPan = 20;

/** "%.4f", a zero of either sign written "0.0000". */
void quatreDecimales (juce::String& s, float v)
{
    // The longest finite float takes 45 characters in this form, sign and decimals included, so 48
    // hold it with its terminator.
    char t[48];
    std::snprintf (t, sizeof (t), "%.4f", (double) v);
    s << (std::strcmp (t, "-0.0000") == 0 ? "0.0000" : t);
}
} // namespace

namespace EtatPhysique
{
void ecrireTout (const PhysiqueEngine& engine, juce::XmlElement& e)
{
    // This attribute also marks the state as a current one: lireTout skips the electric piano's
    // conversion when it is present.
    e.setAttribute ("model", PhysiqueEngine::nomModele (engine.getModele()));
    engine.params.ecrire (e);
    e.setAttribute ("aPreset", engine.aPreset);
    e.setAttribute ("bPreset", engine.bPreset);
    ChainModulationXml::writeFxChain (&e, engine.fx);
    if (engine.getModele() == ModelePhysique::epiano || engine.getModele() == ModelePhysique::piano)
        ecrireParNote (e, engine.parNote, engine.getModele() == ModelePhysique::epiano);
}

void lireTout (PhysiqueEngine& engine, const juce::XmlElement& e, const PhysiqueParams* valeursLues)
{
    // Silence is asked for before the effects are emptied and the parameters replaced.
    engine.demanderSilence();
    engine.viderFx();
    if (valeursLues != nullptr)
    {
        // The values read ahead do not include the captures, so those still come from the element.
        engine.params.prendreValeurs (*valeursLues);
        engine.params.lireCaptures (e);
    }
    else
        engine.params.lire (e);
    engine.aPreset = e.getStringAttribute ("aPreset");
    engine.bPreset = e.getStringAttribute ("bPreset");
    ChainModulationXml::readFxChain (e, engine.fx, engine.getTauxEch(), engine.getTailleBloc());
    // The conversion overwrites parameters and takes over an effect slot, so both must have been
    // read by now; run earlier, its changes would be lost to the reads.
    if (engine.getModele() == ModelePhysique::epiano && ! e.hasAttribute ("model"))
        convertirAncienPiano (engine, e);
    lireParNote (e, engine.parNote, engine.getModele() == ModelePhysique::epiano);
}

int modeleDuPreset (const juce::XmlElement& e)
{
    // A name that modeleDuNom answers with a negative number falls back to model 0.
    if (e.hasAttribute ("model"))
        return std::max (PhysiqueEngine::modeleDuNom (e.getStringAttribute ("model")), 0);
    if (e.hasAttribute ("aOn") && XmlLecture::leadingDouble (e.getStringAttribute ("aOn")) <= 0.5)
        return ModelePhysique::objects;
    // Halves to even, as every whole-number parameter is read.
    const double type = e.hasAttribute ("aType") ? XmlLecture::leadingDouble (e.getStringAttribute ("aType")) : 0.0;
    // Both 5.5 and 6.5 round to 6 and so select the electric piano; a missing aType reads 0 and
    // gives the objects.
    return std::nearbyint (type) == 6.0 ? ModelePhysique::epiano : ModelePhysique::objects;
}

std::unique_ptr<juce::XmlElement> lireFichier (const juce::File& fichier, juce::Result& raison)
{
    const auto nom = fichier.getFullPathName();
    raison = juce::Result::ok();
    // Existence and size are tested before parsing, so an oversized file is never loaded into
    // memory; one of exactly 16777216 bytes still passes.
    if (! fichier.existsAsFile())
        raison = juce::Result::fail (nom + ": the file does not exist.");
    else if (fichier.getSize() > tailleMax)
        raison = juce::Result::fail (nom + ": the file is larger than 16 MB; it is not a physical preset.");
    if (raison.failed())
        return nullptr;
    juce::String erreur;
    auto racine = XmlLecture::parseFile (fichier, &erreur);
    if (racine == nullptr)
        raison = juce::Result::fail (nom + ": not an XML document (" + erreur + ").");
    else if (! racine->getTagName().equalsIgnoreCase ("PhysicalPreset"))
        raison = juce::Result::fail (nom + ": the root element is " + racine->getTagName() + ", not PhysicalPreset.");
    return raison.wasOk() ? std::move (racine) : nullptr;
}

juce::Result chargerPreset (PhysiqueEngine& engine, const juce::File& fichier,
                            const std::function<void (const juce::XmlElement&)>& rappel)
{
    juce::Result raison = juce::Result::ok();
    const auto racine = lireFichier (fichier, raison);
    // Returning here leaves the engine as it was, since nothing has touched it yet.
    if (racine == nullptr)
        return raison;
    engine.lireTout (*racine);
    if (rappel)
        rappel (*racine);
    // Set after the state is read, so a preset saved with the engine off still comes up switched
    // on.
    engine.params.set (PhysIdx::enabled, 1.0f);
    engine.nomPreset = fichier.getFileNameWithoutExtension();
    return juce::Result::ok();
}

juce::Result enregistrerPreset (const PhysiqueEngine& engine, const juce::File& fichier, const juce::String& nom,
                                const std::function<void (juce::XmlElement&)>& avantEcriture)
{
    juce::XmlElement racine ("PhysicalPreset");
    racine.setAttribute ("name", nom);
    engine.ecrireTout (racine);
    if (avantEcriture)
        avantEcriture (racine);
    // The target is replaced only once the temporary file is fully written, so a failed write
    // leaves the previous preset in place.
    juce::TemporaryFile temp (fichier);
    // The framework's default text form: XML declaration, CR LF line ends.
    if (! racine.writeTo (temp.getFile()) || ! temp.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("Could not write " + fichier.getFullPathName());
    return juce::Result::ok();
}

void ecrireParNote (juce::XmlElement& parent, const Physique::PianoParNote& table, bool ePiano)
{
    bool utilise = false;
    for (int c = 0; c < Physique::PianoParNote::colonnes && ! utilise; ++c)
        utilise = table.colonneActive (c);
    if (! utilise)
        return;
    auto* e = parent.createNewChildElement (ePiano ? "EPianoNotes" : "PianoNotes");
    const int colonnes = ePiano ? colonnesEP : colonnesPiano;
    for (int c = 0; c < colonnes; ++c)
    {
        if (! table.colonneActive (c))
            continue;
        juce::String s;
        // Eight bytes fit a value such as -0.1234 with its space; longer numbers make the string
        // grow.
        s.preallocateBytes (88 * 8);
        for (int k = 0; k < Physique::PianoParNote::touches; ++k)
        {
            if (k > 0)
                s << ' ';
            quatreDecimales (s, table.lire (c, Physique::PianoParNote::premiereTouche + k));
        }
        e->setAttribute (PhysiqueEngine::cleParNote (c, ePiano), s);
    }
}

void lireParNote (const juce::XmlElement& parent, Physique::PianoParNote& table, bool ePiano)
{
    // Clearing first makes a missing child, a missing column or a short list of numbers read as
    // zeros instead of keeping the last preset's offsets.
    table.toutAZero();
    const auto* e = XmlLecture::firstChild (parent, ePiano ? "EPianoNotes" : "PianoNotes");
    if (e == nullptr)
        return;
    const int colonnes = ePiano ? colonnesEP : colonnesPiano;
    for (int c = 0; c < colonnes; ++c)
    {
        const char* cle = PhysiqueEngine::cleParNote (c, ePiano);
        if (! e->hasAttribute (cle))
            continue;
        CaptureXml::pourChaqueJeton (e->getStringAttribute (cle), Physique::PianoParNote::touches,
                                     [&] (int k, juce::String::CharPointerType p)
        {
            const float v = (float) juce::CharacterFunctions::readDoubleValue (p);
            // Token 0 is key 21 and token 87 is key 108. The test follows the narrowing to float,
            // so 1e39, finite as a double, is also stored as 0.
            table.ecrire (c, Physique::PianoParNote::premiereTouche + k, std::isfinite (v) ? v : 0.0f);
        });
    }
}

void convertirAncienPiano (PhysiqueEngine& engine, const juce::XmlElement& e)
{
    using namespace PhysIdx;
    if (e.hasAttribute ("pickupVoicing") && XmlLecture::leadingDouble (e.getStringAttribute ("pickupVoicing")) < -0.2)
        engine.params.set (epKind, 1.0f);
    for (auto& slot : engine.fx.slots)
    {
        // The negated comparison also turns away a slot whose mix is not a number.
        if (! slot.enabled.load() || slot.type.load() != slotAutoPan || slot.filtMode.load() != 0 || ! (slot.mix.load() >= 0.999f))
            continue;
        engine.params.set (ampDepth, std::clamp (slot.modDepth.load(), 0.0f, 1.0f));
        // The clamp brings the slot's rate into 0.1 to 12: a rate of 20 becomes 12.
        engine.params.set (ampRate, std::clamp (slot.modRate.load(), 0.1f, 12.0f));
        engine.params.set (ampStereo, std::clamp (slot.modFb.load(), 0.0f, 1.0f));
        // Left on, the slot would apply the tremolo a second time over the engine's own.
        slot.enabled.store (false);
        slot.type.store (0);
        break;
    }
}
} // namespace EtatPhysique
