/*
 * Shows one SoundFont preset's metadata as a form and writes it back. `open` copies a record into
 * the controls and keeps the preset's key and bank path; from then on the controls and `rating`
 * hold the working state. `record` reads them back, and `save` puts the result under the kept key
 * in a freshly loaded store. Chips feed the tag text through `chipsChanged`, and that text, not
 * the chips, is what gets stored. Hiding the form is left to the owner, told through `onSaved` and
 * `onCancel`.
 */
#include "ui/bank/PresetEditPopup.h"
#include "engines/sampler/SF2Records.h"
#include "library/BankRows.h"
#include "library/TagStore.h"
#include "ui/style/Palette.h"
#include "ui/kit/Utf8.h"

PresetEditPopup::PresetEditPopup()
{
    setName ("editPopup");
    // One caption per label, in the order `resized` places them by index; the last one heads both
    // the bank and the program field. The loop runs to `labels.size()`, so a label added to the
    // array needs a caption here.
    const char* captions[] = { "NAME", "SOUND DESIGNER", "RATING", "TAGS (comma separated)", "DESCRIPTION",
                               "COMMENT / SESSION NOTE", "BANK" };
    for (size_t i = 0; i < labels.size(); ++i)
    {
        labels[i].setText (captions[i], juce::dontSendNotification);
        labels[i].setFont (juce::Font (10.5f, juce::Font::bold));
        labels[i].setColour (juce::Label::textColourId, DS::TEXT_LO);
        labels[i].setBorderSize ({});
        addAndMakeVisible (labels[i]);
    }
    const std::pair<juce::TextEditor*, const char*> editors[] = {
        { &nameEditor, "nameEditor" }, { &designerEditor, "designerEditor" }, { &tagsEditor, "tagsEditor" },
        { &descriptionEditor, "descriptionEditor" }, { &commentEditor, "commentEditor" }, { &bankEditor, "bankEditor" },
        { &programEditor, "programEditor" } };
    for (auto [e, name] : editors)
    {
        e->setName (name);
        e->setFont (juce::Font (12.0f));
        addAndMakeVisible (*e);
    }
    colourFields();
    for (auto* e : { &descriptionEditor, &commentEditor })
    {
        e->setMultiLine (true, true);
        e->setReturnKeyStartsNewLine (true);
    }
    for (int i = 0; i < 5; ++i)
    {
        auto& s = stars[(size_t) i];
        s.setName ("popupStar" + juce::String (i + 1));
        s.setButtonText (utf8 ("\xe2\x98\x85"));
        s.setColour (juce::TextButton::buttonColourId, DS::BG0);
        // On and off share one background, so only the glyph's colour tells a lit star from an
        // unlit one.
        s.setColour (juce::TextButton::buttonOnColourId, DS::BG0);
        s.setColour (juce::TextButton::textColourOffId, DS::TEXT_LO);
        s.setColour (juce::TextButton::textColourOnId, DS::ACCENT);
        s.onClick = [this, i] { setRating (i + 1); };
        addAndMakeVisible (s);
    }
    favouriteButton.setName ("popupFavourite");
    favouriteButton.setButtonText (utf8 ("\xe2\x99\xa5"));
    favouriteButton.setClickingTogglesState (true);
    favouriteButton.setColour (juce::TextButton::buttonColourId, DS::BG0);
    favouriteButton.setColour (juce::TextButton::buttonOnColourId, DS::BG0);
    favouriteButton.setColour (juce::TextButton::textColourOffId, DS::TEXT_LO);
    favouriteButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffcc3344));
    addAndMakeVisible (favouriteButton);

    chips.onChange = [this] { chipsChanged(); };
    chipViewport.setViewedComponent (&chips, false);
    chipViewport.setScrollBarsShown (true, false);
    addAndMakeVisible (chipViewport);

    saveButton.setName ("saveButton");
    saveButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff0a2010));
    saveButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff44cc66));
    saveButton.onClick = [this]
    {
        // Saving comes first because the owner's handler may read the bank file again and has to
        // find the new record there. The handler runs even when the write failed.
        save();
        if (onSaved)
            onSaved();
    };
    addAndMakeVisible (saveButton);
    cancelButton.setName ("cancelButton");
    cancelButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff1a0808));
    cancelButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff884444));
    cancelButton.onClick = [this] { if (onCancel) onCancel(); };
    addAndMakeVisible (cancelButton);
    // Last, because it runs `resized`, which places the controls set up above.
    setSize (340, 484);
}

