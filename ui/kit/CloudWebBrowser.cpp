#include "ui/kit/CloudWebBrowser.h"
#include "core/system/SystemeFichiers.h"
#include "online/ClientSite.h"
#include "online/NavigationCloud.h"
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/eventfd.h>
#include <sys/wait.h>
#include <unistd.h>

// ---- The page process ----

namespace
{
/** What the link /proc/.../fd/N names ("pipe:[1234]"), or an empty text. */
juce::String linkOf (const juce::String& path)
{
    char target[128];
    const auto n = ::readlink (path.toRawUTF8(), target, sizeof (target) - 1);
    return n > 0 ? juce::String (target, (size_t) n) : juce::String();
}

/** The numbers of the entries of a /proc folder. */
juce::Array<int> numbersIn (const char* folder)
{
    juce::Array<int> numbers;
    if (auto* d = ::opendir (folder))
    {
        while (auto* e = ::readdir (d))
            if (e->d_name[0] >= '0' && e->d_name[0] <= '9')
                numbers.add (std::atoi (e->d_name));
        ::closedir (d);
    }
    return numbers;
}

/** This process's open pipes, as "fd pipe:[inode]". */
juce::StringArray ownPipes()
{
    juce::StringArray pipes;
    for (const int fd : numbersIn ("/proc/self/fd"))
        if (const auto link = linkOf ("/proc/self/fd/" + juce::String (fd)); link.startsWith ("pipe:"))
            pipes.add (juce::String (fd) + " " + link);
    return pipes;
}

/** This process's children. */
juce::Array<int> ownChildren()
{
    juce::Array<int> children;
    const auto self = (int) ::getpid();
    for (const int pid : numbersIn ("/proc"))
    {
        const auto stat = juce::File ("/proc/" + juce::String (pid) + "/stat").loadFileAsString();
        // After the command, which ends with the last ')': the state, then the parent.
        char state = 0;
        int parent = 0;
        if (std::sscanf (stat.fromLastOccurrenceOf (")", false, false).toRawUTF8(), " %c %d", &state, &parent) == 2 && parent == self)
            children.add (pid);
    }
    return children;
}

/** Whether `fd` was opened for writing only. */
bool writeEnd (int fd)
{
    const auto flags = ::fcntl (fd, F_GETFL);
    return flags >= 0 && (flags & O_ACCMODE) == O_WRONLY;
}

/** Writes without SIGPIPE ending the program when the reader is gone. */
void writeQuietly (int fd, const void* data, size_t size)
{
    sigset_t pipeSignal, before;
    sigemptyset (&pipeSignal);
    sigaddset (&pipeSignal, SIGPIPE);
    pthread_sigmask (SIG_BLOCK, &pipeSignal, &before);
    const auto written = ::write (fd, data, size);
    if (written < 0 && errno == EPIPE)
    {
        const timespec none { 0, 0 };
        sigtimedwait (&pipeSignal, nullptr, &none);
    }
    pthread_sigmask (SIG_SETMASK, &before, nullptr);
}
} // namespace

WebPageProcess::WebPageProcess() : pipesBefore (ownPipes()), childrenBefore (ownChildren()) {}

void WebPageProcess::find()
{
    // The view opened two pipes to its child: one it reads, one it writes. Each has one end here
    // and the other in the child (its control pipe has both ends here); the child is the new one
    // that holds both.
    juce::StringArray opened;
    for (const auto& p : ownPipes())
        if (! pipesBefore.contains (p))
            opened.add (p);
    const auto inodeOf = [] (const juce::String& p) { return p.fromFirstOccurrenceOf (" ", false, false); };
    juce::StringArray single;
    for (const auto& p : opened)
    {
        int ends = 0;
        for (const auto& q : opened)
            ends += inodeOf (q) == inodeOf (p) ? 1 : 0;
        if (ends == 1)
            single.add (p);
    }
    for (const int child : ownChildren())
    {
        if (childrenBefore.contains (child))
            continue;
        const auto folder = "/proc/" + juce::String (child) + "/fd/";
        juce::StringArray held;
        for (const int fd : numbersIn (folder.toRawUTF8()))
            held.add (linkOf (folder + juce::String (fd)));
        int reads = -1, writes = -1;
        for (const auto& p : single)
            if (held.contains (inodeOf (p)))
                (writeEnd (p.getIntValue()) ? writes : reads) = p.getIntValue();
        if (reads >= 0 && writes >= 0)
        {
            pid = child;
            fromPage = reads;
            toPage = writes;
            return;
        }
    }
}

bool WebPageProcess::running() const
{
    if (pid == 0)
        return false;
    siginfo_t info {};
    // Looked at without reaping it: the framework reaps its child.
    if (::waitid (P_PID, (id_t) pid, &info, WEXITED | WNOHANG | WNOWAIT) != 0)
        return false;
    return info.si_pid == 0;
}

