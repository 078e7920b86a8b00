/*
 * Shows three kinds of modulation rows in one scrolled list and keeps them in step with the
 * session filter. Edits to the filter or to the set of routes end in appliquerFiltre, which counts
 * the rows, updates the chips, sets each row's visibility and then calls resized; that places the
 * filter band and, through placerContenu, the content. The route rows and their slot numbers sit
 * in two parallel vectors that must change together. A poll, run while the page shows, rebuilds
 * the browser and macro rows when their number no longer matches the data.
 */
#include "ui/routing/RoutingMatrixEditor.h"
#include "ui/routing/RoutingUi.h"
#include "ui/style/Palette.h"

namespace
{
// operator[] starts a new key at 0, so the first sighting gives 1.
void tally (std::map<juce::String, int>& counts, const juce::String& key) { ++counts[key]; }

/** The height the guide needs at the least to be shown. */
constexpr int guideMinimum = 150;

/** The guide under a short list: where each section's rows come from. */
void paintGuide (juce::Graphics& g, juce::Rectangle<int> area)
{
    auto r = area.reduced (12, 10);
    g.setColour (DS::BG1);
    g.fillRoundedRectangle (r.toFloat(), 6.0f);
    g.setColour (DS::BORDER);
    g.drawRoundedRectangle (r.toFloat().reduced (0.5f), 6.0f, 1.0f);
    r = r.reduced (16, 12);
    g.setColour (DS::TEXT_HI);
    g.setFont (RoutingUi::police (12.0f, true));
    g.drawText ("WHERE ROUTES COME FROM", r.removeFromTop (24), juce::Justification::centredLeft, false);
    const std::pair<const char*, const char*> lines[] = {
        { "MPE \xc2\xb7 LFO \xc2\xb7 ENV",
          "The amounts set on the knobs of every page: pressure, bend, timbre, velocity, the wheel, the LFOs and envelopes." },
        { "CC & MACRO", "+ Add route starts a route (Mod Wheel to Synth: Filter Cutoff); pick its source and destination in its row." },
        { "MACRO LINKS", "Right-click a knob on any page and choose Add to Macro; its range is set here." },
        { "FILTER", "Type words or click the SOURCE and LAYER chips above to keep only the rows they name." } };
    // At the minimum height of 150 the two insets leave 106 and the title takes 24, so each of the
    // four rows gets 82 / 4 = 20 pixels. The upper limit of 64 keeps the lines together on a tall
    // page.
    const int rowHeight = juce::jmax (18, juce::jmin (64, r.getHeight() / 4));
    for (const auto& [title, text] : lines)
    {
        auto row = r.removeFromTop (rowHeight);
        // removeFromTop hands out no more than what is left, so a short area ends the list here
        // instead of squeezing text into a sliver.
        if (row.getHeight() < 16)
            break;
        g.setColour (DS::ACCENT);
        g.setFont (RoutingUi::police (11.0f, true));
        // The titles hold UTF-8 middle dots, which a plain const char* conversion to juce::String
        // would not decode.
        g.drawText (juce::String (juce::CharPointer_UTF8 (title)), row.removeFromLeft (150), juce::Justification::centredLeft, false);
        g.setColour (DS::TEXT_MID);
        g.setFont (RoutingUi::police (12.0f, false));
        g.drawFittedText (text, row, juce::Justification::centredLeft, 2, 1.0f);
    }
}
} // namespace

/** The scrolled content: the rows are its children; it paints the section headers. */
class RoutingMatrixEditor::Contenu : public juce::Component
{
public:
    // Built in the page's initialiser list, before later members such as macroLinks and browser
    // exist, so this constructor may store the reference but must not use the page.
    explicit Contenu (RoutingMatrixEditor& p) : page (p)
    {
        setName ("routingContent");
        // Clicks on the bare background pass through, while the child rows and buttons still get
        // theirs.
        setInterceptsMouseClicks (false, true);
    }

