// The editor's key shortcuts and the files dropped on its window.
#include "ui/editor/PluginEditor.h"
#include "instrument/PluginProcessor.h"

namespace
{
bool finitPar (const juce::String& path, const char* extension)
{
    return path.endsWithIgnoreCase (extension);
}
} // namespace

bool OndavellEditor::isInterestedInFileDrag (const juce::StringArray& files)
{
    for (const auto& f : files)
        if (finitPar (f, ".sf2") || finitPar (f, ".xml"))
            return true;
    return false;
}

void OndavellEditor::filesDropped (const juce::StringArray& files, int, int)
{
    // One file of the drop: the first SoundFont, else the first preset file.
    for (const auto& f : files)
        if (finitPar (f, ".sf2"))
        {
            chargerSoundFontDepose (juce::File (f));
            return;
        }
    for (const auto& f : files)
        if (finitPar (f, ".xml"))
        {
            loadPresetFromFile (juce::File (f));
            return;
        }
}

void OndavellEditor::chargerSoundFontDepose (const juce::File& file)
{
    const int layer = juce::jlimit (0, 3, processor.editLayer.load());
    auto& engine = processor.samplerLayers[(size_t) layer];
    juce::String error;
    if (! engine.loadSF2 (file, error))
    {
        statusLabel.setText ("Error: " + error, juce::dontSendNotification);
        return;
    }
    engine.adopterEnveloppeDesZones();
    // The envelope band shows the layer's new envelope, as after a change of edit layer.
    if (layerBars.samplerPages.envelope)
        layerBars.samplerPages.envelope (layer);
    envelopeEditor.resized();
    envelopeEditor.repaint();
    statusLabel.setText ("L" + juce::String (layer + 1) + ": " + file.getFileName(), juce::dontSendNotification);
    updateLayerBtnAppearance();
}

bool OndavellEditor::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    // The key code, not the text: with Ctrl held the text may be a control character.
    const auto letter = juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) key.getKeyCode());
    // Escape (the full-window browser), Ctrl+Alt+B (the presets and takes panels), Ctrl+Z and
    // Ctrl+Shift+Z (the preset bar's history) act once their components exist; until then they
    // fall through like any other key.
    if (letter == 'i' && mods.isCommandDown() && ! mods.isShiftDown() && ! mods.isAltDown())
    {
        showInspector();
        return true;
    }
    return false;
}

void OndavellEditor::showInspector()
{
    if (inspector == nullptr)
    {
        juce::Component::SafePointer<OndavellEditor> self (this);
        inspector = std::make_unique<InspecteurComposants> (*this);
        // Only its own close button deletes it, on a later turn of the message loop.
        inspector->onClose = [self]
        {
            juce::MessageManager::callAsync ([self]
            {
                if (self != nullptr)
                    self->inspector.reset();
            });
        };
    }
    inspector->montrer();
    inspector->setInspection (true);
}
