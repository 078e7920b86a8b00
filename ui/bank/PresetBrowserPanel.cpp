#include "ui/bank/PresetBrowserPanel.h"
#include "online/ClientSite.h"
#include "ui/kit/CloudWebBrowser.h"
#include "ui/kit/Showing.h"
#include "ui/bank/BankPainting.h"
#include "ui/style/Palette.h"
#include "core/settings/PluginSettings.h"
#include "engines/sampler/SamplerEngine.h"
#include "library/TagStore.h"

namespace
{
juce::String utf8 (const char* s) { return juce::String::fromUTF8 (s); }
constexpr int sf2RowHeight = 42, userRowHeight = 48, detailStrip = 140, detailHeight = 352;   // the detail: its rows take 296, the Notes field the rest (44)

void colours (juce::TextButton& b, juce::Colour button, juce::Colour on, juce::Colour text, juce::Colour textOn)
{
    b.setColour (juce::TextButton::buttonColourId, button);
    b.setColour (juce::TextButton::buttonOnColourId, on);
    b.setColour (juce::TextButton::textColourOffId, text);
    b.setColour (juce::TextButton::textColourOnId, textOn);
}
} // namespace

PresetBrowserPanel::PresetBrowserPanel (SamplerEngine* layer)
{
    setName ("PresetBrowserPanel");
    // Every paint starts by filling the whole panel with the card colour.
    setOpaque (true);

    for (auto* tab : { &sf2Tab, &myPresetsTab })
    {
        tab->setRadioGroupId (99);
        tab->setClickingTogglesState (true);
        addAndMakeVisible (*tab);
    }
    sf2Tab.setName ("sf2Tab");
    myPresetsTab.setName ("myPresetsTab");
    sf2Tab.setToggleState (true, juce::dontSendNotification);
    sf2Tab.onClick = [this] { showMyPresets (false); };
    myPresetsTab.onClick = [this] { showMyPresets (true); };
    cloudTab.setName ("cloudTab");
    cloudTab.setRadioGroupId (99);
    cloudTab.setClickingTogglesState (true);
    cloudTab.onClick = [this] { showCloud(); };
    addChildComponent (cloudTab);

    exploreButton.setName ("exploreButton");
    exploreButton.setRadioGroupId (98);
    exploreButton.setClickingTogglesState (true);
    exploreButton.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    exploreButton.onClick = [this] { showMyPresets (true); };
    addChildComponent (exploreButton);
    cloudButton.setName ("cloudButton");
    cloudButton.setRadioGroupId (98);
    cloudButton.setClickingTogglesState (true);
    cloudButton.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    cloudButton.onClick = [this] { showCloud(); };
    addChildComponent (cloudButton);

    closeButton.setName ("closeButton");
    closeButton.setButtonText (utf8 ("\xe2\x9c\x95"));
    closeButton.setTooltip ("Close full screen (Esc)");
    closeButton.onClick = [this] { if (onCloseFullScreen) onCloseFullScreen(); };
    addChildComponent (closeButton);

    // The cloud page's way back to playing: it closes the full-window panel.
    playButton.setName ("playButton");
    playButton.setButtonText (utf8 ("\xe2\x96\xb6  Play"));
    playButton.onClick = [this] { if (onCloseFullScreen) onCloseFullScreen(); };
    addChildComponent (playButton);

    // ---- SoundFont page ----
    searchBox.setName ("searchBox");
    searchBox.setFont (juce::Font (12.0f));
    searchBox.setIndents (22, 4);
    searchBox.onTextChange = [this] { rebuildFilter(); };
    addAndMakeVisible (searchBox);

    clearSearchButton.setName ("clearSearchButton");
    clearSearchButton.onClick = [this] { setSearchText ({}); };
    addAndMakeVisible (clearSearchButton);

    sortButton.setName ("sortButton");
    sortButton.onClick = [this] { nextSort(); };
    addAndMakeVisible (sortButton);

    chipFlow.setName ("chipFlow");
    chipFlow.onChange = [this] { rebuildFilter(); };
    chipViewport.setName ("chipViewport");
    chipViewport.setViewedComponent (&chipFlow, false);
    chipViewport.setScrollBarsShown (true, false);
    addAndMakeVisible (chipViewport);

    presetList.setModel (&listModel);
    presetList.setRowHeight (sf2RowHeight);
    presetList.setOutlineThickness (0);
    addAndMakeVisible (presetList);

    previewButton.setName ("previewButton");
    previewButton.setButtonText (utf8 ("\xe2\x96\xb6 PREVIEW"));
    previewButton.onClick = [this] { audition(); };
    addAndMakeVisible (previewButton);

    editInfoButton.setName ("editInfoButton");
    editInfoButton.onClick = [this] { openEditPopup(); };
    addAndMakeVisible (editInfoButton);

    for (int n = 0; n < 5; ++n)
    {
        auto& star = starButtons[(size_t) n];
        star.setName ("star" + juce::String (n + 1));
        star.setButtonText (utf8 ("\xe2\x98\x85"));
        star.onClick = [this, n] { rateSelected (n + 1); };
        addAndMakeVisible (star);
    }
    favouriteButton.setName ("favouriteButton");
    favouriteButton.setButtonText (utf8 ("\xe2\x99\xa5"));
    favouriteButton.setClickingTogglesState (true);
    favouriteButton.onClick = [this] { toggleSelectedFavourite(); };
    addAndMakeVisible (favouriteButton);

    // ---- My presets page ----
    ratedButton.setName ("ratedButton");
    ratedButton.setButtonText (utf8 ("\xe2\x98\x85 Rated"));
    ratedButton.setClickingTogglesState (true);
    ratedButton.onClick = [this] { setRatedOnly (ratedButton.getToggleState()); };
    addChildComponent (ratedButton);

    myList.setModel (&listModel);
    myList.setRowHeight (userRowHeight);
    myList.setOutlineThickness (0);
    addChildComponent (myList);

    heroMacros.build();
    buildDetail();
    takes.build();

    editPopup.onSaved = [this]
    {
        // The record went to the bank the form was opened on; this list shows it when it is that bank.
        if (editPopup.getBankFile().equalsIgnoreCase (bankPath()))
            metaStore.load (bankPath());
        rebuildFilterChips();
        syncDetailControls();
        editPopup.setVisible (false);
        updateProperties();
        presetList.repaint();
        repaint();
    };
    editPopup.onCancel = [this] { editPopup.setVisible (false); };
    addChildComponent (editPopup);
    applyColours();

    rebuildFilterChips();
    engine = layer;
    if (engine != nullptr)
    {
        metaStore.load (bankPath());
        rebuildFilter();
    }
    updateProperties();
}

