#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <vector>

class NavigateurPresets;

/** The full explorer's header band: the tabs (all sounds, favourites, packs, "More"), the search
    capsule with the chosen tags as removable tokens, the count and Reset, the sort button, the type
    chips in their family colours, Tags and the links to the SF2 patches and the cloud.

    `layOut` fills plain records (targets, tabs, chips, tokens, zones) from the explorer's library
    and width; `paint` only reads them. A click on a target calls one of the `on...` callbacks: the
    header changes no filter itself. It reads the explorer it belongs to (library, palette, hovered
    target, open chip panel, search focus) and holds no component. Thread: message. */
class ExplorerHeader
{
public:
    explicit ExplorerHeader (const NavigateurPresets& owner) : owner (owner) {}

    /** A clickable element of the header. */
    struct Cible
    {
        int id = 0;
        juce::Rectangle<float> zone;
        std::function<void()> action;
    };
    /** A tab of the header's first row (role 0 all sounds, 1 favourites, 2 a pack, 3 more packs)
        or a link of its second row (4 SF2 patches, 5 cloud). */
    struct Tuile
    {
        juce::Rectangle<float> zone;
        int role = 0;
        juce::String nom;     ///< the pack, for role 2
        int nombre = 0;
    };
    /** A type chip of the header's second row; an empty name stands for all types, `plus` for
        the chip that opens the types that did not fit. */
    struct Onglet
    {
        juce::Rectangle<float> zone;
        juce::String nom;
        int nombre = 0;
        bool plus = false;
    };
    /** A chosen tag shown as a removable token in the search capsule. */
    struct Jeton
    {
        juce::Rectangle<float> zone;
        juce::String texte;
    };

    // ---- What a click asks of the explorer ----
    std::function<void()> onBack;
    std::function<void (juce::Rectangle<float> zone)> onSortMenu;
    /** A tab or a link of the header. */
    std::function<void (const Tuile&)> onTile;
    std::function<void()> onReset;
    /** A token's cross: the tag leaves the chosen ones. */
    std::function<void (const juce::String& tag)> onTokenRemoved;
    std::function<void()> onTags;
    /** A type chip; `firstHidden` is the first type whose chip did not fit (the "More" chip). */
    std::function<void (const Onglet&, int firstHidden)> onTypeChip;

    /** Lays the header out over `width`; Reset shows when `canReset`. */
    void layOut (float width, bool canReset);
    void paint (juce::Graphics&) const;

    /** Where the search field goes in the capsule, after the tokens. */
    juce::Rectangle<int> getSearchField() const noexcept { return champRecherche; }
    /** The target under a point, or null. */
    const Cible* targetAt (juce::Point<float>) const;

    const std::vector<Cible>& getTargets() const noexcept { return cibles; }
    const std::vector<Tuile>& getTiles() const noexcept { return tuiles; }
    const std::vector<Onglet>& getTypeChips() const noexcept { return onglets; }
    const std::vector<Jeton>& getTokens() const noexcept { return jetons; }
    /** The first type of `typesPresents` whose chip did not fit, or -1. */
    int getFirstHiddenType() const noexcept { return firstHiddenType; }

    /** The drawn links of the second row. */
    static juce::String sf2LinkText() { return juce::String (juce::CharPointer_UTF8 ("SF2 patches \xe2\x86\x97")); }
    static juce::String cloudLinkText() { return juce::String (juce::CharPointer_UTF8 ("Cloud \xe2\x86\x97")); }
    /** The tab of the packs that got no tab of their own. */
    static juce::String morePacksText() { return juce::String (juce::CharPointer_UTF8 ("More \xe2\x96\xbe")); }
    /** The sort button's label of a sort ("A-Z" ...). */
    static juce::String sortLabel (int tri);
    /** The colour of a type chip: its instrument family's, light or dark after the header band's
        brightness; the explorer's colour 10 for a word of no family. */
    juce::Colour couleurFamille (const juce::String& word) const;

private:
    void paintTabs (juce::Graphics&) const;
    void paintTypeChips (juce::Graphics&) const;

    const NavigateurPresets& owner;
    std::vector<Cible> cibles;
    std::vector<Tuile> tuiles;
    std::vector<Onglet> onglets;
    std::vector<Jeton> jetons;
    juce::Rectangle<float> zoneRecherche, zoneCompte, zoneEffacer, zoneTags;
    juce::Rectangle<int> champRecherche;
    float separateurLiens = -1.0f;
    int firstHiddenType = -1;

    JUCE_DECLARE_NON_COPYABLE (ExplorerHeader)
};