    void paint (juce::Graphics& g) override
    {
        const int w = getWidth();
        RoutingUi::enTeteSection (g, { 0, page.routeHeaderY, w, 28 }, "CC & MACRO",
                                  juce::String (page.visibleRoutes) + " / " + juce::String ((int) page.lignesRoute.size())
                                      + "   (max " + juce::String (RoutingMatrix::numRoutes) + ")          ");
        // Tests the rows that exist, not the visible ones: routes hidden by the filter do not
        // bring up this message. Its 32 pixels are the difference between 72 and 40 in
        // placerContenu.
        if (page.lignesRoute.empty())
        {
            g.setColour (DS::TEXT_MID);
            g.setFont (RoutingUi::police (13.0f, false));
            g.drawText ("No CC or macro route in this preset: + Add route starts one.", 14, page.routeHeaderY + 28,
                        juce::jmax (w - 28, 0), 32, juce::Justification::centredLeft, false);
        }
        const auto& macroRows = page.macroLinks.getRows();
        if (! macroRows.empty())
            RoutingUi::enTeteSection (g, { 0, page.macroHeaderY, w, 28 }, "MACRO LINKS",
                                      juce::String (page.macroLinks.getVisibleCount()) + " / " + juce::String ((int) macroRows.size()));
        if (! page.guideArea.isEmpty())
            paintGuide (g, page.guideArea);
        if (page.noMatch)
        {
            g.setColour (DS::TEXT_MID);
            g.setFont (RoutingUi::police (13.0f, false));
            // placerContenu adds 60 pixels at the bottom when noMatch is set and leaves the guide
            // out, so this line, 50 above the end, lies clear of the sections.
            g.drawText ("No routing matches. Clear the filter.", 0, getHeight() - 50, w, 30, juce::Justification::centred, false);
        }
    }

private:
    RoutingMatrixEditor& page;
};

// No route row is made here; they come from resyncRoutes, addRoute or ajouterLigneRoute. contenu
// must be declared before macroLinks, which is handed a reference to it while the members are
// being built.
RoutingMatrixEditor::RoutingMatrixEditor (OndavellProcessor& p)
    : processor (p), modulation (p), contenu (std::make_unique<Contenu> (*this)), macroLinks (*contenu), browser (p)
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
    // Takes over the text left in the session by an earlier page, without a change notification.
    filterField.setText (filtre.texte, false);
    filterField.onTextChange = [this]
    {
        RoutingUi::Filtre::session().texte = filterField.getText();
        appliquerFiltre();
    };
    // Setting the text with false does not fire onTextChange, so the session text and the filter
    // are updated by hand. The chosen chips stay as they are, unlike with the clear button.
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

    for (auto* c : std::initializer_list<juce::Component*> { &closeButton, &filterField, &clearButton })
        addAndMakeVisible (c);

    chips.onChange = [this] { appliquerFiltre(); };
    chips.addTo (*this);

    browser.onEdit = [this] { if (onModulationEdited) onModulationEdited(); };
    browser.onLayoutChange = [this] { placerContenu(); };
    contenu->addAndMakeVisible (browser);

    addRouteButton.setName ("addRouteButton");
    addRouteButton.setTooltip ("Ajouter une route CC ou macro");
    addRouteButton.setColour (juce::TextButton::buttonColourId, DS::BG2);
    addRouteButton.setColour (juce::TextButton::textColourOffId, DS::ACCENT);
    addRouteButton.onClick = [this] { addRoute(); };
    contenu->addAndMakeVisible (addRouteButton);

    viewport.setName ("routingViewport");
    // false leaves the ownership with the unique_ptr; the viewport must not delete the content
    // too.
    viewport.setViewedComponent (contenu.get(), false);
    viewport.setScrollBarsShown (true, false);
    viewport.setScrollBarThickness (10);
    viewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, DS::BORDER2);
    addAndMakeVisible (viewport);

    // Hooked up before the first rebuild, so that a notification from it already reaches the
    // filter.
    macroLinks.onRebuilt = [this] { appliquerFiltre(); };
    macroLinks.rebuildMacroConnections();
}

RoutingMatrixEditor::~RoutingMatrixEditor()
{
    // Cleared first, so a deletion still waiting in the message queue finds a null reference and
    // does nothing.
    masterReference.clear();
    lignesRoute.clear();
}

int RoutingMatrixEditor::addRoute()
{
    const int slot = modulation.routeSlots.claimSlot();
    if (slot < 0)
        return -1;
    modulation.routeSlots[slot].start (RoutingMatrix::srcModWheel, RoutingMatrix::dstSynthCutoff, 0.5f);
    ajouterLigneRoute (slot);
    // Decides whether the new row shows: under an active filter that does not accept the default
    // route, the row is added but stays hidden.
    appliquerFiltre();
    return slot;
}