void PresetBrowserPanel::applyColours()
{
    const auto none = juce::Colours::transparentBlack;
    for (auto* tab : { &sf2Tab, &myPresetsTab, &cloudTab })
        colours (*tab, SynthUI::INSET, SynthUI::TRACK, SynthUI::TEXT_LO, SynthUI::ACCENT);
    // Lit on the track colour: the light style's accent is too dark to read there, black reads.
    const auto lit = DS::isLight() ? juce::Colours::black : SynthUI::ACCENT;
    for (auto* b : { &exploreButton, &cloudButton })
        colours (*b, none, SynthUI::TRACK, SynthUI::TEXT_MID, lit);
    colours (closeButton, SynthUI::INSET, SynthUI::INSET, SynthUI::TEXT_MID, SynthUI::TEXT_MID);
    colours (playButton, none, none, SynthUI::TEXT_HI, SynthUI::TEXT_HI);
    // The hint's colour is kept apart from the box's colours, and typed text keeps the colour it
    // was typed in: both are set again.
    searchBox.setTextToShowWhenEmpty (utf8 ("Search presets\xe2\x80\xa6"), SynthUI::TEXT_LO);
    searchBox.setColour (juce::TextEditor::backgroundColourId, SynthUI::CARD);
    searchBox.setColour (juce::TextEditor::outlineColourId, SynthUI::BORDER);
    searchBox.applyColourToAllText (SynthUI::TEXT_MID);
    colours (clearSearchButton, none, none, SynthUI::TEXT_LO, SynthUI::TEXT_LO);
    colours (sortButton, SynthUI::CARD, SynthUI::CARD, SynthUI::TEXT_LO, SynthUI::TEXT_LO);
    chipFlow.setColours (SynthUI::CARD, SynthUI::INSET);
    presetList.setColour (juce::ListBox::backgroundColourId, SynthUI::CARD);
    presetList.setColour (juce::ListBox::outlineColourId, SynthUI::BORDER);
    colours (previewButton, juce::Colour (0xff0a1a10), juce::Colour (0xff0a1a10), juce::Colour (0xff44aa66), juce::Colour (0xff44aa66));
    colours (editInfoButton, SynthUI::CARD, SynthUI::CARD, SynthUI::TEXT_MID, SynthUI::TEXT_MID);
    for (auto& star : starButtons)
        colours (star, none, none, SynthUI::TEXT_LO, SynthUI::ACCENT);
    colours (favouriteButton, none, none, SynthUI::TEXT_LO, juce::Colour (0xffcc3344));
    colours (ratedButton, none, SynthUI::TRACK, SynthUI::TEXT_MID, SynthUI::ACCENT);
    myList.setColour (juce::ListBox::backgroundColourId, SynthUI::CARD);
    colourDetail();
}

