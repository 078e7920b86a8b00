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

    setUpDie (nameDie, "Roll a name for this sound (uses the TYPE you tick)", [this] { rollDie ("name"); });
    setUpDie (descriptionDie, "Roll a description from this sound", [this] { rollDie ("description"); });
    setUpDie (notesDie, "Roll playing / mix notes for this sound", [this] { rollDie ("notes"); });

    setUpTitle (nameTitle, "NAME");
    nameEditor.setText (name, false);
    nameEditor.onReturnKey = [this] { confirm(); };
    setUpField (nameEditor, {});
    nameEditor.applyFontToAllText (juce::Font (17.0f, juce::Font::bold));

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

    const auto defaultDesigner = PluginPresetMeta::designerParDefaut();
    setUpTitle (designerTitle, "SOUND DESIGNER");
    designerEditor.setText (meta.designer.isNotEmpty() ? meta.designer : defaultDesigner, false);
    setUpField (designerEditor, defaultDesigner);

    setUpTitle (packTitle, "PACK");
    packBox.addItem ("No pack", 1);
    int selected = 1;
    for (int i = 0; i < packs.size(); ++i)
        if (packs[i].isNotEmpty())
        {
            packBox.addItem (packs[i], i + 2);
            if (selected == 1 && packs[i] == currentPack)
                selected = i + 2;
        }
    packBox.setSelectedId (selected, juce::dontSendNotification);
    packBox.setName ("packBox");
    packBox.setTooltip ("The pack the preset belongs to");
    addAndMakeVisible (packBox);

    setUpTitle (ratingTitle, "RATING");
    stars.addTo (*this, meta.stars);

    setUpTitle (artwork.getTitle(), "ARTWORK");
    artwork.addTo (meta.recadrage);

    tagPage.onChange = [this] { tagsChanged(); };
    tagPage.onDesigner = [this] (const juce::String& designer) { designerEditor.setText (designer, false); };
    tagViewport.setViewedComponent (&tagPage, false);
    tagViewport.setScrollBarsShown (true, false);
    addChildComponent (tagViewport);
    loadTags (meta.tags);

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

    confirmButton.setButtonText (mode == Mode::save ? "SAVE" : "APPLY");
    confirmButton.setToggleState (true, juce::dontSendNotification);
    confirmButton.onClick = [this] { confirm(); };
    cancelButton.setButtonText ("CANCEL");
    confirmButton.setTooltip (mode == Mode::save ? "Saves the preset" : "Keeps the changes");
    cancelButton.setTooltip ("Closes without saving");
    closeButton.setTooltip ("Closes without saving");
    closeButton.setButtonText (juce::String (juce::CharPointer_UTF8 ("\xc3\x97")));
    for (auto* b : { &cancelButton, &closeButton })
        b->onClick = [this] { if (onClose) onClose(); };
    confirmButton.setName ("confirmButton");
    cancelButton.setName ("cancelButton");
    closeButton.setName ("closeButton");
    for (auto* b : { &confirmButton, &cancelButton, &closeButton })
        addAndMakeVisible (b);

    nameEditor.setName ("nameField");
    designerEditor.setName ("designerField");
    descriptionEditor.setName ("descriptionField");
    notesEditor.setName ("notesField");
    nameDie.setName ("nameDie");
    descriptionDie.setName ("descriptionDie");
    notesDie.setName ("notesDie");
    getProperties().set ("mode", mode == Mode::save ? "save" : "edit");
    getProperties().set ("page", "sound");
    getProperties().set ("status", "");
    constrainer.setSizeLimits (420, 400, 1400, 1000);
    constrainer.setMinimumOnscreenAmounts (0x10000, 0x10000, 0x10000, 0x10000);
    resizer.setName ("resizer");
    addAndMakeVisible (resizer);
    setSize (980, 720);
}

PresetSaveBox::~PresetSaveBox()
{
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
    field.onEscapeKey = [this] { if (onClose) onClose(); };
    addAndMakeVisible (field);
}

