/*
 * Turns a page name into the physical generator's window, with the engines standing in as its
 * player: an audition or a kept try is loaded straight into one of them.
 */
#include "ui/generators/PlimPhysiquePage.h"
#include "core/files/LegalFileName.h"
#include "ui/generators/PlimPhysiqueFenetre.h"
#include "engines/physical/MoteursPhysiques.h"
#include "engines/physical/PhysiqueEngine.h"
#include "core/xml/XmlLecture.h"

namespace PlimPhysiquePage
{
namespace
{
// "plim" gives 0; otherwise the part after "plim/" is looked up, and a negative result means an
// unknown name.
int modelOf (const juce::String& page)
{
    return page == "plim" ? 0 : PhysiqueEngine::modeleDuNom (page.fromFirstOccurrenceOf ("plim/", false, false));
}
} // namespace

juce::StringArray names()
{
    juce::StringArray out { "plim" };
    for (int m = 0; m <= 6; ++m)
        out.add (juce::String ("plim/") + PhysiqueEngine::nomModele (m));
    return out;
}

bool handles (const juce::String& page)
{
    return page == "plim" || (page.startsWith ("plim/") && modelOf (page) >= 0);
}

std::unique_ptr<juce::Component> build (const juce::String& page, PhysicalSide physical)
{
    // Keeps the index valid for a page that handles() would refuse.
    const int model = juce::jmax (0, modelOf (page));
    auto& engine = physical.physiqueEngines[(size_t) model];
    const auto reference = engine.nomPreset.isNotEmpty()
                               ? PlimPhysique::dossierPresets (model).getChildFile (legalFileName (engine.nomPreset) + ".xml")
                               : juce::File();
    auto listen = [physical] (const juce::File& file)
    {
        const auto root = XmlLecture::parseFile (file);
        if (root == nullptr)
            return;
        // The engine follows the model found in the file, not the page, held within 0..6.
        const int m = PhysiqueEngine::modeleDuPreset (*root);
        physical.physiqueEngines[(size_t) juce::jlimit (0, 6, m)].chargerPreset (file, [] (const juce::XmlElement&) {});
    };
    // The same callback serves KEEP, so the kept file is loaded from its new place.
    return std::make_unique<PlimPhysique::Fenetre> (model, reference, listen, listen);
}
} // namespace PlimPhysiquePage