void PresetBrowserPanel::lookAndFeelChanged()
{
    // A style chosen while the panel shows: its colours as a panel built in that style.
    applyColours();
    takes.applyColours();
    repaint();
}

PresetBrowserPanel::~PresetBrowserPanel()
{
    stopTimer();
    presetList.setModel (nullptr);
    myList.setModel (nullptr);
    listReader.stop();   // a read under way ends before the members go
}

void PresetBrowserPanel::hideTabs()
{
    sf2Tab.setVisible (false);
    myPresetsTab.setVisible (false);
    cloudTab.setVisible (false);
    tabsHidden = true;
}

juce::String PresetBrowserPanel::bankPath() const
{
    return engine != nullptr ? engine->sf2 : juce::String();
}

const std::vector<SF2Preset>* PresetBrowserPanel::presets() const
{
    return engine != nullptr ? &engine->parser.presets : nullptr;
}

int PresetBrowserPanel::selectedPreset() const
{
    // A selected preset that a filter hides is kept for when it shows again, but acted on by nothing.
    if (engine == nullptr || selectedRow < 0)
        return -1;
    return selection.presetIn (engine->parser.presets, bankPath());
}

// ---- Engine binding and pages ----

void PresetBrowserPanel::setEngine (SamplerEngine* layer)
{
    engine = layer;
    metaStore.load (bankPath());
    if (engine != nullptr && ! bankPath().equalsIgnoreCase (lastBankFile))
        clearFilters();
    rebuildFilter();
}

void PresetBrowserPanel::refresh()
{
    if (engine != nullptr)
        metaStore.load (bankPath());
    rebuildFilterChips();
    if (engine != nullptr && ! bankPath().equalsIgnoreCase (lastBankFile))
        clearFilters();
    rebuildFilter();
    refreshMyPresets();
}

void PresetBrowserPanel::refreshMyPresets()
{
    const auto kept = myPresets.file (selectedUser);
    const auto folder = PluginSettings::getMainPresetsFolder();
    if (myPresets.size() >= largeListSize)
    {
        readListInBackground (folder);
        return;
    }
    listReader.cancel();   // a read still under way is now stale
    myPresets.forget();
    myPresets.rebuild (folder, ratedOnly, {});
    takeList (std::move (myPresets), kept);
}

void PresetBrowserPanel::readListInBackground (const juce::File& folder)
{
    const auto kept = myPresets.file (selectedUser);
    juce::Component::SafePointer<PresetBrowserPanel> self (this);
    listReader.start (folder, ratedOnly, [self, kept] (MyPresetList&& list)
    {
        if (self != nullptr)
            self->takeList (std::move (list), kept);
    });
    myList.updateContent();
    myList.repaint();
    repaint();
}

void PresetBrowserPanel::takeList (MyPresetList&& list, const juce::File& kept)
{
    if (&list != &myPresets)
        myPresets = std::move (list);
    myList.updateContent();
    const int found = kept == juce::File() ? -1 : myPresets.indexOf (kept);
    if (myPresetsShown)
        syncMyDetail (found, found >= 0);
    else
        selectedUser = found;
    myList.repaint();
    updateProperties();
    repaint();
}

