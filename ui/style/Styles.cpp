/*
 * Switches the whole interface between fixed colour sets. A style is a row of 28 colours that
 * appliquer copies into the palette globals, and indexCourant remembers which row was copied last.
 * auDemarrage does this from the saved name, while a menu choice goes through choisir, which also
 * saves the name, runs the StyleRegistre callbacks and walks the component trees to replace
 * overrides taken from the old row. The order matters: globals first, then the tables copied from
 * them, then the components that read both. The lists and the index are shared statics without a
 * lock.
 */
#include "ui/style/Styles.h"
#include "ui/style/Palette.h"
#include "core/settings/PluginSettings.h"
#include <algorithm>

namespace
{
using C = juce::Colour;

// Slot k here receives colours[k] of a style, so this order and the order of each row in tous()
// must change together. A new global needs an entry here, a value in each row and a larger array
// size; a slot left out would be a null pointer that appliquer writes through.
std::array<juce::Colour*, 28> globals()
{
    return { &SynthUI::PAGE, &SynthUI::CARD, &SynthUI::INSET, &SynthUI::BORDER, &SynthUI::TRACK,
             &SynthUI::HANDLE, &SynthUI::ACCENT, &SynthUI::ACCENT_DIM, &SynthUI::TEXT_HI,
             &SynthUI::TEXT_MID, &SynthUI::TEXT_LO,
             &DS::BG0, &DS::BG1, &DS::BG2, &DS::BORDER, &DS::BORDER2, &DS::ACCENT, &DS::ACCENT_DIM,
             &DS::TEXT_HI, &DS::TEXT_MID, &DS::TEXT_LO, &DS::TAB_ON, &DS::TAB_OFF,
             &PotardMorlix::Couleur::piste, &PotardMorlix::Couleur::degradeHaut,
             &PotardMorlix::Couleur::degradeBas, &PotardMorlix::Couleur::trait, &PotardMorlix::Couleur::vif };
}

// Safe pointers turn null when their component is deleted, so a root destroyed without
// unregistering leaves an empty entry, not a dangling one.
std::vector<juce::Component::SafePointer<juce::Component>>& racines()
{
    static std::vector<juce::Component::SafePointer<juce::Component>> list;
    return list;
}
} // namespace

const std::array<Styles::Entree, 3>& Styles::tous()
{
    static const std::array<Entree, 3> table {{
        { "Morlix", { { C (0xFF10101E), C (0xFF18182C), C (0xFF131322), C (0xFF2A2A44), C (0xFF24243B), C (0xFF3D3D5F),
                        C (0xFFE8922A), C (0xFF8A5A1E), C (0xFFF1F5F9), C (0xFF94A3B8), C (0xFF5F6D7E),
                        C (0xFF191919), C (0xFF222222), C (0xFF1C1C1C), C (0xFF3A3A3A), C (0xFF4A4A4A), C (0xFFCC7700),
                        C (0xFF885500), C (0xFFFFFFFF), C (0xFFAAAAAA), C (0xFF555555), C (0xFF2A2A2A), C (0xFF1C1C1C),
                        C (0xFF222329), C (0xFF2E303D), C (0xFF17181C), C (0xFF22242B), C (0xFFE4E3E8) } } },
        { "Army", { { C (0xFF1A1A1A), C (0xFF2D2D2D), C (0xFF222222), C (0xFF3A3A38), C (0xFF1D1D1D), C (0xFF4D4E4A),
                      C (0xFF8A9A45), C (0xFF5C6630), C (0xFFF2F2EE), C (0xFFA4A59C), C (0xFF6B6C64),
                      C (0xFF1F1F1F), C (0xFF2D2D2D), C (0xFF232323), C (0xFF3A3A38), C (0xFF4D4E4A), C (0xFF8A9A45),
                      C (0xFF5C6630), C (0xFFFFFFFF), C (0xFFA4A59C), C (0xFF5A5B55), C (0xFF323232), C (0xFF232323),
                      C (0xFF1D1D1D), C (0xFF3E3E3C), C (0xFF1E1E1E), C (0xFF2A2A28), C (0xFFE9EADF) } } },
        { "DAW", { { C (0xFFA5A5A5), C (0xFFBCBCBC), C (0xFFDFDFDF), C (0xFF6E6E6E), C (0xFF8B8B8B), C (0xFF5A5A5A),
                     C (0xFFE4BC44), C (0xFFA8912F), C (0xFF101010), C (0xFF3A3A3A), C (0xFF6C6C6C),
                     C (0xFFA4A4A4), C (0xFFBBBBBB), C (0xFF9C9C9C), C (0xFF6D6D6D), C (0xFF8A8A8A), C (0xFFE3BB43),
                     C (0xFFA7902E), C (0xFF000000), C (0xFF333333), C (0xFF666666), C (0xFFB8B8B8), C (0xFFA0A0A0),
                     C (0xFF8C8C8C), C (0xFFD2D2D2), C (0xFFA9A9A9), C (0xFF5E5E5E), C (0xFF1A1A1A) } } },
    }};
    return table;
}

int Styles::indexOf (const juce::String& text)
{
    // " daw " and "2" both give 2. savedIndex is stricter: it neither trims nor accepts digits.
    const auto t = text.trim();
    for (int k = 0; k < 3; ++k)
        if (t == juce::String (k) || t.equalsIgnoreCase (tous()[(size_t) k].nom))
            return k;
    return -1;
}

int& Styles::indexCourant()
{
    static int index = 0;
    return index;
}

