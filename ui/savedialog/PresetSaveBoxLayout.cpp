/*
 * Lays out the whole dialog from its current size. resized() cuts the footer, the separator and
 * the page area from the bottom up, decides whether the tags need one page or two, then fills only
 * the page selected by onglet. The sound page goes to layoutSoundPage(), which builds a right
 * column for name and texts and a left one for artwork, designer, pack, rating and tag summary.
 * Parts of the hidden page keep their old bounds, so a change of page needs another resized().
 */
#include "ui/savedialog/PresetSaveBox.h"
#include "ui/style/SynthUI.h"

void PresetSaveBox::resized()
{
    const int W = getWidth(), H = getHeight();
    closeButton.setBounds (W - 36, 5, 28, 22);
    const int cw = juce::jmax (0, W - 40);
    juce::Rectangle<int> content (20, 52, cw, juce::jmax (0, H - 68));
    auto footer = content.removeFromBottom (36);
    confirmButton.setBounds (footer.removeFromRight (140));
    footer.removeFromRight (8);
    cancelButton.setBounds (footer.removeFromRight (110));
    footer.removeFromRight (16);
    // What remains to the left of the buttons after their gaps: for a width of 1000, 960 - 140 - 8
    // - 110 - 16 = 686 pixels.
    zoneChemin = footer;
    content.removeFromBottom (16);
    yFilet = content.getBottom();
    content.removeFromBottom (20);
    const auto pageArea = content;
    const int ph = pageArea.getHeight();

    // The row height depends on the width, so resizing can switch between one and two tag pages.
    // At 1000 x 700 the page is 560 high, and a second page appears once the rows exceed 388.
    const int need = 172 + tagPage.rowsHeight (cw);
    deuxPagesTags = need > ph;
    // The second tag page can vanish while it is shown, so the selection falls back to the first.
    // This has to come before the page property, the tabs and the tag layout, which all read
    // onglet.
    if (! deuxPagesTags && onglet >= 2)
        onglet = 1;
    getProperties().set ("page", onglet == 0 ? "sound" : onglet == 1 ? "tags" : "tags2");
    tabs.place (title(), { tagPage.familyCount (0), tagPage.familyCount (1), tagPage.familyCount (2), tagPage.familyCount (3) },
                deuxPagesTags, getWidth(), getProperties());

    const bool sound = onglet == 0;
    for (auto* c : soundPageComponents())
        c->setVisible (sound);
    assistantRow.showCopyButton (sound);
    tagViewport.setVisible (! sound);
    if (sound)
        layoutSoundPage (pageArea);
    else
    {
        tagViewport.setBounds (pageArea);
        // Raised without taking the keyboard focus.
        tagViewport.toFront (false);
        tagPage.layout (tagViewport, deuxPagesTags, onglet);
    }
    resizer.setBounds (W - 16, H - 16, 16, 16);
    resizer.toFront (false);
}

// The list of what disappears when a tag page is shown. A new sound page component must be added
// here, or it stays visible behind the tags.
std::vector<juce::Component*> PresetSaveBox::soundPageComponents()
{
    std::vector<juce::Component*> list { &nameTitle, &nameEditor, &nameDie, &favButton };
    for (auto* c : artwork.components())
        list.push_back (c);
    // The casts give the braced list a single element type; without them the loop could not deduce
    // one from labels, editors and buttons.
    for (juce::Component* c : { (juce::Component*) &designerTitle, (juce::Component*) &designerEditor,
                                (juce::Component*) &packTitle, (juce::Component*) &packBox, (juce::Component*) &ratingTitle,
                                (juce::Component*) &descriptionTitle, (juce::Component*) &descriptionEditor,
                                (juce::Component*) &descriptionDie, (juce::Component*) &notesTitle,
                                (juce::Component*) &notesEditor, (juce::Component*) &notesDie })
        list.push_back (c);
    stars.addComponents (list);
    assistantRow.addSoundPageComponents (list);
    return list;
}