void PresetBrowserPanel::showMyPresets (bool mine)
{
    mine = (mine || sf2TabHidden) && ! topRowHidden;
    myPresetsShown = mine;
    cloudShown = false;
    if (cloudView != nullptr)
        cloudView->setVisible (false);
    if (! mine && engine != nullptr)
    {
        metaStore.load (bankPath());
        rebuildFilter();
    }
    myPresetsTab.setToggleState (mine, juce::dontSendNotification);
    sf2Tab.setToggleState (! mine, juce::dontSendNotification);
    cloudTab.setToggleState (false, juce::dontSendNotification);
    cloudButton.setToggleState (false, juce::dontSendNotification);
    setSf2ControlsVisible (! mine);
    editPopup.setVisible (false);
    setMyControlsVisible (mine);
    if (mine)
    {
        refreshMyPresets();
        syncMyDetail (-1, false);
    }
    else
        setDetailVisible (false);
    exploreButton.setToggleState (mine, juce::dontSendNotification);
    heroMacros.follow();
    updateProperties();
    resized();
    repaint();
}

bool PresetBrowserPanel::cloudAvailable()
{
    return ClientSite::racineReglee().isNotEmpty();
}

void PresetBrowserPanel::showCloud()
{
    if (topRowHidden || ! cloudAvailable())
        return;
    cloudShown = true;
    myPresetsShown = false;
    exploreButton.setToggleState (false, juce::dontSendNotification);
    cloudButton.setToggleState (true, juce::dontSendNotification);
    cloudTab.setToggleState (true, juce::dontSendNotification);
    sf2Tab.setToggleState (false, juce::dontSendNotification);
    myPresetsTab.setToggleState (false, juce::dontSendNotification);
    setSf2ControlsVisible (false);
    setMyControlsVisible (false);
    setDetailVisible (false);
    editPopup.setVisible (false);
    heroMacros.follow();
    if (cloudView == nullptr)
    {
        cloudView = std::make_unique<CloudWebBrowser>();
        addAndMakeVisible (*cloudView);
        cloudView->goToURL (ClientSite::racineReglee() + "/plugin/presets");
    }
    else
        cloudView->setVisible (true);
    updateProperties();
    resized();
    repaint();
}

void PresetBrowserPanel::setSf2ControlsVisible (bool visible)
{
    for (juce::Component* c : std::initializer_list<juce::Component*> { &searchBox, &clearSearchButton, &sortButton, &chipViewport,
                                                                        &presetList, &previewButton, &favouriteButton, &editInfoButton })
        c->setVisible (visible);
    for (auto& star : starButtons)
        star.setVisible (visible);
}

void PresetBrowserPanel::setMyControlsVisible (bool visible)
{
    ratedButton.setVisible (visible);
    myList.setVisible (visible);
    const bool hero = visible && fullScreenForm;
    heroMacros.setVisible (hero);
}

// ---- Batch-mode properties ----

void PresetBrowserPanel::updateProperties()
{
    auto& props = getProperties();
    props.set ("tab", cloudShown ? "cloud" : myPresetsShown ? "my" : "sf2");
    props.set ("query", searchBox.getText());
    juce::StringArray rows;
    juce::String selected;
    if (myPresetsShown)
    {
        for (const auto& f : myPresets.getFiles())
            rows.add (f.getFileNameWithoutExtension());
        selected = myPresets.file (selectedUser).getFileNameWithoutExtension();
    }
    else if (engine != nullptr)
    {
        for (const int i : rowTable)
            rows.add (BankRows::shownName (engine->parser.presets[(size_t) i], metaStore.find (engine->parser.presets[(size_t) i])));
        if (selectedRow >= 0)
            selected = rows[selectedRow];
    }
    props.set ("count", rows.size());
    props.set ("rows", rows.joinIntoString ("\n"));
    props.set ("selected", selected);
}

// ---- Layout and painting ----

juce::Rectangle<int> PresetBrowserPanel::heroContent() const
{
    const int hw = juce::jmin (getWidth(), 280);
    return { getWidth() - hw + 14, 12, hw - 28, getHeight() - 24 };
}

void PresetBrowserPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    auto r = getLocalBounds();
    myListHeaderArea = {};
    heroMacroCaptionArea = {};

    kebabButton.setVisible (heroShown() && selectedUser >= 0);
    if (heroShown())
    {
        const int hw = juce::jmin (W, 280);
        r.removeFromRight (hw);
        const auto c = heroContent();
        const int k = juce::jmin (c.getWidth(), 26);
        kebabButton.setBounds (c.getRight() - k, 12, k, juce::jmin (c.getHeight(), 26));
        const int m = juce::jmin (c.getHeight() - juce::jmin (c.getHeight(), 26), 202);
        auto block = c.withTrimmedTop (c.getHeight() - m);
        heroMacroCaptionArea = block.removeFromTop (juce::jmin (m, 26));
        heroMacros.layout (c, heroMacroCaptionArea.getBottom());
    }
    if (fullScreenForm)
    {
        const int sw = juce::jmin (r.getWidth(), 190);
        r.removeFromLeft (sw);
        const int top = juce::jmin (H, 14);
        exploreButton.setBounds (10, top + 3, juce::jmax (0, sw - 20), juce::jmax (0, juce::jmin (30, H - top) - 6));
        cloudButton.setVisible (exploreButton.isVisible() && cloudAvailable());
        cloudButton.setBounds (exploreButton.getBounds().translated (0, 30));
    }
    if (! topRowHidden)
    {
        auto t = r.removeFromTop (juce::jmin (r.getHeight(), 26));
        closeButton.setVisible (onCloseFullScreen != nullptr);
        if (onCloseFullScreen)
        {
            const auto s = t.removeFromRight (juce::jmin (t.getWidth(), 30));
            closeButton.setBounds (s.getX() + 2, 3, s.getWidth() - 4, t.getHeight() - 6);
        }
        if (! fullScreenForm)
        {
            const bool cloud = ! tabsHidden && cloudAvailable();
            cloudTab.setVisible (cloud);
            const int n = (sf2TabHidden ? 1 : 2) + (cloud ? 1 : 0);
            const int tw = t.getWidth() / n;
            if (! sf2TabHidden)
            {
                const auto a = t.removeFromLeft (juce::jmin (t.getWidth(), tw));
                sf2Tab.setBounds (a.getX() + 1, 3, a.getWidth() - 2, a.getHeight() - 6);
            }
            if (cloud)
            {
                const auto a = t.removeFromRight (juce::jmin (t.getWidth(), tw));
                cloudTab.setBounds (a.getX() + 1, 3, a.getWidth() - 2, a.getHeight() - 6);
            }
            myPresetsTab.setBounds (t.getX() + 1, 3, t.getWidth() - 2, t.getHeight() - 6);
        }
    }
    else
        closeButton.setVisible (false);

    const int x0 = r.getX(), y0 = r.getY();
    playButton.setVisible (cloudShown && cloudView != nullptr && onCloseFullScreen != nullptr);
    if (cloudShown)
    {
        if (cloudView == nullptr)
            return;
        if (playButton.isVisible())
        {
            const int p = juce::jmin (r.getHeight(), 34);
            playButton.setBounds (x0 + 4, y0 + 2, juce::jmin (r.getWidth(), 140) - 8, p - 4);
            r.removeFromTop (p);
        }
        cloudView->setBounds (r);
        return;
    }
    if (myPresetsShown)
    {
        const auto rated = r.removeFromTop (juce::jmin (r.getHeight(), 26));
        ratedButton.setBounds (x0 + 2, y0 + 3, juce::jmin (rated.getWidth(), 64) - 4, rated.getHeight() - 6);
        const bool detail = detailOpen && selectedUser >= 0;
        setDetailVisible (detail);
        if (detail)
        {
            const auto d = r.removeFromBottom (juce::jmin (r.getHeight(), detailHeight));
            r.removeFromBottom (juce::jmin (r.getHeight(), 2));
            layoutDetail ({ x0 + 8, d.getY() + 6, r.getWidth() - 16, d.getHeight() - 12 });
        }
        myListHeaderArea = r.removeFromTop (juce::jmin (r.getHeight(), 26));
        myList.setBounds (r);
        return;
    }

    const auto s = r.removeFromTop (juce::jmin (r.getHeight(), 30));
    const int iw = r.getWidth() - 4;
    const int k = juce::jmin (iw, 42);
    sortButton.setBounds (x0 + iw + 3 - k, y0 + 4, k - 2, s.getHeight() - 8);
    const int c = juce::jmin (iw - k, 22);
    clearSearchButton.setBounds (x0 + iw - k + 3 - c, y0 + 6, c - 2, s.getHeight() - 12);
    searchBox.setBounds (x0 + 2, y0 + 5, iw - k - c, s.getHeight() - 10);

    chipViewport.setBounds (r.removeFromTop (juce::jmin (r.getHeight(), 54)));
    const int flowWidth = juce::jmax (0, chipViewport.getWidth() - 8);
    const int flowHeight = chipFlow.layout (flowWidth);
    chipFlow.setSize (flowWidth, juce::jmax (chipViewport.getHeight(), flowHeight));
    r.removeFromTop (juce::jmin (r.getHeight(), 2));

    const auto strip = r.removeFromBottom (juce::jmin (r.getHeight(), detailStrip));
    presetList.setBounds (r);

    const int sw = r.getWidth() - 8;
    const int b = juce::jmin (strip.getHeight(), 26);
    const int by = strip.getBottom() - b;
    previewButton.setBounds (x0 + 5, by + 2, juce::jmin (sw, 92) - 2, b - 4);
    const int editGap = juce::jmin (juce::jmax (0, sw - 92), 4);
    int rest = sw - 92 - editGap;
    if (rest < 3)
        rest = 2;
    editInfoButton.setBounds (x0 + 5 + 92 + editGap, by + 2, juce::jmin (rest, 80) - 2, b - 4);
    const int q = juce::jmin (strip.getHeight() - b, 28);
    const int sy = strip.getBottom() - b - q + 4;
    const int h = juce::jmin (sw, 28);
    favouriteButton.setBounds (x0 + 4 + sw - h + 2, sy, h - 4, q - 8);
    const int cell = juce::jmin (juce::jmax (0, sw - h) / 5, 26);
    for (int n = 0; n < 5; ++n)
        starButtons[(size_t) n].setBounds (x0 + 4 + n * cell + 1, sy + 1, cell - 2, q - 10);
    if (editPopup.isVisible())
        editPopup.setBounds (getLocalBounds());   // the whole panel: nothing of the page beneath shows at its edges
}

