/*
 * Builds the help table from three lists of rows and finds a row by its key. The first call of
 * toutes joins the lists in order, turning their UTF-8 texts into strings and adding a range to
 * the rows marked for it. That range is read from the parameter's own description, so it follows a
 * change of the limits. The search walks the finished table, which is not altered afterwards, so a
 * returned row pointer stays good until the program ends.
 */
#include "ui/front/Aide.h"
#include "ui/front/HelpRows.h"
#include "ui/bricks/PhysiqueUI.h"
#include "engines/physical/PhysiqueParams.h"

namespace Aide
{
namespace
{
/** "From MIN to MAX." as the knob of the key's parameter shows its ends. */
juce::String rangeText (const char* cle)
{
    // Cuts the key after its first underscore, so "phys_malletLevel" gives the parameter id
    // "malletLevel". A key with no underscore gives an empty id.
    const auto id = juce::String (cle).fromFirstOccurrenceOf ("_", false, false);
    const int i = PhysiqueParams::indexDe (id);
    // The index has to be checked before desc is asked for it. An id that is no parameter yields
    // no range text.
    if (i < 0)
        return {};
    const auto& d = PhysiqueParams::desc (i);
    return "From " + PhysiqueUI::formater (i, (float) d.minimum) + " to " + PhysiqueUI::formater (i, (float) d.maximum) + ".";
}
} // namespace

const std::vector<Entree>& toutes()
{
    // The table is a local static: the language runs its initialiser once, and other threads that
    // call meanwhile wait until it is done.
    static const std::vector<Entree> table = []
    {
        std::vector<Entree> rows;
        for (const auto* part : { &HelpRows::objects(), &HelpRows::winds(), &HelpRows::objectsCapture() })
            for (const auto& l : *part)
            {
                // The conversion is explicit because a plain String constructor expects ASCII, and
                // signs such as a middle dot would be spoiled.
                auto second = juce::String::fromUTF8 (l.ligne2);
                if (l.hasRange)
                    second << " " << rangeText (l.cle);
                // The key is kept as a bare pointer, unlike the four texts, so the characters
                // behind it must live as long as the table, as string literals do.
                rows.push_back ({ l.cle, juce::String::fromUTF8 (l.titre), juce::String::fromUTF8 (l.ligne1), second,
                                  juce::String::fromUTF8 (l.ligne3) });
            }
        return rows;
    }();
    return table;
}

const Entree* chercher (const juce::String& cle)
{
    // Compares the keys one after the other and returns the first match, so if a key stood in two
    // rows the earlier one would win.
    auto exact = [] (const juce::String& k) -> const Entree*
    {
        for (const auto& e : toutes())
            if (k == e.cle)
                return &e;
        return nullptr;
    };
    // The exact search must come first, because "phys_b" also begins keys that have nothing to do
    // with object B, such as "phys_bowLevel", "phys_bodySize" and "phys_balance", which have rows
    // of their own. A key like "phys_bTone" finds no row, loses its first six characters and is
    // looked up again as "phys_aTone".
    if (const auto* e = exact (cle))
        return e;
    // Object B's controls have no rows of their own: they show object A's.
    if (cle.startsWith ("phys_b"))
        return exact ("phys_a" + cle.substring (6));
    return nullptr;
}
} // namespace Aide
