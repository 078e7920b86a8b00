/*
 * Holds the values, modulation records and capture tables of one physical engine and moves them to
 * and from XML. Values go in through set, which keeps each inside its row's range, so readers need
 * no check of their own. Capture tables reach the voices as raw pointers in `captures`, while
 * `archive` owns the memory. A table is therefore copied by archiver, published, and later freed
 * by libererCaptures once the audio thread's reports show that no voice can still hold it. Reading
 * a state runs values first, then captures, and the two halves can also be called separately.
 */
#include "engines/physical/PhysiqueParams.h"
#include "core/modulation/ModAmountsXml.h"
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlAttributes.h"
#include "engines/physical/CaptureXml.h"
#include "engines/physical/PhysiqueRows.h"
#include <algorithm>
#include <cmath>
#include <cstring>

using PhysiqueRows::ligne;
using PhysiqueRows::idsEP;
using PhysiqueRows::idsPiano;

PhysiqueParams::PhysiqueParams() noexcept
{
    for (auto& c : captures)
        c.store (nullptr);
    remettreAuxDefauts();
}

PhysiqueParams::~PhysiqueParams() = default;

const ParamDesc& PhysiqueParams::desc (int i) noexcept
{
    return ligne (std::clamp (i, 0, nombre - 1)).param;
}

PhysiqueParams::Famille PhysiqueParams::famille (int i) noexcept
{
    return ligne (std::clamp (i, 0, nombre - 1)).famille;
}

// The accessors capture `this`, so the returned reference must not outlive this object. The index
// is clamped before binding: ref (300) reads and writes row 256, whereas set (300, x) does
// nothing.
ParamRef PhysiqueParams::ref (int i)
{
    const int k = std::clamp (i, 0, nombre - 1);
    const auto& d = desc (k);
    return { d, [this, k] { return get (k); }, [this, k] (float x) { set (k, x); },
             d.modulatable ? &mods[(size_t) k] : nullptr };
}

int PhysiqueParams::indexDe (const juce::String& id) noexcept
{
    for (int i = 0; i < nombre; ++i)
        if (id == ligne (i).param.id)
            return i;
    return -1;
}

const char* PhysiqueParams::nomCap (int i) noexcept
{
    static const char* const noms[7] = { "CapKey", "CapCount", "CapSize", "CapHarmonic", "CapDouble", "CapFixed", "CapHit" };
    return i >= 0 && i < 7 ? noms[i] : "";
}

int PhysiqueParams::idParNote (int column, bool ePiano) noexcept
{
    if (ePiano)
        return column >= 0 && column < 39 ? idsEP[column] : -1;
    return column >= 0 && column < 13 ? idsPiano[column] : -1;
}

void PhysiqueParams::set (int i, float x) noexcept
{
    if (i < 0 || i >= nombre)
        return;
    const ParamDesc& d = ligne (i).param;
    // NaN must be caught before the clamp: both comparisons below are false for it, so it would
    // pass through unchanged.
    if (std::isnan (x))
        x = d.defaultValue;
    x = x < d.minimum ? d.minimum : (x > d.maximum ? d.maximum : x);
    valeurs[(size_t) i].exchange (x);
}

float PhysiqueParams::get (int i) const noexcept
{
    return i >= 0 && i < nombre ? valeurs[(size_t) i].load (std::memory_order_relaxed) : 0.0f;
}

void PhysiqueParams::remettreAuxDefauts() noexcept
{
    for (int i = 0; i < nombre; ++i)
    {
        valeurs[(size_t) i].exchange (ligne (i).param.defaultValue);
        mods[(size_t) i].reset();
    }
    for (auto& c : captures)
        c.store (nullptr, std::memory_order_release);
    retouches[0].toutAZero();
    retouches[1].toutAZero();
}

// Content is compared as well as address, so reading the same capture twice adds no second copy
// and the table keeps its `numero`.
const Physique::TableCapturee* PhysiqueParams::archiver (const Physique::TableCapturee* table)
{
    if (table == nullptr)
        return nullptr;
    for (auto& a : archive)
        if (a.table.get() == table || a.table->memeContenu (*table))
        {
            // Clears the old mark. Otherwise a table republished and dropped again between two
            // passes would keep its earlier generation and could be freed under a voice that had
            // just taken it.
            a.retraite = 0;
            return a.table.get();
        }
    // `table` is not one of ours, so freeing cannot pull it away before it is copied.
    libererCaptures();
    auto copie = std::make_unique<Physique::TableCapturee> (*table);
    copie->numero = ++compteurTables;
    archive.push_back ({ std::move (copie), 0 });
    return archive.back().table.get();
}