void PresetBrowserPanel::paint (juce::Graphics& g)
{
    const int W = getWidth(), H = getHeight();
    g.fillAll (SynthUI::CARD);
    if (heroShown())
    {
        const int hw = juce::jmin (W, 280);
        g.setColour (SynthUI::INSET);
        g.fillRect (W - hw, 0, hw, H);
        g.setColour (SynthUI::BORDER);
        g.fillRect (W - hw, 0, 1, H);
        const auto file = myPresets.file (selectedUser);
        const int chipsBottom = heroMacroCaptionArea.isEmpty() ? heroContent().getBottom() : heroMacroCaptionArea.getY() - 8;
        BankPainting::paintHero (g, heroContent(), chipsBottom, W, file, myPresets.meta (file), heroArtwork);
        if (file != juce::File() && ! heroMacroCaptionArea.isEmpty())
        {
            g.setFont (juce::Font (10.5f, juce::Font::bold));
            g.setColour (SynthUI::TEXT_LO);
            const auto a = heroMacroCaptionArea;
            g.drawText ("MACRO", a.getX(), a.getY() + 4, a.getWidth(), a.getHeight() - 8, juce::Justification::centredLeft, true);
        }
    }
    if (fullScreenForm)
    {
        const int sw = juce::jmin (W, 190);
        g.setColour (SynthUI::INSET);
        g.fillRect (0, 0, sw, H);
        g.setColour (SynthUI::BORDER);
        g.fillRect (sw - 1, 0, 1, H);
    }
    if (myPresetsShown)
    {
        if (! myListHeaderArea.isEmpty())
            BankPainting::paintUserHeader (g, myListHeaderArea);
        return;
    }
    const int p = selectedPreset();
    const auto* preset = p >= 0 && selectedRow >= 0 ? &engine->parser.presets[(size_t) p] : nullptr;
    BankPainting::paintSf2Detail (g, getLocalBounds(), detailStrip, preset, preset != nullptr ? metaStore.find (*preset) : nullptr);
}

void PresetBrowserPanel::paintOverChildren (juce::Graphics& g)
{
    // Nothing is drawn over the edit form, which covers the whole panel.
    if (editPopup.isVisible())
        return;
    if (searchBox.isVisible())
        BankPainting::drawMagnifier (g, searchBox.getBounds().toFloat().withWidth (22.0f).reduced (5.0f), SynthUI::TEXT_LO);
    if (listReader.isReading() && myList.isVisible())
    {
        g.setColour (SynthUI::TEXT_MID);
        g.setFont (juce::Font (13.0f));
        g.drawText (juce::CharPointer_UTF8 ("Reading\xe2\x80\xa6"), myList.getBounds().withHeight (40), juce::Justification::centred);
    }
}
