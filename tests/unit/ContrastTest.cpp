#include <gtest/gtest.h>

#include "values/Contrast.h"

namespace quorla {
namespace {

Color grey(double level) {
    return Color{level, level, level, 1};
}

TEST(Contrast, MeasuresAsWcagDoes) {
    struct Case {
        Color a;
        Color b;
        double ratio;
    };
    const Case cases[] = {
        {grey(0), grey(1), 21.0},
        {grey(1), grey(1), 1.0},
        // #767676 is the lightest grey that reads as text on white.
        {grey(0x76 / 255.0), grey(1), 4.54},
        {Color{0x1c / 255.0, 0x63 / 255.0, 0xcf / 255.0, 1}, grey(1), 5.62},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Contrast::ratio(c.a, c.b), c.ratio, 0.01);
        EXPECT_NEAR(Contrast::ratio(c.b, c.a), c.ratio, 0.01) << "either order";
    }
}

// Whatever colour a page picks, the text on it reads: a sweep through the colour cube,
// the mid-greys where neither the desktop's light nor its dark text reaches 4.5:1 included.
TEST(Contrast, TextChosenForAnyBackgroundReads) {
    constexpr int steps = 17;
    for (int r = 0; r < steps; ++r) {
        for (int g = 0; g < steps; ++g) {
            for (int b = 0; b < steps; ++b) {
                const Color background{r / 16.0, g / 16.0, b / 16.0, 1};
                ASSERT_GE(Contrast::ratio(Contrast::readableOn(background), background),
                          Contrast::forText)
                    << r << "," << g << "," << b;
            }
        }
    }
    // A translucent colour is taken as the opaque one the bar paints.
    const Color translucentBlack{0, 0, 0, 0.1};
    EXPECT_GE(Contrast::ratio(Contrast::readableOn(translucentBlack), grey(0)), 4.5);
}

}  // namespace
}  // namespace quorla
