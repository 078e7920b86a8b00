/*
 * Drives the editor in-process through a real window and collects what a test asserts on: pixels,
 * menu entries, component trees and the dialogs asked for. Mouse helpers send events to the
 * window's peer and then run the message loop briefly, so reactions that were only posted get
 * their turn before the helper returns. FakeDialogs puts itself in place of the real dialogs while
 * it lives, records each question and answers from preset fields. A separate program can also be
 * run to its end, its output and JSON tree being read back from temporary files.
 */
#include "support/GuiTestSupport.h"
#include "ui/inspect/ComponentTree.h"
#include "core/settings/Produits.h"
#include "support/BoundedWait.h"
#include <gtest/gtest.h>
#include <dlfcn.h>

namespace guitest
{
/** A test program is not a JUCE application, so the framework installs no X error handler and
    Xlib's default one exits on the first harmless error (a window-manager atom missing on a bare
    Xvfb). Install a tolerant handler, as the framework does for applications. */
void tolerateXErrors()
{
    static bool done = false;
    if (done)
        return;
    // Set before the lookup, so a machine without the library is tried once and not again at each
    // window.
    done = true;
    // RTLD_NOLOAD first asks for the copy already in the process; only when there is none is the
    // library loaded. The handle is never closed, since the handler is a setting inside that
    // library and has to last as long as the process.
    void* lib = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (lib == nullptr)
        lib = dlopen ("libX11.so.6", RTLD_LAZY);
    using Handler = int (*) (void*, void*);
    using SetHandler = Handler (*) (Handler);
    if (lib != nullptr)
        if (auto set = (SetHandler) dlsym (lib, "XSetErrorHandler"))
            set ([] (void*, void*) { return 0; });
}

bool hasDisplay()
{
    // Looks only at the variable: a DISPLAY naming a server that does not answer still counts as a
    // display.
    return juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty();
}

TestWindow::TestWindow (juce::Component& content, int w, int h)
    : juce::DocumentWindow ("test", juce::Colours::black, 0, false)
{
    // Has to come before addToDesktop(), which is where this window first talks to the X server.
    tolerateXErrors();
    addToDesktop();
    setUsingNativeTitleBar (true);
    content.setSize (w, h);
    setContentNonOwned (&content, true);
    setVisible (true);
    // The result is dropped, so a window that never shows costs three seconds here and surfaces in
    // the test's own checks.
    runUntil ([this] { return isShowing(); }, 3000);
    runFor (30);
}

// The content belongs to the caller and is only detached, so it must outlive this window.
TestWindow::~TestWindow() { clearContentComponent(); }

juce::Image paint (juce::Component& c, float scale)
{
    return c.createComponentSnapshot (c.getLocalBounds(), true, scale);
}

// Share from 0 to 1 of the pixels whose red, green and blue each differ from `c` by at most 11;
// alpha is not compared. In a 10 x 10 image with 25 such pixels the result is 0.25, and an image
// without pixels gives 0 instead of dividing by zero.
double shareNear (const juce::Image& image, juce::Colour c)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            if (std::abs (p.getRed() - c.getRed()) < 12 && std::abs (p.getGreen() - c.getGreen()) < 12
                && std::abs (p.getBlue() - c.getBlue()) < 12)
                ++n;
        }
    return image.getWidth() * image.getHeight() > 0 ? n / (double) (image.getWidth() * image.getHeight()) : 0.0;
}

// Walks the area of `a` only: where `b` is larger, its extra pixels are not counted. Compare sizes
// first when they may differ.
int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int n = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return n;
}

// Unlike shareNear(), alpha counts too and the tolerance is inclusive: with t = 2, a channel at
// 100 accepts 98 to 102.
bool near (juce::Colour a, juce::Colour e, int t)
{
    return std::abs ((int) a.getAlpha() - (int) e.getAlpha()) <= t && std::abs ((int) a.getRed() - (int) e.getRed()) <= t
           && std::abs ((int) a.getGreen() - (int) e.getGreen()) <= t && std::abs ((int) a.getBlue() - (int) e.getBlue()) <= t;
}

std::string hex (juce::Colour c)
{
    // Padding keeps the alpha digits of a transparent colour: ARGB 0x00ff0000 turns into "ff0000"
    // and then "0x00ff0000".
    return ("0x" + juce::String::toHexString ((juce::int64) c.getARGB()).paddedLeft ('0', 8)).toStdString();
}

