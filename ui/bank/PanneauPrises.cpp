// The bank panel's demo takes: the five take buttons, the attach menu, the preview renders
// through the preview queue (one job per WAV) and the take preview player.
#include "ui/bank/PresetBrowserPanel.h"
#include "core/settings/Produits.h"
#include "instrument/EcouteHote.h"
#include "library/DemoTakes.h"
#include "ui/kit/Dialogs.h"
#include "ui/kit/MenuSeam.h"
#include "ui/style/Palette.h"

void PresetBrowserPanel::TakeButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    getLookAndFeel().drawButtonBackground (g, *this, findColour (getToggleState() ? buttonOnColourId : buttonColourId),
                                           highlighted, down);
    const auto colour = findColour (getToggleState() ? textColourOnId : textColourOffId);
    auto area = getLocalBounds().toFloat();
    const auto iconArea = icon == none ? juce::Rectangle<float>() : area.removeFromRight (area.getWidth() * 0.45f).reduced (1.0f, 5.0f);
    g.setColour (colour);
    g.setFont (juce::Font (11.0f, juce::Font::bold));
    g.drawText (juce::String (number), area.toNearestInt(), juce::Justification::centred, false);
    const float s = juce::jmin (iconArea.getWidth(), iconArea.getHeight());
    const auto sq = iconArea.withSizeKeepingCentre (s, s);
    if (icon == play)
    {
        juce::Path p;
        p.addTriangle (sq.getX(), sq.getY(), sq.getX(), sq.getBottom(), sq.getRight(), sq.getCentreY());
        g.fillPath (p);
    }
    else if (icon == pause)
    {
        g.fillRect (sq.withWidth (s * 0.35f));
        g.fillRect (sq.withTrimmedLeft (s * 0.65f));
    }
    else if (icon == midi)
        g.fillEllipse (sq.reduced (s * 0.2f));
}

void PresetBrowserPanel::buildTakes()
{
    for (int i = 0; i < 5; ++i)
    {
        auto& b = takeButtons[(size_t) i];
        b.number = i + 1;
        b.setName ("take" + juce::String (i + 1));
        b.setButtonText (juce::String (i + 1));
        b.setRadioGroupId (2001);
        b.setClickingTogglesState (true);
        b.onClick = [this, i] { clickTake (i); };
        addChildComponent (b);
    }
    takeButtons[0].setToggleState (true, juce::dontSendNotification);
    for (auto [b, name] : { std::pair<juce::TextButton*, const char*> { &attachButton, "attachButton" },
                            { &renderButton, "renderButton" }, { &renderAllButton, "renderAllButton" } })
    {
        b->setName (name);
        b->setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
        b->setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_MID);
        addChildComponent (*b);
    }
    attachButton.onClick = [this] { showAttachMenu(); };
    renderButton.onClick = [this] { renderSelectedTake(); };
    renderAllButton.onClick = [this] { renderAllTakes(); };
    takePlayer.onStateChange = [this] { refreshDemoSlotButtons(); };
}

const void* PresetBrowserPanel::previewSource() const
{
    return takePlayer.player != nullptr && takePlayer.player->getOwner() == &takePlayer ? &takePlayer : nullptr;
}

void PresetBrowserPanel::togglePreviewPlay (const juce::File& wav)
{
    takePlayer.togglePlay (wav);
}

void PresetBrowserPanel::setPreviewRenderer (FileApercus::Renderer renderer)
{
    previewRenderer = std::move (renderer);
    renders.reset();
}

FileApercus& PresetBrowserPanel::previewQueue()
{
    if (renders == nullptr)
        renders = std::make_unique<FileApercus> (previewRenderer);
    return *renders;
}