// A preset without a record is shown from a default `PresetMeta`. The preset's own values fill in
// for an empty display name and for a bank or program below 0; a stored 0 counts as set and stays.
void PresetEditPopup::open (const SF2Preset& preset, const PresetMetaStore& store, const juce::String& bank)
{
    key = PresetMetaStore::key (preset);
    bankFile = bank;
    const auto* found = store.find (preset);
    const PresetMeta m = found != nullptr ? *found : PresetMeta {};
    nameEditor.setText (m.displayName.isNotEmpty() ? m.displayName : BankRows::ownName (preset), false);
    designerEditor.setText (m.soundDesigner, false);
    tagsEditor.setText (TagStore::normalize (m.tags), false);
    descriptionEditor.setText (m.description, false);
    commentEditor.setText (m.comment, false);
    bankEditor.setText (juce::String (m.bank >= 0 ? m.bank : preset.bank), false);
    programEditor.setText (juce::String (m.program >= 0 ? m.program : preset.program), false);
    setRating (m.rating);
    favouriteButton.setToggleState (m.favourite, juce::dontSendNotification);

    // The tag store may have learned tags since the last opening, so the chips are made anew
    // before they are switched. Both sides are lower-cased: a stored "pad" turns on a chip "Pad".
    // Switching without notification keeps `chipsChanged` from rewriting the text just filled in.
    chips.setTags (TagStore::load(), true, DS::BG1, DS::TAB_ON);
    auto pieces = juce::StringArray::fromTokens (TagStore::normalize (m.tags).toLowerCase(), ",", {});
    pieces.trim();
    for (auto* chip : chips.getChips())
        chip->setToggleState (pieces.contains (chip->getButtonText().toLowerCase()), juce::dontSendNotification);
    // The form's size is unchanged, but a new set of chips can need another height, so the layout
    // is run by hand.
    resized();
}

// Lights as many stars as the clamped rating, from the left: 3 lights indexes 0, 1 and 2, and 0
// lights none.
void PresetEditPopup::setRating (int n)
{
    rating = juce::jlimit (0, 5, n);
    for (int k = 0; k < 5; ++k)
        stars[(size_t) k].setToggleState (k < rating, juce::dontSendNotification);
}

void PresetEditPopup::chipsChanged()
{
    juce::StringArray tags;
    for (auto* chip : chips.getChips())
        if (chip->getToggleState())
            tags.add (chip->getButtonText());
    // A typed tag that names a chip is dropped here, because the chip's state has already decided
    // it. With Pad on, Bass off and the typed pieces "bass", "Warm", "Warm", the field becomes
    // "Pad, Warm": "bass" matches a chip that is off, and the second "Warm" is already in the
    // list.
    auto typed = juce::StringArray::fromTokens (TagStore::normalize (tagsEditor.getText()), ",", {});
    typed.trim();
    for (const auto& t : typed)
    {
        if (t.isEmpty() || tags.contains (t))
            continue;
        bool isChip = false;
        for (auto* chip : chips.getChips())
            isChip = isChip || chip->getButtonText().equalsIgnoreCase (t);
        if (! isChip)
            tags.add (t);
    }
    tagsEditor.setText (tags.joinIntoString (", "), false);
}

PresetMeta PresetEditPopup::record() const
{
    PresetMeta m;
    m.displayName = nameEditor.getText().trim();
    m.soundDesigner = designerEditor.getText().trim();
    m.tags = tagsEditor.getText().trim();
    m.description = descriptionEditor.getText().trim();
    m.comment = commentEditor.getText().trim();
    m.rating = rating;
    m.favourite = favouriteButton.getToggleState();
    // An emptied field reads as 0, which `open` later takes as a set value and not as a missing
    // one.
    m.bank = bankEditor.getText().trim().getIntValue();
    m.program = programEditor.getText().trim().getIntValue();
    return m;
}

bool PresetEditPopup::save()
{
    if (key.isEmpty())
        return false;
    // The bank the form was opened on, read afresh so that no other edit of it is lost.
    PresetMetaStore store;
    store.load (bankFile);
    const auto m = record();
    // The whole record is replaced, so a field of `PresetMeta` that `record` does not fill goes
    // back to its default.
    store.entries[key] = m;
    const bool written = store.save (bankFile);
    // Blank pieces are dropped, so "Pad, , Warm" teaches Pad and Warm. The tags are learned
    // whether or not the bank file was written.
    auto learned = juce::StringArray::fromTokens (m.tags, ",", {});
    learned.trim();
    learned.removeEmptyStrings();
    TagStore::learn (learned);
    return written;
}

