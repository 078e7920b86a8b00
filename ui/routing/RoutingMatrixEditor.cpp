#include "ui/routing/RoutingMatrixEditor.h"
#include "ui/routing/RoutingUi.h"
#include "ui/style/Palette.h"

namespace
{

void compter (std::map<juce::String, int>& counts, const juce::String& key) { ++counts[key]; }

int somme (const std::map<juce::String, int>& counts, const juce::StringArray& keys)
{
    int n = 0;
    for (const auto& k : keys)
        if (auto it = counts.find (k); it != counts.end())
            n += it->second;
    return n;
}

bool tousChoisis (const juce::StringArray& keys, const juce::StringArray& chosen)
{
    if (chosen.isEmpty())
        return false;
    for (const auto& k : keys)
        if (! chosen.contains (k))
            return false;
    return true;
}
} // namespace

/** The scrolled content: the rows are its children; it paints the section headers. */
class RoutingMatrixEditor::Contenu : public juce::Component
{
public:
    explicit Contenu (RoutingMatrixEditor& p) : page (p)
    {
        setName ("routingContent");
        setInterceptsMouseClicks (false, true);
    }

    void paint (juce::Graphics& g) override
    {
        const int w = getWidth();
        RoutingUi::enTeteSection (g, { 0, page.routeHeaderY, w, 28 }, "CC & MACRO",
                                  juce::String (page.visibleRoutes) + " / " + juce::String ((int) page.lignesRoute.size())
                                      + "   (max " + juce::String (RoutingMatrix::numRoutes) + ")          ");
        if (! page.lignesMacro.empty())
            RoutingUi::enTeteSection (g, { 0, page.macroHeaderY, w, 28 }, "MACRO LINKS",
                                      juce::String (page.visibleMacros) + " / " + juce::String ((int) page.lignesMacro.size()));
        if (page.noMatch)
        {
            g.setColour (DS::TEXT_MID);
            g.setFont (RoutingUi::police (13.0f, false));
            g.drawText ("No routing matches. Clear the filter.", 0, getHeight() - 50, w, 30, juce::Justification::centred, false);
        }
    }

private:
    RoutingMatrixEditor& page;
};

RoutingMatrixEditor::RoutingMatrixEditor (OndavellProcessor& p) : processor (p), modulation (p), browser (p)
{
    setName ("routingPage");
    auto& filtre = RoutingUi::Filtre::session();

    closeButton.setName ("closeButton");
    closeButton.setTooltip ("Fermer");
    closeButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    closeButton.setColour (juce::TextButton::textColourOffId, DS::TEXT_MID);
    closeButton.onClick = [this] { if (onClose) onClose(); };

    filterField.setName ("filterField");
    filterField.setMultiLine (false);
    filterField.setFont (RoutingUi::police (13.0f, false));
    filterField.setTextToShowWhenEmpty (juce::CharPointer_UTF8 ("Filtrer\xe2\x80\xa6  (ex. lfo 1 cutoff, sy2 reverb)"), DS::TEXT_LO);
    filterField.setColour (juce::TextEditor::backgroundColourId, DS::BG2);
    filterField.setColour (juce::TextEditor::textColourId, DS::TEXT_HI);
    filterField.setColour (juce::TextEditor::outlineColourId, DS::BORDER);
    filterField.setColour (juce::TextEditor::focusedOutlineColourId, DS::ACCENT);
    filterField.setText (filtre.texte, false);
    filterField.onTextChange = [this]
    {
        RoutingUi::Filtre::session().texte = filterField.getText();
        appliquerFiltre();
    };
    filterField.onEscapeKey = [this]
    {
        filterField.setText ({}, false); // also empties its undo history
        RoutingUi::Filtre::session().texte.clear();
        appliquerFiltre();
    };

    clearButton.setName ("clearButton");
    clearButton.setColour (juce::TextButton::buttonColourId, DS::BG2);
    clearButton.setColour (juce::TextButton::textColourOffId, DS::TEXT_MID);
    clearButton.onClick = [this]
    {
        auto& f = RoutingUi::Filtre::session();
        f.texte.clear();
        f.sources.clear();
        f.couches.clear();
        filterField.setText ({}, false); // also empties its undo history
        appliquerFiltre();
    };

    contenu = std::make_unique<Contenu> (*this);
    for (auto* c : std::initializer_list<juce::Component*> { &closeButton, &filterField, &clearButton })
        addAndMakeVisible (c);

    construirePastilles();

    browser.onEdit = [this] { if (onModulationEdited) onModulationEdited(); };
    browser.onLayoutChange = [this] { placerContenu(); };
    contenu->addAndMakeVisible (browser);

    addRouteButton.setName ("addRouteButton");
    addRouteButton.setTooltip ("Ajouter une route CC ou macro");
    addRouteButton.setColour (juce::TextButton::buttonColourId, DS::BG2);
    addRouteButton.setColour (juce::TextButton::textColourOffId, DS::ACCENT);
    addRouteButton.onClick = [this] { ajouterRoute(); };
    contenu->addAndMakeVisible (addRouteButton);

    viewport.setName ("routingViewport");
    viewport.setViewedComponent (contenu.get(), false);
    viewport.setScrollBarsShown (true, false);
    viewport.setScrollBarThickness (10);
    viewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, DS::BORDER2);
    addAndMakeVisible (viewport);

    rebuildMacroConnections();
}