void Styles::appliquer (int index)
{
    // An index out of range is pulled to the nearest end, so -5 gives 0 and 7 gives 2.
    if (index < 1) index = 0;
    if (index > 2) index = 2;
    const auto& palette = tous()[(size_t) index].palette;
    const auto slots = globals();
    for (size_t k = 0; k < slots.size(); ++k)
        *slots[k] = palette.colours[k];
    indexCourant() = index;
}

void Styles::auDemarrage()
{
    static bool fait = false;
    if (fait)
        return;
    // Later calls return early, so a style chosen during this run is not replaced by the saved
    // one.
    fait = true;
    appliquer (savedIndex());
}

int Styles::savedIndex()
{
    const auto nom = PluginSettings::loadXml()->getStringAttribute ("style", "Morlix");
    for (int k = 0; k < 3; ++k)
        if (nom.equalsIgnoreCase (tous()[(size_t) k].nom))
            return k;
    return 0;
}

juce::PopupMenu Styles::menu()
{
    juce::PopupMenu m;
    for (int k = 0; k < 3; ++k)
    {
        juce::PopupMenu::Item item (tous()[(size_t) k].nom);
        // JUCE keeps item ID 0 for a dismissed menu, so the items need another value; they can
        // share it because the action, not the ID, tells them apart.
        item.itemID = -1;
        item.isEnabled = true;
        item.isTicked = (k == indexCourant());
        item.action = [k] { choisir (k); };
        m.addItem (std::move (item));
    }
    return m;
}

void Styles::choisir (int k)
{
    // Taken before appliquer moves the current index; afterwards the old colours could no longer
    // be told from the new ones.
    const Palette oldPalette = tous()[(size_t) indexCourant()].palette;
    appliquer (k);
    const auto& current = tous()[(size_t) indexCourant()];
    // Read-modify-write under the settings lock, so no concurrent settings write is lost; a
    // failed write is not reported (the style holds for this run all the same).
    PluginSettings::setStyle (current.nom);

    // The callbacks run on a copy, so one that subscribes or unsubscribes does not disturb this
    // loop. They come before the windows are notified, so that look-and-feels already hold the new
    // colours when components ask for them.
    const auto copy = StyleRegistre::abonnes();
    for (const auto& a : copy)
        if (a.callback)
            a.callback();

    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent (i))
        {
            recolorer (*window, oldPalette, current.palette);
            window->sendLookAndFeelChange();
            window->repaint();
        }

    // Registered roots outside every desktop window (those inside were reached above).
    auto& list = racines();
    list.erase (std::remove_if (list.begin(), list.end(), [] (const auto& p) { return p == nullptr; }), list.end());
    const auto roots = list;
    // A look-and-feel change can run component code that deletes or registers roots, hence the
    // copied list and the null test on each entry.
    for (const auto& root : roots)
        if (root != nullptr && root->getPeer() == nullptr)
        {
            recolorer (*root, oldPalette, current.palette);
            root->sendLookAndFeelChange();
            root->repaint();
        }
}

void Styles::recolorer (juce::Component& root, const Palette& oldPalette, const Palette& newPalette)
{
    // Changes are collected first because setColour writes into the same property set that this
    // loop is reading.
    std::vector<std::pair<int, juce::Colour>> changes;
    const auto& props = root.getProperties();
    for (int i = 0; i < props.size(); ++i)
    {
        const auto name = props.getName (i).toString();
        if (! name.startsWith ("jcclr_"))
            continue;
        const auto v = (juce::uint32) (int) props.getValueAt (i);
        // Alpha is masked out of the comparison and put back afterwards: from Morlix to Army,
        // 0x40E8922A matches slot 6 and becomes 0x408A9A45. Where a palette repeats a colour the
        // lower slot wins: Morlix 0xFF1C1C1C is in slots 13 and 22, and goes to DAW as slot 13,
        // 0xFF9C9C9C.
        for (size_t a = 0; a < oldPalette.colours.size(); ++a)
            if ((oldPalette.colours[a].getARGB() | 0xFF000000u) == (v | 0xFF000000u))
            {
                const int colourId = name.substring (6).getHexValue32();
                const auto n = newPalette.colours[a].withAlpha ((juce::uint8) (v >> 24));
                changes.emplace_back (colourId, n);
                break;
            }
    }
    for (const auto& [id, colour] : changes)
        root.setColour (id, colour);
    for (auto* child : root.getChildren())
        recolorer (*child, oldPalette, newPalette);
}

void Styles::registerRoot (juce::Component& root)
{
    // Removing it first keeps a root from being listed twice, and drops dead entries on the way.
    unregisterRoot (root);
    racines().emplace_back (&root);
}

void Styles::unregisterRoot (juce::Component& root)
{
    auto& list = racines();
    list.erase (std::remove_if (list.begin(), list.end(),
                                [&root] (const auto& p) { return p == nullptr || p.getComponent() == &root; }),
                list.end());
}

std::vector<StyleRegistre::Abonne>& StyleRegistre::abonnes()
{
    static std::vector<Abonne> list;
    return list;
}

void StyleRegistre::abonner (const void* owner, std::function<void()> callback)
{
    abonnes().push_back ({ owner, std::move (callback) });
}

// Removes every callback of this owner. An owner whose callback captures itself must call this
// before it dies.
void StyleRegistre::desabonner (const void* owner)
{
    auto& list = abonnes();
    list.erase (std::remove_if (list.begin(), list.end(), [owner] (const Abonne& a) { return a.owner == owner; }),
                list.end());
}
