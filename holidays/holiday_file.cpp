/*
 * Gives the functions that decode, encode, load and save holidays bodies that ignore their
 * arguments and return value-initialised results.
 */
#include "holiday_file.h"

namespace periodix {

// TODO: implemented next.
HolidayDecodeResult decodeHolidays(const QByteArray&) {
    return {};
}
QByteArray encodeHolidays(const HolidayTable&) {
    return {};
}
HolidayLoadResult loadHolidayFile(const QString&, HolidayTable&) {
    return {};
}
QString saveHolidayFile(const QString&, const HolidayTable&) {
    return {};
}

} // namespace periodix