RoutingMatrixEditor::~RoutingMatrixEditor()
{
    masterReference.clear();
    lignesMacro.clear();
    lignesRoute.clear();
}

void RoutingMatrixEditor::construirePastilles()
{
    struct Ligne { const char* label; juce::StringArray keys; juce::Colour colour; };
    const std::vector<Ligne> sourceTable {
        { "VEL", { "VEL" }, juce::Colour (0xffd7c96a) }, { "CC74", { "CC74" }, juce::Colour (0xffe74c3c) },
        { "PRESS", { "PRESS" }, juce::Colour (0xff8fcf9f) }, { "BEND", { "BEND" }, juce::Colour (0xff4c9ef0) },
        { "WHEEL", { "WHEEL" }, juce::Colour (0xff9aa4b0) }, { "NOTE", { "NOTE" }, juce::Colour (0xff00cfff) },
        { "KEY F", { "KEY F" }, juce::Colour (0xffc084fc) },
        { "LFO", { "LFO 1", "LFO 2", "LFO 3", "LFO 4" }, DS::TEXT_MID },
        { "LFO 1", { "LFO 1" }, juce::Colour (0xff4cc9f0) }, { "LFO 2", { "LFO 2" }, juce::Colour (0xffaa88ff) },
        { "LFO 3", { "LFO 3" }, juce::Colour (0xff4ade80) }, { "LFO 4", { "LFO 4" }, juce::Colour (0xffffcc44) },
        { "ENV", { "ENV 1", "ENV 2", "ENV 3", "ENV 4" }, DS::TEXT_MID },
        { "ENV 1", { "ENV 1" }, juce::Colour (0xffe8a840) }, { "ENV 2", { "ENV 2" }, juce::Colour (0xffff6b9d) },
        { "ENV 3", { "ENV 3" }, juce::Colour (0xff2dd4bf) }, { "ENV 4", { "ENV 4" }, juce::Colour (0xffc4b5fd) },
        { "MACRO", { "MACRO" }, DS::ACCENT }, { "CC", { "CC" }, DS::TEXT_MID },
    };
    for (const auto& l : sourceTable)
    {
        auto chip = std::make_unique<PastilleFiltre> (l.label, l.keys, l.colour);
        chip->setName ("source " + juce::String (l.label));
        chip->onClic = [this] (PastilleFiltre& c, bool solo) { clicPastille (c, solo, true); };
        addAndMakeVisible (*chip);
        sourceChips.push_back (std::move (chip));
    }
    sourceGroups = { 7, 12, 17 };
    for (const juce::String label : { "S1", "S2", "S3", "S4", "SY1", "SY2", "SY3", "SY4", "PHYS", "MASTER" })
        layerChips.push_back (std::make_unique<PastilleFiltre> (label, juce::StringArray { label }, DS::TEXT_MID));
    const auto& lfoArp = RoutingUi::coucheLfoArp();
    layerChips.push_back (std::make_unique<PastilleFiltre> (lfoArp, juce::StringArray { lfoArp }, DS::TEXT_MID));
    for (auto& chip : layerChips)
    {
        chip->setName ("layer " + chip->libelle);
        chip->onClic = [this] (PastilleFiltre& c, bool solo) { clicPastille (c, solo, false); };
        addAndMakeVisible (*chip);
    }
    layerGroups = { 4, 8, 9 };
}

PastilleFiltre* RoutingMatrixEditor::pastille (const juce::String& label)
{
    for (auto* list : { &sourceChips, &layerChips })
        for (auto& c : *list)
            if (c->libelle == label)
                return c.get();
    return nullptr;
}

