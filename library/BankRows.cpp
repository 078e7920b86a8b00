/*
 * Turns a bank's presets into a filtered, ordered table of indices, and keeps the selection apart
 * from that table. build looks up each preset's record once, filters on it, then sorts rows that
 * still carry the record, and returns bare indices into the caller's vector. Those indices hold
 * only while that vector stays as it is. Selection therefore stores a key and a bank path, and
 * searches again for the row or preset each time it is asked.
 */
#include "library/BankRows.h"
#include "engines/sampler/SF2Records.h"
#include <algorithm>

namespace BankRows
{
juce::String sortText (int sortMode)
{
    switch (sortMode)
    {
        case byRating: return juce::String::fromUTF8 ("\xe2\x98\x85 Rating");
        case byDesigner: return "Designer";
        default: return "A-Z";
    }
}

int nextSort (int sortMode)
{
    // A value outside the three modes goes back to bankOrder, so the cycle can't get stuck.
    return sortMode == bankOrder ? byRating : sortMode == byRating ? byDesigner : bankOrder;
}

juce::String ownName (const SF2Preset& preset)
{
    juce::String name;
    for (const auto c : preset.name)
        name += (juce::juce_wchar) (unsigned char) c;
    return name;
}

juce::String shownName (const SF2Preset& preset, const PresetMeta* meta)
{
    if (meta != nullptr && meta->displayName.isNotEmpty())
        return meta->displayName;
    return ownName (preset);
}

std::vector<int> build (const std::vector<SF2Preset>& presets, const PresetMetaStore& store,
                        const juce::String& search, const juce::String& chip, int sortMode)
{
    const auto query = search.toLowerCase().trim();
    const bool favouritesOnly = chip.contains ("Fav");
    // An empty tag means that the chip filters nothing by word; favourites are handled by the flag
    // instead.
    const auto tag = favouritesOnly || chip == "All" ? juce::String() : chip.toLowerCase();

    struct Row { int index; const PresetMeta* meta; };
    std::vector<Row> rows;
    rows.reserve (presets.size());
    for (size_t i = 0; i < presets.size(); ++i)
    {
        const auto* meta = store.find (presets[i]);
        // A preset without a record can't be a favourite, so it is dropped here too.
        if (favouritesOnly && (meta == nullptr || ! meta->favourite))
            continue;
        const auto name = shownName (presets[i], meta).toLowerCase();
        const auto tags = meta != nullptr ? meta->tags.toLowerCase() : juce::String();
        const auto designer = meta != nullptr ? meta->soundDesigner.toLowerCase() : juce::String();
        const bool searchMatches = query.isEmpty() || name.contains (query) || tags.contains (query) || designer.contains (query);
        const bool chipMatches = tag.isEmpty() || tags.contains (tag) || name.contains (tag);
        if (searchMatches && chipMatches)
            rows.push_back ({ (int) i, meta });
    }

    // This order must come first: the stable sorts below leave ties as they find them, which makes
    // bank order the tie-breaker.
    std::stable_sort (rows.begin(), rows.end(), [&presets] (const Row& a, const Row& b)
    {
        return SF2Preset::comesBefore (presets[(size_t) a.index], presets[(size_t) b.index]);
    });
    if (sortMode == byRating)
        std::stable_sort (rows.begin(), rows.end(), [] (const Row& a, const Row& b)
        {
            // A missing record counts as rating 0, level with unrated presets.
            return (a.meta != nullptr ? a.meta->rating : 0) > (b.meta != nullptr ? b.meta->rating : 0);
        });
    else if (sortMode == byDesigner)
        std::stable_sort (rows.begin(), rows.end(), [] (const Row& a, const Row& b)
        {
            // Presets without a designer compare as empty text and so come before every named one.
            const auto da = a.meta != nullptr ? a.meta->soundDesigner.toLowerCase() : juce::String();
            const auto db = b.meta != nullptr ? b.meta->soundDesigner.toLowerCase() : juce::String();
            return da.compare (db) < 0;
        });

    std::vector<int> table;
    table.reserve (rows.size());
    for (const auto& r : rows)
        table.push_back (r.index);
    return table;
}

void Selection::select (const std::vector<SF2Preset>& presets, int index, const juce::String& bankPath)
{
    if (index < 0 || (size_t) index >= presets.size())
    {
        clear();
        return;
    }
    key = PresetMetaStore::key (presets[(size_t) index]);
    bankFile = bankPath;
}

int Selection::presetIn (const std::vector<SF2Preset>& presets, const juce::String& bankPath) const
{
    if (isEmpty() || ! bankFile.equalsIgnoreCase (bankPath))
        return -1;
    // Compares keys, not positions, so the selection survives a reordered list; with duplicate
    // keys the first match wins.
    for (size_t i = 0; i < presets.size(); ++i)
        if (PresetMetaStore::key (presets[i]) == key)
            return (int) i;
    return -1;
}

int Selection::rowIn (const std::vector<int>& rows, const std::vector<SF2Preset>& presets, const juce::String& bankPath) const
{
    if (isEmpty() || ! bankFile.equalsIgnoreCase (bankPath))
        return -1;
    // Entries outside the range of presets are skipped instead of being read.
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r] >= 0 && (size_t) rows[r] < presets.size() && PresetMetaStore::key (presets[(size_t) rows[r]]) == key)
            return (int) r;
    return -1;
}
} // namespace BankRows
