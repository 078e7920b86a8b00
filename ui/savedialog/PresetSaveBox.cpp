/*
 * Builds the save dialog from its parts, lays out its pages and turns its content into a preset's
 * metadata. onglet holds the page: 0 for the sound page, 1 and 2 for the tags. resized() is the
 * centre: it decides whether the tags need two pages, corrects onglet, shows or hides the
 * components and places them, so a change in content goes through it and not just through
 * repaint(). Saving runs from confirm() to finishConfirm(), which hands the result to onConfirm
 * and then onClose. A suggestion runs from suggerer() through the assistant's row to recevoir().
 */
#include "ui/savedialog/PresetSaveBox.h"
#include "core/files/LegalFileName.h"
#include "state/naming/BriefSon.h"
#include "state/naming/SaveConfirmation.h"
#include "ui/kit/Dialogs.h"
#include "ui/style/SynthUI.h"

PresetSaveBox::PresetSaveBox (const juce::String& name, const PluginPresetMeta& meta, Mode m, const juce::StringArray& packs,
                              const juce::String& currentPack, std::unique_ptr<AssistantNommage> namingAssistant)
    : mode (m), initialName (name), assistantRow (*this, std::move (namingAssistant))
{
    setLookAndFeel (&lookAndFeel.get());
    setComponentID ("presetSaveBox");
    setName ("presetSaveBox");
    setWantsKeyboardFocus (true);

    dice.addTo();

    setUpTitle (nameTitle, "NAME");
    nameEditor.setText (name, false);
    nameEditor.onReturnKey = [this] { confirm(); };
    setUpField (nameEditor, {});
    // Has to follow setUpField(), which applies 15 points to the text.
    nameEditor.applyFontToAllText (juce::Font (17.0f, juce::Font::bold));

    // Without an assistant the STYLE row is neither set up nor added, and layoutSoundPage() leaves
    // no room for it.
    if (assistantRow.isFound())
    {
        setUpTitle (assistantRow.getTitle(), "STYLE");
        assistantRow.getField().onReturnKey = [this] { suggerer(); };
        setUpField (assistantRow.getField(),
                    "Describe the sound, or dictate it (press the Globe key twice): cinematic, violins, melancholic...");
        assistantRow.addTo ([this] { suggerer(); });
    }

    favButton.setButtonText (juce::String (juce::CharPointer_UTF8 ("\xe2\x99\xa5")));
    favButton.setClickingTogglesState (true);
    favButton.setToggleState (meta.fav, juce::dontSendNotification);
    favButton.setTooltip ("Favourite");
    favButton.setName ("favButton");
    addAndMakeVisible (favButton);

    designerAndPack.addTo (*this, meta.designer, packs, currentPack);

    setUpTitle (ratingTitle, "RATING");
    stars.addTo (*this, meta.stars);

    setUpTitle (artwork.getTitle(), "ARTWORK");
    artwork.addTo (meta.recadrage);

    tagPage.onChange = [this] { tagsChanged(); };
    tagPage.onDesigner = [this] (const juce::String& designer) { designerAndPack.setDesigner (designer); };
    // False keeps the ownership here: the viewport must not delete tagPage, which is a member.
    tagViewport.setViewedComponent (&tagPage, false);
    tagViewport.setScrollBarsShown (true, false);
    addChildComponent (tagViewport);
    tagPage.load (meta.tags);

    setUpTitle (descriptionTitle, "DESCRIPTION");
    descriptionEditor.setMultiLine (true);
    descriptionEditor.setReturnKeyStartsNewLine (true);
    descriptionEditor.setText (meta.comment, false);
    setUpField (descriptionEditor, "What this preset is, how to play it...");

    setUpTitle (notesTitle, "NOTES");
    notesEditor.setMultiLine (true);
    notesEditor.setReturnKeyStartsNewLine (true);
    notesEditor.setText (meta.notes, false);
    setUpField (notesEditor, "Private session notes...");

    footer.addTo (*this, mode == Mode::save, [this] { confirm(); }, [this] { if (onClose) onClose(); });

    nameEditor.setName ("nameField");
    descriptionEditor.setName ("descriptionField");
    notesEditor.setName ("notesField");
    getProperties().set ("mode", mode == Mode::save ? "save" : "edit");
    getProperties().set ("page", "sound");
    getProperties().set ("status", "");
    constrainer.setSizeLimits (420, 400, 1400, 1000);
    // These amounts exceed the largest size allowed, so the constrainer keeps the whole dialog
    // inside its limits when it is resized.
    constrainer.setMinimumOnscreenAmounts (0x10000, 0x10000, 0x10000, 0x10000);
    resizer.setName ("resizer");
    addAndMakeVisible (resizer);
    // Last, because setting the size calls resized(), which needs the parts above to be in place.
    setSize (980, 720);
}