void RoutingMatrixEditor::ajouterLigneRoute (int slot)
{
    auto row = std::make_unique<RouteRow> (modulation.routeSlots, slot);
    auto* raw = row.get();
    row->onChange = [this] { appliquerFiltre(); };
    // raw serves as an identity for the later search. The row may be gone by then, for instance
    // after resyncRoutes, so removeRoute compares the pointer with the living rows before any use.
    row->onDelete = [this, raw]
    {
        // Deferred: the row's own click handler is still running.
        juce::WeakReference<RoutingMatrixEditor> self (this);
        juce::MessageManager::callAsync ([self, raw]
        {
            if (auto* page = self.get())
                page->removeRoute (raw);
        });
    };
    // Added hidden; appliquerFiltre makes it visible, so callers have to run that afterwards.
    contenu->addChildComponent (*row);
    lignesRoute.push_back (std::move (row));
    slotsRoute.push_back (slot);
}

// A row no longer in the list changes no slot, so a second request for the same row merely
// reapplies the filter.
void RoutingMatrixEditor::removeRoute (RouteRow* row)
{
    for (size_t i = 0; i < lignesRoute.size(); ++i)
        if (lignesRoute[i].get() == row)
        {
            // Every field goes back to its initial value: a later route in this slot starts clean.
            modulation.routeSlots[slotsRoute[i]].clear();
            contenu->removeChildComponent (row);
            // Both vectors lose the same index, otherwise the later rows would be paired with the
            // wrong slots.
            lignesRoute.erase (lignesRoute.begin() + (long) i);
            slotsRoute.erase (slotsRoute.begin() + (long) i);
            break;
        }
    appliquerFiltre();
}

void RoutingMatrixEditor::resyncRoutes()
{
    for (auto& row : lignesRoute)
        contenu->removeChildComponent (row.get());
    lignesRoute.clear();
    slotsRoute.clear();
    // The rows come back in slot order, whatever order they were added in.
    for (int slot = 0; slot < RoutingMatrix::numRoutes; ++slot)
        if (modulation.routeSlots[slot].active.load())
            ajouterLigneRoute (slot);
    browser.refresh();
    appliquerFiltre();
}

// Counts cover the rows whether or not the filter lets them through, so a chip tells how many rows
// carry its keyword, not how many are on screen. A route with two layers is tallied under both,
// and the layer counts can therefore add up to more than the number of rows.
void RoutingMatrixEditor::appliquerFiltre()
{
    auto& f = RoutingUi::Filtre::session();
    browser.appliquerFiltre();
    std::map<juce::String, int> sourceCounts, layerCounts;
    for (const auto& row : browser.getRows())
    {
        tally (sourceCounts, mpeSrcLabel (row->source));
        tally (layerCounts, MpeKnobBrowser::layerOf (*row));
    }
    for (int slot : slotsRoute)
    {
        const auto& r = modulation.routeSlots[slot];
        tally (sourceCounts, RouteRow::sourceKeyword (r.source.load()));
        for (const auto& t : RouteRow::layersOf (r.dest.load()))
            tally (layerCounts, t);
    }
    macroLinks.countInto (sourceCounts, layerCounts);
    chips.update (sourceCounts, layerCounts);

    visibleRoutes = 0;
    for (size_t i = 0; i < lignesRoute.size(); ++i)
    {
        const auto& r = modulation.routeSlots[slotsRoute[i]];
        const int s = r.source.load(), d = r.dest.load();
        // Uses the same keyword and layers as the tally above, so a chip's count and the rows it
        // keeps agree.
        const bool ok = f.accepte (RouteRow::sourceKeyword (s), RouteRow::layersOf (d), RouteRow::textOf (s, d));
        lignesRoute[i]->setVisible (ok);
        visibleRoutes += ok ? 1 : 0;
    }
    const int visibleMacros = macroLinks.appliquerFiltre();
    total = (int) lignesRoute.size() + (int) browser.getRows().size() + (int) macroLinks.getRows().size();
    shown = visibleRoutes + browser.getVisibleCount() + visibleMacros;
    // An empty list is not a failed search: with a total of 0 the message stays away even under an
    // active filter. noMatch must be known before resized, since placerContenu reserves space by
    // it.
    noMatch = f.isActive() && shown == 0 && total > 0;
    clearButton.setEnabled (f.isActive());
    // A chip's width follows its count: the band is laid out again, then the content.
    resized();
    repaint();
}

