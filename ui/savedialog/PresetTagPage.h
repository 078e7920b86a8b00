#pragma once
#include "state/naming/PresetTagOrder.h"
#include "ui/kit/TagChipFlow.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <functional>

/** The tag page of the preset save dialog, shown in the dialog's viewport: one chip row per tag
    family (TYPE, GENRES, STYLES, CHARACTERISTICS), each under its title, its ticked count and its
    "+", with the TYPE category beside TYPE. It keeps the order the stored tags were written in.
    Thread: message. */
class PresetTagPage : public juce::Component
{
public:
    PresetTagPage();
    ~PresetTagPage() override;

    /** Called after the ticked tags changed (a click, a load, a typed tag). */
    std::function<void()> onChange;
    /** Called with a sound designer's name typed as a tag. */
    std::function<void (const juce::String&)> onDesigner;

    /** The chip row of a family (0 TYPE, 1 GENRES, 2 STYLES, 3 CHARACTERISTICS). */
    TagChipFlow& getRow (int family) { return rows[(size_t) juce::jlimit (0, 3, family)]; }
    const TagChipFlow& getRow (int family) const { return rows[(size_t) juce::jlimit (0, 3, family)]; }

    /** Ticks the stored tag text's tags (learning the order they were written in). */
    void load (const juce::String& tags);
    /** Forgets the stored order (a fresh set of tags follows). */
    void clearOrder() { tagOrder.clear(); }
    /** The ticked tags of each family. */
    PresetTagOrder::Families tickedTags() const;
    /** The stored tag text for the ticked tags. */
    juce::String collect() const { return tagOrder.collect (tickedTags()); }

    /** Opens the new-tag prompt for `family` beside `anchor`. */
    void askNewTag (int family, juce::Component& anchor);
    /** What the new-tag prompt does with the typed text: built-in tags are ticked in their own
        family, other tags are learned into `family` and ticked there, a sound designer's name
        goes to `onDesigner`. */
    void addTypedTags (int family, const juce::String& text);

    int familyCount (int family) const;
    int chipTotal (int family) const;
    /** The type the ticked tags make (the first ticked word of the type row, in the vocabulary's
        order, as TagStore::typeOf gives it), "" for none. */
    juce::String category() const;
    /** The height the four rows take at `width`, chips only. */
    int rowsHeight (int width);

    /** Lays the page out inside `viewport` for the dialog's tag page `page` (1 or 2, when
        `twoPages`) and sizes itself. */
    void layout (const juce::Viewport& viewport, bool twoPages, int page);

    /** Text width in a font, rounded up to a whole pixel. */
    static int widthOf (const juce::Font&, const juce::String& text);
    /** Draws n, then " / " and the total, in the caption font. */
    static void dessinerCompte (juce::Graphics&, juce::Rectangle<int> area, int n, int total);
    /** Draws the category line right-aligned in `area`. */
    void dessinerCategorie (juce::Graphics&, juce::Rectangle<int> area) const;

    void paint (juce::Graphics&) override;

private:
    void fillFlow (int family, const juce::StringArray& ticked);
    void changed() { if (onChange) onChange(); }

    PresetTagOrder tagOrder;
    juce::Array<int> separateurs;
    std::array<juce::Rectangle<int>, 4> zonesCompte;
    juce::Rectangle<int> zoneCategorie;
    std::array<juce::Label, 4> familyTitles;
    std::array<TagChipFlow, 4> rows;
    std::array<juce::TextButton, 4> plusButtons;   // the "+" of each family (TYPE's is addTypeButton)

    JUCE_DECLARE_NON_COPYABLE (PresetTagPage)
};
