/*
 * Runs the bank panel as a frame around a SoundFont page, a My presets page and a cloud page, one
 * of them current at a time. Clicks on tabs and buttons lead to showMyPresets or showCloud, which
 * set myPresetsShown and cloudShown, switch the controls, then publish the properties and lay out
 * and repaint the panel. resized and paint read those two flags to choose the page they serve.
 * Work on rows is left to sf2Page and myPresetsPage, while the hero card, its menu and the demo
 * takes follow the preset selected in myPresetsPage.
 */
#include "ui/bank/PresetBrowserPanel.h"
#include "ui/kit/MenuSeam.h"
#include "online/ClientSite.h"
#include "instrument/EcouteHote.h"
#include "ui/kit/CloudWebBrowser.h"
#include "ui/kit/Showing.h"
#include "ui/bank/BankPainting.h"
#include "ui/style/Palette.h"
#include "ui/kit/Utf8.h"
#include "ui/kit/SettingsPanel.h"

PresetBrowserPanel::PresetBrowserPanel (SamplerEngine* layer)
{
    setName ("PresetBrowserPanel");
    // Every paint starts by filling the whole panel with the card colour.
    setOpaque (true);

    for (auto* tab : { &sf2Tab, &myPresetsTab })
    {
        // Group 99 makes the tabs exclude one another, cloudTab included. Group 98 does the same
        // for exploreButton and cloudButton, the full-screen form's own pair.
        tab->setRadioGroupId (99);
        tab->setClickingTogglesState (true);
        addAndMakeVisible (*tab);
    }
    sf2Tab.setName ("sf2Tab");
    myPresetsTab.setName ("myPresetsTab");
    // Set without notification: onClick would otherwise reach showMyPresets before the pages are
    // built.
    sf2Tab.setToggleState (true, juce::dontSendNotification);
    sf2Tab.onClick = [this] { showMyPresets (false); };
    myPresetsTab.onClick = [this] { showMyPresets (true); };
    cloudTab.setName ("cloudTab");
    cloudTab.setRadioGroupId (99);
    cloudTab.setClickingTogglesState (true);
    cloudTab.onClick = [this] { showCloud(); };
    // Added hidden, since resized decides on each layout whether the cloud tab shows.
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
    // The callback is optional, so it is tested at the click. resized also hides this button while
    // the callback is unset.
    closeButton.onClick = [this] { if (onCloseFullScreen) onCloseFullScreen(); };
    addChildComponent (closeButton);

    // The cloud page's way back to playing: it closes the full-window panel.
    playButton.setName ("playButton");
    playButton.setButtonText (utf8 ("\xe2\x96\xb6  Play"));
    playButton.onClick = [this] { if (onCloseFullScreen) onCloseFullScreen(); };
    addChildComponent (playButton);

    sf2Page.build (listModel);

    // ---- My presets page ----
    myPresetsPage.build (listModel);

    heroMacros.build();
    // The hero card's menu.
    kebabButton.setTooltip ("Preset options");
    kebabButton.onClick = [this]
    {
        juce::PopupMenu menu;
        menu.addItem (1, myPresetsPage.isDetailOpen() ? "Close Edit" : "Edit");
        // The choice arrives after this handler returns, so the panel is held through a
        // SafePointer that reads null once it is destroyed.
        juce::Component::SafePointer<PresetBrowserPanel> self (this);
        MenuSeam::montrer (menu, juce::PopupMenu::Options().withTargetComponent (&kebabButton), [self] (int chosen)
        {
            if (self != nullptr && chosen == 1)
                self->myPresetsPage.setDetailOpen (! self->myPresetsPage.isDetailOpen());
        });
    };
    addChildComponent (kebabButton);

    myPresetsPage.buildDetail();
    takes.build();

    sf2Page.buildEditPopup();
    // The colours reach into both pages and the detail form, so they are applied once all of these
    // are built.
    applyColours();

    sf2Page.start (layer);
    updateProperties();
    // The destructor removes this listener again; without that the broadcaster would keep a
    // pointer to a destroyed panel.
    SettingsPanel::changes().addChangeListener (this);
}

// Draws the menu's three dots. They span 5.8 d in height, which is 0.928 of the shorter side, so
// they stay inside the button at any size.
void PresetBrowserPanel::KebabButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    auto colour = findColour (juce::TextButton::textColourOffId);
    g.setColour (colour.withAlpha (highlighted || down ? 1.0f : 0.8f));
    const float d = 0.16f * (float) juce::jmin (getWidth(), getHeight());
    const float cx = (float) getWidth() / 2.0f, cy = (float) getHeight() / 2.0f;
    for (const float dy : { -2.4f * d, 0.0f, 2.4f * d })
        g.fillEllipse (cx - d / 2, cy + dy - d / 2, d, d);
}