PresetSaveBox::~PresetSaveBox()
{
    // The members are destroyed before the Component base class, so the base must let go of the
    // look and feel first.
    setLookAndFeel (nullptr);
}

void PresetSaveBox::setUpTitle (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.setName (text);
    label.setInterceptsMouseClicks (false, false);   // the die buttons sit inside the title rows
    label.setFont (SynthUI::labelFont());
    label.setColour (juce::Label::textColourId, SynthUI::TEXT_MID);
    addAndMakeVisible (label);
}

// Applies font and colour to the text already there, so fill the field before calling this, and
// set a different font after it.
void PresetSaveBox::setUpField (juce::TextEditor& field, const juce::String& placeholder)
{
    field.applyFontToAllText (juce::Font (15.0f));
    field.setIndents (8, 6);
    field.setColour (juce::TextEditor::backgroundColourId, SynthUI::INSET);
    field.setColour (juce::TextEditor::textColourId, SynthUI::TEXT_HI);
    // A field filled before it is set up keeps the colour its text was typed in otherwise (the
    // default look's white, unreadable on the light style's inset).
    field.applyColourToAllText (SynthUI::TEXT_HI);
    field.setColour (juce::TextEditor::outlineColourId, SynthUI::BORDER);
    field.setColour (juce::TextEditor::focusedOutlineColourId, SynthUI::ACCENT);
    field.setColour (juce::TextEditor::highlightColourId, SynthUI::ACCENT.withAlpha ((juce::uint8) 0x59));
    if (placeholder.isNotEmpty())
        field.setTextToShowWhenEmpty (placeholder, SynthUI::TEXT_LO);
    // An editor with the focus handles Escape itself, so the key doesn't reach the dialog's
    // keyPressed().
    field.onEscapeKey = [this] { if (onClose) onClose(); };
    addAndMakeVisible (field);
}

BriefSon::DialogFields PresetSaveBox::fields() const
{
    BriefSon::DialogFields f;
    f.style = assistantRow.getStyleText();
    f.name = nameEditor.getText();
    // The first entry holds the types and the families follow, so families[k] comes from ticked[k
    // + 1]; tickedTags() has to return one entry more than there are families.
    const auto ticked = tagPage.tickedTags();
    f.types = ticked[0];
    for (size_t k = 0; k < f.families.size(); ++k)
        f.families[k] = ticked[k + 1];
    f.takenNames = takenNames;
    return f;
}

juce::String PresetSaveBox::brief() const
{
    // The state is optional: without getStateXml a null pointer is passed on. The local variable
    // keeps the XML alive until the brief is made.
    const auto state = getStateXml ? getStateXml() : nullptr;
    return BriefSon::brief (fields(), state.get());
}

Redacteur808::Son PresetSaveBox::son() const
{
    const auto state = getStateXml ? getStateXml() : nullptr;
    return BriefSon::son (fields(), state.get());
}

void PresetSaveBox::tagsChanged()
{
    // Ticking tags can change the height of their rows and the counts on the tabs, so the layout
    // is redone and not just redrawn.
    resized();
    repaint();
}

void PresetSaveBox::showPage (int page)
{
    // The range allows page 2 even when the tags fit on one page; resized() then brings it back to
    // 1.
    onglet = juce::jlimit (0, 2, page);
    resized();
    repaint();
    // Focus can be taken only by a component on screen, and the name field becomes visible again
    // in the resized() above.
    if (! isShowing())
        return;
    if (onglet == 0)
        nameEditor.grabKeyboardFocus();
    else
        grabKeyboardFocus();
}

void PresetSaveBox::confirm()
{
    const auto name = nameEditor.getText().trim();
    // A name of nothing but spaces counts as empty: the dialog stays open and the field gets the
    // focus.
    if (name.isEmpty())
    {
        if (isShowing())
            nameEditor.grabKeyboardFocus();
        return;
    }
    // The names are compared in their file form, since that is where two presets would collide. An
    // empty result means there is nothing to ask about.
    const auto other = SaveConfirmation::nameToReplace (mode == Mode::save, legalFileName (name), legalFileName (initialName),
                                                        takenNames);
    if (other.isEmpty())
    {
        finishConfirm (name);
        return;
    }
    // The question is answered later, when the dialog may be gone; the safe pointer is then null
    // and nothing is saved.
    juce::Component::SafePointer<PresetSaveBox> self (this);
    Dialogs::get().confirm ("Save preset", SaveConfirmation::replaceQuestion (name), "Replace", [self, name] (bool replace)
    {
        if (replace && self != nullptr)
            self->finishConfirm (name);
    });
}

