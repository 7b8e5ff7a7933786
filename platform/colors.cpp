/*
 * Measures how far two colours differ in luminance and uses that to lighten a text colour that
 * would be hard to read on a dark background.
 */
#include "platform/colors.h"

#include <algorithm>
#include <cmath>

namespace {
double luminance(const QColor& color) {
    auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}
} // namespace

double periodix::contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor periodix::shownTextColor(const QColor& named, const QColor& background,
                                const QColor& readable) {
    constexpr double kReads = 4.5;
    const bool lightBackground =
        contrastRatio(background, Qt::black) >= contrastRatio(background, Qt::white);
    if (lightBackground || contrastRatio(named, background) >= kReads)
        return named;
    // White reaches about 4.58 or more on any background that fails the light test above, so the
    // target always reads.
    const QColor target =
        contrastRatio(readable, background) >= kReads ? readable : QColor(Qt::white);
    // Steps of a twentieth, so that the first mix that reads stays close to the named colour:
    // black on (32, 32, 32) has a contrast near 1.3 and, mixed towards white, stops at step 11, a
    // 55% grey.
    for (int step = 1; step <= 20; ++step) {
        const double t = step / 20.0;
        const QColor mixed = QColor::fromRgbF(
            static_cast<float>(named.redF() + (target.redF() - named.redF()) * t),
            static_cast<float>(named.greenF() + (target.greenF() - named.greenF()) * t),
            static_cast<float>(named.blueF() + (target.blueF() - named.blueF()) * t));
        if (contrastRatio(mixed, background) >= kReads)
            return mixed;
    }
    return target;
}
