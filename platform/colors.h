#pragma once
// Colours that read: the contrast of two colours, and the text colour shown for one the layout
// names, so that it reads under any colour scheme.

#include <QColor>

namespace periodix {
// The contrast ratio of two colours, 1 (the same) to 21 (black on white), as the accessibility
// guidelines measure it; normal text reads from 4.5 on.
double contrastRatio(const QColor& a, const QColor& b);
// A text colour the layout names, as shown on a background. The layout's colours were chosen for
// light windows and stay as named on a light background; on a dark one (a dark colour scheme)
// one that would not read is mixed towards `readable` just enough to reach 4.5.
QColor shownTextColor(const QColor& named, const QColor& background, const QColor& readable);
} // namespace periodix
