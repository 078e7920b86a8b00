// Test main shared by every test program: a fresh HOME (so no test touches a real user's files),
// a JUCE message loop, and the counting allocator used by the real-time tests.
#include <cstring>
#include "support/TestSupport.h"
#include "core/events/FolderNotices.h"
#include <gtest/gtest.h>
#include <atomic>
#include <csignal>
#include <cstdlib>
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
    juce::File (juce::SystemStats::getEnvironmentVariable ("HOME", {})).deleteRecursively();
    return rc;
}