int RoutingMatrixEditor::ajouterRoute()
{
    const int slot = modulation.routeSlots.claimSlot();
    if (slot < 0)
        return -1;
    modulation.routeSlots[slot].start (RoutingMatrix::srcModWheel, RoutingMatrix::dstSynthCutoff, 0.5f);
    ajouterLigneRoute (slot);
    appliquerFiltre();
    return slot;
}

void RoutingMatrixEditor::ajouterLigneRoute (int slot)
{
    auto row = std::make_unique<RouteRow> (modulation.routeSlots, slot);
    auto* raw = row.get();
    row->onChange = [this] { appliquerFiltre(); };
    row->onDelete = [this, raw]
    {
        // Deferred: the row's own click handler is still running.
        juce::WeakReference<RoutingMatrixEditor> self (this);
        juce::MessageManager::callAsync ([self, raw]
        {
            if (auto* page = self.get())
                page->supprimerRoute (raw);
        });
    };
    contenu->addChildComponent (*row);
    lignesRoute.push_back (std::move (row));
    slotsRoute.push_back (slot);
}

void RoutingMatrixEditor::supprimerRoute (RouteRow* row)
{
    for (size_t i = 0; i < lignesRoute.size(); ++i)
        if (lignesRoute[i].get() == row)
        {
            // Every field goes back to its initial value: a later route in this slot starts clean.
            modulation.routeSlots[slotsRoute[i]].clear();
            contenu->removeChildComponent (row);
            lignesRoute.erase (lignesRoute.begin() + (long) i);
            slotsRoute.erase (slotsRoute.begin() + (long) i);
            break;
        }
    appliquerFiltre();
}

void RoutingMatrixEditor::resynchroniserRoutes()
{
    for (auto& row : lignesRoute)
        contenu->removeChildComponent (row.get());
    lignesRoute.clear();
    slotsRoute.clear();
    for (int slot = 0; slot < RoutingMatrix::numRoutes; ++slot)
        if (modulation.routeSlots[slot].active.load())
            ajouterLigneRoute (slot);
    browser.refresh();
    appliquerFiltre();
}

void RoutingMatrixEditor::clicPastille (PastilleFiltre& chip, bool solo, bool sourceRow)
{
    auto& f = RoutingUi::Filtre::session();
    auto& list = sourceRow ? f.sources : f.couches;
    if (solo)
    {
        list.clear();
        list.addArray (chip.motsCles);
    }
    else if (tousChoisis (chip.motsCles, list))
    {
        for (const auto& k : chip.motsCles)
            list.removeString (k);
    }
    else
    {
        for (const auto& k : chip.motsCles)
            list.addIfNotAlreadyThere (k);
    }
    appliquerFiltre();
}

void RoutingMatrixEditor::appliquerFiltre()
{
    auto& f = RoutingUi::Filtre::session();
    browser.appliquerFiltre();
    std::map<juce::String, int> sourceCounts, layerCounts;
    for (const auto& row : browser.getRows())
    {
        compter (sourceCounts, mpeSrcLabel (row->source));
        compter (layerCounts, MpeKnobBrowser::coucheDe (*row));
    }
    for (int slot : slotsRoute)
    {
        const auto& r = modulation.routeSlots[slot];
        compter (sourceCounts, RouteRow::motCleSource (r.source.load()));
        for (const auto& t : RouteRow::couchesDe (r.dest.load()))
            compter (layerCounts, t);
    }
    for (auto& row : lignesMacro)
    {
        compter (sourceCounts, "MACRO");
        for (const auto& t : row->couches())
            compter (layerCounts, t);
    }
    for (auto* list : { &sourceChips, &layerChips })
        for (auto& chip : *list)
        {
            const bool source = list == &sourceChips;
            chip->nombre = somme (source ? sourceCounts : layerCounts, chip->motsCles);
            chip->actif = tousChoisis (chip->motsCles, source ? f.sources : f.couches);
            chip->repaint();
        }

    visibleRoutes = 0;
    for (size_t i = 0; i < lignesRoute.size(); ++i)
    {
        const auto& r = modulation.routeSlots[slotsRoute[i]];
        const int s = r.source.load(), d = r.dest.load();
        const bool ok = f.accepte (RouteRow::motCleSource (s), RouteRow::couchesDe (d), RouteRow::texteDe (s, d));
        lignesRoute[i]->setVisible (ok);
        visibleRoutes += ok ? 1 : 0;
    }
    visibleMacros = 0;
    for (auto& row : lignesMacro)
    {
        auto tags = row->couches();
        if (tags.isEmpty())
            tags = f.couches;
        const bool ok = f.accepte ("MACRO", tags, "MACRO " + juce::String (row->macro + 1) + " " + row->cible);
        row->setVisible (ok);
        visibleMacros += ok ? 1 : 0;
    }
    total = (int) lignesRoute.size() + (int) browser.getRows().size() + (int) lignesMacro.size();
    shown = visibleRoutes + browser.getVisibleCount() + visibleMacros;
    noMatch = f.estActif() && shown == 0 && total > 0;
    clearButton.setEnabled (f.estActif());
    placerContenu();
    repaint();
}

