// A call-out box that is a window of its own, on a desktop that shows no transparent windows (X
// without a compositing manager, as here): what the box leaves transparent around its rounded
// outline and its arrow must show the style's page colour, never black, in every style and in
// both looks that draw call-outs.
#include "support/GuiTestSupport.h"
#include "ui/kit/ScreenCapture.h"
#include "ui/modulation/KnobCallOuts.h"
#include "ui/style/OndavellLookAndFeel.h"
#include "ui/style/Palette.h"
#include "ui/style/Styles.h"
#include "ui/style/SynthLAF.h"
#include <gtest/gtest.h>

TEST (CallOutGround, ACallOutWindowShowsThePageColourAroundItsBoxInEveryStyle)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::tolerateXErrors();
    if (juce::Desktop::canUseSemiTransparentWindows())
        GTEST_SKIP() << "this desktop shows transparent windows";
    for (int style = 0; style < 3; ++style)
    {
        Styles::choisir (style);
        SynthLAF synthLook;
        OndavellLookAndFeel frameLook;
        const struct
        {
            const char* name;
            juce::LookAndFeel& look;
            juce::Colour page;
        } looks[] = {
            { "the pages' look", synthLook, SynthUI::PAGE },
            { "the frame's look", frameLook,
              frameLook.getCurrentColourScheme().getUIColour (juce::LookAndFeel_V4::ColourScheme::UIColour::windowBackground) },
        };
        for (const auto& l : looks)
        {
            SCOPED_TRACE ("style " + juce::String (style) + ", " + l.name);
            juce::Desktop::getInstance().setDefaultLookAndFeel (&l.look);
            juce::Component host, knob;
            host.addAndMakeVisible (knob);
            knob.setBounds (180, 120, 40, 40);
            guitest::TestWindow win (host, 400, 300);
            KnobCallOuts callOuts;
            auto content = std::make_unique<juce::Component>();
            content->setSize (160, 60);
            callOuts.lancerBulle (knob, std::move (content));
            juce::CallOutBox* box = nullptr;
            ASSERT_TRUE (guitest::runUntil ([&]
            {
                for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
                    if (auto* b = dynamic_cast<juce::CallOutBox*> (juce::Desktop::getInstance().getComponent (i)); b != nullptr && b->isShowing())
                        box = b;
                return box != nullptr;
            }, 3000));
            // Once the box has drawn itself: its middle shows the content's ground.
            juce::Image picture;
            ASSERT_TRUE (guitest::runUntil ([&]
            {
                picture = ScreenCapture::take (box->getScreenBounds());
                return picture.isValid() && picture.getPixelAt (picture.getWidth() / 2, picture.getHeight() / 2) != juce::Colours::black;
            }, 3000));
            // The box's four corners lie outside its rounded outline and its shadow.
            const int w = picture.getWidth(), h = picture.getHeight();
            for (auto corner : { juce::Point<int> (1, 1), { w - 2, 1 }, { 1, h - 2 }, { w - 2, h - 2 } })
                EXPECT_TRUE (guitest::near (picture.getPixelAt (corner.x, corner.y), l.page.withAlpha (1.0f), 6))
                    << "at " << corner.toString() << ": #" << picture.getPixelAt (corner.x, corner.y).toDisplayString (false) << " for #"
                    << l.page.toDisplayString (false);
            if (const auto out = juce::SystemStats::getEnvironmentVariable ("ONDAVELL_CALLOUT_PICTURES", {}); out.isNotEmpty())
            {
                juce::FileOutputStream stream (juce::File (out).getChildFile ("callout-" + juce::String (style) + "-"
                                                                              + juce::String (&l == &looks[0] ? "page" : "frame") + ".png"));
                stream.setPosition (0);
                stream.truncate();
                juce::PNGImageFormat().writeImageToStream (picture, stream);
            }
            callOuts.closeAll();
            guitest::runFor (50);
            juce::Desktop::getInstance().setDefaultLookAndFeel (nullptr);
        }
    }
    Styles::choisir (0);
}
