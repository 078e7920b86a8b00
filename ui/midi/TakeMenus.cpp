/*
 * Builds the takes panel's popup menus from the state the panel has at that moment and passes them
 * to MenuSeam to be shown. The actions hold copies of the preset, slot and files, and reach the
 * panel through a SafePointer, because they run later, when the panel may be gone or show another
 * preset. Changes to the preset go through PresetPreviewRenderer; after them the panel is either
 * flagged with relire and polled, or given the slot through apresEcriture.
 */
#include "ui/midi/TakeMenus.h"
#include "core/settings/Produits.h"
#include "core/system/SystemeFichiers.h"
#include "library/TakeSlots.h"
#include "ui/kit/Dialogs.h"
#include "ui/kit/MenuSeam.h"
#include "ui/midi/PanneauPrises.h"

namespace
{
// The action travels inside the item, so the menus need no item ids and no switch over a result.
juce::PopupMenu::Item item (const juce::String& text, bool enabled, std::function<void()> action, bool ticked = false)
{
    juce::PopupMenu::Item i (text);
    i.setEnabled (enabled);
    i.setTicked (ticked);
    i.setAction (std::move (action));
    return i;
}
} // namespace

juce::PopupMenu TakeMenus::buildTakeMenu (int r)
{
    // A copy, not a reference: an action chosen later still names this preset after the panel has
    // moved to another.
    const auto p = panel.preset;
    // Without a placed preset the path stays an empty File, which the clear action tests before it
    // deletes anything.
    const auto wav = panel.presetPose() ? PresetPreviewRenderer::previewWavFileFor (p, r) : juce::File();
    const auto midi = panel.etat.prises[(size_t) r].midi;
    const bool notes = panel.etat.prises[(size_t) r].hasNotes;
    const bool wavOk = PanneauPrises::isFileOnDisk (wav), midiOk = PanneauPrises::isFileOnDisk (midi);
    const bool apercus = panel.previewsPossible();
    juce::Component::SafePointer<PanneauPrises> self (&panel);
    // Checked when an item is chosen, not when the menu is built. It guards the actions that hand
    // the panel only a slot number, which would otherwise land in whatever preset the panel shows
    // by then.
    auto unchanged = [self, p] { return self != nullptr && self->preset == p; };

    juce::PopupMenu m;
    m.addSectionHeader ("Take " + juce::String (r + 1));
    m.addItem (item ("Play preview", wavOk && apercus, [self, wav] { if (self != nullptr && self->jouerWav) self->jouerWav (wav); }));
    m.addItem (item ("Open in piano roll", midiOk, [self, midi] { if (self != nullptr && self->ouvrirMidi) self->ouvrirMidi (midi); }));
    m.addSeparator();
    // Serves both store items; the flag picks the panel's callback. A changed preset or an unset
    // callback returns before the slot is marked, so no take is shown as being rendered without a
    // store call.
    auto storeTake = [self, unchanged, r] (bool selection)
    {
        if (! unchanged())
            return;
        auto& store = selection ? self->rangerSelection : self->rangerMotif;
        if (! store)
            return;
        store (r);
        self->enRendu.begin (r, juce::Time::getMillisecondCounter());
        self->relire = true;
        self->updateProperties();
        self->repaint();
    };
    m.addItem (item ("Put whole pattern here", true, [storeTake] { storeTake (false); }));
    // Judged by the number of notes chosen when the menu is built.
    m.addItem (item ("Put selection here", panel.notesChoisies >= 1, [storeTake] { storeTake (true); }));
    m.addItem (item (juce::String::fromUTF8 ("Choose .mid file\xe2\x80\xa6"), true, [self, p, r] { if (self != nullptr) self->menus.choisirFichier (p, r); }));
    m.addSeparator();
    juce::PopupMenu listen;
    // The tick shows the take's present place: when take r is at index 1 of lecteurs, L2 is
    // ticked.
    for (int k = 0; k < 3; ++k)
        listen.addItem (item ("L" + juce::String (k + 1), notes,
                              [self, p, r, k]
                              {
                                  // The players are read again from the preset at the click, not
                                  // taken from the panel's list, so the new placement builds on
                                  // what the preset holds now.
                                  const auto players = PresetPreviewRenderer::lireEtatPrises (p).lecteurs();
                                  PresetPreviewRenderer::setListenSlots (p, TakeSlots::placeListen (players, r, k));
                                  if (self != nullptr)
                                  {
                                      self->relire = true;
                                      self->poll();
                                  }
                              },
                              panel.lecteurs.indexOf (r) == k));
    m.addSubMenu ("Tactivane LISTEN player", listen, notes);
    m.addItem (item ("Site default", true,
                     [self, p, r]
                     {
                         // The write needs only the copied preset and slot, so it goes ahead even
                         // when the panel is gone; only the refresh depends on the panel.
                         PresetPreviewRenderer::setDefaultTakeSlot (p, r);
                         if (self != nullptr)
                         {
                             self->relire = true;
                             self->poll();
                         }
                     },
                     r == panel.etat.defaultTake));
    m.addSeparator();
    m.addItem (item ("Render preview again", notes && apercus, [self, unchanged, r] { if (unchanged()) self->apresEcriture (r); }));
    // The MIDI file is tested again at the click, since it may have vanished while the menu was
    // open; the preview is shown in its place then.
    m.addItem (item ("Show in file manager", midiOk || wavOk,
                     [midi, wav] { SystemeFichiers::montrer (PanneauPrises::isFileOnDisk (midi) ? midi : wav); }));
    m.addSeparator();
    m.addItem (item ("Clear this take", midiOk || wavOk,
                     [self, p, r, wav]
                     {
                         // An empty File is written as the slot's path. The only file this action
                         // itself deletes is the preview.
                         PresetPreviewRenderer::setDemoMidiPathInPreset (p, r, juce::File());
                         if (wav != juce::File())
                             wav.deleteFile();
                         if (self != nullptr)
                         {
                             self->relire = true;
                             self->poll();
                         }
                     }));
    return m;
}

