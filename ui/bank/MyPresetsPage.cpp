/*
 * Runs the preset list, the selection in it and the edits made to the selected preset. Lists
 * arrive through takeList(), read inline or by the background reader, and the selection is carried
 * across by file because row numbers shift. syncMyDetail() is the central step: it sets the
 * selection, then brings the list box, take strip, artwork and form into line with it. Metadata
 * edits go through editMyPreset(), while rename and delete change the files, relist and then
 * select again.
 */
#include "ui/bank/MyPresetsPage.h"
#include "core/modulation/MacroManager.h"
#include "core/settings/PluginSettings.h"
#include "library/MyPresetEdits.h"
#include "online/Illustration.h"
#include "ui/bank/BankPainting.h"
#include "ui/bank/DemoTakeStrip.h"
#include "ui/kit/Dialogs.h"
#include "ui/style/Palette.h"

namespace
{
constexpr int userRowHeight = 48, detailHeight = 352;   // the detail: its rows take 296, the Notes field the rest (44)
} // namespace

MyPresetsPage::MyPresetsPage (juce::Component& p, DemoTakeStrip& t, Host h)
    : detail (p), panel (p), takes (t), host (std::move (h))
{
}

MyPresetsPage::~MyPresetsPage()
{
    // The list box holds a plain pointer to the model given to build(), which this page doesn't
    // own.
    myList.setModel (nullptr);
    listReader.stop();   // a read under way ends before the members go
}

void MyPresetsPage::build (juce::ListBoxModel& rows)
{
    ratedButton.setName ("ratedButton");
    ratedButton.setButtonText (juce::String::fromUTF8 ("\xe2\x98\x85 Rated"));
    ratedButton.setClickingTogglesState (true);
    ratedButton.onClick = [this] { setRatedOnly (ratedButton.getToggleState()); };
    panel.addChildComponent (ratedButton);

    myList.setModel (&rows);
    myList.setRowHeight (userRowHeight);
    myList.setOutlineThickness (0);
    panel.addChildComponent (myList);
}

void MyPresetsPage::buildDetail()
{
    MyPresetDetail::Actions actions;
    actions.rename = [this] { renameMyPreset(); };
    actions.remove = [this] { deleteMyPreset(); };
    actions.save = [this] { saveMyDetail(); };
    actions.favourite = [this] { toggleMyFavourite(); };
    actions.rate = [this] (int k) { rateMyPreset (k); };
    detail.build (std::move (actions));
}

void MyPresetsPage::applyColours()
{
    BankPainting::setButtonColours (ratedButton, juce::Colours::transparentBlack, SynthUI::TRACK, SynthUI::TEXT_MID, SynthUI::ACCENT);
    myList.setColour (juce::ListBox::backgroundColourId, SynthUI::CARD);
}

void MyPresetsPage::setVisible (bool visible)
{
    ratedButton.setVisible (visible);
    myList.setVisible (visible);
}

void MyPresetsPage::setDetailVisible (bool visible)
{
    detail.setVisible (visible);
    takes.setVisible (visible);
}

void MyPresetsPage::layout (juce::Rectangle<int> r)
{
    const int x0 = r.getX(), y0 = r.getY();
    const auto rated = r.removeFromTop (juce::jmin (r.getHeight(), 26));
    ratedButton.setBounds (x0 + 2, y0 + 3, juce::jmin (rated.getWidth(), 64) - 4, rated.getHeight() - 6);
    // The form's visibility is settled here, not where `detailOpen` or the selection changes; that
    // is why setDetailOpen() and syncMyDetail() both call panel.resized().
    const bool detailShown = detailOpen && selectedUser >= 0;
    setDetailVisible (detailShown);
    if (detailShown)
    {
        // The open form takes its height first and the list gets the rest. In an area 500 high,
        // 474 remain under the rated button; the form takes 352, the gap 2 and the header 26,
        // which leaves 94 for the list.
        const auto d = r.removeFromBottom (juce::jmin (r.getHeight(), detailHeight));
        r.removeFromBottom (juce::jmin (r.getHeight(), 2));
        detail.layout ({ x0 + 8, d.getY() + 6, r.getWidth() - 16, d.getHeight() - 12 }, takes);
    }
    headerArea = r.removeFromTop (juce::jmin (r.getHeight(), 26));
    myList.setBounds (r);
}

void MyPresetsPage::paintHeader (juce::Graphics& g) const
{
    if (! headerArea.isEmpty())
        BankPainting::paintUserHeader (g, headerArea);
}

void MyPresetsPage::paintReading (juce::Graphics& g) const
{
    if (listReader.isReading() && myList.isVisible())
    {
        g.setColour (SynthUI::TEXT_MID);
        g.setFont (juce::Font (13.0f));
        g.drawText (juce::CharPointer_UTF8 ("Reading\xe2\x80\xa6"), myList.getBounds().withHeight (40), juce::Justification::centred);
    }
}

void MyPresetsPage::listRows (juce::StringArray& rows, juce::String& selected) const
{
    for (const auto& f : myPresets.getFiles())
        rows.add (f.getFileNameWithoutExtension());
    selected = myPresets.file (selectedUser).getFileNameWithoutExtension();
}

