/*
 * Reads and writes the settings file as one XML root, going back to disk on each call. Getters
 * take a fresh copy through loadXml and pick attributes from it; setters go through modifier,
 * which reads, changes and writes under a single hold of the mutex. Each read also yields a state
 * that tells the writer whether the file in place must be kept aside first. That state is only
 * valid while the lock that covered the read is still held.
 */
#include "core/settings/PluginSettings.h"
#include "core/xml/XmlLecture.h"
#include "core/settings/Produits.h"
#include <cmath>
#include <mutex>

namespace
{
// Built on first use, so a setting read during static initialisation still finds a constructed
// mutex. It is not recursive: code that holds it must call the helpers here, not the public
// functions that lock again.
std::mutex& verrou()
{
    static std::mutex m;
    return m;
}

// What the read found at the settings path. Only illisible makes ecrire move the old file aside;
// absent and lu go straight to the write.
enum class Etat { absent, dossier, illisible, lu };

// Reads and parses the file; the caller holds the lock.
std::unique_ptr<juce::XmlElement> lire (const juce::File& file, Etat& etat)
{
    if (! file.exists()) { etat = Etat::absent; return nullptr; }
    if (file.isDirectory()) { etat = Etat::dossier; return nullptr; }

    // Set before the checks, so each early return below reports an unreadable file; only a
    // successful parse changes it to lu. An empty file counts as unreadable too.
    etat = Etat::illisible;
    const auto size = file.getSize();
    if (size <= 0 || size > PluginSettings::tailleMaximale)
        return nullptr;

    // The size is checked again after loading, since the file may have grown since getSize.
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes) || (juce::int64) bytes.getSize() > PluginSettings::tailleMaximale)
        return nullptr;

    // Refused when cut off while written, nested too deeply or malformed.
    auto root = XmlLecture::parse (bytes.toString());
    if (root != nullptr)
        etat = Etat::lu;
    return root;
}

// Gives callers a root they can use without a null test, while etat still tells an absent file
// from an unreadable one.
std::unique_ptr<juce::XmlElement> lireOuVide (const juce::File& file, Etat& etat)
{
    auto root = lire (file, etat);
    if (root == nullptr)
        root = std::make_unique<juce::XmlElement> ("OndavellSettings");
    return root;
}

// Writes the whole root; an unreadable file in the way is kept aside first. Lock held.
bool ecrire (const juce::XmlElement& root, Etat etat)
{
    const auto file = PluginSettings::getSettingsFile();
    if (etat == Etat::illisible)
    {
        // The old file must be out of the way before the write. If no free name is found or the
        // move fails, nothing is written and the unreadable file stays where it was.
        const auto aside = Produits::fichierLibre (file.getSiblingFile ("settings.unreadable.xml"));
        if (aside == juce::File() || ! file.moveFileTo (aside))
            return false;   // never overwrite what could not be kept
    }
    if (! file.getParentDirectory().createDirectory())
        return false;
    return root.writeTo (file, juce::XmlElement::TextFormat());
}

// An absent key and a key stored as empty text both come back as an empty string.
juce::String texte (const char* key)
{
    auto root = PluginSettings::loadXml();
    return root->getStringAttribute (key);
}
} // namespace

//==============================================================================
juce::File PluginSettings::getSettingsFile()
{
    return Produits::donnees().getChildFile ("settings.xml");
}

std::unique_ptr<juce::XmlElement> PluginSettings::loadXml()
{
    std::lock_guard<std::mutex> lock (verrou());
    Etat etat;
    return lireOuVide (getSettingsFile(), etat);
}

bool PluginSettings::saveXml (const juce::XmlElement& root)
{
    std::lock_guard<std::mutex> lock (verrou());
    Etat etat;
    // Read only for its state: the parsed root is dropped, because the caller's root replaces the
    // whole file.
    lire (getSettingsFile(), etat);
    return ecrire (root, etat);
}

