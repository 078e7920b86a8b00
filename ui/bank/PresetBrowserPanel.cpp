#include "ui/bank/PresetBrowserPanel.h"
#include "online/ClientSite.h"
#include "ui/kit/CloudWebBrowser.h"
#include "ui/kit/Showing.h"
#include "ui/bank/BankPainting.h"
#include "ui/style/Palette.h"
#include "core/settings/PluginSettings.h"

namespace
{
juce::String utf8 (const char* s) { return juce::String::fromUTF8 (s); }
constexpr int userRowHeight = 48, detailHeight = 352;   // the detail: its rows take 296, the Notes field the rest (44)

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

    sf2Page.build (listModel);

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

    sf2Page.buildEditPopup();
    applyColours();

    sf2Page.start (layer);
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
    sf2Page.applyColours();
    colours (ratedButton, none, SynthUI::TRACK, SynthUI::TEXT_MID, SynthUI::ACCENT);
    myList.setColour (juce::ListBox::backgroundColourId, SynthUI::CARD);
    kebabButton.setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_LO);
    detail.applyColours();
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
    sf2Page.presetList.setModel (nullptr);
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

// ---- Engine binding and pages ----

void PresetBrowserPanel::setEngine (SamplerEngine* layer)
{
    sf2Page.setEngine (layer);
}

void PresetBrowserPanel::refresh()
{
    sf2Page.refresh();
    refreshMyPresets();
}

void PresetBrowserPanel::clearFilters()
{
    sf2Page.clearFilters();
}

int PresetBrowserPanel::selectSf2Preset (int presetIndex)
{
    return sf2Page.selectSf2Preset (presetIndex);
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
    if (! mine)
        sf2Page.reload();
    myPresetsTab.setToggleState (mine, juce::dontSendNotification);
    sf2Tab.setToggleState (! mine, juce::dontSendNotification);
    cloudTab.setToggleState (false, juce::dontSendNotification);
    cloudButton.setToggleState (false, juce::dontSendNotification);
    sf2Page.setVisible (! mine);
    sf2Page.editPopup.setVisible (false);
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
    sf2Page.setVisible (false);
    setMyControlsVisible (false);
    setDetailVisible (false);
    sf2Page.editPopup.setVisible (false);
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
    props.set ("query", sf2Page.searchBox.getText());
    juce::StringArray rows;
    juce::String selected;
    if (myPresetsShown)
    {
        for (const auto& f : myPresets.getFiles())
            rows.add (f.getFileNameWithoutExtension());
        selected = myPresets.file (selectedUser).getFileNameWithoutExtension();
    }
    else
        sf2Page.listRows (rows, selected);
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
        const bool detailShown = detailOpen && selectedUser >= 0;
        setDetailVisible (detailShown);
        if (detailShown)
        {
            const auto d = r.removeFromBottom (juce::jmin (r.getHeight(), detailHeight));
            r.removeFromBottom (juce::jmin (r.getHeight(), 2));
            detail.layout ({ x0 + 8, d.getY() + 6, r.getWidth() - 16, d.getHeight() - 12 }, takes);
        }
        myListHeaderArea = r.removeFromTop (juce::jmin (r.getHeight(), 26));
        myList.setBounds (r);
        return;
    }

    sf2Page.layout (r);
    if (sf2Page.editPopup.isVisible())
        sf2Page.editPopup.setBounds (getLocalBounds());   // the whole panel: nothing of the page beneath shows at its edges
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
    sf2Page.paintDetail (g, getLocalBounds());
}

void PresetBrowserPanel::paintOverChildren (juce::Graphics& g)
{
    // Nothing is drawn over the edit form, which covers the whole panel.
    if (sf2Page.editPopup.isVisible())
        return;
    if (sf2Page.searchBox.isVisible())
        BankPainting::drawMagnifier (g, sf2Page.searchBox.getBounds().toFloat().withWidth (22.0f).reduced (5.0f), SynthUI::TEXT_LO);
    if (listReader.isReading() && myList.isVisible())
    {
        g.setColour (SynthUI::TEXT_MID);
        g.setFont (juce::Font (13.0f));
        g.drawText (juce::CharPointer_UTF8 ("Reading\xe2\x80\xa6"), myList.getBounds().withHeight (40), juce::Justification::centred);
    }
}
