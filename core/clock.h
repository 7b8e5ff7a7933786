#pragma once
// Where "today" comes from. The program asks the system clock; tests fix the day.

#include <QDate>
#include <functional>

namespace periodix {

using TodayProvider = std::function<QDate()>;

QDate today();
// Replaces the source of today's date; an empty function restores the system clock.
void setTodayProvider(TodayProvider provider);

} // namespace periodix