juce::String valueBoxText (juce::Slider& slider)
{
    for (auto* child : slider.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label->getText();
    return "(no value box)";
}

void runFor (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

bool runUntil (const std::function<bool()>& condition, int maxMs)
{
    return testsupport::waitUntil (condition, maxMs, testsupport::WhileWaiting::runMessages);
}

::testing::AssertionResult waitFor (const char* what, const std::function<bool()>& condition, int maxMs)
{
    return testsupport::waitFor (what, condition, maxMs, testsupport::WhileWaiting::runMessages);
}

bool click (juce::Component& c, juce::Point<int> local)
{
    const bool ok = ComponentTree::cliquer (c, local);
    runFor (20);
    return ok;
}

void press (juce::Component& c, juce::Point<int> local)
{
    if (auto* peer = c.getPeer())
    {
        // The peer takes positions relative to the whole window, so the component's local point is
        // converted to its top-level component first.
        const auto pos = c.getTopLevelComponent()->getLocalPoint (&c, local).toFloat();
        // A move without a button comes first, so the pointer is already over the component when
        // the button goes down. The button then stays down until release() sends an event without
        // it.
        ComponentTree::sendMouse (*peer, pos, {});
        ComponentTree::sendMouse (*peer, pos, juce::ModifierKeys::leftButtonModifier);
    }
    runFor (20);
}

void release (juce::Component& c, juce::Point<int> local)
{
    if (auto* peer = c.getPeer())
        ComponentTree::sendMouse (*peer, c.getTopLevelComponent()->getLocalPoint (&c, local).toFloat(), {});
    runFor (20);
}

std::vector<MenuItem> items (const juce::PopupMenu& menu)
{
    std::vector<MenuItem> out;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& i = it.getItem();
        out.push_back ({ i.text, i.itemID, i.isTicked, i.isEnabled, (bool) i.action });
    }
    return out;
}

// Runs the action of the first top-level entry with this exact text, without showing the menu. The
// enabled state is not consulted; a test that cares reads it from items().
bool choose (const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == text && it.getItem().action)
        {
            it.getItem().action();
            return true;
        }
    return false;
}

FakeDialogs::FakeDialogs() { Dialogs::install (this); }
// Installs nullptr, not whatever was installed before, so a FakeDialogs nested in another does not
// give the outer one its place back.
FakeDialogs::~FakeDialogs() { Dialogs::install (nullptr); }

void FakeDialogs::okCancel (const juce::String& title, const juce::String& text, std::function<void (bool)> done)
{
    // Recorded before the callback runs: if `done` asks something else at once, `asked` still
    // holds the questions in the order they came up.
    asked.push_back ({ "okCancel", title, text });
    if (done) done (answer);
}

void FakeDialogs::message (const juce::String& title, const juce::String& text)
{
    asked.push_back ({ "message", title, text });
}

void FakeDialogs::information (const juce::String& title, const juce::String& text)
{
    asked.push_back ({ "information", title, text });
}

void FakeDialogs::namePrompt (const juce::String& title, const juce::String& initial,
                              std::function<void (bool, juce::String)> done)
{
    asked.push_back ({ "namePrompt", title, initial });
    // The callback runs before this returns, and a refusal passes an empty name whatever `name`
    // holds.
    if (done) done (answer, answer ? name : juce::String());
}

// Depth first, a node before its children: of several nodes with the same name the first in that
// order is returned, and a void var when there is none.
juce::var treeNode (const juce::var& tree, const juce::String& name)
{
    if (tree.getProperty ("name", {}).toString() == name)
        return tree;
    if (auto* children = tree.getProperty ("children", {}).getArray())
        for (const auto& c : *children)
            if (auto found = treeNode (c, name); ! found.isVoid())
                return found;
    return {};
}

