#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/kit/TooltipsOnMove.h"
#include <functional>
#include <memory>

/** What the two generator windows share: the reference preset and its choice box, the tries list
    (one row a try: its name over its text), COMPARE, the status line and the audition and
    kept-file callbacks. A window names and places these children itself (they are among its
    members for the tree dump and the tests) and says what its tries are. Thread: message. */
class TriesWindow : public juce::Component, protected juce::ListBoxModel
{
public:
    using Callback = std::function<void (const juce::File&)>;

    void paint (juce::Graphics&) override;

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;

    juce::String getStatus() const { return statut.getText(); }

    juce::Label statut;
    juce::ComboBox choixReference;
    juce::TextButton boutonComparer;
    juce::ListBox listeEssais;

protected:
    /** The presets folder, the reference preset (may be empty), the audition and the kept-file
        callbacks (either may be empty). The window makes itself the list's model once built. */
    TriesWindow (const juce::File& presetsFolder, const juce::File& reference, Callback listen, Callback afterKeep);

    /** The tries shown, in list order. */
    virtual int tryCount() const = 0;
    virtual juce::File tryFile (int row) const = 0;
    /** The line under a try's name (its comment or its changes). */
    virtual juce::String tryText (int row) const = 0;

    bool isReferenceUsable() const;
    void writeStatus (const juce::String& text);
    /** One row per try (name, " : ", text), as the tree dump shows them. */
    juce::Array<juce::var> tryRows() const;

    /** Fills `references` and the choice box with the presets folder's `*.xml` files that `keep`
        accepts, plus the reference when the folder lacks it, sorted by full path (ignoring case
        when asked); returns the reference's item id (0 when it is not among them). */
    int fillReferences (std::function<bool (const juce::File&)> keep, bool ignoreCase);

    /** Selects the row of `first` (the first row when it is not listed), auditioning it even when
        that row was already the only one selected, which notifies nothing. */
    void selectTry (const juce::File& first);

    juce::File dossierPresets, fichierReference;
    Callback ecouter, apresGarde;
    juce::Array<juce::File> references;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TriesWindow)
};

/** The document window that holds a generator window: close button only, native title bar,
    resizable, sized to its content and centred. The close button deletes it (and the content). */
class TriesDocumentWindow : public juce::DocumentWindow
{
public:
    TriesDocumentWindow (const juce::String& title, std::unique_ptr<juce::Component> content);
    void closeButtonPressed() override;

private:
    TooltipsOnMove tooltips { *this, TooltipsOnMove::standardDelayMs };
};
