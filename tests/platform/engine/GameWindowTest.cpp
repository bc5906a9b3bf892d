#include "platform/engine/GameWindow.h"

#include <gtest/gtest.h>

namespace brimlet {
namespace {

struct Screen {
    QSize available;
    QSize opening;
};

class OpeningSize : public testing::TestWithParam<Screen> {};

TEST_P(OpeningSize, TheWindowAndItsFrameFitTheScreenInTheDesignsProportions)
{
    const QSize size = GameWindow::OpeningSize(GetParam().available);
    EXPECT_EQ(size, GetParam().opening);
    EXPECT_NEAR(1.0 * size.width() / size.height(), 16.0 / 9.0, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Screens, OpeningSize,
                         testing::Values(Screen{{1920, 1040}, {1280, 720}}, // room to spare
                                         Screen{{1296, 784}, {1280, 720}},  // just room for the frame
                                         Screen{{1024, 740}, {1008, 567}},  // a 1024x768 screen with a panel
                                         Screen{{1280, 720}, {1166, 656}},  // the design size, with no room for a frame
                                         Screen{{600, 400}, {640, 360}}));  // never below the smallest window

} // namespace
} // namespace brimlet
