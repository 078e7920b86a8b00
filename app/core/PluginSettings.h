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

    /** "settings.xml" in the product's application-data folder; creates nothing. */
    static juce::File getSettingsFile();

    /** The parsed root of the file, or a new empty `OndavellSettings` when the file is missing,
        a folder, too large or unparsable. Never null. */
    static std::unique_ptr<juce::XmlElement> loadXml();

    /** Writes the element as the whole file (UTF-8 declaration, CR LF, wrapped at 60 columns),
        creating the folder when missing. An unparsable file in the way is kept aside first.
        Returns false when the write failed (the old file is then left whole). */
    static bool saveXml (const juce::XmlElement& root);

    /** Loads, lets `change` modify the root, and saves, all under the settings lock, so no
        concurrent change is lost. Returns false when the write failed. */
    static bool modifier (const std::function<void (juce::XmlElement&)>& change);

    /** Sets one attribute (read-modify-write under the lock). */
    static bool setValeur (const juce::String& key, const juce::String& value);

    /** A number attribute: absent gives fallback, text that is not a finite number gives 0. */
    static double lireNombre (const juce::XmlElement& root, const juce::String& key, double fallback);

    // Folders ------------------------------------------------------------------------------
    /** `mainPresetsFolder`, else Produits::sousDossier("Presets"); not created. */
    static juce::File getMainPresetsFolder();
    /** `synthPresetsFolder`, else Produits::sousDossier("MoogPresets"); not created. */
    static juce::File getSynthPresetsFolder();
    /** `layerLibraryFolder`, else Produits::sousDossier("SamplerLayers"); not created. */
    static juce::File getLayerLibraryFolder();
    /** `exportFolder`, else an empty File. */
    static juce::File getExportFolder();
    /** `dnaInstrumentFolder`, else Produits::sousDossier("DNA")/"AcousticGuitar". */
    static juce::File getDnaInstrumentFolder();
    /** The raw `dnaInstrumentFolder` text (empty when absent). */
    static juce::String getDnaInstrumentFolderText();

    static bool setMainPresetsFolder (const juce::File& folder);
    static bool setSynthPresetsFolder (const juce::File& folder);
    static bool setLayerLibraryFolder (const juce::File& folder);
    static bool setExportFolder (const juce::File& folder);
    static bool setDnaInstrumentFolder (const juce::File& folder);

    // Switches and style -------------------------------------------------------------------
    /** `dnaOn`, default false. */
    static bool getDnaOn();
    static bool setDnaOn (bool on);

    /** `style` as an index: "Morlix" 0, "Army" 1, "DAW" 2 (without regard to case), other 0. */
    static int getStyle();
    /** The raw `style` text, "Morlix" when absent. */
    static juce::String getStyleName();
    static bool setStyle (const juce::String& name);

    /** `plie_` + name, default false. */
    static bool getPanneauPlie (const juce::String& name);
    static bool setPanneauPlie (const juce::String& name, bool folded);

    // Window scale -------------------------------------------------------------------------
    /** `echelle_` + context as a factor; 0 when absent. */
    static float getEchelle (const juce::String& context);
    static bool setEchelle (const juce::String& context, float factor);
    /** Width of the older `fenetre_` + context ("W" "x" "H"); 0 when absent or not a size. */
    static int getFenetreLargeur (const juce::String& context);

    // Input calibration --------------------------------------------------------------------
    struct VelociteEntree { float courbe = 0.0f, mini = 0.0f, maxi = 100.0f; };
    /** "velociteCourbe", "velociteMin", "velociteMax" with defaults 0, 0, 100, not clamped. */
    static VelociteEntree getVelociteEntree();

    struct PressionEntree { float debut = 0.0f, niveau = 25.0f, courbe = 0.0f, maximum = 100.0f; };
    /** "pressionDebut", "pressionNiveau", "pressionCourbe", "pressionMax" with defaults
        0, 25, 0, 100, not clamped. */
    static PressionEntree getPressionEntree();

    /** Writes the seven calibration keys in one read-modify-write. */
    static bool setCalibration (const PressionEntree& pression, const VelociteEntree& velocite);

private:
    static juce::File getFolderSetting (const char* key, const juce::File& fallback);
    static bool setFolderSetting (const char* key, const juce::File& folder);
};
