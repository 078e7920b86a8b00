// The file chooser and the name prompt, in a real window driven through its peer: their text keeps
// the page rules in every style, at start and after a live switch; a name or a full path typed in
// the file field and Return opens the file (a folder is moved into, a missing file is refused with
// the reason); the file field takes typing in every chooser; each kind of chooser starts in the
// folder its last choice came from, kept in the settings; a name prompt gives its field the focus
// and a refused name keeps the prompt open, saying why.
#include "PageRules.h"
#include "support/GuiTestSupport.h"
#include "core/settings/PluginSettings.h"
#include "ui/kit/ChooserWindow.h"
#include "ui/kit/Dialogs.h"
#include "ui/kit/PeerInput.h"
#include "support/EditorHarness.h"
#include "ui/bank/PresetEditPopup.h"
#include "ui/style/Palette.h"
#include "instrument/SoundEngines.h"
#include "engines/sampler/SamplerEngine.h"
#include "ui/style/Styles.h"
#include "ui/style/SynthLAF.h"
#include <gtest/gtest.h>
#include <optional>

#ifndef ONDAVELL_PAGE_RULES_KNOWN
// A path given on the compiler's command line wins; this one only keeps the file compiling where
// none is given.
#define ONDAVELL_PAGE_RULES_KNOWN ""
#endif

namespace
{
// Builds a small folder under the temp directory and returns it: one inner folder, two .sf2 files
// and one .syx, so both halves of the choosers' "*.sf2;*.syx" pattern have something to match.
// Each test passes its own names, and a second call reuses what is there.
juce::File fixture (const juce::String& sub)
{
    auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("choosers").getChildFile (sub);
    // Making the inner folder makes its parents too, so this has to come before the files are
    // written.
    f.getChildFile ("sub").createDirectory();
    for (auto name : { "alpha.sf2", "beta.sf2", "gamma.syx" })
        if (! f.getChildFile (name).existsAsFile())
            f.getChildFile (name).replaceWithText ("x");
    return f;
}

// Sends one key press per character, with the character as both key code and text and no
// modifiers. It clears nothing first, so a caller that wants the field to hold just this text
// empties it beforehand.
void type (juce::Component& c, const juce::String& text)
{
    for (auto ch : text)
        PeerInput::press (c, juce::KeyPress ((int) ch, 0, ch));
}

// Looks through the texts the page rules find painted, so a name counts once it is drawn, not once
// it is merely in a model. It matches any part of a text, which lets the name prompt's test use it
// for a refusal message as well.
bool showsFile (juce::Component& root, const juce::String& name)
{
    for (const auto& t : PageRules::paintedTexts (root))
        if (t.text.contains (name))
            return true;
    return false;
}

/** Whether the page rules keep the text of the component at `path` as its page's own description
    draws it under `rule` (own-colours.txt or known-breaches.txt, in any style and at any size). */
bool keptAsDesigned (const juce::String& rule, const juce::String& path)
{
    // Read on the first call and kept for the rest of the run; the lines of both files go into one
    // list, so either can excuse a text.
    static const auto lines = []
    {
        const juce::File known (ONDAVELL_PAGE_RULES_KNOWN);
        juce::StringArray l;
        l.addLines (known.getSiblingFile ("own-colours.txt").loadFileAsString());
        l.addLines (known.loadFileAsString());
        return l;
    }();
    // Only the end of a line is compared, so whatever columns stand before the rule are ignored.
    // For rule "contrast" and path "a/b", a line "x | contrast | a/b" matches, while "x | contrast
    // | c/a/b" does not, since the path must follow its bar directly.
    for (const auto& line : lines)
        if (! line.startsWithChar ('#') && line.trim().endsWith ("| " + rule + " | " + path))
            return true;
    return false;
}

// Returns one line per breach, each beginning with `where`, and an empty string when there is
// none, so callers can join the results of several windows and test them once at the end. Of the
// page rules only contrast, small and cut count here.
juce::String readingBreaches (juce::Component& root, const juce::String& where)
{
    juce::String out;
    // A breach whose detail gives the fully transparent #00000000 before "on" is left out, as are
    // those listed as the page's own design.
    for (const auto& b : PageRules::check (root))
        if ((b.rule == "contrast" || b.rule == "small" || b.rule == "cut") && ! b.detail.contains ("#00000000 on")
            && ! keptAsDesigned (b.rule, b.path))
            out << where << " | " << b.rule << " | " << b.path << " | " << b.detail << "\n";
    return out;
}

// Opens one chooser through Dialogs and records what it answers. The callbacks hold `this`, so the
// object must stay where it is until the chooser has answered.
struct Chooser
{
    // Three states: no value while nothing has been answered, an empty array after a cancel, and
    // the chosen files otherwise. Tests check has_value() before they look inside.
    std::optional<juce::Array<juce::File>> answer;
    std::unique_ptr<juce::FileChooser> holder;