void MyPresetsPage::paintRow (juce::Graphics& g, int row, int width, int height)
{
    // A list box may ask to paint rows beyond the last item.
    if (row < 0 || row >= myPresets.size())
        return;
    const auto f = myPresets.file (row);
    BankPainting::paintUserRow (g, width, height, row == selectedUser, f, myPresets.meta (f));
}

void MyPresetsPage::changed()
{
    if (host.changed)
        host.changed();
}

// ---- The list ----

void MyPresetsPage::refresh()
{
    // Remembered as a file, since the index may mean another preset once the list is rebuilt.
    const auto kept = myPresets.file (selectedUser);
    const auto folder = PluginSettings::getMainPresetsFolder();
    // The size of the list held now decides, not that of the folder: with the limit at 400, a list
    // of 399 is read again inline, and so is the first one, which starts empty.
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

void MyPresetsPage::readListInBackground (const juce::File& folder)
{
    const auto kept = myPresets.file (selectedUser);
    juce::Component::SafePointer<juce::Component> self (&panel);
    listReader.start (folder, ratedOnly, [self, this, kept] (MyPresetList&& list)
    {
        if (self != nullptr)
            takeList (std::move (list), kept);
    });
    // The read counts as under way from here on, so rowCount() gives 0 and the old rows disappear
    // at once.
    myList.updateContent();
    myList.repaint();
    panel.repaint();
}

void MyPresetsPage::takeList (MyPresetList&& list, const juce::File& kept)
{
    // refresh() passes `myPresets` itself, already rebuilt in place; moving it onto itself could
    // lose its contents.
    if (&list != &myPresets)
        myPresets = std::move (list);
    myList.updateContent();
    const int found = kept == juce::File() ? -1 : myPresets.indexOf (kept);
    // While the page is hidden only the index is updated; the form, take strip and artwork are
    // left as they are. When it shows, a preset found again keeps its form open if it was open,
    // and one that is gone closes it.
    if (host.shown && host.shown())
        syncMyDetail (found, found >= 0);
    else
        selectedUser = found;
    myList.repaint();
    changed();
    panel.repaint();
}

// Leaves `selectedUser` as it was, possibly pointing at another preset now, so callers must follow
// with syncMyDetail().
void MyPresetsPage::relist()
{
    myPresets.forget();
    myPresets.rebuild (PluginSettings::getMainPresetsFolder(), ratedOnly, {});
    myList.updateContent();
}

void MyPresetsPage::setRatedOnly (bool rated)
{
    ratedOnly = rated;
    // Needed for callers other than the button, whose own state is already right.
    ratedButton.setToggleState (rated, juce::dontSendNotification);
    refresh();
}

void MyPresetsPage::clickUserRow (int row, int x, int w)
{
    if (row < 0 || row >= myPresets.size())
        return;
    const auto file = myPresets.file (row);
    // The last 88 of the row are the click zones: 64 for five stars of 12.8 each, then 24 for the
    // heart. With w = 300 the stars span 212 to 275; x = 240 gives 28 / 12.8, cut to 2, so star 3.
    // Clicking the rating already set clears it to 0.
    if (x >= w - 88 && x < w)
    {
        auto record = myPresets.meta (file);
        if (x < w - 24)
        {
            const int r = juce::jlimit (0, 4, (int) ((float) (x - (w - 88)) / 12.8f)) + 1;
            record.stars = record.stars == r ? 0 : r;
        }
        else
            record.fav = ! record.fav;
        myPresets.write (file, record);
        // The form must be refilled when it belongs to this row, or a later Save would write its
        // old stars and heart over the new ones.
        if (row == selectedUser)
            syncMyDetail (row, detailOpen);
        myList.repaint();
        panel.repaint();
        return;
    }
    syncMyDetail (row, false);
    myList.repaint();
    if (host.presetChosen)
        host.presetChosen (file);
}

// ---- The selection and the detail's operations ----

void MyPresetsPage::setDetailOpen (bool open)
{
    detailOpen = open && selectedUser >= 0;
    panel.resized();
    panel.repaint();
}

void MyPresetsPage::syncMyDetail (int index, bool keepDetailOpen)
{
    takes.reset();
    // Any index outside the list becomes -1, so a failed indexOf() can be passed straight in.
    selectedUser = index >= 0 && index < myPresets.size() ? index : -1;
    if (! keepDetailOpen)
        detailOpen = false;
    // The first `true` keeps the list from scrolling to the row, the second drops any earlier
    // selection.
    if (selectedUser < 0)
        myList.deselectAllRows();
    else
        myList.selectRow (selectedUser, true, true);
    const auto file = myPresets.file (selectedUser);
    const auto& m = myPresets.meta (file);
    // The hero card's picture is looked up once per selection, not at every paint.
    heroArtwork = {};
    // The artwork was emptied first, so a preset without a picture doesn't keep the previous
    // one's.
    if (file != juce::File())
        if (const auto picture = Illustration::trouver (file.getParentDirectory(), file.getFileNameWithoutExtension());
            picture.existsAsFile())
            heroArtwork = juce::ImageCache::getFromFile (picture);
    detail.show (file, m);
    takes.refresh();
    changed();
    panel.resized();
    panel.repaint();
}

bool MyPresetsPage::editMyPreset (const std::function<void (PluginPresetMeta&)>& edit)
{
    if (selectedUser < 0)
        return false;
    const auto file = myPresets.file (selectedUser);
    // A copy is edited and then handed to write(). The form is not refilled here; callers whose
    // edit doesn't come from the form's own state do that themselves.
    auto m = myPresets.meta (file);
    edit (m);
    myPresets.write (file, m);
    myList.repaint();
    panel.repaint();
    return true;
}

void MyPresetsPage::rateMyPreset (int stars)
{
    // Choosing the stored rating again clears it: with 4 stored, 4 gives 0 and 2 gives 2. The
    // refill afterwards is what lights the stars.
    if (editMyPreset ([stars] (PluginPresetMeta& m) { m.stars = m.stars == stars ? 0 : stars; }))
        syncMyDetail (selectedUser, false);
}

void MyPresetsPage::toggleMyFavourite()
{
    // The heart has already flipped itself, so its state is copied; inverting the stored value
    // could drift from what the button shows.
    editMyPreset ([this] (PluginPresetMeta& m) { m.fav = detail.favouriteOn(); });
}

void MyPresetsPage::saveMyDetail()
{
    const bool written = editMyPreset ([this] (PluginPresetMeta& m) { detail.readInto (m); });
    // Only the preset the bar has loaded takes the macros as they stand now.
    const auto file = myPresets.file (selectedUser);
    if (written && host.barPreset && host.barPreset().getFullPathName().equalsIgnoreCase (file.getFullPathName()))
    {
        // The holder exists only to receive the macros' XML; its `Macros` child alone goes into
        // the preset file, and without one the file is left alone.
        juce::XmlElement holder ("holder");
        MacroManager::get().saveToXml (holder);
        if (auto* macros = holder.getChildByName ("Macros"))
            MyPresetEdits::replaceMacros (file, *macros);
    }
}

void MyPresetsPage::renameMyPreset()
{
    if (selectedUser < 0)
        return;
    // The answer can come after the panel is gone, so `self` is tested before anything reached
    // through `this`.
    juce::Component::SafePointer<juce::Component> self (&panel);
    Dialogs::get().namePromptAt (detail.renameButton, "Rename preset", myPresets.file (selectedUser).getFileNameWithoutExtension(),
                                 [self, this] (bool ok, juce::String name)
                                 {
                                     if (self != nullptr && ok && name.trim().isNotEmpty())
                                         renameSelectedTo (name);
                                 });
}

bool MyPresetsPage::renameSelectedTo (const juce::String& typed)
{
    if (selectedUser < 0)
        return false;
    juce::String why;
    const auto moved = MyPresetEdits::rename (myPresets.file (selectedUser), typed, why);
    // An empty file means the rename was refused and `why` says so. With a valid file, a non-empty
    // `why` is a remark on a rename that did go through.
    if (moved == juce::File())
    {
        Dialogs::get().message ("Rename preset", why);
        return false;
    }
    relist();
    // Looked up again because the new name may sort to another row.
    syncMyDetail (myPresets.indexOf (moved), false);
    if (why.isNotEmpty())
        Dialogs::get().information ("Rename preset", "Renamed. " + why);
    return true;
}

void MyPresetsPage::deleteMyPreset()
{
    if (selectedUser < 0)
        return;
    const auto file = myPresets.file (selectedUser);
    juce::Component::SafePointer<juce::Component> self (&panel);
    Dialogs::get().okCancel ("Delete Preset", "Move \"" + file.getFileNameWithoutExtension() + "\" to the Trash?",
                             [self, this, file] (bool ok)
                             {
                                 // The selection may have moved while the question was open; only
                                 // the preset named in it may go to the Trash.
                                 if (self != nullptr && ok && myPresets.file (selectedUser) == file)
                                     trashSelected();
                             });
}

bool MyPresetsPage::trashSelected()
{
    if (selectedUser < 0)
        return false;
    juce::String why;
    const bool moved = MyPresetEdits::moveToTrash (myPresets.file (selectedUser), why);
    if (! moved)
        Dialogs::get().message ("Delete Preset", why);
    // Done after a failure too, so the list matches what the folder now holds; the selection is
    // dropped either way.
    relist();
    syncMyDetail (-1, false);
    return moved;
}

int MyPresetsPage::ensurePresetRowSelected()
{
    if (selectedUser >= 0)
        return selectedUser;
    if (! host.barPreset)
        return -1;
    const auto barPreset = host.barPreset();
    if (barPreset == juce::File())
        return -1;
    const int row = myPresets.indexOf (barPreset);
    if (row < 0)
        return -1;
    // Read before syncMyDetail(), which resets the take strip; the click afterwards puts the
    // user's slot back.
    const int slot = takes.getSelectedSlot();
    syncMyDetail (row, false);
    takes.click (slot);
    return row;
}
