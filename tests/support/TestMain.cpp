// Test main shared by every test program: a fresh HOME (so no test touches a real user's files),
// a JUCE message loop, and the counting allocator used by the real-time tests.
#include <cstdio>
#include <cstring>
#include "support/TestSupport.h"
#include "core/events/FolderNotices.h"
#include <gtest/gtest.h>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <new>
#include <string>
#include <unistd.h>

namespace
{
thread_local bool countingArmed = false;
thread_local long countedAllocations = 0;
// ONDAVELL_ALLOC_TRAP=1 stops at the first counted allocation, so a debugger shows where it comes from.
const bool trapOnCounted = std::getenv ("ONDAVELL_ALLOC_TRAP") != nullptr;

inline void count() noexcept
{
    if (! countingArmed)
        return;
    ++countedAllocations;
    if (trapOnCounted)
        __builtin_trap();
}

void* countedAlloc (std::size_t size)
{
    count();
    if (void* p = std::malloc (size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void countedFree (void* p) noexcept
{
    if (p != nullptr) count();
    std::free (p);
}
} // namespace

// The C allocator too: the framework's containers allocate through malloc/realloc, not new.
// (Sanitizer builds bring their own malloc, so the C side is counted only in plain builds.)
#if defined(__GLIBC__) && ! defined(__SANITIZE_ADDRESS__) && ! defined(__SANITIZE_THREAD__)
extern "C"
{
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
void __libc_free (void*);

void* malloc (std::size_t size)
{
    count();
    return __libc_malloc (size);
}
void* calloc (std::size_t n, std::size_t size)
{
    count();
    return __libc_calloc (n, size);
}
void* realloc (void* p, std::size_t size)
{
    count();
    return __libc_realloc (p, size);
}
void free (void* p)
{
    if (p != nullptr) count();
    __libc_free (p);
}
}
#endif

void* operator new (std::size_t s) { return countedAlloc (s); }
void* operator new[] (std::size_t s) { return countedAlloc (s); }
void* operator new (std::size_t s, const std::nothrow_t&) noexcept { try { return countedAlloc (s); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t s, const std::nothrow_t&) noexcept { try { return countedAlloc (s); } catch (...) { return nullptr; } }
void operator delete (void* p) noexcept { countedFree (p); }
void operator delete[] (void* p) noexcept { countedFree (p); }
void operator delete (void* p, std::size_t) noexcept { countedFree (p); }
void operator delete[] (void* p, std::size_t) noexcept { countedFree (p); }

namespace testsupport
{
void AllocationCounter::arm() { countedAllocations = 0; countingArmed = true; }
long AllocationCounter::disarm() { countingArmed = false; return countedAllocations; }
} // namespace testsupport

namespace juce
{
/** The framework's page process of the web view (its Linux back end). */
int juce_gtkWebkitMain (int argc, const char* argv[]);
}

static juce::JUCEApplicationBase* noApplication() { return nullptr; }

namespace
{
/** Whether `name` matches the glob `pattern` ('*' any run, '?' one character), as a test filter reads it. */
bool globMatches (const char* pattern, const char* name)
{
    for (;; ++pattern, ++name)
    {
        if (*pattern == '*')
        {
            for (const char* rest = name;; ++rest)
            {
                if (globMatches (pattern + 1, rest)) return true;
                if (*rest == 0) return false;
            }
        }
        if (*pattern == 0) return *name == 0;
        if (*name == 0 || (*pattern != '?' && *pattern != *name)) return false;
    }
}

/** Whether `name` is in any of the ':'-separated globs of `list`. */
bool inGlobList (const std::string& list, const std::string& name)
{
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t end = list.find (':', start);
        const std::string glob = list.substr (start, end == std::string::npos ? std::string::npos : end - start);
        if (! glob.empty() && globMatches (glob.c_str(), name.c_str())) return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

/** Whether `name` passes a test filter "POSITIVE-NEGATIVE" (an empty positive part takes every test). */
bool passesFilter (const std::string& filter, const std::string& name)
{
    const std::size_t dash = filter.find ('-');
    const std::string positive = filter.substr (0, dash);
    const std::string negative = dash == std::string::npos ? std::string() : filter.substr (dash + 1);
    return (positive.empty() || inGlobList (positive, name)) && ! inGlobList (negative, name);
}

/** The areas: the folders of tests/ that hold the program's tests, in order. */
std::string areaList()
{
    std::set<std::string> areas;
    auto& unit = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i)
    {
        const auto& suite = *unit.GetTestSuite (i);
        for (int j = 0; j < suite.total_test_count(); ++j)
        {
            const std::string file = suite.GetTestInfo (j)->file();
            const auto at = file.rfind ("/tests/");
            if (at == std::string::npos)
                continue;
            const auto from = at + 7, slash = file.find ('/', from);
            if (slash != std::string::npos)
                areas.insert (file.substr (from, slash - from));
        }
    }
    std::string list;
    for (const auto& a : areas)
        list += (list.empty() ? "" : " ") + a;
    return list;
}

/** The run's temporary home, removed on every way out of the program that runs its exit handlers. */
std::string& temporaryHome()
{
    static std::string home;
    return home;
}

/** The program that made the home: a forked child that exits leaves it alone. */
pid_t homeOwner = 0;

void removeTemporaryHome()
{
    if (! temporaryHome().empty() && getpid() == homeOwner)
    {
        std::error_code ignored;
        std::filesystem::remove_all (temporaryHome(), ignored);
        temporaryHome().clear();
    }
}

/** Narrows the run to the tests written in tests/<area>/ (and still passing the filter given on the
    command line): one filter naming whole suites where a suite lies wholly in the area, single tests
    elsewhere. Returns false, with a message, when the area holds no test. */
bool selectArea (const std::string& area)
{
    const std::string folder = "/tests/" + area + "/";
    const std::string given = GTEST_FLAG_GET (filter);
    std::string chosen;
    int count = 0;
    auto& unit = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i)
    {
        const auto& suite = *unit.GetTestSuite (i);
        std::string names;
        bool whole = true;
        for (int j = 0; j < suite.total_test_count(); ++j)
        {
            const auto& info = *suite.GetTestInfo (j);
            const std::string name = std::string (suite.name()) + "." + info.name();
            if (std::string (info.file()).find (folder) != std::string::npos && passesFilter (given, name))
            {
                names += (names.empty() ? "" : ":") + name;
                ++count;
            }
            else
                whole = false;
        }
        if (names.empty())
            continue;
        chosen += (chosen.empty() ? "" : ":") + (whole ? std::string (suite.name()) + ".*" : names);
    }
    if (count == 0)
    {
        std::fprintf (stderr, "no test of area \"%s\" passes the filter \"%s\"; areas: %s\n", area.c_str(), given.c_str(),
                      areaList().c_str());
        return false;
    }
    GTEST_FLAG_SET (filter, chosen);
    return true;
}
} // namespace

int main (int argc, char** argv)
{
    // A web view's page process is this same program started again with the framework's flag
    // (see below): it runs the page, never the tests.
    if (argc > 1 && std::strcmp (argv[1], "--juce-gtkwebkitfork-child") == 0)
        return juce::juce_gtkWebkitMain (argc, (const char**) argv);
    // A fresh HOME for every run, inside the area's own temporary folder (CTest gives each area its
    // own TMPDIR); XDG folders fall back to it.
    const char* tmpRoot = std::getenv ("TMPDIR");
    std::string tmpl = std::string (tmpRoot != nullptr && *tmpRoot != 0 ? tmpRoot : "/tmp") + "/ondavell-test-home-XXXXXX";
    if (char* dir = mkdtemp (tmpl.data()))
    {
        temporaryHome() = dir;
        homeOwner = getpid();
        std::atexit (removeTemporaryHome);
        setenv ("HOME", dir, 1);
        for (const char* v : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR",
                               "XDG_MUSIC_DIR", "XDG_DESKTOP_DIR", "XDG_STATE_HOME" })
            unsetenv (v);
        juce::File (juce::String (dir)).getChildFile (".local/share/Trash/files").createDirectory();
    }
    // A write to a socket or pipe whose reader has gone (a helper process that ended, the message
    // queue's pair closed at shutdown) fails with an error instead of ending the program silently.
    std::signal (SIGPIPE, SIG_IGN);
    ::testing::InitGoogleTest (&argc, argv);
    // --area=NAME: only the tests of tests/NAME/ (CTest runs the program once per area). What
    // GoogleTest did not take and is not that is refused: a run never goes on with every test.
    for (int i = 1; i < argc; ++i)
    {
        if (std::strncmp (argv[i], "--area=", 7) != 0)
        {
            std::fprintf (stderr, "unknown argument \"%s\"\nusage: %s [--area=AREA] [GoogleTest flags]\nareas: %s\n", argv[i], argv[0],
                          areaList().c_str());
            return 2;
        }
        if (! selectArea (argv[i] + 7))
            return 2;
    }
    juce::ScopedJuceInitialiser_GUI juce;
    // Outside an application the framework runs a web view's page in a forked copy of this
    // threaded program without starting it afresh, and WebKit can then wait forever on a lock that
    // another thread held at the fork. Counting as an application (once the message loop is set
    // up, so nothing else of its start-up changes) makes it start this program again, answered above.
    juce::JUCEApplicationBase::createInstance = &noApplication;
    // Folders are watched by polling, as in a batch run: a test that turns the system's notices on
    // does it for itself (see FolderNotices::pollOnly).
    FolderNotices::pollOnly (true);
    const int rc = RUN_ALL_TESTS();
    removeTemporaryHome();
    return rc;
}
