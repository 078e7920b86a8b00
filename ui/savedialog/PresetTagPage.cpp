/*
 * Keeps four rows of tag chips in step with the preset's tag text and places them in the dialog's
 * viewport. Stored text goes through `tagOrder` into families, and `fillFlow` turns each family
 * into chips; the ticked chips are then the state that the counts, the category and the collected
 * text are read from. Loading, typing and clicking all end in `changed()`, which tells the dialog.
 * `layout` must run before `paint`, since it fills the zones and separators that `paint` draws.
 */
#include "ui/savedialog/PresetTagPage.h"
#include "ui/kit/Dialogs.h"
#include "library/TagStore.h"
#include "library/VocabulaireTags.h"
#include "ui/style/SynthUI.h"

PresetTagPage::PresetTagPage()
{
    for (int k = 0; k < 4; ++k)
    {
        auto& title = familyTitles[(size_t) k];
        title.setText (TagStore::familyName (k), juce::dontSendNotification);
        title.setFont (SynthUI::labelFont());
        title.setColour (juce::Label::textColourId, SynthUI::TEXT_MID);
        addAndMakeVisible (title);
        auto& plus = plusButtons[(size_t) k];
        plus.setButtonText ("+");
        plus.setName (k == 0 ? "addTypeButton" : "plus" + TagStore::familyName (k));
        plus.setTooltip (k == 0 ? juce::String ("Add a type (an instrument that isn't listed)")
                                : "Add a tag to " + TagStore::familyName (k));
        // `k` is captured by value because the handler outlives the loop; the button is looked up
        // again through `this`.
        plus.onClick = [this, k] { askNewTag (k, plusButtons[(size_t) k]); };
        addAndMakeVisible (plus);
        auto& row = rows[(size_t) k];
        row.setName ("tags" + TagStore::familyName (k));
        row.onChange = [this] { changed(); };
        addAndMakeVisible (row);
    }
    // An opaque component must cover its whole area itself, which `paint` does by starting with
    // fillAll.
    setOpaque (true);
}

PresetTagPage::~PresetTagPage() = default;

int PresetTagPage::widthOf (const juce::Font& font, const juce::String& text)
{
    return (int) std::ceil (font.getStringWidthFloat (text));
}

int PresetTagPage::familyCount (int family) const
{
    return rows[(size_t) family].ticked().size();
}

// Counts the chips on show, so tags outside the vocabulary that `fillFlow` appended are included.
int PresetTagPage::chipTotal (int family) const
{
    return rows[(size_t) family].getChips().size();
}

juce::String PresetTagPage::category() const
{
    // The type row offers the type vocabulary in order: its first ticked word is the sound's
    // type, the same word the browser and the explorer show.
    juce::StringArray offered;
    for (auto* chip : rows[0].getChips())
        offered.add (chip->getButtonText());
    return TagStore::typeOf (rows[0].ticked(), offered);
}

void PresetTagPage::load (const juce::String& tags)
{
    // All four rows are refilled, even with an empty list, so ticks from the previous text don't
    // linger; the owner is told once at the end.
    const auto families = tagOrder.load (tags);
    for (int k = 0; k < 4; ++k)
        fillFlow (k, families[(size_t) k]);
    changed();
}

// Rebuilds a row from the vocabulary plus the ticked tags. A ticked tag replaces the vocabulary's
// spelling, and an unknown one is appended so that it still has a chip: "Bass, Lead" with "bass,
// Foo" ticked gives the chips "bass, Lead, Foo", the first and last lit.
void PresetTagPage::fillFlow (int family, const juce::StringArray& ticked)
{
    auto& row = rows[(size_t) family];
    auto offered = TagStore::vocabulary (family);
    for (const auto& tag : ticked)
    {
        const auto index = offered.indexOf (tag, true);
        if (index >= 0)
            offered.set (index, tag);
        else
            offered.add (tag);
    }
    row.setTags (offered, true, DS::BG1, DS::TAB_ON);
    for (auto* chip : row.getChips())
    {
        // The dialog's chips take the look-and-feel's own button colours.
        for (auto id : { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId,
                         juce::TextButton::textColourOffId, juce::TextButton::textColourOnId })
            chip->removeColour (id);
        // Set without notification, so that refilling doesn't report itself as a click; callers of
        // `fillFlow` call `changed()` themselves.
        chip->setToggleState (ticked.contains (chip->getButtonText(), true), juce::dontSendNotification);
        chip->setTooltip ("Gives the preset the tag \"" + chip->getButtonText() + "\"");
    }
}