void PresetSaveBox::setUpDie (PlimTrap::BoutonDe& die, const juce::String& tooltip, std::function<void()> action)
{
    die.setTooltip (tooltip);
    die.setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
    die.setColour (juce::TextButton::textColourOffId, SynthUI::ACCENT);
    die.onClick = std::move (action);
    addAndMakeVisible (die);
}

BriefSon::DialogFields PresetSaveBox::fields() const
{
    BriefSon::DialogFields f;
    f.style = assistantRow.getStyleText();
    f.name = nameEditor.getText();
    const auto ticked = tagPage.tickedTags();
    f.types = ticked[0];
    for (size_t k = 0; k < f.families.size(); ++k)
        f.families[k] = ticked[k + 1];
    f.takenNames = takenNames;
    return f;
}

juce::String PresetSaveBox::brief() const
{
    const auto state = getStateXml ? getStateXml() : nullptr;
    return BriefSon::brief (fields(), state.get());
}

Redacteur808::Son PresetSaveBox::son() const
{
    const auto state = getStateXml ? getStateXml() : nullptr;
    return BriefSon::son (fields(), state.get());
}

bool PresetSaveBox::rollDie (const juce::String& field)
{
    if (field == "name")
        nameEditor.setText (Redacteur808::nom (son(), random, takenNames), true);
    else if (field == "description")
        descriptionEditor.setText (Redacteur808::description (son(), random), true);
    else if (field == "notes")
        notesEditor.setText (Redacteur808::notes (son(), random), true);
    else
        return false;
    return true;
}

void PresetSaveBox::loadTags (const juce::String& tags)
{
    tagPage.load (tags);
}

void PresetSaveBox::tagsChanged()
{
    resized();
    repaint();
}

void PresetSaveBox::showPage (int page)
{
    onglet = juce::jlimit (0, 2, page);
    resized();
    repaint();
    if (! isShowing())
        return;
    if (onglet == 0)
        nameEditor.grabKeyboardFocus();
    else
        grabKeyboardFocus();
}

juce::String PresetSaveBox::collectTags() const
{
    return tagPage.collect();
}

void PresetSaveBox::confirm()
{
    const auto name = nameEditor.getText().trim();
    if (name.isEmpty())
    {
        if (isShowing())
            nameEditor.grabKeyboardFocus();
        return;
    }
    const auto other = SaveConfirmation::nameToReplace (mode == Mode::save, legalFileName (name), legalFileName (initialName),
                                                        takenNames);
    if (other.isEmpty())
    {
        finishConfirm (name);
        return;
    }
    juce::Component::SafePointer<PresetSaveBox> self (this);
    Dialogs::get().confirm ("Save preset", SaveConfirmation::replaceQuestion (name), "Replace", [self, name] (bool replace)
    {
        if (replace && self != nullptr)
            self->finishConfirm (name);
    });
}

void PresetSaveBox::finishConfirm (const juce::String& name)
{
    PluginPresetMeta meta;
    meta.fav = favButton.getToggleState();
    meta.stars = stars.getRating();
    meta.tags = collectTags();   // the tags the user chose: no expression tag is claimed for them
    meta.comment = descriptionEditor.getText().trim();
    meta.notes = notesEditor.getText().trim();
    meta.designer = designerEditor.getText().trim();
    if (meta.designer.isEmpty())
        meta.designer = PluginPresetMeta::designerParDefaut();
    meta.recadrage = artwork.getFramer().getRecadrage();
    const auto pack = packBox.getSelectedId() < 2 ? juce::String() : packBox.getText();
    artwork.apply (name, mode == Mode::edit && name != initialName);
    juce::Component::SafePointer<PresetSaveBox> self (this);
    if (onConfirm)
        onConfirm (name, meta, pack);
    if (self != nullptr && onClose)
        onClose();
}

bool PresetSaveBox::keyPressed (const juce::KeyPress& key)
{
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
    survolFichier = false;
    artwork.takeDropped (files);
    repaint();
}
