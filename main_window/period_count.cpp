#include "calendar_math.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstring>

// The period count gives the same figures as a walk over every day of the period, without the
// walk: the days of each weekday follow from the number of whole weeks and the days left over,
// and each annual holiday is placed once per year of the period.

namespace periodix {

namespace {

using namespace std::chrono;
using namespace calendar;

// Days from 1 January to 1 March: 29 February, when the year has one, is day 59 of the year
// counted from 0, and the days from March on lie one later in a leap year than in a common one.
constexpr int kMarch1Common =
    (sys_days{year{2001} / March / 1} - sys_days{year{2001} / January / 1}).count();
constexpr int kFebruary29 = kMarch1Common;
constexpr int kDaysInLeapYear =
    (sys_days{year{2001} / January / 1} - sys_days{year{2000} / January / 1}).count();

// Up to 99 entries, one bit each.
struct EntrySet {
    std::array<std::uint64_t, 2> words{};

    EntrySet& operator|=(const EntrySet& other) {
        words[0] |= other.words[0];
        words[1] |= other.words[1];
        return *this;
    }
    EntrySet operator&(const EntrySet& other) const {
        return {{words[0] & other.words[0], words[1] & other.words[1]}};
    }
    void set(int e) { words[e >> 6] |= std::uint64_t(1) << (e & 63); }
    // Entries first .. last (inclusive); empty when last < first.
    static EntrySet range(int first, int last) {
        EntrySet r;
        for (int w = 0; w < 2; ++w) {
            const int lo = std::max(first - 64 * w, 0);
            const int hi = std::min(last - 64 * w, 63);
            if (lo <= hi)
                r.words[w] = (~std::uint64_t(0) >> (63 - hi)) & (~std::uint64_t(0) << lo);
        }
        return r;
    }
};

// The distinct months and days of the holiday table in calendar order, each with the lowest slot
// that holds it.
struct AnnualHolidays {
    int size = 0;
    // Entries before firstFromMarch fall in January or February.
    int firstFromMarch = 0;
    // Days after 1 January in a leap year, increasing. In a common year the entries from March
    // on lie a day earlier and 29 February is missing.
    std::array<int, HolidayTable::kMaxHolidays> leapOffset;
    std::array<std::uint8_t, HolidayTable::kMaxHolidays> slot;
    // Entries in groups of 8 (8g .. 8g + 7). groupBase[g] is the slot of entry 8g when the
    // group's slots count up one by one, as in a table kept in calendar order without repeats;
    // else 0.
    static constexpr int kGroups = (HolidayTable::kMaxHolidays + 7) / 8;
    std::array<std::uint8_t, kGroups> groupBase;
    // onWeekday[leap][w]: the entries that fall on weekday w (0 = Sunday) in a year that begins
    // on a Sunday, common (leap 0) or leap (1).
    std::array<std::array<EntrySet, 7>, 2> onWeekday{};
};

// A day's place in a leap year: days after 1 January, with the days of a common year from March
// on moved one later. Holiday dates of one table mostly share their year, so the year found
// last is kept.
class LeapYearPlace {
public:
    int of(DayNumber day) {
        if (day < jan1_ || day >= nextJan1_) {
            const year y = year_month_day{toSysDays(day)}.year();
            jan1_ = fromSysDays(sys_days{y / January / 1});
            nextJan1_ = fromSysDays(sys_days{(y + years{1}) / January / 1});
            leap_ = y.is_leap();
        }
        const int offset = day - jan1_;
        return !leap_ && offset >= kMarch1Common ? offset + 1 : offset;
    }

private:
    DayNumber jan1_ = 1;
    DayNumber nextJan1_ = 0; // empty to begin with
    bool leap_ = false;
};

void placeHolidays(const HolidayTable& table, AnnualHolidays& holidays) {
    const int count = std::clamp<int>(table.HolidayCount, 0, HolidayTable::kMaxHolidays);
    // Places of the slots' days in slot order, -1 for a slot that holds no calendar day. The
    // table is in calendar order without repeats when the places increase: then entry e is
    // slot e + 1, as the holiday list keeps it.
    std::array<int, HolidayTable::kMaxHolidays> placeOfSlot;
    LeapYearPlace place;
    bool inOrder = true;
    int previous = -1;
    for (int i = 1; i <= count; ++i) {
        const TDateTime date = table.HolidayDates[i];
        // isValidDaySerial and wholeDay, written out here as they run for every slot on every
        // count: a comparison fails for NaN, and the conversion truncates towards zero.
        const int p = date > kFirstDay - 1 && date < kLastDay + 1
                          ? place.of(static_cast<DayNumber>(date))
                          : -1;
        placeOfSlot[i - 1] = p;
        inOrder = inOrder && p > previous;
        previous = p;
    }

    int size = 0;
    int february29 = -1;
    const auto add = [&](int offset, int slot) {
        const int e = size++;
        holidays.leapOffset[e] = offset;
        holidays.slot[e] = static_cast<std::uint8_t>(slot);
        holidays.onWeekday[1][offset % 7].set(e);
        if (offset == kFebruary29)
            february29 = e;
    };
    if (inOrder) {
        for (int i = 1; i <= count; ++i)
            add(placeOfSlot[i - 1], i);
    } else {
        // The first slot holding each day of the leap year; 0 for none. Read 8 days at a time
        // below, so the array is a whole number of 8-byte words.
        constexpr int kWords = (kDaysInLeapYear + 7) / 8;
        alignas(8) std::array<std::uint8_t, 8 * kWords> firstSlot{};
        for (int i = count; i >= 1; --i) { // downwards, so the lowest slot is written last
            if (placeOfSlot[i - 1] >= 0)
                firstSlot[placeOfSlot[i - 1]] = static_cast<std::uint8_t>(i);
        }
        // In order of the day of the year, which is calendar order.
        for (int word = 0; word < kWords; ++word) {
            // Day 8 * word + b in byte b, counted from the least significant.
            const auto packed = qFromLittleEndian<std::uint64_t>(firstSlot.data() + 8 * word);
            // The top bit of each byte that is not 0.
            constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fu;
            std::uint64_t filled = (((packed & kLow7) + kLow7) | packed) & ~kLow7;
            for (; filled != 0; filled &= filled - 1) {
                const int byte = std::countr_zero(filled) / 8;
                add(8 * word + byte, int((packed >> (8 * byte)) & 0xffu));
            }
        }
    }
    holidays.size = size;
    const int firstFromMarch =
        int(std::upper_bound(holidays.leapOffset.begin(), holidays.leapOffset.begin() + size,
                             kFebruary29) -
            holidays.leapOffset.begin());
    holidays.firstFromMarch = firstFromMarch;
    for (int g = 0; 8 * g < size; ++g) {
        const std::uint8_t base = holidays.slot[8 * g];
        bool counting = true;
        for (int k = 1; !inOrder && counting && k < 8 && 8 * g + k < size; ++k)
            counting = holidays.slot[8 * g + k] == base + k;
        holidays.groupBase[g] = counting ? base : 0;
    }

    // A common year: the same weekdays up to February, one weekday earlier from March on.
    EntrySet upToFebruary = EntrySet::range(0, firstFromMarch - 1);
    if (february29 >= 0)
        upToFebruary = upToFebruary & EntrySet::range(0, february29 - 1);
    const EntrySet fromMarch = EntrySet::range(firstFromMarch, size - 1);
    for (int w = 0; w < 7; ++w) {
        holidays.onWeekday[0][w] = holidays.onWeekday[1][w] & upToFebruary;
        holidays.onWeekday[0][w] |= holidays.onWeekday[1][(w + 1) % 7] & fromMarch;
    }
}

// For each byte b: the positions (0 .. 7) of its set bits in increasing order, one per byte of
// `positions` from the lowest, and how many there are.
struct ByteBits {
    std::array<std::uint64_t, 256> positions{};
    std::array<std::uint8_t, 256> count{};
};

constexpr ByteBits makeByteBits() {
    ByteBits table;
    for (unsigned b = 0; b < 256; ++b) {
        int n = 0;
        for (unsigned bit = 0; bit < 8; ++bit)
            if ((b >> bit) & 1u)
                table.positions[b] |= std::uint64_t(bit) << (8 * n++);
        table.count[b] = static_cast<std::uint8_t>(n);
    }
    return table;
}

constexpr ByteBits kByteBits = makeByteBits();

// Writes the slots of `entries` in entry order from `out`; returns the end of what it wrote.
// May write up to 8 bytes beyond that end.
std::uint8_t* listSlots(const AnnualHolidays& holidays, const EntrySet& entries,
                        std::uint8_t* out) {
    for (int w = 0; 64 * w < holidays.size; ++w) {
        std::uint64_t word = entries.words[w];
        const int groups = std::min(8, (holidays.size - 64 * w + 7) / 8);
        for (int g = 8 * w; g < 8 * w + groups; ++g, word >>= 8) {
            const unsigned bits = unsigned(word & 0xffu);
            if (const std::uint64_t base = holidays.groupBase[g]) {
                // Slots base + position, eight at a time: no byte can carry into the next, as
                // slots stay below 100.
                qToLittleEndian(kByteBits.positions[bits] + base * 0x0101010101010101u, out);
                out += kByteBits.count[bits];
            } else {
                for (unsigned rest = bits; rest != 0; rest &= rest - 1)
                    *out++ = holidays.slot[8 * g + std::countr_zero(rest)];
            }
        }
    }
    return out;
}

} // namespace

PeriodResult countPeriod(DayNumber start, DayNumber end, const CalcInputs& inputs,
                         const HolidayTable& table) {
    PeriodResult result;
    const TickedWeekdays ticked(inputs.weekdays);
    if (start > end || ticked.mask() == 0)
        return result;

    std::int64_t total =
        ticked.countEach(start, std::int64_t(end) - start + 1, result.counters.weekday);

    AnnualHolidays holidays;
    placeHolidays(table, holidays);
    if (holidays.size > 0) {
        // The entries on ticked weekdays in a year of the given kind.
        const auto onTicked = [&](int leap, int jan1Weekday) {
            EntrySet entries;
            for (unsigned rest = ticked.mask(); rest != 0; rest &= rest - 1) {
                // In a year that begins on weekday j, weekday w falls on the days that fall on
                // weekday w - j in a year that begins on a Sunday.
                const int w = std::countr_zero(rest) - jan1Weekday;
                entries |= holidays.onWeekday[leap][w < 0 ? w + 7 : w];
            }
            return entries;
        };

        const int firstYear = yearNumberOf(start);
        const int lastYear = yearNumberOf(end);

        // Room for every entry in every year and the 8 bytes listSlots may write beyond; cut to
        // the hits at the end.
        std::vector<std::uint8_t>& listed = result.holidaySlots;
        listed.resize(std::size_t(lastYear - firstYear + 1) * std::size_t(holidays.size) + 8);
        std::uint8_t* const begin = listed.data();
        std::uint8_t* out = begin;
        // Whole years of the same kind list the same slots: where the first such year's list
        // begins in the output (or -1) and how long it is, by leap and weekday of 1 January.
        std::array<std::array<std::ptrdiff_t, 7>, 2> listedAt;
        std::array<std::array<std::ptrdiff_t, 7>, 2> listedSize{};
        for (auto& byWeekday : listedAt)
            byWeekday.fill(-1);

        for (int y = firstYear; y <= lastYear; ++y) {
            const Year year = yearNumbered(y);
            const int leap = year.leap ? 1 : 0;
            const bool wholeYear = y != firstYear && y != lastYear;
            std::ptrdiff_t& at = listedAt[leap][year.weekday];
            if (wholeYear && at >= 0) {
                const std::ptrdiff_t size = listedSize[leap][year.weekday];
                std::memcpy(out, begin + at, std::size_t(size));
                out += size;
            } else {
                EntrySet entries = onTicked(leap, year.weekday);
                if (!wholeYear) {
                    // The entries from start to end are one run, found by their leap-year
                    // offsets.
                    const auto asLeapOffset = [leap](DayNumber offset) {
                        return !leap && offset >= kMarch1Common ? offset + 1 : offset;
                    };
                    const int* offsets = holidays.leapOffset.data();
                    const int* const offsetsEnd = offsets + holidays.size;
                    const int first = int(
                        std::lower_bound(offsets, offsetsEnd, asLeapOffset(start - year.first)) -
                        offsets);
                    const int last =
                        int(std::upper_bound(offsets, offsetsEnd, asLeapOffset(end - year.first)) -
                            offsets) -
                        1;
                    entries = entries & EntrySet::range(first, last);
                }
                std::uint8_t* const yearBegin = out;
                out = listSlots(holidays, entries, out);
                if (wholeYear) {
                    at = yearBegin - begin;
                    listedSize[leap][year.weekday] = out - yearBegin;
                }
            }
        }
        const std::size_t hits = std::size_t(out - begin);
        listed.resize(hits);
        result.counters.holidayHits = static_cast<std::int32_t>(hits);
        if (!inputs.holidaysCount)
            total -= std::int64_t(hits);
    }
    result.dayTotal = static_cast<std::int32_t>(total);
    return result;
}

} // namespace periodix