// Uses only the size of the page: the origin 20, 52 is repeated for both columns and must change
// together with the margins in resized().
void PresetSaveBox::layoutSoundPage (juce::Rectangle<int> page)
{
    const int cw = page.getWidth(), ph = page.getHeight();
    // The left column gets 45% of the width left after the 24 pixel gap. For cw = 960 that is
    // 42120 / 100 = 421, leaving 515 on the right. Below cw = 24 the result is negative, hence the
    // clamp where the left rectangle is built.
    const int l = juce::jmin (cw, (45 * cw - 1080) / 100);
    const int xr = 20 + l + 24, r = juce::jmax (0, cw - l - 24);

    // Right column.
    juce::Rectangle<int> right (xr, 52, r, ph);
    auto titleRow = right.removeFromTop (18);
    nameTitle.setBounds (titleRow.withTrimmedRight (26));
    {
        // Skips 52 pixels, the favourite button's 44 plus its 8 gap, so that the die ends up over
        // the right end of the name field, not over the button.
        auto strip = titleRow.withTrimmedRight (52);
        strip = strip.removeFromRight (26);
        nameDie.setBounds (strip.getX() + (strip.getWidth() - 24) / 2, strip.getY() + (strip.getHeight() - 20) / 2, 24, 20);
    }
    auto nameRow = right.removeFromTop (40);
    favButton.setBounds (nameRow.removeFromRight (44));
    nameRow.removeFromRight (8);
    nameEditor.setBounds (nameRow);
    right.removeFromTop (16);
    if (assistantRow.isFound())
        assistantRow.layout (right);

    // Shares the remaining height between the two texts after 52 pixels for two 18 pixel title
    // rows and the 16 gap. With 486 left, each gets 217. The description never goes below 40; in a
    // short window the notes give way, down to zero.
    const int e = juce::jmax (40, (right.getHeight() - 52) / 2);
    // Takes its rows out of the area it is given by reference, so the order of the calls is the
    // order on screen.
    auto placeText = [] (juce::Rectangle<int>& area, juce::Label& title, PlimTrap::BoutonDe& die, juce::Component& field, int height)
    {
        auto row = area.removeFromTop (18);
        title.setBounds (row.withTrimmedRight (26));
        auto strip = row.removeFromRight (26);
        die.setBounds (strip.getX() + (strip.getWidth() - 24) / 2, strip.getY() + (strip.getHeight() - 20) / 2, 24, 20);
        field.setBounds (area.removeFromTop (height));
    };
    placeText (right, descriptionTitle, descriptionDie, descriptionEditor, e);
    right.removeFromTop (16);
    placeText (right, notesTitle, notesDie, notesEditor, juce::jmax (0, right.getHeight() - 18));

    // Left column.
    juce::Rectangle<int> left (20, 52, juce::jmax (0, l), ph);
    artwork.layout (left, l, ph);
    left.removeFromTop (16);
    auto titles = left.removeFromTop (18);
    auto fields = left.removeFromTop (34);
    // Halves the width around a 12 pixel gap. The pack takes what remains and so absorbs the odd
    // pixel: 204 and 205 for l = 421.
    const int d = (l - 12) / 2;
    designerTitle.setBounds (titles.removeFromLeft (d));
    designerEditor.setBounds (fields.removeFromLeft (d));
    titles.removeFromLeft (12);
    fields.removeFromLeft (12);
    packTitle.setBounds (titles);
    packBox.setBounds (fields);
    left.removeFromTop (16);
    auto ratingRow = left.removeFromTop (18);
    ratingTitle.setBounds (ratingRow.removeFromLeft (80));
    // The rest of the rating title's row, kept for getCategoryArea(); it is refreshed only while
    // the sound page is shown.
    zoneCategorieSon = ratingRow;
    stars.layout (left.removeFromTop (28));
    left.removeFromTop (16);
    // Comes last because the summary is given the height that the rows above have left over.
    summary.place (tagPage, left.getHeight(), l, ph);
}
