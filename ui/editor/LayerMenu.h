#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <functional>
#include <memory>

class OndavellProcessor;
class SamplerPage;
class SynthPage;

/** The layer menu of the two layer bars and the five operations on a layer pair n (sampler layer
    n, synth layer n and their mixer values; shown as L1..L4): copy into the processor's layer
    clipboard, paste it over another pair, reset, export as a layer bundle and import one.
    Questions go through the Dialogs seam; results are reported through onStatus. Asynchronous
    answers that arrive after the menu's owner is gone do nothing.
    Thread: message. */
class LayerMenu : private juce::MouseListener
{
public:
    enum Bar { samplerBar = 0, synthBar = 1 };
    enum ItemId { exportItem = 1, importItem = 2, resetItem = 3, copyItem = 4, pasteItem = 5 };

    explicit LayerMenu (OndavellProcessor&);
    ~LayerMenu() override;

    /** Listens to the right-button presses of the two bars' layer buttons (index = layer); a null
        entry is skipped. Attaching again replaces the earlier buttons. Each button gets the
        component property "menuDroit", so that tools open its menu with the right button. */
    void attach (const std::array<juce::Component*, 4>& samplerButtons, const std::array<juce::Component*, 4>& synthButtons);
    /** Attaches the layer buttons of the SAMPLER and SYNTH pages' bars (the sampler page's layer
        preset bar as the fallback anchor) and fills the owner's hooks: a replaced or reset pair
        makes the frame re-read the whole state (`refreshAll`), then both bars switch to the
        processor's edited layers; a reset resets the processor's pair. */
    void connect (SamplerPage&, SynthPage&, std::function<void()> refreshAll);
    /** The attached layer button of a bar (null when none). */
    juce::Component* button (int bar, int layer) const;

    /** The menu of layer n (Copy, Paste, Export, Import, Reset), Paste enabled only while the
        clipboard holds a tree. */
    juce::PopupMenu buildMenu (int layer) const;
    /** Shows the menu of layer n as opened from `bar`, targeted at that bar's layer button (or at
        `fallbackAnchor` when the bar has none); its choice runs the operation. */
    void showLayerMenu (int bar, int layer);
    /** Runs the item `id` of layer n's menu as chosen from `bar`; other ids do nothing. */
    void runItem (int id, int bar, int layer);

    void copyLayer (int layer);
    void confirmPasteLayer (int layer);
    void confirmResetLayer (int layer);
    void startExportLayer (int layer, juce::Component& anchor);
    void startImportLayer (int layer);

    /** The confirmed paste: false (status "Paste failed - nothing copied yet") without a usable
        clipboard. */
    bool pasteLayer (int layer);
    /** The export into `folder` under the typed name; the bundle's file name is the legal form of
        the name, so that the name cannot leave the folder. */
    bool exportLayer (int layer, const juce::String& name, const juce::File& folder);
    /** The import of a chosen bundle; false (status "Layer import failed: NAME") on failure. */
    bool importLayer (const juce::File& bundle, int layer);
    /** The confirmed reset of pair n. */
    void resetLayer (int layer);

    /** A line for the editor's status label. */
    std::function<void (const juce::String&)> onStatus;
    /** After a paste or an import into n (the state-change counter already raised): the owner
        re-points the pages that edit layer n, refreshes them from the state and repaints the
        layer buttons, before the operation's status text is shown. */
    std::function<void (int)> onLayerReplaced;
    /** After a reset of n (counter raised): the owner refreshes its pages. */
    std::function<void (int)> onLayerReset;
    /** The pair reset itself (sampler and synth layer, mixer values); set by the owner. */
    std::function<void (int)> resetPair;
    /** Where the menu and the name prompt point when the bar has no button attached. */
    juce::Component* fallbackAnchor = nullptr;

    /** The running export-folder or import-file dialog (at most one). */
    std::unique_ptr<juce::FileChooser> layerFileChooser;

private:
    void mouseDown (const juce::MouseEvent&) override;
    void status (const juce::String&);
    juce::Component* anchorFor (int bar, int layer) const;

    OndavellProcessor& processor;
    std::array<std::array<juce::Component::SafePointer<juce::Component>, 4>, 2> buttons;

    JUCE_DECLARE_WEAK_REFERENCEABLE (LayerMenu)
    JUCE_DECLARE_NON_COPYABLE (LayerMenu)
};
