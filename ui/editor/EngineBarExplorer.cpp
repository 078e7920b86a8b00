/*
 * Lets an engine preset bar show a compact explorer whose listing, loading, renaming and "New"
 * calls all go back to the bar. The constructor hands the explorer its callbacks, styles it and
 * does the first reading. Data flows from the bar to the explorer on each reading, and the user's
 * choices flow back.
 */
#include "ui/editor/EngineBarExplorer.h"
#include "ui/explorer/NavigateurPresets.h"
#include "ui/kit/MoogEnginePresetBar.h"

EngineBarExplorer::EngineBarExplorer (MoogEnginePresetBar& bar)
{
    // The callbacks hold the bar weakly: once it is deleted they give empty answers or do nothing.
    juce::Component::SafePointer<MoogEnginePresetBar> b (&bar);
    navigateur = NavigateurPresets::forFolder (bar.folder, [this, b] (NavigateurPresets& n)
    {
        // With model chips the bar offers more than its own folder.
        n.fichiers = [b] { return b != nullptr ? b->explorerFiles() : juce::Array<juce::File>(); };
        n.courant = [b] { return b != nullptr ? b->explorerCurrent() : juce::File(); };
        n.charger = [b] (const juce::File& f) { if (b != nullptr) b->explorerLoad (f); };
        n.renomme = [b] (const juce::File& before, const juce::File& after) { if (b != nullptr) b->explorerRenamed (before, after); };
        n.completerMenu = [b] (juce::PopupMenu& m)
        {
            m.addSeparator();
            m.addItem ("New", [b] { if (b != nullptr) b->startNew(); });
        };
        n.fermer = [this]
        {
            // Looked up at closing time, since the explorer has no parent yet while it is being
            // constructed.
            if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
                box->dismiss();
        };
    });
    navigateur->setName ("engineExplorer");
    navigateur->setCompact (true);
    navigateur->setPalette (NavigateurPresets::paletteDuStyle());
    addAndMakeVisible (*navigateur);
    // Needs `navigateur` to be assigned already, so it comes last.
    relire();
}

EngineBarExplorer::~EngineBarExplorer() = default;

std::unique_ptr<PresetExplorer> EngineBarExplorer::make (MoogEnginePresetBar& bar) { return std::make_unique<EngineBarExplorer> (bar); }

void EngineBarExplorer::relire()
{
    navigateur->relire();
    navigateur->resized();
    navigateur->filtrer();
    navigateur->montrerCourant();
}

void EngineBarExplorer::resized() { navigateur->setBounds (getLocalBounds()); }
