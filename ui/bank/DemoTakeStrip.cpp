// The bank panel's demo takes: the five take buttons, the attach menu, the preview renders
// through the preview queue (one job per WAV) and the take preview player.
#include "ui/bank/DemoTakeStrip.h"
#include "core/settings/Produits.h"
#include "library/DemoTakes.h"
#include "ui/kit/Dialogs.h"
#include "ui/kit/MenuSeam.h"
#include "ui/style/Palette.h"

// Ties the five take slots of a preset to their MIDI and WAV files. What the buttons show is read
// from the preset and the disk again on each refresh(); the strip itself remembers little more
// than the selected slot. Attaching or saving a take stores the MIDI path in the preset, deletes
// the outdated WAV and queues a render, whose callback refreshes the buttons and reports the
// result. Changes in the player lead to the same refresh(). build() must run first, as it connects
// the clicks and the player's callback. Answers that can arrive late check that the panel still
// exists before they touch the strip.
DemoTakeStrip::DemoTakeStrip (juce::Component& owner, TakePreviewPlayer& takePlayer, Host h)
    : panel (owner), player (takePlayer), host (std::move (h))
{
}

DemoTakeStrip::~DemoTakeStrip()
{
    // The panel's player is made before the strip and goes after it: a preview still playing
    // would tell a strip already gone.
    player.onStateChange = nullptr;
    // Comes after the callback is cleared, so a state change caused by this stop can't run
    // refresh() and the host's functions during destruction.
    player.stop();
}

// Paints the number from `number`, not from the button text, because refresh() puts a symbol into
// that text as well and the icon would then show twice.
void DemoTakeStrip::TakeButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    getLookAndFeel().drawButtonBackground (g, *this, findColour (getToggleState() ? buttonOnColourId : buttonColourId),
                                           highlighted, down);
    const auto colour = findColour (getToggleState() ? textColourOnId : textColourOffId);
    auto area = getLocalBounds().toFloat();
    // The icon takes the right 45% of the button, the number what is left. For a button 22 wide
    // that is 9.9, or 7.9 after the 1 pixel margins. Without an icon nothing is cut off and the
    // number is centred over the full width.
    const auto iconArea = icon == none ? juce::Rectangle<float>() : area.removeFromRight (area.getWidth() * 0.45f).reduced (1.0f, 5.0f);
    g.setColour (colour);
    g.setFont (juce::Font (11.0f, juce::Font::bold));
    g.drawText (juce::String (number), area.toNearestInt(), juce::Justification::centred, false);
    // The largest centred square that fits keeps the icon's proportions whatever the button's
    // shape.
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
        // Two bars of 35% of the square each, at its left and right edges, leave a gap of 30%
        // between them.
        g.fillRect (sq.withWidth (s * 0.35f));
        g.fillRect (sq.withTrimmedLeft (s * 0.65f));
    }
    else if (icon == midi)
        g.fillEllipse (sq.reduced (s * 0.2f));
}

void DemoTakeStrip::build()
{
    for (int i = 0; i < 5; ++i)
    {
        auto& b = buttons[(size_t) i];
        b.number = i + 1;
        b.setName ("take" + juce::String (i + 1));
        b.setButtonText (juce::String (i + 1));
        // The shared radio group keeps one take lit at a time: switching one button on switches
        // the other four off.
        b.setRadioGroupId (2001);
        b.setClickingTogglesState (true);
        b.onClick = [this, i] { click (i); };
        panel.addChildComponent (b);
    }
    buttons[0].setToggleState (true, juce::dontSendNotification);
    for (auto [b, name] : { std::pair<juce::TextButton*, const char*> { &attachButton, "attachButton" },
                            { &renderButton, "renderButton" }, { &renderAllButton, "renderAllButton" } })
    {
        b->setName (name);
        panel.addChildComponent (*b);
    }
    colourActions();
    attachButton.onClick = [this] { showAttachMenu(); };
    renderButton.onClick = [this] { renderSelected(); };
    renderAllButton.onClick = [this] { renderAll(); };
    // A preview that starts or stops changes the play and pause icons, so the player's state
    // changes go through the full refresh().
    player.onStateChange = [this] { refresh(); };
}

void DemoTakeStrip::colourActions()
{
    for (auto* b : { &attachButton, &renderButton, &renderAllButton })
    {
        b->setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
        b->setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_MID);
    }
}