// The change runs with the lock held, so it must not call loadXml, setValeur or a getter of this
// class, which would lock the same mutex again. With an unreadable file it starts from an empty
// root, and the former keys remain only in the file kept aside.
bool PluginSettings::modifier (const std::function<void (juce::XmlElement&)>& change)
{
    std::lock_guard<std::mutex> lock (verrou());
    Etat etat;
    auto root = lireOuVide (getSettingsFile(), etat);
    if (change)
        change (*root);
    return ecrire (*root, etat);
}

bool PluginSettings::setValeur (const juce::String& key, const juce::String& value)
{
    return modifier ([&] (juce::XmlElement& r) { r.setAttribute (key, value); });
}

// The fallback serves a missing key only. With a fallback of 100, an absent key gives 100, but the
// text "abc" parses to 0 and gives 0, as does a value that parses to infinity.
double PluginSettings::lireNombre (const juce::XmlElement& root, const juce::String& key, double fallback)
{
    if (! root.hasAttribute (key))
        return fallback;
    const double v = root.getStringAttribute (key).getDoubleValue();
    return std::isfinite (v) ? v : 0.0;
}

//==============================================================================
juce::File PluginSettings::getFolderSetting (const char* key, const juce::File& fallback)
{
    const auto path = texte (key);
    if (path.isEmpty())
        return fallback;
    // A stored path that is not absolute cannot be resolved against anything meaningful.
    return juce::File::isAbsolutePath (path) ? juce::File (path) : fallback;
}

// Storing an empty File writes an empty text, which getFolderSetting reads as not set, so the
// default applies again.
bool PluginSettings::setFolderSetting (const char* key, const juce::File& folder)
{
    return setValeur (key, folder.getFullPathName());
}

// These return a stored absolute path as it is, without checking that the folder still exists.
juce::File PluginSettings::getMainPresetsFolder()  { return getFolderSetting ("mainPresetsFolder", Produits::sousDossier ("Presets")); }
juce::File PluginSettings::getSynthPresetsFolder() { return getFolderSetting ("synthPresetsFolder", Produits::sousDossier ("MoogPresets")); }
juce::File PluginSettings::getLayerLibraryFolder() { return getFolderSetting ("layerLibraryFolder", Produits::sousDossier ("SamplerLayers")); }
juce::File PluginSettings::getExportFolder()       { return getFolderSetting ("exportFolder", juce::File()); }

juce::File PluginSettings::getDnaInstrumentFolder()
{
    return getFolderSetting ("dnaInstrumentFolder", Produits::sousDossier ("DNA").getChildFile ("AcousticGuitar"));
}

juce::String PluginSettings::getDnaInstrumentFolderText() { return texte ("dnaInstrumentFolder"); }

juce::File PluginSettings::getIrPresetsFolder() { return getFolderSetting ("irPresetsFolder", Produits::sousDossier ("Impulse Responses")); }
bool PluginSettings::setIrPresetsFolder (const juce::File& f) { return setFolderSetting ("irPresetsFolder", f); }

bool PluginSettings::setMainPresetsFolder (const juce::File& f)   { return setFolderSetting ("mainPresetsFolder", f); }
bool PluginSettings::setSynthPresetsFolder (const juce::File& f)  { return setFolderSetting ("synthPresetsFolder", f); }
bool PluginSettings::setLayerLibraryFolder (const juce::File& f)  { return setFolderSetting ("layerLibraryFolder", f); }
bool PluginSettings::setExportFolder (const juce::File& f)        { return setFolderSetting ("exportFolder", f); }
bool PluginSettings::setDnaInstrumentFolder (const juce::File& f) { return setFolderSetting ("dnaInstrumentFolder", f); }

juce::File PluginSettings::getLastFolder (const juce::String& use)
{
    // An empty File as fallback is not a directory, so an unset key and a deleted folder end the
    // same way.
    const auto folder = getFolderSetting (("lastFolder_" + use).toRawUTF8(), juce::File());
    return folder.isDirectory() ? folder : juce::File();
}