void RoutingMatrixEditor::placerContenu()
{
    const int a = juce::jmax (viewport.getMaximumVisibleWidth(), 100);
    browser.setBounds (0, 0, a, juce::jmax (browser.getVisibleCount(), 1) * 32 + 56);
    int y = browser.getHeight();
    routeHeaderY = y + 12;
    addRouteButton.setBounds (a - 122, y + 15, 110, 22);
    addRouteButton.setEnabled (lignesRoute.size() < (size_t) RoutingMatrix::numRoutes);
    y += 40;
    for (auto& row : lignesRoute)
        if (row->isVisible())
        {
            row->setBounds (0, y, a, 32);
            y += 32;
        }
    macroHeaderY = y + 12;
    int h = macroHeaderY;
    if (! lignesMacro.empty())
    {
        y += 40;
        for (auto& row : lignesMacro)
            if (row->isVisible())
            {
                row->setBounds (0, y, a, 32);
                y += 32;
            }
        h = y;
    }
    contenu->setBounds (contenu->getX(), contenu->getY(), a, h + (noMatch ? 60 : 16));
    contenu->repaint();
}

void RoutingMatrixEditor::rebuildMacroConnections()
{
    for (auto& row : lignesMacro)
        contenu->removeChildComponent (row.get());
    lignesMacro.clear();
    auto& manager = MacroManager::get();
    for (const auto& info : manager.getAllConnections())
    {
        const auto knob = info.knob.lock();
        const auto range = knob != nullptr ? knob->range() : juce::Range<double> (0.0, 1.0);
        auto row = std::make_unique<MacroConnectionRow> (info, range);
        row->setName ("macroRow" + juce::String ((int) lignesMacro.size() + 1));
        juce::WeakReference<RoutingMatrixEditor> self (this);
        const int macro = info.macro;
        if (info.kind == 0)
        {
            std::weak_ptr<MacroKnobTarget> weak = info.knob;
            // The other end is read from the manager's current mapping of that knob.
            auto bout = [macro, weak] (bool maximum) -> double
            {
                if (macro >= 0 && macro < MacroManager::numMacros)
                    if (auto k = weak.lock())
                        for (const auto& m : MacroManager::get().sliderMappings (macro))
                            if (m.knob.lock() == k)
                                return maximum ? m.max : m.min;
                return maximum ? 1.0 : 0.0;
            };
            row->onMinChange = [macro, weak, bout] (double v)
            {
                if (auto k = weak.lock())
                    MacroManager::get().addSliderMapping (macro, k, v, bout (true));
            };
            row->onMaxChange = [macro, weak, bout] (double v)
            {
                if (auto k = weak.lock())
                    MacroManager::get().addSliderMapping (macro, k, bout (false), v);
            };
            row->onRemove = [self, macro, weak]
            {
                if (auto k = weak.lock())
                    MacroManager::get().removeSlider (macro, k);
                if (auto* page = self.get())
                    page->reconstruireLiensBientot();
            };
        }
        else
        {
            std::weak_ptr<MacroButtonTarget> weak = info.button;
            row->onRemove = [self, macro, weak]
            {
                if (auto b = weak.lock())
                    MacroManager::get().removeButton (macro, b);
                if (auto* page = self.get())
                    page->reconstruireLiensBientot();
            };
        }
        contenu->addChildComponent (*row);
        lignesMacro.push_back (std::move (row));
    }
    appliquerFiltre();
}

void RoutingMatrixEditor::reconstruireLiensBientot()
{
    juce::WeakReference<RoutingMatrixEditor> self (this);
    juce::MessageManager::callAsync ([self]
    {
        if (auto* page = self.get())
            page->rebuildMacroConnections();
    });
}

bool RoutingMatrixEditor::occupe() const
{
    if (browser.occupe())
        return true;
    for (auto& row : lignesRoute)
        if (row->occupe())
            return true;
    for (auto& row : lignesMacro)
        if (row->occupe())
            return true;
    return false;
}