BatchRun runBatch (const juce::String& binary, const juce::StringArray& args, bool quit)
{
    BatchRun r;
    const auto dump = juce::File::createTempFile (".json");
    const auto log = juce::File::createTempFile (".log");
    // The output goes to a file, not a pipe: a helper process the run starts (the web view's) may
    // keep a pipe open after the run has ended, and a run that hangs is killed after seven minutes
    // instead of holding the whole area until its time-out. The run's own bounded waits add up to
    // about six minutes at most, and each says what it waits for: a run on a starved machine that
    // is still getting on reaches its own message before it is killed.
    juce::StringArray cmd { "/bin/sh", "-c", "log=$1; shift; exec \"$@\" >\"$log\" 2>&1", "sh",
                            log.getFullPathName(), binary };
    // In the shell line $1 is the log path; after the shift, "$@" is the binary and these
    // arguments, with spaces kept intact. exec replaces the shell by the binary, so the kill and
    // the exit code below concern the binary itself.
    cmd.addArray (args);
    cmd.addArray ({ "--dump-tree", dump.getFullPathName() });
    if (quit)
        cmd.add ("--quit");
    juce::ChildProcess p;
    if (! p.start (cmd, 0))
        return r;
    const bool ended = p.waitForProcessToFinish (420000);
    if (! ended)
        p.kill();
    r.out = log.loadFileAsString();
    if (! ended)
        r.out << "\n[the run did not end within seven minutes and was killed]";
    // -1 marks a run that was killed, which has no exit code of its own.
    r.code = ended ? (int) p.getExitCode() : -1;
    // A dump that is absent or cut short parses to a void var, in which treeNode() finds nothing.
    r.tree = juce::JSON::parse (dump.loadFileAsString());
    dump.deleteFile();
    log.deleteFile();
    return r;
}

void FakeDialogs::confirm (const juce::String& title, const juce::String& text, const juce::String& okText,
                           std::function<void (bool)> done)
{
    lastOkText = okText;
    asked.push_back ({ "confirm", title, text });
    if (done) done (answer);
}

void FakeDialogs::namePromptAt (juce::Component& anchor, const juce::String& title, const juce::String& initial,
                                std::function<void (bool, juce::String)> done)
{
    lastAnchor = &anchor;
    asked.push_back ({ "namePromptAt", title, initial });
    if (done) done (answer, answer ? name : juce::String());
}

void FakeDialogs::chooseFile (std::unique_ptr<juce::FileChooser>&, const juce::String& title, const juce::File& start,
                              const juce::String& pattern, bool folder, std::function<void (juce::File)> done)
{
    lastStart = startFolder (start);
    asked.push_back ({ folder ? "chooseFolder" : "chooseFile", title, pattern });
    // A refusal is passed on as an empty File, the way a cancelled chooser reports itself.
    if (done) done (answer ? file : juce::File());
}

void FakeDialogs::chooseFiles (std::unique_ptr<juce::FileChooser>& holder, const juce::String& title, const juce::File& start,
                               const juce::String& pattern, std::function<void (juce::Array<juce::File>)> done)
{
    // With no `files` preset, the base class handles the request; this override then records
    // nothing and does not apply `answer` itself.
    if (files.isEmpty())
        return Dialogs::chooseFiles (holder, title, start, pattern, std::move (done));
    lastStart = startFolder (start);
    asked.push_back ({ "chooseFiles", title, pattern });
    if (done) done (answer ? files : juce::Array<juce::File>());
}

void FakeDialogs::chooseSaveFile (std::unique_ptr<juce::FileChooser>&, const juce::String& title, const juce::File& proposed,
                                  const juce::String& pattern, std::function<void (juce::File)> done)
{
    // Keeps the proposed file itself, name included, where the open choosers keep startFolder() of
    // theirs.
    lastStart = proposed;
    asked.push_back ({ "chooseSaveFile", title, pattern });
    if (done) done (answer ? file : juce::File());
}
// Writes a record that marks each pack in the "Sons" folder beside the binary as installed:
// "A.ovakpack" becomes a Son with nom "A" and etat "installe". Without packs the record is still
// written, with no entries.
void deliveredSoundsHandled (const juce::String& binary)
{
    juce::XmlElement record ("SonsLivres");
    for (const auto& pack : juce::File (binary).getSiblingFile ("Sons").findChildFiles (juce::File::findFiles, false, "*.ovakpack"))
    {
        auto* son = record.createNewChildElement ("Son");
        son->setAttribute ("nom", pack.getFileNameWithoutExtension());
        son->setAttribute ("etat", "installe");
    }
    const auto file = Produits::donnees().getChildFile ("sons-livres.xml");
    // Writing the XML does not create missing folders, so the parent is made first.
    file.getParentDirectory().createDirectory();
    record.writeTo (file);
}
} // namespace guitest