void DemoTakeStrip::applyColours()
{
    colourActions();
    refresh();
}

void DemoTakeStrip::setVisible (bool visible)
{
    for (auto& b : buttons)
        b.setVisible (visible);
    for (auto* b : { &attachButton, &renderButton, &renderAllButton })
        b->setVisible (visible);
}

// Cuts both rows from left to right; the jmin calls keep each piece within the width that is left.
// A take uses 26 pixels (24 and a gap of 2), so five need 130. In a row 100 wide, three takes use
// 78, the fourth gets the remaining 22 and the fifth has no width.
void DemoTakeStrip::layout (juce::Rectangle<int> r, juce::Rectangle<int> actions)
{
    for (auto& take : buttons)
    {
        take.setBounds (r.removeFromLeft (juce::jmin (24, r.getWidth())).reduced (1));
        r.removeFromLeft (juce::jmin (2, r.getWidth()));
    }
    attachButton.setBounds (actions.removeFromLeft (juce::jmin (120, actions.getWidth())).reduced (1));
    actions.removeFromLeft (juce::jmin (4, actions.getWidth()));
    renderButton.setBounds (actions.removeFromLeft (juce::jmin (110, actions.getWidth())).reduced (1));
    actions.removeFromLeft (juce::jmin (4, actions.getWidth()));
    renderAllButton.setBounds (actions.removeFromLeft (juce::jmin (170, actions.getWidth())).reduced (1));
}

void DemoTakeStrip::reset()
{
    player.stop();
    selectedSlot = 0;
    buttons[0].setToggleState (true, juce::dontSendNotification);
}

void DemoTakeStrip::setPreviewRenderer (PreviewQueue::Renderer renderer)
{
    previewRenderer = std::move (renderer);
    // Dropping the queue makes the next previewQueue() call build one with the new renderer; an
    // existing queue would keep working with the one it was built with.
    renders.reset();
}

// Builds the queue on first use, so a renderer set before the first render is the one it receives.
PreviewQueue& DemoTakeStrip::previewQueue()
{
    if (renders == nullptr)
        renders = std::make_unique<PreviewQueue> (previewRenderer);
    return *renders;
}

juce::File DemoTakeStrip::presetOrMessage()
{
    const auto preset = host.ensurePreset ? host.ensurePreset() : juce::File();
    if (preset == juce::File())
        Dialogs::get().information ("No preset selected", "Load a preset (top bar) or select one in MY PRESETS first.");
    return preset;
}

// Works out each slot from the preset's take state and from which files exist. A WAV outranks a
// MIDI file: a slot with both shows play or pause, one with MIDI alone shows the dot. With no
// preset selected all slots are drawn as empty. host.preset has to be set, as it is called without
// a check, unlike the other three host functions.
void DemoTakeStrip::refresh()
{
    const auto preset = host.preset();
    const auto takes = preset != juce::File() ? PresetPreviewRenderer::lireEtatPrises (preset) : EtatPrises {};
    for (int i = 0; i < 5; ++i)
    {
        auto& b = buttons[(size_t) i];
        const bool hasMidi = preset != juce::File() && takes.prises[(size_t) i].midi.existsAsFile();
        const auto wav = preset != juce::File() ? PresetPreviewRenderer::previewWavFileFor (preset, i) : juce::File();
        const bool hasPreview = wav.existsAsFile();
        const bool isDefault = preset != juce::File() && takes.defaultTake == i;
        b.setColour (juce::TextButton::buttonColourId, isDefault ? juce::Colour (0xff2a2410) : SynthUI::INSET);
        b.setColour (juce::TextButton::buttonOnColourId, isDefault ? juce::Colour (0xff3a3216) : SynthUI::TRACK);
        b.icon = hasPreview ? (player.isPlaying (wav) ? TakeButton::pause : TakeButton::play)
                            : hasMidi ? TakeButton::midi : TakeButton::none;
        // Indexed by the Icon value, so the order has to stay none, play, pause, midi; a new icon
        // needs its entry here too.
        const char* marks[] = { "", " \xe2\x96\xb6", " \xe2\x8f\xb8", " \xe2\x97\x8f" };
        b.setButtonText (juce::String (i + 1) + juce::String::fromUTF8 (marks[b.icon]));
        b.setTooltip ((hasPreview ? "Play take " + juce::String (i + 1) + " preview" : "Select take slot " + juce::String (i + 1))
                      + (isDefault ? " - default site demo" : ""));
        const auto text = hasPreview ? juce::Colour (0xff44cc66) : SynthUI::TEXT_LO;
        b.setColour (juce::TextButton::textColourOffId, text);
        b.setColour (juce::TextButton::textColourOnId, hasPreview ? text : SynthUI::ACCENT);
        b.repaint();
    }
    // Runs once all five buttons are up to date. The host's function must not call refresh()
    // again, or the two would call each other without end.
    if (host.changed)
        host.changed();
}