void PresetBrowserPanel::applyColours()
{
    const auto none = juce::Colours::transparentBlack;
    for (auto* tab : { &sf2Tab, &myPresetsTab, &cloudTab })
        BankPainting::setButtonColours (*tab, SynthUI::INSET, SynthUI::TRACK, SynthUI::TEXT_LO, SynthUI::ACCENT);
    // Lit on the track colour: the light style's accent is too dark to read there, black reads.
    const auto lit = DS::isLight() ? juce::Colours::black : SynthUI::ACCENT;
    for (auto* b : { &exploreButton, &cloudButton })
        BankPainting::setButtonColours (*b, none, SynthUI::TRACK, SynthUI::TEXT_MID, lit);
    BankPainting::setButtonColours (closeButton, SynthUI::INSET, SynthUI::INSET, SynthUI::TEXT_MID, SynthUI::TEXT_MID);
    BankPainting::setButtonColours (playButton, none, none, SynthUI::TEXT_HI, SynthUI::TEXT_HI);
    sf2Page.applyColours();
    myPresetsPage.applyColours();
    kebabButton.setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_LO);
    myPresetsPage.detail.applyColours();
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
    SettingsPanel::changes().removeChangeListener (this);
    // The lists let go of their model before the members are destroyed, so that neither can call a
    // model that is already gone.
    sf2Page.presetList.setModel (nullptr);
    myPresetsPage.myList.setModel (nullptr);
}

void PresetBrowserPanel::hideTabs()
{
    sf2Tab.setVisible (false);
    myPresetsTab.setVisible (false);
    cloudTab.setVisible (false);
    // Hiding the tabs once is not enough for cloudTab, which resized shows or hides on each layout
    // in the panel's normal form. This flag keeps it hidden there.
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

int PresetBrowserPanel::selectLoadedPreset()
{
    // Returns -1 unless the My presets page is shown and the panel has been given a way to ask for
    // the loaded preset.
    if (! myPresetsShown || ! getSelectedPresetFile)
        return -1;
    // Another row selected than the loaded preset's: the loaded one, when it is listed.
    const auto loaded = getSelectedPresetFile();
    // The other row is deselected first, leaving ensurePresetRowSelected to choose. When the
    // loaded preset is not listed, the current selection is kept.
    if (myPresetsPage.getMyPresets().indexOf (loaded) >= 0 && myPresetsPage.selectedFile() != loaded)
        myPresetsPage.syncMyDetail (-1, false);
    const int row = myPresetsPage.ensurePresetRowSelected();
    if (row >= 0)
        myPresetsPage.myList.scrollToEnsureRowIsOnscreen (row);
    return row;
}

void PresetBrowserPanel::refreshMyPresets()
{
    myPresetsPage.refresh();
}

void PresetBrowserPanel::showMyPresets (bool mine)
{
    // The request gives way to the hidden parts: without the SoundFont tab, false becomes true. A
    // hidden top row is stronger and forces the SoundFont page even then.
    mine = (mine || sf2TabHidden) && ! topRowHidden;
    myPresetsShown = mine;
    cloudShown = false;
    if (cloudView != nullptr)
        cloudView->setVisible (false);
    if (! mine)
        sf2Page.reload();
    // The toggles are set silently, because a notification would run onClick and come back into
    // this method or showCloud.
    myPresetsTab.setToggleState (mine, juce::dontSendNotification);
    sf2Tab.setToggleState (! mine, juce::dontSendNotification);
    cloudTab.setToggleState (false, juce::dontSendNotification);
    cloudButton.setToggleState (false, juce::dontSendNotification);
    sf2Page.setVisible (! mine);
    sf2Page.editPopup.setVisible (false);
    setMyControlsVisible (mine);
    if (mine)
    {
        // The page opens on a refreshed list with no row selected, which also closes the edit
        // form.
        myPresetsPage.refresh();
        myPresetsPage.syncMyDetail (-1, false);
    }
    else
        myPresetsPage.setDetailVisible (false);
    exploreButton.setToggleState (mine, juce::dontSendNotification);
    heroMacros.follow();
    updateProperties();
    resized();
    repaint();
}

void PresetBrowserPanel::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // resized asks cloudAvailable again, so a changed root setting shows or hides the cloud
    // controls with this layout.
    resized();
    repaint();
}

