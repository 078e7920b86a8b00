/*
 * Runs one named action on the bank panel and reports the list's state afterwards. Arguments are
 * checked before the panel is touched, and a refused or failed action returns early without the
 * report.
 */
#include "ui/bank/BankActions.h"
#include "ui/bank/PresetBrowserPanel.h"

namespace BankActions
{
namespace
{
// Refuses an empty text, a sign or a space, which getIntValue would quietly turn into some number.
bool entier (const juce::String& t) { return t.isNotEmpty() && t.containsOnly ("0123456789"); }
} // namespace

const juce::StringArray& names()
{
    static const juce::StringArray n { "bank-search", "bank-select", "bank-stars", "bank-fav" };
    return n;
}

bool run (PresetBrowserPanel& bank, const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& erreur)
{
    auto* panel = &bank.sf2Page;
    if (! names().contains (name))
    {
        erreur = "unknown action \"" + name + "\"";
        return false;
    }
    if (name == "bank-search")
        panel->setSearchText (arg);
    else if (name == "bank-select")
    {
        if (! entier (arg))
        {
            erreur = "bank-select:N (a preset index of the edited layer's bank)";
            return false;
        }
        const auto& rows = panel->getRowTable();
        // The table holds preset indexes, so N is searched by value and its position is clicked:
        // with rows 4, 9, 2, the argument 9 clicks row 1.
        const auto it = std::find (rows.begin(), rows.end(), arg.getIntValue());
        if (it == rows.end())
        {
            erreur = "bank-select: no row shows preset " + arg;
            return true;
        }
        panel->clickRow ((int) (it - rows.begin()), 10);
    }
    else if (name == "bank-stars")
    {
        if (! entier (arg) || arg.getIntValue() < 1 || arg.getIntValue() > 5)
        {
            erreur = "bank-stars:N (1 to 5)";
            return false;
        }
        panel->rateSelected (arg.getIntValue());
    }
    else
        panel->toggleSelectedFavourite();
    // Refreshed before reading, so the printed line reflects the action just run.
    bank.updateProperties();
    const auto& p = bank.getProperties();
    out.add ("bank: count " + p["count"].toString() + ", selected \"" + p["selected"].toString() + "\"");
    return true;
}
} // namespace BankActions