void PresetTagPage::askNewTag (int family, juce::Component& anchor)
{
    // The prompt answers later, when the page may already be deleted; the safe pointer is then
    // null and the text is dropped.
    juce::Component::SafePointer<PresetTagPage> self (this);
    Dialogs::get().namePromptAt (anchor, "Add a tag to " + TagStore::familyName (family), {},
                                 [self, family] (bool ok, juce::String text)
    {
        if (ok && self != nullptr)
            self->addTypedTags (family, text);
    });
}

void PresetTagPage::addTypedTags (int family, const juce::String& text)
{
    const auto learned = TagStore::learnedFamilies();
    for (auto piece : juce::StringArray::fromTokens (TagStore::normalize (text), ",", {}))
    {
        piece = piece.trim();
        if (piece.isEmpty())
            continue;
        // A designer's name is handed over and skipped here, so it never becomes a tag or gets
        // learned.
        const auto designer = VocabulaireTags::designerCache (piece);
        if (designer.isNotEmpty())
        {
            if (onDesigner)
                onDesigner (designer);
            continue;
        }
        const auto c = TagStore::canonical (piece);
        if (c.isEmpty())
            continue;
        // The family whose "+" was used is only the default: a built-in STYLES word typed under
        // GENRES is ticked in STYLES.
        int target = family;
        if (TagStore::isBuiltInTag (c))
            target = TagStore::familyOf (c, learned);
        else
            TagStore::learnInFamily (c, family);
        // The tag is unticked wherever it stands before being added to its target, so it ends up
        // ticked in one family. Refilling also reads the vocabulary again, which may have just
        // learned the word.
        for (int k = 0; k < 4; ++k)
        {
            auto ticked = rows[(size_t) k].ticked();
            for (int i = 0; i < ticked.size(); ++i)
                if (ticked[i].equalsIgnoreCase (c))
                {
                    ticked.remove (i);
                    // Leaving the loop after the removal keeps the shifted indices from being
                    // used.
                    break;
                }
            if (k == target)
                ticked.add (c);
            fillFlow (k, ticked);
        }
    }
    changed();
}

PresetTagOrder::Families PresetTagPage::tickedTags() const
{
    PresetTagOrder::Families ticked;
    for (size_t k = 0; k < ticked.size(); ++k)
        ticked[k] = rows[k].ticked();
    return ticked;
}

// Sums the chip rows alone; the 48 px per family that `layout` adds for titles and gaps is not in
// it.
int PresetTagPage::rowsHeight (int width)
{
    int height = 0;
    for (auto& row : rows)
        height += row.layout (width);
    return height;
}