void DemoTakeStrip::click (int slot)
{
    // Slots outside 0..4 are clamped because the value indexes `buttons`: 7 selects slot 4, -1
    // selects slot 0.
    selectedSlot = juce::jlimit (0, 4, slot);
    // Sets the light for callers that come here without a mouse click. No notification is sent,
    // since that would trigger the button's onClick and enter click() again.
    buttons[(size_t) selectedSlot].setToggleState (true, juce::dontSendNotification);
    const auto preset = host.preset();
    if (preset != juce::File())
        if (const auto wav = PresetPreviewRenderer::previewWavFileFor (preset, selectedSlot); wav.existsAsFile())
            player.togglePlay (wav);
    refresh();
}

void DemoTakeStrip::renderSlot (const juce::File& preset, int slot, RenderMode mode)
{
    // Parsed from the file at each render, so a MIDI path stored just before by the attach or save
    // step is the one that is looked up.
    auto root = juce::parseXML (preset);
    const auto midi = PresetPreviewRenderer::demoMidiFileForPreset (preset, slot, root.get());
    if (! midi.existsAsFile())
    {
        Dialogs::get().information ("No demo MIDI", "Attach a demo performance first (\"Attach Demo MIDI\") for slot "
                                                        + juce::String (slot + 1) + ".");
        return;
    }
    const auto wav = PresetPreviewRenderer::previewWavFileFor (preset, slot);
    // The render may finish after the panel is gone. The callback holds `this`, so it tests this
    // pointer before it uses any member.
    juce::Component::SafePointer<juce::Component> alive (&panel);
    const bool queued = previewQueue().rendre (preset, midi, wav, [this, alive, preset, midi, slot, mode] (bool ok, const juce::File& written)
    {
        if (alive == nullptr)
            return;
        renderButton.setEnabled (true);
        // Comes before the messages, so the buttons already show the new WAV when a dialog opens.
        // A silent result is reported in every mode, `quiet` included; the mode only decides what
        // follows a render with sound.
        refresh();
        if (! ok)
            Dialogs::get().message ("No audible output - take " + juce::String (slot + 1),
                                    "Rendering \"" + midi.getFileName() + "\" through \"" + preset.getFileNameWithoutExtension()
                                        + "\" produced silence.\nIts notes may not fall within this preset's zones - check the MIDI tab and the key ranges.");
        else if (mode == RenderMode::announce)
            Dialogs::get().information ("Preview rendered", "Saved to:\n" + written.getFullPathName());
        else if (mode == RenderMode::play && ! player.isPlaying (written))
            player.togglePlay (written);
    });
    // Disabled only when a job was accepted, because it is that job's callback that enables the
    // button again.
    if (queued)
        renderButton.setEnabled (false);
}

void DemoTakeStrip::renderSelected()
{
    if (const auto preset = presetOrMessage(); preset != juce::File())
        renderSlot (preset, selectedSlot, RenderMode::announce);
}