    // Opens a chooser by mode; any mode other than file, folder or files means save. The reference
    // returned is good only while the window is open, so tests leave it alone once an answer has
    // closed it.
    ChooserWindow& open (const juce::String& mode, const juce::File& start, const juce::String& kind = {})
    {
        answer.reset();
        // A single-file chooser reports a cancel as an empty juce::File; turned into an empty
        // array here, it reads the same as in the chooser of several files.
        auto one = [this] (juce::File f)
        {
            answer = juce::Array<juce::File>();
            if (f != juce::File())
                answer->add (f);
        };
        auto several = [this] (juce::Array<juce::File> files) { answer = files; };
        auto& d = Dialogs::get();
        // With a kind, the folder kept for it replaces the caller's start, and `start` is the
        // fallback. Only the file mode also stores the folder of the new choice, by wrapping the
        // callback below.
        const auto from = kind.isNotEmpty() ? Dialogs::lastFolder (kind, start) : start;
        if (mode == "file")
            d.chooseFile (holder, "Choose a test file", from, "*.sf2;*.syx", false,
                          kind.isNotEmpty() ? Dialogs::keepingFolder (kind, one) : std::function<void (juce::File)> (one));
        else if (mode == "folder")
            d.chooseFile (holder, "Choose a test folder", from, {}, true, one);
        else if (mode == "files")
            d.chooseFiles (holder, "Choose test files", from, "*.sf2;*.syx", several);
        else
            d.chooseSaveFile (holder, "Save a test file", from.getChildFile ("new.sf2"), "*.sf2", one);
        // Looked up straight after the call with no message loop in between, so the window has to
        // exist by the time the choose call returns.
        auto* w = ChooserWindow::current();
        EXPECT_NE (w, nullptr);
        return *w;
    }
};

struct ChooserRules : ::testing::Test
{
    void SetUp() override
    {
        // The skip keeps the test body from running, but GoogleTest still calls TearDown, which
        // therefore can't count on the lines below having run.
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        guitest::tolerateXErrors();
        juce::Desktop::getInstance().setDefaultLookAndFeel (&look);   // as the editor does
        Styles::choisir (0);
    }
    void TearDown() override
    {
        // A failed ASSERT leaves a test at once, perhaps with its chooser still up; closing it
        // here keeps it from being the current window of the next test.
        if (auto* w = ChooserWindow::current())
            w->closeButtonPressed();
        guitest::runFor (50);
        Styles::choisir (0);
        // The desktop must let go of the look before the fixture, and `look` with it, is
        // destroyed.
        juce::Desktop::getInstance().setDefaultLookAndFeel (nullptr);
    }
    SynthLAF look;
};
} // namespace

