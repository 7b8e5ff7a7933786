/*
 * Today's date comes from one function-local provider, built on first use, so replacing it affects
 * every later call.
 */
#include "core/clock.h"

namespace periodix {

namespace {
TodayProvider& provider() {
    static TodayProvider current;
    return current;
}
} // namespace

QDate today() {
    return provider() ? provider()() : QDate::currentDate();
}

void setTodayProvider(TodayProvider replacement) {
    provider() = std::move(replacement);
}

} // namespace periodix