void WebPageProcess::end (bool runLoop)
{
    if (pid == 0)
        return;
    const auto waitForEnd = [&] (int ms)
    {
        const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
        while (running() && juce::Time::getMillisecondCounter() < until)
        {
            auto* mm = juce::MessageManager::getInstanceWithoutCreating();
            if (! runLoop || mm == nullptr || ! mm->runDispatchLoopUntil (10))
                juce::Thread::sleep (10);
        }
        return ! running();
    };
    if (running())
    {
        // The framework's own message: its length as a size_t, then the command in JSON.
        const std::string command = "{\"cmd\": \"quit\"}";
        std::string message (sizeof (size_t), '\0');
        const size_t length = command.size();
        std::memcpy (message.data(), &length, sizeof (length));
        message += command;
        writeQuietly (toPage, message.data(), message.size());
        if (! waitForEnd (quitBoundMs))
        {
            ::kill (pid, SIGKILL);
            waitForEnd (quitBoundMs);
        }
    }
    // The child is gone: the view's reader would read its closed pipe for ever, and a command to
    // it would end the program. Its pipes now read nothing and write nowhere.
    const int nothing = ::eventfd (0, EFD_NONBLOCK | EFD_CLOEXEC);
    const int nowhere = ::open ("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nothing >= 0)
        ::dup2 (nothing, fromPage), ::close (nothing);
    if (nowhere >= 0)
        ::dup2 (nowhere, toPage), ::close (nowhere);
    pid = 0;
    // An event the view's reader took just before holds it until the message thread handles it.
    if (auto* mm = juce::MessageManager::getInstanceWithoutCreating(); runLoop && mm != nullptr)
        mm->runDispatchLoopUntil (50);
}

CloudWebBrowser::CloudWebBrowser() : CloudWebBrowser (ClientSite::rootSetting()) {}

namespace
{
/** The views alive (message thread only). */
juce::Array<CloudWebBrowser*>& vues()
{
    static juce::Array<CloudWebBrowser*> v;
    return v;
}
} // namespace

CloudWebBrowser::CloudWebBrowser (const juce::String& r) : racine (r)
{
    find();
    setName ("pageCloud");
    vues().add (this);
    followShowing();
}

CloudWebBrowser::~CloudWebBrowser()
{
    vues().removeFirstMatchingValue (this);
    settle();
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    end (mm != nullptr && mm->isThisTheMessageThread() && ! mm->hasStopMessageBeenSent());
}

void CloudWebBrowser::followShowing()
{
    // The framework's view holds one child, the embedded window, which it owns. Out of the view it
    // has no window: the framework unmaps it then, and maps it again once it is back in one.
    if (! isShowing())
    {
        if (takenOutPage == nullptr && getNumChildComponents() > 0)
        {
            takenOutPage = getChildComponent (0);
            removeChildComponent (takenOutPage.getComponent());
        }
    }
    else if (takenOutPage != nullptr)
    {
        auto* page = takenOutPage.getComponent();
        takenOutPage = nullptr;
        addAndMakeVisible (page);
        page->setBounds (getLocalBounds());
    }
}

bool CloudWebBrowser::pageInView() const
{
    return takenOutPage == nullptr && getNumChildComponents() > 0;
}

void CloudWebBrowser::settleAll()
{
    // Once the quit is posted, an event a page sends could never be handled and the framework's
    // end of its view would wait for it for ever: each page process is ended here, within its
    // bound and while the loop still runs, so nothing can come after.
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    const bool loopRuns = mm != nullptr && mm->isThisTheMessageThread() && ! mm->hasStopMessageBeenSent();
    for (auto* v : vues())
    {
        v->settle();
        v->end (loopRuns);
    }
}

void CloudWebBrowser::settle()
{
    // The framework's view holds its reader thread until the message thread has handled each event
    // the page sends, and its destructor waits for that thread: an event on its way while the view
    // is deleted would wait forever. The page is parked on a blank one first (its scripts stop
    // there) and the message loop runs until it has loaded and the page has been quiet a while.
    // A view that has sent nothing yet may still have its first events on the way (a loaded
    // machine starts the page late), so it is parked too; the blank page's own events are the sign
    // that everything before them has been handled. The bound is generous for the same reason: a
    // page torn down early on a busy machine can still report its cancelled load after the blank
    // page has loaded, so the quiet spell asked for is half a second.
    // Nothing is sent to a page process that has ended (the write would end the program), nor
    // once the message loop has stopped (the events of the blank page could never be handled).
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    if (mm == nullptr || ! mm->isThisTheMessageThread() || (closing && vide) || mm->hasStopMessageBeenSent()
        || (processId() != 0 && ! running()))
        return;
    closing = true;
    vide = false;
    noteEvent();
    goToURL ("about:blank");
    // A page process that sends nothing at all for a long while does not answer: it is ended
    // (see WebPageProcess::end) rather than waited for.
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + 30000.0;
    for (;;)
    {
        const auto now = juce::Time::getMillisecondCounterHiRes();
        if (now > deadline || (vide && now - lastEvent > 500.0) || now - lastEvent > silentBoundMs)
            break;
        if (! mm->runDispatchLoopUntil (20))
            break;
    }
}

void CloudWebBrowser::pageFinishedLoading (const juce::String& url)
{
    noteEvent();
    if (url == "about:blank")
        vide = true;
    else if (! closing && NavigationCloud::decider (url, racine) == NavigationCloud::Decision::charger)
        loaded = true;
}

bool CloudWebBrowser::pageAboutToLoad (const juce::String& url)
{
    noteEvent();
    if (closing)
        return url == "about:blank";
    if (filtre && filtre (url))
        return false;
    switch (NavigationCloud::decider (url, racine))
    {
        case NavigationCloud::Decision::charger:
            return true;
        case NavigationCloud::Decision::openOutside:
            SystemeFichiers::ouvrirLien (juce::URL (url));
            return false;
        case NavigationCloud::Decision::refuse:
            break;
    }
    dropped.add (url.substring (0, 200));
    return false;
}

bool CloudWebBrowser::pageLoadHadNetworkError (const juce::String& erreur)
{
    noteEvent();
    return NavigationCloud::isErrorPage (erreur);
}

void CloudWebBrowser::newWindowAttemptingToLoad (const juce::String& url)
{
    noteEvent();
    if (closing)
        return;
    if (filtre && filtre (url))
        return;
    if (pageAboutToLoad (url))
        goToURL (url);
}