TEST_F (ChooserRules, ChoosersAndPromptsAreReadableInEveryStyleAndAfterALiveSwitch)
{
    const auto folder = fixture ("rules");
    // A switchTo of -1 means no switch: the window is read in the style it opened in. { "file", 0,
    // 2 } opens in style 0 and is read in style 2.
    struct Case { const char* mode; int style, switchTo; };
    const Case cases[] = {
        { "file", 0, -1 }, { "file", 1, -1 }, { "file", 2, -1 }, { "files", 2, -1 }, { "folder", 2, -1 }, { "save", 1, -1 },
        { "file", 0, 2 }, { "files", 2, 0 }, { "save", 0, 2 },
    };
    juce::String breaches;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.mode) + " style " + juce::String (c.style) + " to " + juce::String (c.switchTo));
        Styles::choisir (c.style);
        Chooser chooser;
        auto& w = chooser.open (c.mode, folder);
        // A folder chooser is given no file pattern and is waited on by its inner folder instead
        // of a file name.
        const auto shown = juce::String (c.mode) == "folder" ? "sub" : "alpha.sf2";
        // The list fills after the window opens, and texts not yet painted would escape the check.
        EXPECT_TRUE (guitest::waitFor ("the list shows the folder", [&] { return showsFile (w, shown); }));
        // The check follows with no message loop run in between, so the open window must take the
        // new colours during the switch itself.
        if (c.switchTo >= 0)
            Styles::choisir (c.switchTo);
        // The label carries the style in force when the texts are read, so { "save", 0, 2 } is
        // reported as style 2.
        breaches << readingBreaches (w, juce::String (c.mode) + " | style " + juce::String (c.switchTo >= 0 ? c.switchTo : c.style));
        w.closeButtonPressed();
        guitest::runFor (20);
        ASSERT_TRUE (chooser.answer.has_value());
        EXPECT_TRUE (chooser.answer->isEmpty()) << "cancel answers with nothing";
    }
    for (int style : { 0, 1, 2 })
    {
        Styles::choisir (style);
        Dialogs::get().askName ({ "New instrument", "Name it.", {}, "Create", "nom", "Name:", nullptr }, [] (bool, juce::String) {});
        auto* prompt = juce::Component::getCurrentlyModalComponent();
        ASSERT_NE (prompt, nullptr);
        breaches << readingBreaches (*prompt, "name prompt | style " + juce::String (style));
        prompt->exitModalState (0);
        // Lets the dismissed prompt finish before the next style's prompt is looked up as the
        // modal component.
        guitest::runFor (20);
    }
    // Breaches from all cases are gathered first, so one failure lists them together.
    EXPECT_TRUE (breaches.isEmpty()) << breaches;
}