void RoutingMatrixEditor::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.fillAll (DS::BG0);
    g.setColour (DS::BG1);
    g.fillRect (0, 0, w, juce::jmin (h, 36));
    g.setColour (DS::ACCENT);
    g.fillRect (0, 0, 4, 36);
    g.setColour (DS::TEXT_HI);
    g.setFont (RoutingUi::police (15.0f, true));
    g.drawText ("ROUTING", 16, 0, 200, 36, juce::Justification::centredLeft, false);
    g.setColour (DS::BORDER);
    g.fillRect (0, 35, w, 1);

    const int band = bandeFiltres;
    g.setColour (DS::BG2);
    g.fillRect (0, 36, w, band);
    g.setColour (DS::BORDER);
    g.fillRect (0, 36 + band - 1, w, 1);

    g.setColour (DS::TEXT_MID);
    g.setFont (RoutingUi::mono (12.0f));
    g.drawText (juce::String (shown) + " of " + juce::String (total) + " shown", countArea, juce::Justification::centredRight, false);

    g.setColour (DS::TEXT_LO);
    g.setFont (RoutingUi::police (11.0f, true));
    g.drawText ("SOURCE", 16, sourceRow.getY(), 60, sourceRow.getHeight(), juce::Justification::centredLeft, false);
    g.drawText ("LAYER", 16, layerRow.getY(), 60, layerRow.getHeight(), juce::Justification::centredLeft, false);
    g.setColour (DS::BORDER2);
    for (const auto& s : separators)
        g.fillRect (s);
}

void RoutingMatrixEditor::resized()
{
    const int w = getWidth(), h = getHeight(), o = juce::jmax (w - 32, 0);
    const int title = juce::jmin (h, 36);
    closeButton.setBounds (w - juce::jmin (w, 36) + 6, 6, juce::jmax (juce::jmin (w, 36) - 12, 0), juce::jmax (title - 12, 0));
    const int th = juce::jmin (juce::jmax (h - 56, 0), 28);
    const int y0 = title + 10;

    juce::Rectangle<int> text (16, y0, o, th);
    countArea = text.removeFromRight (juce::jmin (o, 140));
    text.removeFromRight (juce::jmin (8, text.getWidth()));
    clearButton.setBounds (text.removeFromRight (juce::jmin (64, text.getWidth())));
    text.removeFromRight (juce::jmin (8, text.getWidth()));
    filterField.setBounds (text);

    // The chips of each row wrap at the window's right edge; a group starting a line has no
    // separator before it.
    int y = 36 + th + juce::jmin (juce::jmax (h - 56 - th, 0), 8) + 10;
    separators.clear();
    const int droite = 16 + o;
    auto placer = [this, &y, droite, o] (std::vector<std::unique_ptr<PastilleFiltre>>& chips, const std::array<int, 3>& groups)
    {
        const int haut = y;
        int x = 80;
        for (size_t i = 0; i < chips.size(); ++i)
        {
            bool separe = std::find (groups.begin(), groups.end(), (int) i) != groups.end();
            const int cw = chips[i]->largeurVoulue();
            if (x > 80 && x + (separe ? 10 : 0) + cw > droite)
            {
                x = 80;
                y += 28;
                separe = false;
            }
            if (separe)
            {
                separators.push_back ({ x + 3, y + 4, 1, 16 });
                x += 10;
            }
            chips[i]->setBounds (x, y + 1, cw, 22);
            x += cw + 6;
        }
        y += 24;
        return juce::Rectangle<int> (16, haut, o, 24);
    };
    sourceRow = placer (sourceChips, sourceGroups);
    y += 6;
    layerRow = placer (layerChips, layerGroups);
    bandeFiltres = juce::jlimit (0, juce::jmax (h - 36, 0), y + 14 - 36);
    const int band = bandeFiltres;

    viewport.setBounds (0, 36 + band, w, juce::jmax (h - 36 - band, 0));
    placerContenu();
}

void RoutingMatrixEditor::visibilityChanged()
{
    if (isVisible())
    {
        browser.refresh();
        rebuildMacroConnections();
    }
}

bool RoutingMatrixEditor::frameTick()
{
    // A once-a-second look for depths and macro links added or removed elsewhere.
    if (juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown() || occupe())
        return false;
    bool changed = false;
    if (compterPaires() != (int) browser.getRows().size())
    {
        browser.refresh();
        changed = true;
    }
    if (MacroManager::get().getAllConnections().size() != lignesMacro.size())
    {
        rebuildMacroConnections();
        changed = true;
    }
    return changed;
}

int RoutingMatrixEditor::compterPaires()
{
    catalogue.clear();
    collectMpeKnobEntries (processor, catalogue);
    int n = 0;
    for (const auto& e : catalogue)
        n += mpeActiveSources (*e.amounts);
    return n;
}
