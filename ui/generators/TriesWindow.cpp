/*
 * Keeps the tries list, the reference choice box and their callbacks in step for a derived window,
 * which supplies the tries through tryCount, tryFile and tryText. The list box pulls its rows
 * through those three, so nothing here caches a try. fillReferences rebuilds the file array and
 * the box together, and selectTry drives the audition through selectedRowsChanged. The document
 * window at the end owns the content and itself.
 */
#include "ui/generators/TriesWindow.h"
#include "ui/generators/GeneratorLook.h"
#include "core/settings/Produits.h"

TriesWindow::TriesWindow (const juce::File& presetsFolder, const juce::File& reference, Callback listen, Callback afterKeep)
    : dossierPresets (presetsFolder), fichierReference (reference), ecouter (std::move (listen)), apresGarde (std::move (afterKeep))
{
}

void TriesWindow::paint (juce::Graphics& g) { g.fillAll (GeneratorLook::fond); }

int TriesWindow::getNumRows() { return tryCount(); }

void TriesWindow::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    // A ListBox may ask to paint rows past the last one, to fill its empty space.
    if (row < 0 || row >= tryCount())
        return;
    GeneratorLook::paintTry (g, tryFile (row).getFileNameWithoutExtension(), tryText (row), width, height, selected);
}

bool TriesWindow::isReferenceUsable() const { return fichierReference != juce::File() && fichierReference.existsAsFile(); }

void TriesWindow::writeStatus (const juce::String& text)
{
    statut.setText (text, juce::dontSendNotification);
}

juce::Array<juce::var> TriesWindow::tryRows() const
{
    juce::Array<juce::var> rows;
    for (int i = 0; i < tryCount(); ++i)
        rows.add (tryFile (i).getFileNameWithoutExtension() + " : " + tryText (i));
    return rows;
}

int TriesWindow::fillReferences (std::function<bool (const juce::File&)> keep, bool ignoreCase)
{
    references.clear();
    choixReference.clear (juce::dontSendNotification);
    for (const auto& f : dossierPresets.findChildFiles (juce::File::findFiles, false, "*.xml"))
        if (keep (f))
            references.add (f);
    // The reference is added without passing through keep, so it stays selectable even when the
    // filter rejects it.
    if (isReferenceUsable())
    {
        bool present = false;
        for (const auto& f : references)
            present = present || Produits::memeChemin (f, fichierReference);
        if (! present)
            references.add (fichierReference);
    }
    std::sort (references.begin(), references.end(), [ignoreCase] (const juce::File& a, const juce::File& b)
    {
        return (ignoreCase ? a.getFullPathName().compareIgnoreCase (b.getFullPathName())
                           : a.getFullPathName().compare (b.getFullPathName())) < 0;
    });
    // Item ids are index + 1, because a ComboBox reserves 0 for no selection: references[2] has id
    // 3. A file with an empty name gets no item but still uses up its id, so ids keep matching the
    // array.
    int selected = 0;
    for (int i = 0; i < references.size(); ++i)
    {
        const auto name = references[i].getFileNameWithoutExtension();
        if (name.isNotEmpty())
            choixReference.addItem (name, i + 1);
        if (isReferenceUsable() && Produits::memeChemin (references[i], fichierReference))
            selected = i + 1;
    }
    return selected;
}

void TriesWindow::selectTry (const juce::File& first)
{
    int row = 0;
    for (int i = 0; i < tryCount() && first != juce::File(); ++i)
        if (Produits::memeChemin (tryFile (i), first))
        {
            row = i;
            break;
        }
    // Selecting the row that is already the only one selected notifies nothing: play it here.
    const bool already = listeEssais.getNumSelectedRows() == 1 && listeEssais.isRowSelected (row);
    // The earlier selection state has to be read before this call, which changes it and deselects
    // the other rows.
    listeEssais.selectRow (row, false, true);
    if (already)
        selectedRowsChanged (row);
}

TriesDocumentWindow::TriesDocumentWindow (const juce::String& title, std::unique_ptr<juce::Component> content)
    : juce::DocumentWindow (title, GeneratorLook::fond, juce::DocumentWindow::closeButton)
{
    setUsingNativeTitleBar (true);
    setResizable (true, false);
    // The content passes to the window, which takes its size; the centring below then reads that
    // size.
    setContentOwned (content.release(), true);
    centreWithSize (getWidth(), getHeight());
    setVisible (true);
}

// The window must be created with new and held by no smart pointer, or it would be deleted twice.
void TriesDocumentWindow::closeButtonPressed() { delete this; }