// Reads the fields into local values first, as onConfirm may delete the dialog. The name arrives
// trimmed and confirmed.
void PresetSaveBox::finishConfirm (const juce::String& name)
{
    PluginPresetMeta meta;
    meta.fav = favButton.getToggleState();
    meta.stars = stars.getRating();
    meta.tags = tagPage.collect();   // the tags the user chose: no expression tag is claimed for them
    meta.comment = descriptionEditor.getText().trim();
    meta.notes = notesEditor.getText().trim();
    meta.designer = designerAndPack.getDesigner();
    meta.recadrage = artwork.getFramer().getFramingText();
    const auto pack = designerAndPack.getPack();
    // The artwork is dealt with before onConfirm, so its files are in place when the receiver
    // runs. Renaming counts in edit mode only: in save mode the preset the dialog started from
    // keeps its artwork.
    artwork.apply (name, mode == Mode::edit && name != initialName);
    juce::Component::SafePointer<PresetSaveBox> self (this);
    if (onConfirm)
        onConfirm (name, meta, pack);
    // onConfirm may have closed and deleted the dialog, so onClose, itself a member, is reached
    // only if the dialog is still there.
    if (self != nullptr && onClose)
        onClose();
}

bool PresetSaveBox::keyPressed (const juce::KeyPress& key)
{
    // Escape with a modifier isn't taken, and false lets the key go on to the parent.
    if (key.getKeyCode() == juce::KeyPress::escapeKey && ! key.getModifiers().isAnyModifierKeyDown())
    {
        if (onClose)
            onClose();
        return true;
    }
    return false;
}

void PresetSaveBox::visibilityChanged()
{
    // Opening the dialog puts the caret in the name field; when it is being hidden isShowing() is
    // false and the focus is left alone.
    if (isShowing())
        nameEditor.grabKeyboardFocus();
}

bool PresetSaveBox::isInterestedInFileDrag (const juce::StringArray& files)
{
    return PresetArtwork::hasPicture (files);
}

void PresetSaveBox::fileDragEnter (const juce::StringArray&, int, int)
{
    survolFichier = true;
    repaint();
}

void PresetSaveBox::fileDragExit (const juce::StringArray&)
{
    survolFichier = false;
    repaint();
}

void PresetSaveBox::filesDropped (const juce::StringArray& files, int, int)
{
    // A drop ends the hover without a call to fileDragExit(), so the highlight is cleared here
    // too.
    survolFichier = false;
    artwork.takeDropped (files);
    repaint();
}

void PresetSaveBox::suggerer()
{
    juce::Component::SafePointer<PresetSaveBox> self (this);
    // The first lambda can hold plain this, because ask() calls it before returning. The second
    // runs when the answer arrives and needs the safe pointer.
    assistantRow.ask ([this] { return brief(); }, [self] (const AssistantNommage::Reponse& answer)
    {
        if (self != nullptr)
            self->recevoir (answer);
    });
}

void PresetSaveBox::recevoir (const AssistantNommage::Reponse& answer)
{
    // Comes before the error check so that SUGGEST is offered again after a failure as well. On an
    // error the user's fields and tags stay as they are.
    assistantRow.endWait();
    if (answer.erreur.isNotEmpty())
    {
        assistantRow.setStatus (answer.erreur);
        resized();
        return;
    }

    assistantRow.setStatus ({});
    // The names are only offered: the name field changes on a click. The buttons belong to
    // assistantRow, a member, so they can't outlive this.
    assistantRow.showNames (answer.names, [this] (const juce::String& suggested) { nameEditor.setText (suggested, true); });

    // Suggested tags are added to the user's and none is taken away. Case is ignored: "Piano,
    // dark" with the suggestions "Dark" and "Warm" becomes "Piano, dark, Warm, MPE".
    auto tags = juce::StringArray::fromTokens (tagPage.collect(), ",", {});
    tags.trim();
    tags.removeEmptyStrings();
    for (const auto& tag : answer.tags)
        if (! tags.contains (tag, true))
            tags.add (tag);
    if (! tags.contains ("MPE", true))
        tags.add ("MPE");
    tagPage.clearOrder();
    tagPage.load (tags.joinIntoString (", "));

    // An empty description leaves the user's text alone, and so do empty notes below.
    if (answer.description.isNotEmpty())
        descriptionEditor.replaceAllAsOneEdit (answer.description);
    if (answer.notes.isNotEmpty())
        notesEditor.replaceAllAsOneEdit (answer.notes);

    assistantRow.setImagePrompt (answer.imagePrompt);
    // Places the new name buttons, and applies the page rule to the copy button that
    // setImagePrompt() may just have shown.
    resized();
    repaint();
}