juce::PopupMenu TakeMenus::buildHeaderMenu()
{
    const auto p = panel.preset;
    juce::Component::SafePointer<PanneauPrises> self (&panel);
    juce::PopupMenu m;
    m.addSectionHeader (p.getFileNameWithoutExtension());
    m.addItem (item ("Render all previews", panel.previewsPossible(),
                     [self, p]
                     {
                         if (self == nullptr || self->preset != p)
                             return;
                         // The notes flags are read at the click, and the pointer is tested on
                         // each pass because the call before may have ended with the panel gone.
                         for (int s = 0; s < 5; ++s)
                             if (self != nullptr && self->etat.prises[(size_t) s].hasNotes)
                                 self->apresEcriture (s);
                     }));
    m.addItem (item ("Show preset in file manager", true, [p] { SystemeFichiers::montrer (p); }));
    return m;
}

void TakeMenus::menuPrise (int slot)
{
    // An area of no width at the panel's right edge, as high as the row. Rows are 32 px high from
    // y = 82, so slot 2 spans 146 to 178.
    const auto area = panel.localAreaToGlobal (juce::Rectangle<int> (panel.getWidth(), 82 + 32 * slot, 0, 32));
    MenuSeam::montrer (buildTakeMenu (slot), juce::PopupMenu::Options().withTargetScreenArea (area), {});
}

void TakeMenus::menuTete()
{
    // The header menu takes its title and its items from the preset file, so there is none without
    // a preset.
    if (! panel.presetPose())
        return;
    const auto area = panel.localAreaToGlobal (juce::Rectangle<int> (panel.getWidth() - 26, 6, 22, 22));
    MenuSeam::montrer (buildHeaderMenu(), juce::PopupMenu::Options().withTargetScreenArea (area), {});
}

void TakeMenus::choisirFichier (const juce::File& presetOfMenu, int slot)
{
    juce::Component::SafePointer<PanneauPrises> self (&panel);
    Dialogs::get().chooseFile (selecteur, "Choose the MIDI file of take " + juce::String (slot + 1), Produits::sousDossier ("MIDI"),
                               "*.mid;*.midi", false,
                               [self, presetOfMenu, slot] (juce::File file)
                               {
                                   // The answer comes later: a cancelled chooser gives an empty
                                   // File, and a preset changed in the meantime drops the choice.
                                   if (self == nullptr || file == juce::File() || self->preset != presetOfMenu)
                                       return;
                                   PresetPreviewRenderer::setDemoMidiPathInPreset (presetOfMenu, slot, file);
                                   self->apresEcriture (slot);
                               });
}
