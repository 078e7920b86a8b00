/*
 * Runs the right-click menu of the layer buttons and the copy, paste, reset, export and import
 * behind it. A right click goes from mouseDown() through showLayerMenu() to runItem(), which
 * starts an operation directly or after a question. Answers may come after the menu object is
 * gone, so the callbacks hold a weak reference and test it first. Paste, import and reset end
 * alike: the state counter is raised, a callback lets the pages re-read, and a status text is
 * sent. connect() supplies those callbacks and the buttons, so it has to run before the menu is of
 * use.
 */
#include "ui/editor/LayerMenu.h"
#include "instrument/EditingSide.h"
#include "instrument/operations/LayerBundle.h"
#include "instrument/operations/LayerClipboard.h"
#include "ui/kit/MenuSeam.h"
#include "ui/kit/Dialogs.h"
#include "core/files/LegalFileName.h"
#include "instrument/operations/Resets.h"
#include "ui/sampler/SamplerPage.h"
#include "ui/synth/SynthPage.h"

namespace
{
// Layers are 0..3 in code and 1..4 on screen: layer 2 reads "L3".
juce::String shown (int layer) { return juce::String (layer + 1); }
bool validLayer (int layer) { return layer >= 0 && layer < 4; }

/** Asks before an operation that cannot be undone; runs it on OK while the menu still exists. */
void askThen (LayerMenu& menu, const juce::String& title, const juce::String& text, const juce::String& okText,
              std::function<void (LayerMenu&)> action)
{
    juce::WeakReference<LayerMenu> self (&menu);
    Dialogs::get().confirm (title, text, okText, [self, action] (bool ok)
    {
        if (ok && self != nullptr)
            action (*self.get());
    });
}
} // namespace

LayerMenu::LayerMenu (OndavellProcessor& p) : processor (p) {}

// A button that outlives this menu would otherwise keep calling a dead listener. Slots whose
// button is already gone read as null and are skipped.
LayerMenu::~LayerMenu()
{
    for (auto& bar : buttons)
        for (auto& b : bar)
            if (b != nullptr)
                b->removeMouseListener (this);
}

void LayerMenu::attach (const std::array<juce::Component*, 4>& samplerButtons, const std::array<juce::Component*, 4>& synthButtons)
{
    for (int bar = 0; bar < 2; ++bar)
        for (size_t i = 0; i < 4; ++i)
        {
            auto& slot = buttons[(size_t) bar][i];
            // Lets attach() be called again with other buttons: the old button stops reporting
            // here before its slot is overwritten, and a null entry simply empties the slot.
            if (slot != nullptr)
                slot->removeMouseListener (this);
            slot = (bar == samplerBar ? samplerButtons : synthButtons)[i];
            if (slot != nullptr)
            {
                slot->addMouseListener (this, false);
                slot->getProperties().set ("menuDroit", true);
            }
        }
}

// Null for a bar or layer out of range and for a button that was never attached or has since been
// deleted, so callers must test the result.
juce::Component* LayerMenu::button (int bar, int layer) const
{
    if ((bar != samplerBar && bar != synthBar) || ! validLayer (layer))
        return nullptr;
    return buttons[(size_t) bar][(size_t) layer].getComponent();
}

juce::Component* LayerMenu::anchorFor (int bar, int layer) const
{
    if (auto* b = button (bar, layer))
        return b;
    return fallbackAnchor;
}

void LayerMenu::mouseDown (const juce::MouseEvent& e)
{
    // A left click is the layer button's own click.
    if (! e.mods.isRightButtonDown())
        return;
    // Finds the bar and layer by comparing the clicked component with the attached buttons; a
    // component that matches none opens no menu.
    for (int bar = 0; bar < 2; ++bar)
        for (int i = 0; i < 4; ++i)
            if (e.eventComponent != nullptr && e.eventComponent == button (bar, i))
            {
                showLayerMenu (bar, i);
                return;
            }
}

