#pragma once
// Icons made when first drawn. Qt reads every picture of an icon as the icon is made, and a
// style's standard icons are read anew for each button; most buttons sit in windows that are
// not open yet.

#include <QIcon>
#include <QStyle>
#include <functional>

namespace periodix {

// An icon that `make` gives the first time it is drawn or measured, and that is never null.
QIcon lazyIcon(std::function<QIcon()> make);

// The application style's standard icon, read once for the whole program, when first drawn.
QIcon standardIcon(QStyle::StandardPixmap which);

} // namespace periodix