void DemoTakeStrip::renderAll()
{
    const auto preset = presetOrMessage();
    if (preset == juce::File())
        return;
    // Parsed once and used for all the lookups below.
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
    // Shared by the callbacks, which can run after this function has returned; the last one to go
    // frees it.
    auto tally = std::make_shared<Tally>();
    // The slots are collected first so that the total is known before any job is queued. Takes 1,
    // 2 and 4 with MIDI give a total of 3, and the report waits for the third callback.
    tally->total = slots.size();
    renderAllButton.setEnabled (false);
    juce::Component::SafePointer<juce::Component> alive (&panel);
    for (const int slot : slots)
    {
        const auto midi = PresetPreviewRenderer::demoMidiFileForPreset (preset, slot, root.get());
        const auto wav = PresetPreviewRenderer::previewWavFileFor (preset, slot);
        const bool queued = previewQueue().rendre (preset, midi, wav, [this, alive, tally] (bool ok, const juce::File&)
        {
            tally->ok += ok ? 1 : 0;
            // Counts the job before testing the panel, and returns until the last one is in. With
            // a total of 3, the first two callbacks stop here at 1 and 2, and the third goes on to
            // report, for example, 2/3 when one take was silent.
            if (++tally->done < tally->total || alive == nullptr)
                return;
            renderAllButton.setEnabled (true);
            refresh();
            const auto text = juce::String (tally->ok) + "/" + juce::String (tally->total) + " previews rendered to:\n"
                              + Produits::sousDossier ("WAV_Preview").getFullPathName();
            if (tally->ok == tally->total)
                Dialogs::get().information ("Render All", text);
            else
                Dialogs::get().message ("Render All", text);
        });
        // Already rendering: that render stands for this job.
        if (! queued && --tally->total == tally->done && alive != nullptr)
            renderAllButton.setEnabled (true);
    }
}

void DemoTakeStrip::showAttachMenu()
{
    const auto preset = presetOrMessage();
    if (preset == juce::File())
        return;
    // The slot is copied so that choosing a file or setting the default acts on the take named in
    // the menu, even if another one is selected before the answer comes.
    const int slot = selectedSlot;
    const auto take = "take " + juce::String (slot + 1);
    const int defaultSlot = PresetPreviewRenderer::lireEtatPrises (preset).defaultTake;
    juce::PopupMenu menu;
    menu.addItem (1, "Save current MIDI tab to " + take);
    menu.addItem (2, "Choose MIDI file for " + take + juce::String::fromUTF8 ("\xe2\x80\xa6"));
    menu.addSeparator();
    // Ticked and disabled when this take is already the default, so it can't be set a second time.
    menu.addItem (3, "Default site demo = " + take, defaultSlot != slot, defaultSlot == slot);
    juce::Component::SafePointer<juce::Component> alive (&panel);
    MenuSeam::montrer (menu, juce::PopupMenu::Options().withTargetComponent (&attachButton), [this, alive, preset, slot] (int chosen)
    {
        if (alive == nullptr)
            return;
        if (chosen == 3)
        {
            PresetPreviewRenderer::setDefaultTakeSlot (preset, slot);
            refresh();
        }
        else if (chosen == 1)
            saveMidiPageAsTake();
        else if (chosen == 2)
            Dialogs::get().chooseFile (midiChooser, "Choose demo MIDI for take " + juce::String (slot + 1),
                                       Produits::sousDossier ("MIDI"), "*.mid;*.midi", false, [this, alive, preset, slot] (juce::File chosenFile)
                                       {
                                           // A cancelled chooser gives an empty file, which fails
                                           // this test and leaves the preset and its preview as
                                           // they were.
                                           if (alive == nullptr || ! chosenFile.existsAsFile())
                                               return;
                                           if (PresetPreviewRenderer::setDemoMidiPathInPreset (preset, slot, chosenFile))
                                           {
                                               // The old WAV was rendered from the previous MIDI
                                               // file. Deleted only once the new path is stored, it
                                               // can't be shown or played as this take's preview
                                               // while the render runs.
                                               PresetPreviewRenderer::previewWavFileFor (preset, slot).deleteFile();
                                               renderSlot (preset, slot, RenderMode::quiet);
                                           }
                                       });
    });
}

// Writes the MIDI file first and then points the preset at it, so a failed write leaves the
// preset's path and the existing preview untouched.
void DemoTakeStrip::saveMidiPageAsTake()
{
    const auto preset = presetOrMessage();
    if (preset == juce::File() || ! host.saveMidiTake)
        return;
    const int slot = selectedSlot;
    // Never over a take file that another preset or a download brought.
    const auto target = PresetPreviewRenderer::cibleEnregistrementPrise (preset, slot);
    if (! host.saveMidiTake (target))
        return;
    PresetPreviewRenderer::setDemoMidiPathInPreset (preset, slot, target);
    const auto wav = PresetPreviewRenderer::previewWavFileFor (preset, slot);
    // Stopped before the deletion, since the player may still be reading that file. A preview of
    // another take plays on.
    if (player.isPlaying (wav))
        player.stop();
    wav.deleteFile();
    renderSlot (preset, slot, RenderMode::quiet);
}