// The menu is built anew for each opening, so Paste is enabled only while a copied layer is held
// and Reset only once resetPair is set.
juce::PopupMenu LayerMenu::buildMenu (int layer) const
{
    const auto k = shown (layer);
    juce::PopupMenu m;
    m.addItem (copyItem, "Copy Layer L" + k);
    m.addItem (pasteItem, "Paste into Layer L" + k + "...", LayerClipboard::held (processor) != nullptr);
    m.addSeparator();
    m.addItem (exportItem, "Export Layer L" + k + "...");
    m.addItem (importItem, "Import Layer into L" + k + "...");
    m.addSeparator();
    m.addItem (resetItem, "Reset Layer L" + k + "...", (bool) resetPair);
    return m;
}

void LayerMenu::showLayerMenu (int bar, int layer)
{
    if (! validLayer (layer))
        return;
    juce::WeakReference<LayerMenu> self (this);
    auto options = juce::PopupMenu::Options();
    if (auto* anchor = anchorFor (bar, layer))
        options = options.withTargetComponent (anchor);
    // The bar and layer are captured by value, so the choice applies to the button that was
    // clicked even if the edited layer changes while the menu is open.
    MenuSeam::montrer (buildMenu (layer), options, [self, bar, layer] (int id)
    {
        if (auto* menu = self.get())
            menu->runItem (id, bar, layer);
    });
}

void LayerMenu::runItem (int id, int bar, int layer)
{
    if (! validLayer (layer))
        return;
    switch (id)
    {
        case exportItem:
            if (auto* anchor = anchorFor (bar, layer))
                startExportLayer (layer, *anchor);
            break;
        case importItem: startImportLayer (layer); break;
        case resetItem: confirmResetLayer (layer); break;
        case copyItem: copyLayer (layer); break;
        case pasteItem: confirmPasteLayer (layer); break;
        // A menu dismissed without a choice gives id 0 and ends here.
        default: break;
    }
}

void LayerMenu::status (const juce::String& text)
{
    if (onStatus)
        onStatus (text);
}

void LayerMenu::copyLayer (int layer)
{
    auto tree = LayerClipboard::copy (processor, layer);
    // A failed copy returns before hold(), so a layer copied earlier stays available for pasting.
    if (tree == nullptr)
        return;
    LayerClipboard::hold (processor, std::move (tree));
    status ("Copied L" + shown (layer) + " (sampler + synth + mixer) - right-click another layer to paste");
}

void LayerMenu::confirmPasteLayer (int layer)
{
    if (! validLayer (layer))
        return;
    const auto k = shown (layer);
    // The question captures only the layer number. The copied layer is looked up again in
    // pasteLayer() once the user agrees, so what is pasted is what is held then.
    askThen (*this, "Paste into Layer L" + k,
             "This will replace L" + k + "'s sampler, synth and mixer settings with the copied layer. "
             "This cannot be undone. Continue?",
             "Paste", [layer] (LayerMenu& m) { m.pasteLayer (layer); });
}

bool LayerMenu::pasteLayer (int layer)
{
    if (! LayerClipboard::paste (processor, LayerClipboard::held (processor), layer))
    {
        status ("Paste failed - nothing copied yet");
        return false;
    }
    // Raised only after a successful paste and before the pages are told, so a refresh that reads
    // the counter sees the new value.
    ++EditingSide (processor).stateChangeCounter;
    if (onLayerReplaced)
        onLayerReplaced (layer);
    status ("Pasted into L" + shown (layer));
    return true;
}

void LayerMenu::confirmResetLayer (int layer)
{
    if (! validLayer (layer) || ! resetPair)
        return;
    const auto k = shown (layer);
    askThen (*this, "Reset Layer L" + k,
             "This will remove the SF2 loaded on L" + k + " and its paired VA synth patch, resetting FX, "
             "ADSR, mod matrix and mixer settings on both to defaults. This cannot be undone. Continue?",
             "Reset", [layer] (LayerMenu& m) { m.resetLayer (layer); });
}

void LayerMenu::resetLayer (int layer)
{
    // Tested again although confirmResetLayer() did so, because calling an empty std::function
    // throws.
    if (! validLayer (layer) || ! resetPair)
        return;
    resetPair (layer);
    ++EditingSide (processor).stateChangeCounter;
    if (onLayerReset)
        onLayerReset (layer);
    status ("L" + shown (layer) + " reset - start fresh");
}