// Works from the bottom up: footer, gap, divider line at yFilet, gap, and the rest is the page. At
// 980 x 720 the divider is at 652 and the page is 940 wide and 580 high. The jmax calls keep sizes
// from going negative while the dialog is tiny.
void PresetSaveBox::resized()
{
    const int W = getWidth(), H = getHeight();
    const int cw = juce::jmax (0, W - 40);
    juce::Rectangle<int> content (20, 52, cw, juce::jmax (0, H - 68));
    footer.place (W, content.removeFromBottom (36));
    content.removeFromBottom (16);
    yFilet = content.getBottom();
    content.removeFromBottom (20);
    const auto pageArea = content;
    const int ph = pageArea.getHeight();

    // At a page height of 580, tag rows taller than 408 split the tags over two pages.
    const int need = 172 + tagPage.rowsHeight (cw);
    deuxPagesTags = need > ph;
    // Page 2 is gone when the tags fit on one page. This comes before the page property, the tabs
    // and the visibility below, which all depend on onglet.
    if (! deuxPagesTags && onglet >= 2)
        onglet = 1;
    getProperties().set ("page", onglet == 0 ? "sound" : onglet == 1 ? "tags" : "tags2");
    tabs.place (title(), { tagPage.familyCount (0), tagPage.familyCount (1), tagPage.familyCount (2), tagPage.familyCount (3) },
                deuxPagesTags, getWidth(), getProperties());

    const bool sound = onglet == 0;
    for (auto* c : soundPageComponents())
        c->setVisible (sound);
    // The copy button isn't in the list above, as it also needs a prompt. This must precede
    // layoutSoundPage(), where the row's layout reads whether the button is visible.
    assistantRow.showCopyButton (sound);
    tagViewport.setVisible (! sound);
    if (sound)
        layoutSoundPage (pageArea);
    else
    {
        tagViewport.setBounds (pageArea);
        tagViewport.toFront (false);
        tagPage.layout (tagViewport, deuxPagesTags, onglet);
    }
    resizer.setBounds (W - 16, H - 16, 16, 16);
    resizer.toFront (false);
}

// Lists what resized() shows on the sound page and hides on the tag pages; a component left out
// would stay visible over the tags. It is rebuilt at each call because the suggested-name buttons
// come and go.
std::vector<juce::Component*> PresetSaveBox::soundPageComponents()
{
    std::vector<juce::Component*> list { &nameTitle, &nameEditor, &dice.nameDie, &favButton };
    for (auto* c : artwork.components())
        list.push_back (c);
    designerAndPack.addComponents (list);
    for (juce::Component* c : { (juce::Component*) &ratingTitle, (juce::Component*) &descriptionTitle,
                                (juce::Component*) &descriptionEditor, (juce::Component*) &dice.descriptionDie,
                                (juce::Component*) &notesTitle, (juce::Component*) &notesEditor, (juce::Component*) &dice.notesDie })
        list.push_back (c);
    stars.addComponents (list);
    assistantRow.addSoundPageComponents (list);
    return list;
}