bool PluginSettings::setLastFolder (const juce::String& use, const juce::File& folder)
{
    return setValeur ("lastFolder_" + use, folder.getFullPathName());
}

//==============================================================================
bool PluginSettings::getDnaOn()
{
    return loadXml()->getBoolAttribute ("dnaOn", false);
}

bool PluginSettings::setDnaOn (bool on)
{
    // Written as "1" or "0" because getBoolAttribute reads the text "1" as true.
    return setValeur ("dnaOn", on ? "1" : "0");
}

juce::String PluginSettings::getStyleName()
{
    return loadXml()->getStringAttribute ("style", "Morlix");
}

// An unknown name shares index 0 with the default; "army" gives 1 whatever its case.
int PluginSettings::getStyle()
{
    const auto name = getStyleName();
    if (name.equalsIgnoreCase ("Army")) return 1;
    if (name.equalsIgnoreCase ("DAW"))  return 2;
    return 0;
}

bool PluginSettings::setStyle (const juce::String& name)
{
    return setValeur ("style", name);
}

bool PluginSettings::getPanneauPlie (const juce::String& name)
{
    return loadXml()->getBoolAttribute ("plie_" + name, false);
}

bool PluginSettings::setPanneauPlie (const juce::String& name, bool folded)
{
    return setValeur ("plie_" + name, folded ? "1" : "0");
}

//==============================================================================
float PluginSettings::getEchelle (const juce::String& context)
{
    // Unreadable text gives 0 as well, so callers see 0 both for no stored scale and for a bad
    // one.
    return (float) lireNombre (*loadXml(), "echelle_" + context, 0.0);
}

bool PluginSettings::setEchelle (const juce::String& context, float factor)
{
    return setValeur ("echelle_" + context, juce::String (factor));
}

int PluginSettings::getFenetreLargeur (const juce::String& context)
{
    const auto text = loadXml()->getStringAttribute ("fenetre_" + context).trim();
    // Exactly "W" "x" "H": one piece, or three and more, is not a size.
    const auto pieces = juce::StringArray::fromTokens (text, "x", "");
    // "1200x800" splits into two pieces and gives 1200; "1200" alone gives one piece and so 0. A
    // negative width is raised to 0.
    if (pieces.size() != 2)
        return 0;
    return juce::jmax (0, pieces[0].trim().getIntValue());
}

//==============================================================================
PluginSettings::VelociteEntree PluginSettings::getVelociteEntree()
{
    // One load serves all the keys, so the values come from the same version of the file.
    const auto root = loadXml();
    VelociteEntree v;
    v.courbe = (float) lireNombre (*root, "velociteCourbe", 0.0);
    v.mini = (float) lireNombre (*root, "velociteMin", 0.0);
    v.maxi = (float) lireNombre (*root, "velociteMax", 100.0);
    return v;
}

PluginSettings::PressionEntree PluginSettings::getPressionEntree()
{
    const auto root = loadXml();
    PressionEntree p;
    p.debut = (float) lireNombre (*root, "pressionDebut", 0.0);
    p.niveau = (float) lireNombre (*root, "pressionNiveau", 25.0);
    p.courbe = (float) lireNombre (*root, "pressionCourbe", 0.0);
    p.maximum = (float) lireNombre (*root, "pressionMax", 100.0);
    return p;
}

bool PluginSettings::setCalibration (const PressionEntree& p, const VelociteEntree& v)
{
    // A single modifier call writes the file once, so another thread never reads new pressure
    // values beside old velocity ones, and a failed write does not leave half of the set stored.
    return modifier ([&] (juce::XmlElement& r)
    {
        r.setAttribute ("pressionDebut", p.debut);
        r.setAttribute ("pressionNiveau", p.niveau);
        r.setAttribute ("pressionCourbe", p.courbe);
        r.setAttribute ("pressionMax", p.maximum);
        r.setAttribute ("velociteCourbe", v.courbe);
        r.setAttribute ("velociteMin", v.mini);
        r.setAttribute ("velociteMax", v.maxi);
    });
}