TEST_F (ChooserRules, ATypedNameOrPathAndReturnOpensTheFile)
{
    const auto start = fixture ("start"), other = fixture ("other");
    // When `answered` is true the chooser must close with `expected`. When it is false, `expected`
    // is unused and `root` is the folder the chooser must still be showing.
    struct Case { const char* mode; const char* what; juce::String typed; juce::File expected; juce::File root; bool answered; };
    const Case cases[] = {
        { "file", "a full path in another folder", other.getChildFile ("beta.sf2").getFullPathName(), other.getChildFile ("beta.sf2"), start, true },
        { "files", "a full path in the chooser of several files", other.getChildFile ("gamma.syx").getFullPathName(), other.getChildFile ("gamma.syx"), start, true },
        { "file", "a name in the folder shown", "alpha.sf2", start.getChildFile ("alpha.sf2"), start, true },
        { "save", "a new name to save under", other.getChildFile ("fresh.sf2").getFullPathName(), other.getChildFile ("fresh.sf2"), start, true },
        { "folder", "a folder's full path in a folder chooser", other.getFullPathName(), other, start, true },
        { "file", "a folder's full path moves there", other.getFullPathName(), {}, other, false },
        { "file", "a missing file is refused", other.getChildFile ("missing.sf2").getFullPathName(), {}, start, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Chooser chooser;
        auto& w = chooser.open (c.mode, start);
        // The folder chooser isn't waited on, since the name looked for is that of a file.
        const bool folders = juce::String (c.mode) == "folder";
        EXPECT_TRUE (guitest::waitFor ("the list shows the folder", [&] { return folders || showsFile (w, "alpha.sf2"); }));
        auto& field = w.fileField();
        // The field may already hold text: the save chooser, for one, is opened on new.sf2.
        // Without this the typed path would be mixed with it.
        field.selectAll();
        PeerInput::press (field, juce::KeyPress (juce::KeyPress::deleteKey));
        type (field, c.typed);
        EXPECT_EQ (field.getText(), c.typed) << "the file field takes typing";
        PeerInput::press (field, juce::KeyPress (juce::KeyPress::returnKey));
        guitest::runFor (30);
        if (c.answered)
        {
            ASSERT_TRUE (chooser.answer.has_value());
            ASSERT_EQ (chooser.answer->size(), 1);
            EXPECT_EQ (chooser.answer->getFirst(), c.expected);
            EXPECT_EQ (ChooserWindow::current(), nullptr) << "the chooser closes on the answer";
        }
        else
        {
            EXPECT_FALSE (chooser.answer.has_value());
            ASSERT_NE (ChooserWindow::current(), nullptr);
            EXPECT_EQ (w.browser().getRoot(), c.root);
            // The root tells the two unanswered cases apart: a move ends in `other`, while a
            // refusal stays in `start` and must give its reason.
            if (c.root == start)
                EXPECT_TRUE (w.why().contains ("missing.sf2")) << "the refusal names the file: " << w.why();
            w.closeButtonPressed();
            guitest::runFor (20);
        }
    }
}

TEST_F (ChooserRules, SeveralFilesPickedInTheListAreOpenedTogether)
{
    const auto start = fixture ("several");
    Chooser chooser;
    auto& w = chooser.open ("files", start);
    ASSERT_TRUE (guitest::waitFor ("the list shows the folder", [&] { return showsFile (w, "beta.sf2"); }));
    auto* list = guitest::child<juce::ListBox> (w.browser(), {});
    // A list box that is a direct child of the browser takes precedence over the one found by the
    // helper; with several, the last wins.
    for (auto* c : w.browser().getChildren())
        if (auto* l = dynamic_cast<juce::ListBox*> (c))
            list = l;
    ASSERT_NE (list, nullptr);
    juce::SparseSet<int> rows;
    // The range's end is exclusive, so this selects every row: four rows give 0 to 3.
    rows.addRange ({ 0, list->getModel()->getNumRows() });
    list->setSelectedRows (rows);
    guitest::runFor (20);
    PeerInput::press (w.fileField(), juce::KeyPress (juce::KeyPress::returnKey));
    guitest::runFor (30);
    ASSERT_TRUE (chooser.answer.has_value());
    // The fixture holds three files and one inner folder; the folder must not be among the
    // answers.
    EXPECT_EQ (chooser.answer->size(), 3);
}

TEST_F (ChooserRules, EachKindStartsInItsLastFolderKeptInTheSettings)
{
    const auto first = fixture ("first"), kept = fixture ("kept");
    // Settings outlast a run, so folders kept by an earlier one are cleared; otherwise the first
    // chooser would not start at the caller's folder.
    PluginSettings::setValeur ("lastFolder_testKind", {});
    PluginSettings::setValeur ("lastFolder_otherKind", {});
    Chooser chooser;
    {
        auto& w = chooser.open ("file", first, "testKind");
        EXPECT_EQ (w.browser().getRoot(), first) << "no folder kept yet: the caller's start";
        type (w.fileField(), kept.getChildFile ("alpha.sf2").getFullPathName());
        PeerInput::press (w.fileField(), juce::KeyPress (juce::KeyPress::returnKey));
        guitest::runFor (30);
        ASSERT_TRUE (chooser.answer.has_value());
    }
    EXPECT_EQ (PluginSettings::getLastFolder ("testKind"), kept) << "kept in the settings file, read again at each call";
    {
        auto& w = chooser.open ("file", first, "testKind");
        EXPECT_EQ (w.browser().getRoot(), kept) << "the same kind starts where its last file came from";
        w.closeButtonPressed();
        guitest::runFor (20);
    }
    EXPECT_EQ (PluginSettings::getLastFolder ("testKind"), kept) << "a cancel keeps the folder";
    {
        auto& w = chooser.open ("file", first, "otherKind");
        EXPECT_EQ (w.browser().getRoot(), first) << "another kind keeps its own";
        w.closeButtonPressed();
        guitest::runFor (20);
    }
    // The setting still names this folder, so only its absence from the disk can cause the
    // fallback.
    kept.deleteRecursively();
    EXPECT_EQ (Dialogs::lastFolder ("testKind", first), first) << "a kept folder that is gone falls back";
}

TEST_F (ChooserRules, ANamePromptTakesTypingAtOnceAndSaysWhyItRefusesAName)
{
    std::optional<std::pair<bool, juce::String>> answer;
    // The check returns the reason for refusing, and an empty string accepts. Text is trimmed
    // first, so a name of spaces alone is refused like an empty one.
    Dialogs::NameAsk ask { "New instrument", "Name it.", {}, "Create", "nom", "Name:",
                           [] (const juce::String& t) { return t.trim().isEmpty() ? juce::String ("Type a name first.") : juce::String(); } };
    Dialogs::get().askName (ask, [&] (bool ok, juce::String name) { answer = std::make_pair (ok, name); });
    auto* prompt = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
    ASSERT_NE (prompt, nullptr);
    // "nom" is the field's name as passed in the request above, not its label.
    auto* field = prompt->getTextEditor ("nom");
    ASSERT_NE (field, nullptr);
    EXPECT_TRUE (guitest::waitFor ("the field has the focus", [&] { return field->hasKeyboardFocus (true); }, 3000));
    auto* create = guitest::child<juce::TextButton> (*prompt, "Create");
    // Matches the button by the text it shows, which takes precedence over the helper's find.
    for (auto* c : prompt->getChildren())
        if (auto* b = dynamic_cast<juce::TextButton*> (c); b != nullptr && b->getButtonText() == "Create")
            create = b;
    ASSERT_NE (create, nullptr);
    guitest::click (*create);
    guitest::runFor (30);
    EXPECT_FALSE (answer.has_value()) << "an empty name is refused";
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), prompt) << "the prompt stays open";
    EXPECT_TRUE (showsFile (*prompt, "Type a name first.")) << "and says why";
    type (*field, "Nylon");
    PeerInput::press (*field, juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_TRUE (guitest::waitFor ("the answer", [&] { return answer.has_value(); }, 3000));
    ASSERT_TRUE (answer.has_value());
    EXPECT_TRUE (answer->first);
    EXPECT_EQ (answer->second, "Nylon");
}

