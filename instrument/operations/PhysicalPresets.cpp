/*
 * Holds the fixed texts of the seven physical models and runs preset saving, loading and resetting
 * on the engine of the model currently shown. The shown model is looked up anew on each call to
 * shownEngine, so the same call gives another engine once the model has changed. load depends on
 * this: it finds the preset's model, switches to it through chooseModel, and only then asks for
 * the engine to fill.
 */
#include "instrument/operations/PhysicalPresets.h"
#include "core/files/LegalFileName.h"
#include "engines/physical/EtatPhysique.h"
#include "instrument/PhysicalSide.h"
#include "engines/physical/MoteursPhysiques.h"
#include "instrument/operations/PhysicalStrip.h"
#include "state/generators/NommagePhysique.h"

namespace
{
bool isOn (const PhysiqueEngine& e) { return e.params.get (PhysIdx::enabled) > 0.5f; }
} // namespace

namespace PhysicalPresets
{
// The order of the rows is the model index: row (3) is PIANO, while row (-1) and row (9) both give
// OBJECTS. The table is static, so the returned reference stays valid.
const ModelRow& row (int m) noexcept
{
    static const ModelRow rows[] {
        { "OBJECTS", "PHYSICAL PRESETS", "New Physical",
          "Save the whole PHYSICAL tab (objects A and B, strike, bow, noise, body, output, MPE, modulations and FX) as one preset",
          "phys_fx_" },
        { "E.PIANO", "E.PIANO PRESETS", "New E.Piano",
          "Save the whole E.PIANO model (hammer, tine, pickup, amp, output, MPE, modulations and FX) as one preset", "ep_fx_" },
        { "SAX", "SAX PRESETS", "New Sax",
          "Save the whole SAX model (breath, reed, noises, bore, output, MPE, modulations and FX) as one preset", "sax_fx_" },
        { "PIANO", "PIANO PRESETS", "New Piano",
          "Save the whole PIANO model (hammer, damper, strings, soundboard, output, MPE, modulations and FX) as one preset",
          "piano_fx_" },
        { "FLUTE", "FLUTE PRESETS", "New Flute",
          "Save the whole FLUTE model (breath, jet, bore, noises, output, MPE, modulations and FX) as one preset", "flute_fx_" },
        { "BRASS", "BRASS PRESETS", "New Brass",
          "Save the whole BRASS model (breath, lips, bore, mute, noises, output, MPE, modulations and FX) as one preset",
          "brass_fx_" },
        { "GUITAR", "GUITAR PRESETS", "New Guitar",
          "Save the whole GUITAR model (pluck, string, hand, body, output, MPE, modulations and FX) as one preset", "gtr_fx_" },
    };
    return rows[known (m)];
}

// The result indexes both the seven rows and the engines, so a new model needs this range, the
// table and the engines extended together. A layer without a model (-1) maps to 0.
int known (int m) noexcept { return m >= 1 && m <= 6 ? m : 0; }

PhysiqueEngine& shownEngine (OndavellProcessor& p)
{
    const PhysicalSide physical (p);
    return physical.physiqueEngines[(size_t) known (physical.modelShown.load())];
}

int count (int m)
{
    int n = 0;
    for (const auto& f : PlimPhysique::dossierPresets (known (m)).findChildFiles (juce::File::findFiles, false, "*.xml"))
        if (f.getFileName() != "Packs.xml")
            ++n;
    return n;
}

void chooseModel (OndavellProcessor& p, int a, const std::function<void (int)>& change)
{
    const PhysicalSide physical (p);
    if (a == physical.modelShown.load())
        return;
    // Read before the change, because afterwards shownEngine gives the new model's engine, and an
    // exchange of layers switches the old one off.
    const bool wasOn = isOn (shownEngine (p));
    bool sounding = isOn (physical.physiqueEngines[(size_t) known (a)]);
    bool played = false;
    // Looked up before the layers are re-assigned; afterwards the edited layer itself could play a
    // and the test would prove nothing.
    for (const auto& m : physical.layerPhysModel)
        played = played || m.load() == a;
    // An engine that is on but played by no layer does not count as sounding.
    sounding = sounding && played;
    if (change)
        change (a);
    else
        PhysicalStrip::setPhysicalLayerModel (p, a);
    // Example: SAX is shown and on, FLUTE sits in another layer with its engine off. The layers
    // exchange models, SAX is switched off, and FLUTE takes the on state saved above. Had FLUTE
    // been sounding, editing would only have moved to its layer and its switch would stay.
    if (! sounding)
        shownEngine (p).params.set (PhysIdx::enabled, wasOn ? 1.0f : 0.0f);
}

juce::Result save (OndavellProcessor& p, const juce::String& name,
                   const std::function<void (juce::XmlElement&)>& beforeWrite, juce::File* written)
{
    auto& engine = shownEngine (p);
    const auto fileName = legalFileName (name);
    if (fileName.isEmpty())
        return juce::Result::fail ("\"" + name + "\" is not a name a preset file can have.");
    // The folder follows the engine's own model, not the number stored in modelShown.
    const auto folder = PlimPhysique::dossierPresets (engine.getModele());
    if (! folder.isDirectory() && folder.createDirectory().failed())
        return juce::Result::fail (folder.getFullPathName() + ": the folder could not be created.");
    const auto file = folder.getChildFile (fileName + ".xml");
    const auto r = engine.enregistrerPreset (file, name, beforeWrite);
    if (r.wasOk())
    {
        engine.nomPreset = name;
        if (written != nullptr)
            *written = file;
    }
    return r;
}

juce::Result load (OndavellProcessor& p, const juce::File& file,
                   const std::function<void (const juce::XmlElement&)>& afterRead)
{
    // Filled by lireFichier when it returns no root; the shown model has not been touched at that
    // point.
    juce::Result reason = juce::Result::ok();
    const auto root = EtatPhysique::lireFichier (file, reason);
    if (root == nullptr)
        return reason;
    const int m = PhysiqueEngine::modeleDuPreset (*root);
    if (m != PhysicalSide (p).modelShown.load())
        chooseModel (p, m);
    // The file is handed over again because the first reading served only to find the model.
    // shownEngine has to be called after chooseModel, or the preset would land in the previous
    // model's engine.
    return EtatPhysique::chargerPreset (shownEngine (p), file, afterRead);
}

void reset (OndavellProcessor& p)
{
    auto& engine = shownEngine (p);
    // The switch is set after the reset, so the engine ends on whatever value the reset gives it.
    engine.remettreAZero();
    engine.params.set (PhysIdx::enabled, 1.0f);
}
} // namespace PhysicalPresets