void PresetSaveBox::layoutSoundPage (juce::Rectangle<int> page)
{
    const int cw = page.getWidth(), ph = page.getHeight();
    // The left column gets 45 % of the width without the 24 pixel gap, since 1080 is 45 x 24. With
    // cw = 940, l is 412, the right column starts at 456 and r is 504.
    const int l = juce::jmin (cw, (45 * cw - 1080) / 100);
    const int xr = 20 + l + 24, r = juce::jmax (0, cw - l - 24);

    // Right column.
    juce::Rectangle<int> right (xr, 52, r, ph);
    auto titleRow = right.removeFromTop (18);
    nameTitle.setBounds (titleRow.withTrimmedRight (26));
    {
        // The 52 trimmed off is the favourite button's 44 plus its gap of 8, so the die's strip
        // ends at the right edge of the name field.
        auto strip = titleRow.withTrimmedRight (52);
        strip = strip.removeFromRight (26);
        dice.nameDie.setBounds (strip.getX() + (strip.getWidth() - 24) / 2, strip.getY() + (strip.getHeight() - 20) / 2, 24, 20);
    }
    auto nameRow = right.removeFromTop (40);
    favButton.setBounds (nameRow.removeFromRight (44));
    nameRow.removeFromRight (8);
    nameEditor.setBounds (nameRow);
    right.removeFromTop (16);
    if (assistantRow.isFound())
        assistantRow.layout (right);

    // Splits the remaining height between description and notes after taking off two titles of 18
    // and a gap of 16. With 506 left, each field gets 227; the minimum of 40 holds when the dialog
    // is low.
    const int e = juce::jmax (40, (right.getHeight() - 52) / 2);
    auto placeText = [] (juce::Rectangle<int>& area, juce::Label& title, PlimTrap::BoutonDe& die, juce::Component& field, int height)
    {
        auto row = area.removeFromTop (18);
        title.setBounds (row.withTrimmedRight (26));
        auto strip = row.removeFromRight (26);
        die.setBounds (strip.getX() + (strip.getWidth() - 24) / 2, strip.getY() + (strip.getHeight() - 20) / 2, 24, 20);
        field.setBounds (area.removeFromTop (height));
    };
    placeText (right, descriptionTitle, dice.descriptionDie, descriptionEditor, e);
    right.removeFromTop (16);
    // Notes take what remains, which absorbs the pixel lost by the halving above.
    placeText (right, notesTitle, dice.notesDie, notesEditor, juce::jmax (0, right.getHeight() - 18));

    // Left column.
    juce::Rectangle<int> left (20, 52, juce::jmax (0, l), ph);
    artwork.layout (left, l, ph);
    left.removeFromTop (16);
    designerAndPack.layout (left, l);
    left.removeFromTop (16);
    auto ratingRow = left.removeFromTop (18);
    ratingTitle.setBounds (ratingRow.removeFromLeft (80));
    // What is left beside the RATING title is kept for paint(), which draws the category there.
    zoneCategorieSon = ratingRow;
    stars.layout (left.removeFromTop (28));
    left.removeFromTop (16);
    // The summary comes last in the column, as it is given the height the other parts left over.
    summary.place (tagPage, left.getHeight(), l, ph);
}

juce::String PresetSaveBox::title() const
{
    return mode == Mode::save ? "SAVE PRESET" : "EDIT PRESET";
}

// Uses yFilet and zoneCategorieSon as the last resized() left them, so a change that moves things
// needs resized() before repaint(). The child components are drawn over what is painted here.
void PresetSaveBox::paint (juce::Graphics& g)
{
    const int W = getWidth(), H = getHeight();
    SynthUI::drawCard (g, getLocalBounds(), title(), 32, {});
    tabs.paint (g, onglet);

    g.setColour (SynthUI::BORDER);
    g.fillRect (1, yFilet, W - 2, 1);

    footer.paintPath (g);

    if (onglet == 0)
        summary.paint (g, tagPage);
    if (survolFichier)
    {
        g.setColour (SynthUI::ACCENT);
        g.drawRoundedRectangle (juce::Rectangle<int> (2, 2, juce::jmax (0, W - 4), juce::jmax (0, H - 4)).toFloat(), 8.0f, 2.0f);
    }
    if (onglet == 0)
        tagPage.dessinerCategorie (g, zoneCategorieSon);
}

void PresetSaveBox::mouseMove (const juce::MouseEvent& e)
{
    // Shows the hand over the same places mouseUp() reacts to; a new clickable area has to be
    // added to both.
    const bool hand = (onglet == 0 && summary.getArea().contains (e.getPosition())) || tabs.tabAt (e.getPosition()) >= 0;
    setMouseCursor (hand ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
}

void PresetSaveBox::mouseUp (const juce::MouseEvent& e)
{
    // A tab comes first; a click on the summary leads to the first tag page. A click on the
    // current page's tab does nothing, so it doesn't move the focus.
    int target = tabs.tabAt (e.getPosition());
    if (target < 0 && onglet == 0 && summary.getArea().contains (e.getPosition()))
        target = 1;
    if (target >= 0 && target != onglet)
        showPage (target);
}