TEST_F (ChooserRules, PanelsAndDialogsOverThePagesStayReadableAfterALiveSwitch)
{
    // Their look at start in each style is held by the page rules over every page; here the
    // style changes while they show.
    struct Case { const char* page; int from, to; };
    const Case cases[] = {
        { "sampler/merge", 0, 2 }, { "sampler/tuner", 0, 2 }, { "sampler/regions", 0, 2 }, { "sampler/merge", 2, 1 },
        { "sampler/tuner", 2, 0 },
    };
    juce::String breaches;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.page);
        Styles::choisir (c.from);
        // Built after the style is chosen, so the editor starts in `from`, and anew for each case,
        // so no page or state carries over.
        guitest::EditorHarness h;
        const auto bank = testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2");
        juce::String error;
        // The sound bank is optional: where the system lacks it, the same pages are checked with
        // no bank loaded.
        if (bank.existsAsFile())
            SoundEngines (h.processor).samplerLayers[0].loadSF2 (bank, error);
        h.editor->refreshAllFromState (true);
        ASSERT_TRUE (h.editor->getPageOpener().open (c.page));
        guitest::runFor (100);
        Styles::choisir (c.to);
        guitest::runFor (100);
        breaches << readingBreaches (h.facade(), juce::String (c.page) + " | style " + juce::String (c.from) + " to " + juce::String (c.to));
    }
    EXPECT_TRUE (breaches.isEmpty()) << breaches;
}

TEST_F (ChooserRules, EditInfoFieldsFollowALiveSwitch)
{
    for (auto [from, to] : { std::pair { 0, 2 }, { 2, 0 }, { 1, 2 } })
    {
        SCOPED_TRACE (juce::String (from) + " to " + juce::String (to));
        Styles::choisir (from);
        PresetEditPopup info;
        info.nameEditor.setText ("Warm Nylon");   // typed before the switch: the text takes the new colours too
        info.descriptionEditor.setText ("A soft guitar, plucked near the neck.");
        guitest::TestWindow window (info, info.getWidth(), info.getHeight());
        Styles::choisir (to);
        const auto ground = info.nameEditor.findColour (juce::TextEditor::backgroundColourId);
        // Both sides must agree: a light style needs a ground brighter than 0.5, a dark one 0.5 or
        // less. A ground of brightness 0.9 left over after a switch to a dark style fails.
        EXPECT_EQ (DS::isLight(), ground.getPerceivedBrightness() > 0.5f) << "the fields' ground follows the style: " << guitest::hex (ground);
        // The fields (the buttons' look comes from the page's own look-and-feel, checked with the pages).
        juce::StringArray fields;
        fields.addLines (readingBreaches (info, "EDIT INFO"));
        fields.removeEmptyStrings();
        // Only lines naming an "Editor" fail the test. The comparison is case-sensitive, so the
        // "EDIT INFO" label that starts each line doesn't match by itself.
        for (const auto& line : fields)
            EXPECT_FALSE (line.contains ("Editor")) << line;
    }
}