bool PresetBrowserPanel::cloudAvailable()
{
    // An empty root setting means there is no cloud: its controls stay hidden and showCloud does
    // nothing.
    return ClientSite::rootSetting().isNotEmpty();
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
    myPresetsPage.setDetailVisible (false);
    sf2Page.editPopup.setVisible (false);
    heroMacros.follow();
    // The browser is created on the first visit and only hidden afterwards, so coming back does
    // not load the start page again.
    if (cloudView == nullptr)
    {
        cloudView = std::make_unique<CloudWebBrowser>();
        addAndMakeVisible (*cloudView);
        cloudView->goToURL (ClientSite::rootSetting() + "/plugin/presets");
    }
    else
        cloudView->setVisible (true);
    updateProperties();
    resized();
    repaint();
}

void PresetBrowserPanel::setMyControlsVisible (bool visible)
{
    myPresetsPage.setVisible (visible);
    // The macros belong to the hero card, so they show only for My presets in the full-screen
    // form.
    const bool hero = visible && fullScreenForm;
    heroMacros.setVisible (hero);
}

// ---- Demo takes: the strip's view of the selected preset, and the take preview player the
// frame's play buttons share ----

DemoTakeStrip::Host PresetBrowserPanel::takesHost()
{
    DemoTakeStrip::Host host;
    // The callbacks ask for the selection at the moment of the call, so the strip needs no copy of
    // it to keep up to date.
    host.preset = [this] { return myPresetsPage.selectedFile(); };
    // Selects a row first if need be; an empty File tells the strip that no preset could be
    // selected.
    host.ensurePreset = [this] { return myPresetsPage.ensurePresetRowSelected() >= 0 ? myPresetsPage.selectedFile() : juce::File(); };
    // Reports false when the panel has not been given a saveMidiTake callback.
    host.saveMidiTake = [this] (const juce::File& target) { return saveMidiTake && saveMidiTake (target); };
    host.changed = [this] { updateProperties(); };
    return host;
}

const void* PresetBrowserPanel::previewSource() const
{
    // The player can have other owners, so takePlayer's address is returned only while it is the
    // owner. Null means that the current preview is not from this panel.
    return takePlayer.player != nullptr && takePlayer.player->getOwner() == &takePlayer ? &takePlayer : nullptr;
}

void PresetBrowserPanel::togglePreviewPlay (const juce::File& wav)
{
    takePlayer.togglePlay (wav);
}

void PresetBrowserPanel::renderSlotPreviewAsync (const juce::File& preset, int slot, bool playWhenDone)
{
    takes.renderSlot (preset, slot, playWhenDone ? DemoTakeStrip::RenderMode::play : DemoTakeStrip::RenderMode::quiet);
}

// ---- Batch-mode properties ----

void PresetBrowserPanel::updateProperties()
{
    auto& props = getProperties();
    // The cloud flag is tested first, then My presets; the SoundFont page is what remains when
    // both are false.
    props.set ("tab", cloudShown ? "cloud" : myPresetsShown ? "my" : "sf2");
    props.set ("query", sf2Page.searchBox.getText());
    juce::StringArray rows;
    juce::String selected;
    if (myPresetsShown)
        myPresetsPage.listRows (rows, selected);
    else
        sf2Page.listRows (rows, selected);
    props.set ("count", rows.size());
    // One row per line, so the text can be split back into the number of rows given by count.
    props.set ("rows", rows.joinIntoString ("\n"));
    props.set ("selected", selected);
}

// ---- Layout and painting ----

juce::Rectangle<int> PresetBrowserPanel::heroContent() const
{
    // The card takes 280 pixels on the right, or the whole width of a narrower panel, with margins
    // of 14 at the sides and 12 above and below. A 900 by 600 panel gives x 634, y 12, 252 by 576.
    const int hw = juce::jmin (getWidth(), 280);
    return { getWidth() - hw + 14, 12, hw - 28, getHeight() - 24 };
}

void PresetBrowserPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    auto r = getLocalBounds();
    // Emptied at each layout, since paint reads an empty area as no macro block and draws no
    // caption.
    heroMacroCaptionArea = {};

    kebabButton.setVisible (heroShown() && myPresetsPage.getSelectedUserPreset() >= 0);
    if (heroShown())
    {
        const int hw = juce::jmin (W, 280);
        r.removeFromRight (hw);
        const auto c = heroContent();
        const int k = juce::jmin (c.getWidth(), 26);
        kebabButton.setBounds (c.getRight() - k, 12, k, juce::jmin (c.getHeight(), 26));
        // The macro block takes the bottom 202 pixels, or less when the card is low, so that 26
        // stay free for the menu button at the top. With a content height of 576 at y 12, the
        // block starts at 386 and the macros follow its 26 pixel caption at 412.
        const int m = juce::jmin (c.getHeight() - juce::jmin (c.getHeight(), 26), 202);
        auto block = c.withTrimmedTop (c.getHeight() - m);
        heroMacroCaptionArea = block.removeFromTop (juce::jmin (m, 26));
        heroMacros.layout (c, heroMacroCaptionArea.getBottom());
    }
    if (fullScreenForm)
    {
        // The left column is cut from what the hero card left over. In a 900 pixel panel the page
        // gets 900 - 280 - 190 = 430.
        const int sw = juce::jmin (r.getWidth(), 190);
        r.removeFromLeft (sw);
        const int top = juce::jmin (H, 14);
        exploreButton.setBounds (10, top + 3, juce::jmax (0, sw - 20), juce::jmax (0, juce::jmin (30, H - top) - 6));
        // Must follow the visibility of exploreButton, whose place it takes 30 pixels further
        // down.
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
            // At least 1, so the division below holds even with the SoundFont tab hidden and no
            // cloud.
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
            // My presets takes what the other tabs leave, including the rounding remainder: three
            // tabs in 301 pixels get 100, 101 and 100.
            myPresetsTab.setBounds (t.getX() + 1, 3, t.getWidth() - 2, t.getHeight() - 6);
        }
    }
    else
        closeButton.setVisible (false);

    const int x0 = r.getX(), y0 = r.getY();
    // Needs the callback as well, because the button does nothing but close the full-window panel.
    playButton.setVisible (cloudShown && cloudView != nullptr && onCloseFullScreen != nullptr);
    if (cloudShown)
    {
        if (cloudView == nullptr)
            return;
        if (playButton.isVisible())
        {
            const int p = juce::jmin (r.getHeight(), 34);
            playButton.setBounds (x0 + 4, y0 + 2, juce::jmin (r.getWidth(), 140) - 8, p - 4);
            // The button's strip is cut off before the browser gets its bounds, so the two do not
            // overlap.
            r.removeFromTop (p);
        }
        cloudView->setBounds (r);
        return;
    }
    if (myPresetsShown)
    {
        myPresetsPage.layout (r);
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
        // Same width as in resized and heroContent; the three must change together or the
        // background and the controls part ways.
        const int hw = juce::jmin (W, 280);
        g.setColour (SynthUI::INSET);
        g.fillRect (W - hw, 0, hw, H);
        g.setColour (SynthUI::BORDER);
        g.fillRect (W - hw, 0, 1, H);
        const auto file = myPresetsPage.selectedFile();
        // The chips end 8 pixels above the macro caption, or at the bottom of the card when there
        // is no macro block.
        const int chipsBottom = heroMacroCaptionArea.isEmpty() ? heroContent().getBottom() : heroMacroCaptionArea.getY() - 8;
        BankPainting::paintHero (g, heroContent(), chipsBottom, W, file, myPresetsPage.getMyPresets().meta (file), myPresetsPage.getHeroArtwork());
        // Without a selected preset the caption is left out, even though its area has been laid
        // out.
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
        // The left column's 190 pixels repeat the width that resized cuts off for the buttons.
        const int sw = juce::jmin (W, 190);
        g.setColour (SynthUI::INSET);
        g.fillRect (0, 0, sw, H);
        g.setColour (SynthUI::BORDER);
        g.fillRect (sw - 1, 0, 1, H);
    }
    if (myPresetsShown)
    {
        myPresetsPage.paintHeader (g);
        return;
    }
    sf2Page.paintDetail (g, getLocalBounds());
}

void PresetBrowserPanel::paintOverChildren (juce::Graphics& g)
{
    // Nothing is drawn over the edit form, which covers the whole panel.
    if (sf2Page.editPopup.isVisible())
        return;
    // Drawn here because a child paints over what its parent's paint has drawn. The icon uses the
    // box's left 22 pixels, less 5 on each side, so it is 12 wide.
    if (sf2Page.searchBox.isVisible())
        BankPainting::drawMagnifier (g, sf2Page.searchBox.getBounds().toFloat().withWidth (22.0f).reduced (5.0f), SynthUI::TEXT_LO);
    myPresetsPage.paintReading (g);
}