// Asks twice, first for a name and then for a folder, and each answer checks that the menu still
// exists. The proposal is the layer's own name, or "L3" for an unnamed layer 2.
void LayerMenu::startExportLayer (int layer, juce::Component& anchor)
{
    if (! validLayer (layer))
        return;
    auto proposed = EditingSide (processor).layerName[(size_t) layer];
    if (proposed.isEmpty())
        proposed = "L" + shown (layer);
    juce::WeakReference<LayerMenu> self (this);
    Dialogs::get().namePromptAt (anchor, "Export Layer L" + shown (layer), proposed, [self, layer] (bool ok, juce::String name)
    {
        name = name.trim();
        // The name is trimmed first, so one made only of spaces counts as a cancel.
        if (! ok || name.isEmpty() || self == nullptr)
            return;
        // The chooser is kept in a member because an asynchronous file dialog has to live until
        // its answer arrives, well after this function has returned.
        Dialogs::get().chooseFile (self->layerFileChooser, "Choose destination folder for Layer export",
                                   juce::File::getSpecialLocation (juce::File::userDesktopDirectory), {}, true,
                                   [self, layer, name] (juce::File folder)
        {
            if (self == nullptr)
                return;
            // A cancelled dialog answers with an empty File, which exports nothing and sends no
            // status.
            if (folder != juce::File() && folder.isDirectory())
                self->exportLayer (layer, name, folder);
            self->layerFileChooser.reset();
        });
    });
}

bool LayerMenu::exportLayer (int layer, const juce::String& name, const juce::File& folder)
{
    const auto fileName = legalFileName (name);
    // A name with nothing left after legalFileName() fails here without reaching LayerBundle. The
    // failure text then quotes the name as it was given, not the empty result.
    const bool ok = fileName.isNotEmpty() && LayerBundle::exportLayer (processor, folder, fileName, layer);
    status (ok ? "Exported: " + fileName + ".ovak" : "Layer export failed for: " + name);
    return ok;
}

void LayerMenu::startImportLayer (int layer)
{
    if (! validLayer (layer))
        return;
    juce::WeakReference<LayerMenu> self (this);
    Dialogs::get().chooseFile (layerFileChooser, "Choose a layer .ovak file", {}, "*.ovak", false, [self, layer] (juce::File file)
    {
        if (self == nullptr)
            return;
        // A cancelled dialog gives a File that does not exist, so the layer is left as it is.
        if (file.existsAsFile())
            self->importLayer (file, layer);
        self->layerFileChooser.reset();
    });
}

bool LayerMenu::importLayer (const juce::File& bundle, int layer)
{
    // On failure the counter and the pages are left alone and only the status text tells the user.
    if (! LayerBundle::importLayer (processor, bundle, layer))
    {
        status ("Layer import failed: " + bundle.getFileNameWithoutExtension());
        return false;
    }
    ++EditingSide (processor).stateChangeCounter;
    if (onLayerReplaced)
        onLayerReplaced (layer);
    status ("Imported into L" + shown (layer) + ": " + bundle.getFileNameWithoutExtension());
    return true;
}

void LayerMenu::connect (SamplerPage& samplerPage, SynthPage& synthPage, std::function<void()> refreshAll)
{
    auto& sampler = samplerPage.layerBar;
    auto& synth = synthPage.layerBar;
    // Anchors the menu and the name prompt when a layer button is missing.
    fallbackAnchor = &samplerPage.layerPresetBar;
    std::array<juce::Component*, 4> samplerButtons {}, synthButtons {};
    for (size_t i = 0; i < 4; ++i)
    {
        samplerButtons[i] = &sampler.layerButtons[i];
        synthButtons[i] = &synth.layerButtons[i];
    }
    attach (samplerButtons, synthButtons);
    // The pages re-read the replaced layer; pages bound to the edited layers read it through the
    // processor, so the refresh re-points them.
    auto reread = [this, &sampler, &synth, refreshAll] (int)
    {
        refreshAll();
        // Read after refreshAll(), so the switches use the edited layers as they stand once the
        // refresh is done.
        const EditingSide editing (processor);
        sampler.switchEditLayer (editing.editLayer.load());
        synth.switchEditLayer (editing.editSynthLayer.load());
    };
    onLayerReplaced = reread;
    // Until this is set, the Reset item is greyed out and both reset methods return at once.
    resetPair = [this] (int n) { Resets::resetLayer (processor, n); };
    onLayerReset = reread;
}
