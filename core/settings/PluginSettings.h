#pragma once
#include <juce_core/juce_core.h>
#include <functional>
#include <memory>

/** The program's own settings file: "settings.xml" in Produits::donnees(), one root element
    (written as `OndavellSettings`, any name accepted when read) with one attribute per key.

    Nothing is cached: every read loads the whole file, every write is a read-modify-write of the
    whole file. All access is serialised by one process-wide mutex, so two threads that each
    change a key never lose the other's change. A file that exists but cannot be parsed is moved
    aside (to "settings.unreadable.xml", numbered when taken) before the first write replaces it.
    Writes go to a temporary file beside the target, then move into place.

    Every function is static. Thread: message or worker, never audio (file I/O and a lock). */
class PluginSettings
{
public:
    PluginSettings() = delete;

    /** Largest settings file that is read; a larger one counts as unreadable. */
    static constexpr juce::int64 tailleMaximale = 1 << 20;

    /** "settings.xml" in the product's application-data folder; creates nothing. Thread: any. */
    static juce::File getSettingsFile();

    /** The parsed root of the file, or a new empty `OndavellSettings` when the file is missing,
        a folder, too large or unparsable. Never null. Thread: message/worker. */
    static std::unique_ptr<juce::XmlElement> loadXml();

    /** Writes the element as the whole file (UTF-8 declaration, CR LF, wrapped at 60 columns),
        creating the folder when missing. An unparsable file in the way is kept aside first.
        Returns false when the write failed (the old file is then left whole). Thread: message/worker. */
    static bool saveXml (const juce::XmlElement& root);

    /** Loads, lets `change` modify the root, and saves, all under the settings lock, so no
        concurrent change is lost. Returns false when the write failed. Thread: message/worker. */
    static bool modifier (const std::function<void (juce::XmlElement&)>& change);

    /** Sets one attribute (read-modify-write under the lock). Thread: message/worker. */
    static bool setValeur (const juce::String& key, const juce::String& value);

    /** A number attribute of a loaded root: absent gives fallback, text that is not a finite
        number gives 0. Thread: any. */
    static double lireNombre (const juce::XmlElement& root, const juce::String& key, double fallback);

    // Folders ------------------------------------------------------------------------------
    /** `mainPresetsFolder`, else Produits::sousDossier("Presets"); not created. Thread: message/worker. */
    static juce::File getMainPresetsFolder();
    /** `synthPresetsFolder`, else Produits::sousDossier("MoogPresets"); not created. Thread: message/worker. */
    static juce::File getSynthPresetsFolder();
    /** `layerLibraryFolder`, else Produits::sousDossier("SamplerLayers"); not created. Thread: message/worker. */
    static juce::File getLayerLibraryFolder();
    /** `exportFolder`, else an empty File. Thread: message/worker. */
    static juce::File getExportFolder();
    /** `dnaInstrumentFolder`, else Produits::sousDossier("DNA")/"AcousticGuitar". Thread: message/worker. */
    static juce::File getDnaInstrumentFolder();
    /** The raw `dnaInstrumentFolder` text (empty when absent). Thread: message/worker. */
    static juce::String getDnaInstrumentFolderText();
    /** `irPresetsFolder` (the impulse-response presets of the effect rows), else
        Produits::sousDossier("Impulse Responses"); not created. Thread: message/worker. */
    static juce::File getIrPresetsFolder();
    static bool setIrPresetsFolder (const juce::File& folder);

    /** Stores the folder's full path under its key; false when the write failed. Thread: message/worker. */
    static bool setMainPresetsFolder (const juce::File& folder);
    /** As setMainPresetsFolder, key `synthPresetsFolder`. Thread: message/worker. */
    static bool setSynthPresetsFolder (const juce::File& folder);
    /** As setMainPresetsFolder, key `layerLibraryFolder`. Thread: message/worker. */
    static bool setLayerLibraryFolder (const juce::File& folder);
    /** As setMainPresetsFolder, key `exportFolder`. Thread: message/worker. */
    static bool setExportFolder (const juce::File& folder);
    /** As setMainPresetsFolder, key `dnaInstrumentFolder`. Thread: message/worker. */
    static bool setDnaInstrumentFolder (const juce::File& folder);

    // Switches and style -------------------------------------------------------------------
    /** The folder a file chooser for `use` ("importAudio", "loadScl", ...) last took a file from
        (`lastFolder_` + use); an empty File when absent or no longer a folder. Thread: message/worker. */
    static juce::File getLastFolder (const juce::String& use);
    /** Writes `lastFolder_` + use with the folder's full path. Thread: message/worker. */
    static bool setLastFolder (const juce::String& use, const juce::File& folder);

    /** `dnaOn`, default false. Thread: message/worker. */
    static bool getDnaOn();
    /** Writes `dnaOn` as 1 or 0. Thread: message/worker. */
    static bool setDnaOn (bool on);

    /** `style` as an index: "Morlix" 0, "Army" 1, "DAW" 2 (without regard to case), other 0. Thread: message/worker. */
    static int getStyle();
    /** The raw `style` text, "Morlix" when absent. Thread: message/worker. */
    static juce::String getStyleName();
    /** Writes `style` with the style's name. Thread: message/worker. */
    static bool setStyle (const juce::String& name);

    /** `plie_` + name, default false. Thread: message/worker. */
    static bool getPanneauPlie (const juce::String& name);
    /** Writes `plie_` + name as 1 or 0. Thread: message/worker. */
    static bool setPanneauPlie (const juce::String& name, bool folded);

    // Window scale -------------------------------------------------------------------------
    /** `echelle_` + context as a factor; 0 when absent. Thread: message/worker. */
    static float getEchelle (const juce::String& context);
    /** Writes `echelle_` + context as a decimal number (1.5 for 150 %). Thread: message/worker. */
    static bool setEchelle (const juce::String& context, float factor);
    /** Width of the older `fenetre_` + context ("W" "x" "H"); 0 when absent or not a size. Thread: message/worker. */
    static int getFenetreLargeur (const juce::String& context);

    // Input calibration --------------------------------------------------------------------
    /** The three velocity keys as stored. */
    struct VelociteEntree { float courbe = 0.0f, mini = 0.0f, maxi = 100.0f; };
    /** "velociteCourbe", "velociteMin", "velociteMax" with defaults 0, 0, 100, not clamped. Thread: message/worker. */
    static VelociteEntree getVelociteEntree();

    /** The four pressure keys as stored. */
    struct PressionEntree { float debut = 0.0f, niveau = 25.0f, courbe = 0.0f, maximum = 100.0f; };
    /** "pressionDebut", "pressionNiveau", "pressionCourbe", "pressionMax" with defaults
        0, 25, 0, 100, not clamped. Thread: message/worker. */
    static PressionEntree getPressionEntree();

    /** Writes the seven calibration keys in one read-modify-write. Thread: message/worker. */
    static bool setCalibration (const PressionEntree& pression, const VelociteEntree& velocite);

private:
    static juce::File getFolderSetting (const char* key, const juce::File& fallback);
    static bool setFolderSetting (const char* key, const juce::File& folder);
};