void PresetEditPopup::resized()
{
    const int W = getWidth(), H = getHeight();
    const int w = juce::jmax (0, W - 20);
    // `row` hands out the next strip and takes it off `left`, never more than remains, so in a
    // short form the later rows shrink to height 0 instead of running past the bottom. `left`
    // starts at the height less 34 above and 6 below: 444 at the default 484.
    int y = 34, left = juce::jmax (H - 40, 0);
    auto row = [&] (int h) { const int k = juce::jmin (h, left); const juce::Rectangle<int> r (10, y, w, k); y += k; left -= k; return r; };
    auto gap = [&] (int h) { row (h); };

    labels[0].setBounds (row (13)); gap (2);
    nameEditor.setBounds (row (22)); gap (7);
    labels[1].setBounds (row (13)); gap (2);
    {
        const auto r = row (22);
        const int hw = juce::jmin (w, 36);
        designerEditor.setBounds (r.withWidth (w - hw - 4));
        favouriteButton.setBounds (10 + (w - hw) + 2, r.getY() + 1, hw - 4, r.getHeight() - 2);
    }
    gap (7);
    labels[2].setBounds (row (13)); gap (2);
    {
        auto r = row (24);
        for (auto& s : stars)
        {
            const auto cell = r.removeFromLeft (juce::jmin (34, r.getWidth()));
            s.setBounds (cell.getX() + 1, cell.getY() + 2, cell.getWidth() - 2, cell.getHeight() - 4);
        }
    }
    gap (7);
    labels[3].setBounds (row (13)); gap (2);
    // The chips get every row they need while the rest of the form still fits below them (the
    // rows after the chips take 234 units with the buttons); they scroll only beyond that.
    const int fw = juce::jmax (0, w - 8);
    const int wanted = chips.layout (fw);
    // At the default height 295 units remain here, so the upper limit is the larger of 64 and 61,
    // and the chips get 64. A form 100 units taller raises the limit to 161. The inner `jmax`
    // keeps the upper limit from falling below the lower one, which `jlimit` requires.
    chipViewport.setBounds (row (juce::jlimit (64, juce::jmax (64, left - 234), wanted + 2)));
    chips.setSize (fw, juce::jmax (chipViewport.getHeight(), wanted));
    gap (3);
    tagsEditor.setBounds (row (20)); gap (7);
    labels[4].setBounds (row (13)); gap (2);
    descriptionEditor.setBounds (row (48)); gap (7);
    labels[5].setBounds (row (13)); gap (2);
    commentEditor.setBounds (row (40)); gap (7);
    labels[6].setBounds (row (13)); gap (2);
    {
        auto r = row (22);
        bankEditor.setBounds (r.removeFromLeft (juce::jmin (w, 56)));
        r.removeFromLeft (juce::jmin (r.getWidth(), 6));
        programEditor.setBounds (r.removeFromLeft (juce::jmin (r.getWidth(), 56)));
    }
    const int below = left;
    gap (juce::jmin (left, 8));
    gap (1);
    // At the default size 32 units remain, which gives 24 after the margin and a button height of
    // 22. The lower bound of 2 keeps the height from going negative.
    const int bh = juce::jmin (juce::jmax (below - 8, 2), 26) - 2;
    const int sw = juce::jmin (w, 80);
    saveButton.setBounds (12, y, sw - 4, bh);
    cancelButton.setBounds (sw + 12, y, juce::jmin (juce::jmax (w - sw, 4), 80) - 4, bh);
}

void PresetEditPopup::colourFields()
{
    for (auto* e : { &nameEditor, &designerEditor, &tagsEditor, &descriptionEditor, &commentEditor, &bankEditor, &programEditor })
    {
        e->setColour (juce::TextEditor::backgroundColourId, DS::onStyle (juce::Colour (0xff0e1218)));
        e->setColour (juce::TextEditor::outlineColourId, DS::BORDER);
        e->applyColourToAllText (DS::TEXT_MID);   // the text already typed takes the new colour too
    }
}

// The editors store their colours and need them set again; `paint` reads the palette on each call,
// so a repaint is enough for the rest.
void PresetEditPopup::lookAndFeelChanged()
{
    colourFields();
    repaint();
}

void PresetEditPopup::paint (juce::Graphics& g)
{
    const int W = getWidth(), H = getHeight();
    g.fillAll (DS::BG1);
    g.setColour (DS::BORDER);
    g.drawRect (getLocalBounds(), 1);
    // The form's first row starts at 34, just under this band, so a taller band needs a new start
    // in `resized`.
    const int band = juce::jmin (H, 28);
    g.setColour (DS::TAB_ON);
    g.fillRect (0, 0, W, band);
    g.setColour (DS::ACCENT);
    g.fillRect (0, 4, juce::jmin (W, 3), juce::jmax (0, band - 8));
    g.setFont (juce::Font (12.0f, juce::Font::bold));
    g.drawText ("PRESET INFO", 11, 0, juce::jmax (0, W - 19), band, juce::Justification::centredLeft, true);
}