void PresetTagPage::layout (const juce::Viewport& viewport, bool twoPages, int page)
{
    const int cw = viewport.getWidth(), ph = viewport.getHeight();
    std::array<bool, 4> shown { true, true, true, true };
    if (twoPages)
        shown = page == 1 ? std::array<bool, 4> { true, true, false, false } : std::array<bool, 4> { false, false, true, true };
    // First pass at full width, to find out whether a scroll bar is needed. The 48 px per family
    // are 28 from the title to the chips and 20 below them.
    int height = 0;
    for (size_t k = 0; k < 4; ++k)
        if (shown[k])
            height += rows[k].layout (cw) + 48;
    // The last family's 20 px gap doesn't count. Two rows of 100 make 296, so 276 is compared: in
    // a viewport 260 high and 400 wide with an 8 px bar, the page becomes 388 wide.
    const int pw = height - 20 > ph ? cw - viewport.getScrollBarThickness() - 4 : cw;

    // Zones from the previous layout are emptied first, so `paint` skips the counts and category
    // of families now hidden.
    separateurs.clear();
    zoneCategorie = {};
    for (auto& z : zonesCompte)
        z = {};
    int y = 0;
    for (size_t k = 0; k < 4; ++k)
    {
        familyTitles[k].setVisible (shown[k]);
        plusButtons[k].setVisible (shown[k]);
        rows[k].setVisible (shown[k]);
        if (! shown[k])
            continue;
        // The rule sits in the middle of the 20 px gap; the first family shown has none above it.
        if (y > 0)
            separateurs.add (y - 10);
        plusButtons[k].setBounds (pw - 26, y + 1, 26, 20);
        // The 36 px kept free are the 26 px "+" and a 10 px gap. With pw 400 and t 60, the count
        // takes x 62 to 142 and the category 142 to 364, and the button starts at 374.
        const int t = juce::jmin (widthOf (familyTitles[k].getFont(), familyTitles[k].getText()) + 12, pw - 36);
        familyTitles[k].setBounds (0, y, t, 22);
        const int countW = juce::jmin (80, pw - 36 - t - 2);
        zonesCompte[k] = { t + 2, y, countW, 22 };
        if (k == 0)
            zoneCategorie = { t + 2 + countW, y, pw - 36 - t - 2 - countW, 22 };
        // Chips are wrapped again at the final width, since a scroll bar may have narrowed the
        // page and made the row taller.
        const int h = rows[k].layout (pw);
        rows[k].setBounds (0, y + 28, pw, h);
        y += h + 48;
    }
    // Never shorter than the viewport, so the page's background fills it when there are few chips.
    setBounds (getX(), getY(), pw, juce::jmax (y - 20, ph));
    repaint();
}

void PresetTagPage::dessinerCompte (juce::Graphics& g, juce::Rectangle<int> area, int n, int total)
{
    const auto font = SynthUI::captionFont();
    g.setFont (font);
    const juce::String number (n);
    const int a = juce::jmin (area.getWidth(), widthOf (font, number) + 1);
    g.setColour (n > 0 ? SynthUI::ACCENT : SynthUI::TEXT_LO);
    g.drawText (number, area.withWidth (a), juce::Justification::centredLeft, false);
    g.setColour (SynthUI::TEXT_LO);
    g.drawText (" / " + juce::String (total), area.withTrimmedLeft (a), juce::Justification::centredLeft, false);
}

void PresetTagPage::dessinerCategorie (juce::Graphics& g, juce::Rectangle<int> area) const
{
    // The area is empty when the TYPE family is on the other page, and nothing is drawn.
    if (area.isEmpty())
        return;
    const auto c = category();
    g.setFont (SynthUI::captionFont());
    g.setColour (c.isNotEmpty() ? SynthUI::ACCENT : SynthUI::TEXT_LO);
    g.drawText (juce::String ("TACTIVANE") + " CATEGORY: " + (c.isNotEmpty() ? c : juce::String (TagStore::noType)).toUpperCase(), area,
                juce::Justification::centredRight, false);
}

void PresetTagPage::paint (juce::Graphics& g)
{
    g.fillAll (SynthUI::CARD);
    g.setColour (SynthUI::BORDER.withAlpha ((juce::uint8) 0xb2));
    for (int y : separateurs)
        g.fillRect (0, y, getWidth(), 1);
    for (int k = 0; k < 4; ++k)
        if (! zonesCompte[(size_t) k].isEmpty())
            dessinerCompte (g, zonesCompte[(size_t) k], familyCount (k), chipTotal (k));
    dessinerCategorie (g, zoneCategorie);
}
