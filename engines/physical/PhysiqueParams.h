#pragma once
#include "core/modulation/ModAmounts.h"
#include "core/params/ParamDesc.h"
#include <juce_core/juce_core.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>
#include "engines/physical/PhysIdx.h"
#include "engines/physical/PianoParNote.h"
#include "engines/physical/TableCapturee.h"

/** Every setting of one physical engine: 257 float values, each with its modulation record, the
    published capture tables of the objects model, the capture edits and the archive that keeps
    every table alive while it is published or a voice may still read it. Thread: values and records are atomics (message writes, audio
    reads); the archive and publishing are message-thread only. */
class PhysiqueParams
{
public:
    static constexpr int nombre = 257;

    /** Which model reads a row (for the editors and the tests). */
    enum class Famille { tous, objets, ePiano, saxo, piano, vent, guitare };

    PhysiqueParams() noexcept;
    ~PhysiqueParams();

    /** Row i, clamped to 0..256. Thread: any. */
    static const ParamDesc& desc (int i) noexcept;
    /** The model that reads row i (clamped to 0..256). Thread: any. */
    static Famille famille (int i) noexcept;
    /** Index of the row whose id is `id`, or -1. Thread: any. */
    static int indexDe (const juce::String& id) noexcept;
    /** Capture suffix i (0..6): "CapKey" ... "CapHit"; empty outside. Thread: any. */
    static const char* nomCap (int i) noexcept;
    /** Parameter row of a per-key column (-1 for the acoustic piano's tune column and unused
        columns). Thread: any. */
    static int idParNote (int column, bool ePiano) noexcept;

    /** The one write path: x clamped to the row; NaN stores the default, an infinity the range
        end. An index outside 0..256 is ignored. Thread: any. */
    void set (int i, float x) noexcept;
    /** Value of parameter i (0 outside). Thread: any. */
    float get (int i) const noexcept;
    /** Row i bound to these values (reads get, writes set) and its modulation record (null when
        the row is not modulatable). Thread: message (allocates). */
    ParamRef ref (int i);

    /** Values to their defaults, records neutral, no capture published, edits reset; the archive
        is kept. Thread: message. */
    void remettreAuxDefauts() noexcept;

    /** The archived copy of `table` to publish into `captures` (null for null): a table of the
        same content already archived is reused, otherwise a copy is added (after freeing what
        libererCaptures may free). Only pointers returned here, and stored before the next
        libererCaptures, or pointers still published, may be stored into `captures`.
        Thread: message (allocates). */
    const Physique::TableCapturee* archiver (const Physique::TableCapturee* table);
    /** Number of archived tables. Thread: message. */
    size_t tailleArchive() const noexcept { return archive.size(); }
    /** Whether `table` is one of the archived tables (not freed). Thread: message. */
    bool retient (const Physique::TableCapturee* table) const noexcept
    {
        return std::any_of (archive.begin(), archive.end(), [table] (const Archivee& a) { return a.table.get() == table; });
    }
    /** Frees every archived table that is no longer published and that no voice has read since
        it was unpublished (as the audio thread reported it); tables found unpublished for the
        first time are marked with a new capture generation. Thread: message (frees). */
    void libererCaptures();
    /** Audio thread, top of block: the capture generation the block's voices start from (every
        table unpublished at or before it is no longer in `captures`). */
    uint64_t generationCaptures() const noexcept { return generation.load (std::memory_order_acquire); }
    /** Audio thread, end of block: the oldest capture generation at which a voice still reading a
        table (a capture's hit sample) took it, or the block's own generation when none. */
    void signalerLectureCaptures (uint64_t plusAncienne) noexcept { lecture.store (plusAncienne, std::memory_order_release); }

    /** Writes the 257 value attributes (each followed by its modulation group when in use) and
        the CaptureA and CaptureB elements onto `e`. Thread: message. */
    void ecrire (juce::XmlElement& e) const;
    /** Reads the 257 values and their modulation records from `e` (absent = the row's default,
        NaN = the default, an infinity = the end of the range, text without a number = 0, then
        clamped), then the CaptureA and CaptureB children. Thread: message. */
    void lire (const juce::XmlElement& e);
    /** The first part of lire: the 257 values and their modulation records, read into an object
        of its own ahead of time (by a switch before its fade). Thread: message. */
    void lireValeurs (const juce::XmlElement& e);
    /** Takes the values and modulation records of `lues` (read by lireValeurs). Thread: message. */
    void prendreValeurs (const PhysiqueParams& lues) noexcept;
    /** The second part of lire: the CaptureA and CaptureB children. Thread: message (allocates). */
    void lireCaptures (const juce::XmlElement& e);
    /** Adds the capture element `nom` of object `objet` (0 = A, 1 = B) to `parent`: its soft table,
        a `Hard` child for the hard table and the edits of its partials; nothing when the soft
        table is unset or empty. Thread: message. */
    void ecrireCaptureObjet (juce::XmlElement& parent, const juce::String& nom, int objet) const;
    /** Replaces object `objet`'s soft and hard tables and its edits by those of `e` (null = absent:
        both tables unset, edits cleared). Thread: message (allocates). */
    void lireCaptureObjet (int objet, const juce::XmlElement* e);
    /** Writes the table's attributes onto `e`: name, root, ring, ratios, rings, levels and the hit
        samples when there are any. Thread: any. */
    static void ecrireTable (juce::XmlElement& e, const Physique::TableCapturee& table);
    /** Fills `table` from `e`; false when `e` is null (table untouched) or holds no complete
        partial. Nothing read is NaN or infinite. Thread: any. */
    static bool lireTable (const juce::XmlElement* e, Physique::TableCapturee& table);

    std::array<std::atomic<float>, nombre> valeurs;
    std::array<ModAmounts, nombre> mods;
    std::array<std::atomic<const Physique::TableCapturee*>, 4> captures {};
    Physique::RetouchesCapture retouches[2];

private:
    struct Archivee
    {
        std::unique_ptr<Physique::TableCapturee> table;
        uint64_t retraite = 0;   ///< generation at which it was found unpublished; 0 = published
    };
    std::vector<Archivee> archive;
    uint64_t compteurTables = 0;
    std::atomic<uint64_t> generation { 0 }, lecture { 0 };
    JUCE_DECLARE_NON_COPYABLE (PhysiqueParams)
};