// Stacks the sections from the top, with hidden route rows taking no space. Example: 3 browser
// rows give a height of 3 * 32 + 56 = 152, so the route header is at 164 and the first route at
// 192; after 2 visible routes macroHeaderY is 268.
void RoutingMatrixEditor::placerContenu()
{
    const int a = juce::jmax (viewport.getMaximumVisibleWidth(), 100);
    browser.setBounds (0, 0, a, juce::jmax (browser.getVisibleCount(), 1) * 32 + 56);
    int y = browser.getHeight();
    routeHeaderY = y + 12;
    addRouteButton.setBounds (a - 122, y + 15, 110, 22);
    addRouteButton.setEnabled (lignesRoute.size() < (size_t) RoutingMatrix::numRoutes);
    y += lignesRoute.empty() ? 72 : 40;
    for (auto& row : lignesRoute)
        if (row->isVisible())
        {
            row->setBounds (0, y, a, 32);
            y += 32;
        }
    macroHeaderY = y + 12;
    int h = macroHeaderY;
    // y + 40 is the macro header's top plus its 28 pixel strip. Without links the header is not
    // painted and h stays at macroHeaderY.
    if (! macroLinks.getRows().empty())
        h = macroLinks.placer (y + 40, a);
    h += noMatch ? 60 : 16;
    // A short list leaves the page's lower part to a guide to the sections, the page's height.
    const int free = viewport.getHeight() - h;
    // Continuing the example without links: h = 268 + 16 = 284, so a viewport 500 high has 216
    // free, enough for the guide, and the content becomes exactly 500 high, with nothing to
    // scroll.
    guideArea = free >= guideMinimum && ! noMatch ? juce::Rectangle<int> (0, h, a, free) : juce::Rectangle<int>();
    // Keeps the current x and y, which hold the scroll position, so filtering does not throw the
    // list back to the top.
    contenu->setBounds (contenu->getX(), contenu->getY(), a, h + guideArea.getHeight());
    contenu->repaint();
}

bool RoutingMatrixEditor::occupe() const
{
    if (browser.occupe())
        return true;
    for (auto& row : lignesRoute)
        if (row->occupe())
            return true;
    return macroLinks.occupe();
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

    const int band = filterBandHeight;
    g.setColour (DS::BG2);
    g.fillRect (0, 36, w, band);
    g.setColour (DS::BORDER);
    g.fillRect (0, 36 + band - 1, w, 1);

    g.setColour (DS::TEXT_MID);
    g.setFont (RoutingUi::mono (12.0f));
    g.drawText (juce::String (shown) + " of " + juce::String (total) + " shown", countArea, juce::Justification::centredRight, false);

    chips.paint (g);
}

// Each size is clamped, because appliquerFiltre can call this before the page has any bounds. At
// 800 by 600, o is 768 and the text line is 28 high; the count takes 140 and the clear button 64,
// which with two gaps of 8 leaves 548 for the field.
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

    const int y = chips.place (36 + th + juce::jmin (juce::jmax (h - 56 - th, 0), 8) + 10, o);
    // In that example the chips start at 36 + 28 + 8 + 10 = 82. If neither row wraps they end at
    // 136, and the band is 136 + 14 - 36 = 114 high; each wrapped line adds 28, up to the height
    // left under the title.
    filterBandHeight = juce::jlimit (0, juce::jmax (h - 36, 0), y + 14 - 36);
    const int band = filterBandHeight;

    viewport.setBounds (0, 36 + band, w, juce::jmax (h - 36 - band, 0));
    placerContenu();
}

void RoutingMatrixEditor::visibilityChanged()
{
    if (isVisible())
    {
        // The poll rests while the page is hidden, so both sections are read afresh on showing.
        // The browser goes first, so a filter pass started by onRebuilt counts its new rows.
        browser.refresh();
        macroLinks.rebuildMacroConnections();
    }
}

bool RoutingMatrixEditor::frameTick()
{
    // A once-a-second look for depths and macro links added or removed elsewhere.
    if (juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown() || occupe())
        return false;
    bool changed = false;
    if (countPairs() != (int) browser.getRows().size())
    {
        browser.refresh();
        changed = true;
    }
    if (MacroManager::get().getAllConnections().size() != macroLinks.getRows().size())
    {
        macroLinks.rebuildMacroConnections();
        changed = true;
    }
    return changed;
}

// One knob record can stand for several rows: records with 2, 0 and 1 active sources give 3, the
// number frameTick compares with the browser's rows. The catalogue is a member so that its storage
// is reused from tick to tick.
int RoutingMatrixEditor::countPairs()
{
    catalogue.clear();
    collectMpeKnobEntries (processor, catalogue);
    int n = 0;
    for (const auto& e : catalogue)
        n += mpeActiveSources (*e.amounts);
    return n;
}
