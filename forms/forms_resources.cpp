#include "forms/forms_resources.h"

#include <QIcon>

// Q_INIT_RESOURCE declares the registration function in the namespace it is used in, so it has
// to run outside ours.
static void registerFormsResources() {
    Q_INIT_RESOURCE(forms);
}

namespace periodix {

void initFormsResources() {
    static const bool registered = (registerFormsResources(), true);
    (void)registered;
}

QIcon programIcon() {
    initFormsResources();
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icons/periodix-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace periodix