void PresetBrowserPanel::refreshDemoSlotButtons()
{
    const auto preset = myPresets.file (selectedUser);
    const auto takes = preset != juce::File() ? PresetPreviewRenderer::lireEtatPrises (preset) : EtatPrises {};
    for (int i = 0; i < 5; ++i)
    {
        auto& b = takeButtons[(size_t) i];
        const bool hasMidi = preset != juce::File() && takes.prises[(size_t) i].midi.existsAsFile();
        const auto wav = preset != juce::File() ? PresetPreviewRenderer::previewWavFileFor (preset, i) : juce::File();
        const bool hasPreview = wav.existsAsFile();
        const bool isDefault = preset != juce::File() && takes.defaultTake == i;
        b.setColour (juce::TextButton::buttonColourId, isDefault ? juce::Colour (0xff2a2410) : SynthUI::INSET);
        b.setColour (juce::TextButton::buttonOnColourId, isDefault ? juce::Colour (0xff3a3216) : SynthUI::TRACK);
        b.icon = hasPreview ? (takePlayer.isPlaying (wav) ? TakeButton::pause : TakeButton::play)
                            : hasMidi ? TakeButton::midi : TakeButton::none;
        const char* marks[] = { "", " \xe2\x96\xb6", " \xe2\x8f\xb8", " \xe2\x97\x8f" };
        b.setButtonText (juce::String (i + 1) + juce::String::fromUTF8 (marks[b.icon]));
        b.setTooltip ((hasPreview ? "Play take " + juce::String (i + 1) + " preview" : "Select take slot " + juce::String (i + 1))
                      + (isDefault ? " - default site demo" : ""));
        const auto text = hasPreview ? juce::Colour (0xff44cc66) : SynthUI::TEXT_LO;
        b.setColour (juce::TextButton::textColourOffId, text);
        b.setColour (juce::TextButton::textColourOnId, hasPreview ? text : SynthUI::ACCENT);
        b.repaint();
    }
    updateProperties();
}

void PresetBrowserPanel::clickTake (int slot)
{
    selectedTakeSlot = juce::jlimit (0, 4, slot);
    takeButtons[(size_t) selectedTakeSlot].setToggleState (true, juce::dontSendNotification);
    const auto preset = myPresets.file (selectedUser);
    if (preset != juce::File())
        if (const auto wav = PresetPreviewRenderer::previewWavFileFor (preset, selectedTakeSlot); wav.existsAsFile())
            takePlayer.togglePlay (wav);
    refreshDemoSlotButtons();
}

int PresetBrowserPanel::ensurePresetRowSelected()
{
    if (selectedUser >= 0)
        return selectedUser;
    if (! getSelectedPresetFile)
        return -1;
    const auto barPreset = getSelectedPresetFile();
    if (barPreset == juce::File())
        return -1;
    const int row = myPresets.indexOf (barPreset);
    if (row < 0)
        return -1;
    const int slot = selectedTakeSlot;
    syncMyDetail (row, false);
    clickTake (slot);
    return row;
}

void PresetBrowserPanel::noPresetMessage()
{
    Dialogs::get().information ("No preset selected", "Load a preset (top bar) or select one in MY PRESETS first.");
}

void PresetBrowserPanel::renderSlotPreviewAsync (const juce::File& preset, int slot, bool playWhenDone)
{
    renderSlot (preset, slot, playWhenDone ? RenderMode::play : RenderMode::quiet);
}

void PresetBrowserPanel::renderSlot (const juce::File& preset, int slot, RenderMode mode)
{
    auto root = juce::parseXML (preset);
    const auto midi = PresetPreviewRenderer::demoMidiFileForPreset (preset, slot, root.get());
    if (! midi.existsAsFile())
    {
        Dialogs::get().information ("No demo MIDI", "Attach a demo performance first (\"Attach Demo MIDI\") for slot "
                                                        + juce::String (slot + 1) + ".");
        return;
    }
    const auto wav = PresetPreviewRenderer::previewWavFileFor (preset, slot);
    juce::Component::SafePointer<PresetBrowserPanel> self (this);
    const bool queued = previewQueue().rendre (preset, midi, wav, [self, preset, midi, slot, mode] (bool ok, const juce::File& written)
    {
        if (self == nullptr)
            return;
        self->renderButton.setEnabled (true);
        self->refreshDemoSlotButtons();
        if (! ok)
            Dialogs::get().message ("No audible output - take " + juce::String (slot + 1),
                                    "Rendering \"" + midi.getFileName() + "\" through \"" + preset.getFileNameWithoutExtension()
                                        + "\" produced silence.\nIts notes may not fall within this preset's zones - check the MIDI tab and the key ranges.");
        else if (mode == RenderMode::announce)
            Dialogs::get().information ("Preview rendered", "Saved to:\n" + written.getFullPathName());
        else if (mode == RenderMode::play && ! self->takePlayer.isPlaying (written))
            self->takePlayer.togglePlay (written);
    });
    if (queued)
        renderButton.setEnabled (false);
}

void PresetBrowserPanel::renderSelectedTake()
{
    if (ensurePresetRowSelected() < 0)
    {
        noPresetMessage();
        return;
    }
    renderSlot (myPresets.file (selectedUser), selectedTakeSlot, RenderMode::announce);
}