// Works in two passes. With generation at 4, a table found unpublished is marked 5 and generation
// becomes 5. A voice that took it at 4 keeps the report at 4, so it stays; once a block reports 5,
// the next call frees it.
void PhysiqueParams::libererCaptures()
{
    // Acquire pairs with the release in signalerLectureCaptures, so the voices' reads before that
    // report are finished before anything is freed.
    const uint64_t lu = lecture.load (std::memory_order_acquire);
    bool nouvelles = false;
    const uint64_t suivante = generation.load (std::memory_order_relaxed) + 1;
    archive.erase (std::remove_if (archive.begin(), archive.end(), [&] (Archivee& a)
    {
        for (const auto& c : captures)
            if (c.load (std::memory_order_relaxed) == a.table.get())
            {
                a.retraite = 0;
                return false;
            }
        if (a.retraite == 0)
        {
            // Unpublished since the last look: freed once a block that began after this
            // generation reports that no voice still reads anything taken before it.
            a.retraite = suivante;
            nouvelles = true;
            return false;
        }
        return a.retraite <= lu;
    }), archive.end());
    // Raised only after the new pointers are in `captures`: a block that sees this generation also
    // sees the tables gone. All tables marked in one pass share the number.
    if (nouvelles)
        generation.store (suivante, std::memory_order_release);
}

void PhysiqueParams::ecrire (juce::XmlElement& e) const
{
    XmlLecture::AttributeWriter w (e);
    for (int i = 0; i < nombre; ++i)
    {
        const ParamDesc& d = ligne (i).param;
        w.setFloat (d.id, get (i));
        if (d.modulatable)
            saveModAmountsIfUsed (w, juce::String (d.id) + "Mod", mods[(size_t) i]);
    }
    ecrireCaptureObjet (e, "CaptureA", 0);
    ecrireCaptureObjet (e, "CaptureB", 1);
}

void PhysiqueParams::lire (const juce::XmlElement& e)
{
    lireValeurs (e);
    lireCaptures (e);
}

// Leaves captures and edits as they are; lireCaptures has to supply those.
void PhysiqueParams::prendreValeurs (const PhysiqueParams& lues) noexcept
{
    for (int i = 0; i < nombre; ++i)
    {
        set (i, lues.get (i));
        mods[(size_t) i] = lues.mods[(size_t) i];
    }
}

void PhysiqueParams::lireCaptures (const juce::XmlElement& e)
{
    lireCaptureObjet (0, XmlLecture::firstChild (e, "CaptureA"));
    lireCaptureObjet (1, XmlLecture::firstChild (e, "CaptureB"));
}

void PhysiqueParams::lireValeurs (const juce::XmlElement& e)
{
    const XmlLecture::Index index (e);
    for (int i = 0; i < nombre; ++i)
    {
        const ParamDesc& d = ligne (i).param;
        // An absent attribute stores the default, so no value from the previous state survives a
        // read.
        const auto* texte = index.find (d.id);
        // set() turns a NaN into the default and an infinity into the end of the range.
        set (i, texte != nullptr ? (float) XmlLecture::leadingDouble (*texte) : d.defaultValue);
        if (d.modulatable)
            loadModAmounts (index, juce::String (d.id) + "Mod", mods[(size_t) i]);
        else
            mods[(size_t) i].reset();
    }
}

void PhysiqueParams::ecrireCaptureObjet (juce::XmlElement& parent, const juce::String& nom, int o) const
{
    if (o < 0 || o > 1)
        return;
    // Slots 0 and 1 hold the soft tables of A and B, slots 2 and 3 their hard ones: B uses 1 and
    // 3. Without a usable soft table, the hard table and edits are not written either.
    const auto* doux = captures[(size_t) o].load (std::memory_order_acquire);
    if (doux == nullptr || doux->count <= 0)
        return;
    CaptureXml::ecrireCapture (parent, nom, *doux, captures[(size_t) o + 2].load (std::memory_order_acquire), retouches[o]);
}

void PhysiqueParams::lireCaptureObjet (int o, const juce::XmlElement* e)
{
    if (o < 0 || o > 1)
        return;
    // One scratch table serves both reads, since archiver publishes its own copy and never this
    // buffer.
    auto tampon = std::make_unique<Physique::TableCapturee>();
    bool ok = lireTable (e, *tampon);
    // Stored before the second archiver call, which may run libererCaptures and must find this
    // table published.
    captures[(size_t) o].store (archiver (ok ? tampon.get() : nullptr), std::memory_order_release);
    ok = e != nullptr && lireTable (XmlLecture::firstChild (*e, "Hard"), *tampon);
    captures[(size_t) o + 2].store (archiver (ok ? tampon.get() : nullptr), std::memory_order_release);
    retouches[o].toutAZero();
    if (e != nullptr)
        CaptureXml::lireRetouches (*e, retouches[o]);
    libererCaptures();
}

void PhysiqueParams::ecrireTable (juce::XmlElement& e, const Physique::TableCapturee& table)
{
    CaptureXml::ecrireTable (e, table);
}

bool PhysiqueParams::lireTable (const juce::XmlElement* e, Physique::TableCapturee& table)
{
    return CaptureXml::lireTable (e, table);
}

