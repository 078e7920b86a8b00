// The full-size explorer's host: the 768 x 614 canvas scaled to fill it, and the macro poll that
// runs only while the host shows the explorer.
#include "ExplorerFixture.h"
#include "ui/explorer/NavigateurHote.h"
#include <gtest/gtest.h>

TEST (NavigateurHote, ScalesTheCanvasAndPollsOnlyWhileShown)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    juce::Component root;
    NavigateurHote host;
    root.addChildComponent (host);
    guitest::TestWindow window (root, 1536, 1228);
    host.setBounds (root.getLocalBounds());
    EXPECT_EQ (host.soundBrowser.getBounds(), juce::Rectangle<int> (0, 0, 768, 614));
    EXPECT_FLOAT_EQ (host.soundBrowser.getTransform().mat00, 2.0f);
    host.setBounds (0, 0, 1200, 880); // wider than the canvas: the browser fills the width
    EXPECT_EQ (host.soundBrowser.getHeight(), 614);
    EXPECT_EQ (host.soundBrowser.getWidth(), (int) std::floor (1200.0f / (880.0f / 614.0f)));

    EXPECT_FALSE (host.soundBrowser.isPolling());
    host.setVisible (true);
    EXPECT_TRUE (host.soundBrowser.isPolling());
    host.setVisible (false);
    EXPECT_FALSE (host.soundBrowser.isPolling());
}