void PresetBrowserPanel::renderAllTakes()
{
    if (ensurePresetRowSelected() < 0)
    {
        noPresetMessage();
        return;
    }
    const auto preset = myPresets.file (selectedUser);
    auto root = juce::parseXML (preset);
    juce::Array<int> slots;
    for (int slot = 0; slot < 5; ++slot)
        if (PresetPreviewRenderer::demoMidiFileForPreset (preset, slot, root.get()).existsAsFile())
            slots.add (slot);
    if (slots.isEmpty())
    {
        Dialogs::get().information ("No demo MIDI", "Attach at least one demo performance first (\"Attach Demo MIDI\").");
        return;
    }
    // One job per take through the queue; the report comes when the last one is back.
    struct Tally { int done = 0, ok = 0, total = 0; };
    auto tally = std::make_shared<Tally>();
    tally->total = slots.size();
    renderAllButton.setEnabled (false);
    juce::Component::SafePointer<PresetBrowserPanel> self (this);
    for (const int slot : slots)
    {
        const auto midi = PresetPreviewRenderer::demoMidiFileForPreset (preset, slot, root.get());
        const auto wav = PresetPreviewRenderer::previewWavFileFor (preset, slot);
        const bool queued = previewQueue().rendre (preset, midi, wav, [self, tally] (bool ok, const juce::File&)
        {
            tally->ok += ok ? 1 : 0;
            if (++tally->done < tally->total || self == nullptr)
                return;
            self->renderAllButton.setEnabled (true);
            self->refreshDemoSlotButtons();
            const auto text = juce::String (tally->ok) + "/" + juce::String (tally->total) + " previews rendered to:\n"
                              + Produits::sousDossier ("WAV_Preview").getFullPathName();
            if (tally->ok == tally->total)
                Dialogs::get().information ("Render All", text);
            else
                Dialogs::get().message ("Render All", text);
        });
        // Already rendering: that render stands for this job.
        if (! queued && --tally->total == tally->done && self != nullptr)
            renderAllButton.setEnabled (true);
    }
}

void PresetBrowserPanel::showAttachMenu()
{
    if (ensurePresetRowSelected() < 0)
    {
        noPresetMessage();
        return;
    }
    const auto preset = myPresets.file (selectedUser);
    const int slot = selectedTakeSlot;
    const auto take = "take " + juce::String (slot + 1);
    const int defaultSlot = PresetPreviewRenderer::lireEtatPrises (preset).defaultTake;
    juce::PopupMenu menu;
    menu.addItem (1, "Save current MIDI tab to " + take);
    menu.addItem (2, "Choose MIDI file for " + take + juce::String::fromUTF8 ("\xe2\x80\xa6"));
    menu.addSeparator();
    menu.addItem (3, "Default site demo = " + take, defaultSlot != slot, defaultSlot == slot);
    juce::Component::SafePointer<PresetBrowserPanel> self (this);
    MenuSeam::montrer (menu, juce::PopupMenu::Options().withTargetComponent (&attachButton), [self, preset, slot] (int chosen)
    {
        if (self == nullptr)
            return;
        if (chosen == 3)
        {
            PresetPreviewRenderer::setDefaultTakeSlot (preset, slot);
            self->refreshDemoSlotButtons();
        }
        else if (chosen == 1)
            self->saveMidiPageAsTake();
        else if (chosen == 2)
            Dialogs::get().chooseFile (self->midiChooser, "Choose demo MIDI for take " + juce::String (slot + 1),
                                       Produits::sousDossier ("MIDI"), "*.mid;*.midi", false, [self, preset, slot] (juce::File chosenFile)
                                       {
                                           if (self == nullptr || ! chosenFile.existsAsFile())
                                               return;
                                           if (PresetPreviewRenderer::setDemoMidiPathInPreset (preset, slot, chosenFile))
                                           {
                                               PresetPreviewRenderer::previewWavFileFor (preset, slot).deleteFile();
                                               self->renderSlot (preset, slot, RenderMode::quiet);
                                           }
                                       });
    });
}

void PresetBrowserPanel::saveMidiPageAsTake()
{
    if (ensurePresetRowSelected() < 0)
    {
        noPresetMessage();
        return;
    }
    if (! saveMidiTake)
        return;
    const auto preset = myPresets.file (selectedUser);
    const int slot = selectedTakeSlot;
    // Never over a take file that another preset or a download brought.
    const auto target = PresetPreviewRenderer::cibleEnregistrementPrise (preset, slot);
    if (! saveMidiTake (target))
        return;
    PresetPreviewRenderer::setDemoMidiPathInPreset (preset, slot, target);
    const auto wav = PresetPreviewRenderer::previewWavFileFor (preset, slot);
    if (takePlayer.isPlaying (wav))
        takePlayer.stop();
    wav.deleteFile();
    renderSlot (preset, slot, RenderMode::quiet);
}
