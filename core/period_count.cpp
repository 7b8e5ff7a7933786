#include "core/counted_days.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

// The period count gives the same figures as a walk over every day of the period, without the
// walk: the days of each weekday follow from the number of whole weeks and the days left over,
// each annual holiday is placed once per year of the period, and the total is the counted days
// among those (CountedDays::countedOf).

namespace periodix {

namespace {

using namespace calendar;

// Up to 99 entries, one bit each.
struct EntrySet {
    std::array<std::uint64_t, 2> words{};

    EntrySet& operator|=(const EntrySet& other) {
        words[0] |= other.words[0];
        words[1] |= other.words[1];
        return *this;
    }
    EntrySet operator|(const EntrySet& other) const {
        return {{words[0] | other.words[0], words[1] | other.words[1]}};
    }
    EntrySet operator&(const EntrySet& other) const {
        return {{words[0] & other.words[0], words[1] & other.words[1]}};
    }
    void set(int e) { words[std::size_t(e >> 6)] |= std::uint64_t(1) << (e & 63); }
    // Entries first .. last (inclusive); empty when last < first.
    static EntrySet range(int first, int last) {
        EntrySet r;
        for (int w = 0; w < 2; ++w) {
            const int lo = std::max(first - 64 * w, 0);
            const int hi = std::min(last - 64 * w, 63);
            if (lo <= hi)
                r.words[std::size_t(w)] =
                    (~std::uint64_t(0) >> (63 - hi)) & (~std::uint64_t(0) << lo);
        }
        return r;
    }
};

// The annual holidays with what the count needs to list the hits of a year at once.
struct CountedHolidays {
    explicit CountedHolidays(const AnnualHolidays& annual);

    int size;
    const std::array<int, kMaxHolidays>& place;

    // onWeekday[leap][w]: the entries that fall on weekday w (0 = Sunday) in a year that begins
    // on a Sunday, common (leap 0) or leap (1).
    std::array<std::array<EntrySet, 7>, 2> onWeekday{};
};

CountedHolidays::CountedHolidays(const AnnualHolidays& annual)
    : size(annual.size), place(annual.place) {
    for (int e = 0; e < size; ++e)
        onWeekday[1][std::size_t(place[std::size_t(e)] % 7)].set(e);
    // A common year: the entries up to 28 February fall on the same weekdays as in a leap year,
    // those from March on one weekday earlier, and 29 February is missing.
    const int firstFromMarch =
        int(std::upper_bound(place.begin(), place.begin() + size, kFebruary29) - place.begin());
    const bool hasFebruary29 =
        firstFromMarch > 0 && place[std::size_t(firstFromMarch - 1)] == kFebruary29;
    const EntrySet upToFebruary = EntrySet::range(0, firstFromMarch - (hasFebruary29 ? 2 : 1));
    const EntrySet fromMarch = EntrySet::range(firstFromMarch, size - 1);
    for (int w = 0; w < 7; ++w)
        onWeekday[0][std::size_t(w)] = (onWeekday[1][std::size_t(w)] & upToFebruary) |
                                       (onWeekday[1][std::size_t((w + 1) % 7)] & fromMarch);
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

// Writes the entry numbers of `entries` in increasing order from `out`; returns the end of what
// it wrote. May write up to 8 bytes beyond that end.
std::uint8_t* listEntries(int size, const EntrySet& entries, std::uint8_t* out) {
    for (int w = 0; 64 * w < size; ++w) {
        std::uint64_t word = entries.words[std::size_t(w)];
        const int groups = std::min(8, (size - 64 * w + 7) / 8);
        for (int g = 8 * w; g < 8 * w + groups; ++g, word >>= 8) {
            const unsigned bits = unsigned(word & 0xffu);
            // Entries 8g + position, eight at a time: no byte can carry into the next, as
            // entries stay below 100.
            qToLittleEndian(kByteBits.positions[bits] + std::uint64_t(8 * g) * 0x0101010101010101u,
                            out);
            out += kByteBits.count[bits];
        }
    }
    return out;
}

} // namespace

PeriodResult countPeriod(DayNumber start, DayNumber end, const CalcInputs& inputs,
                         const HolidayList& list, const HolidayList& dated) {
    PeriodResult result;
    if (start > end || noWeekdayTicked(inputs.weekdays))
        return result;
    const CountedDays counted(inputs, list, dated);
    const TickedWeekdays& ticked = counted.ticked();
    const std::int64_t tickedDays =
        ticked.countEach(start, std::int64_t(end) - start + 1, result.counters.weekday);

    const CountedHolidays holidays(counted.annual());
    if (holidays.size > 0) {
        // The entries on ticked weekdays in a year of the given kind.
        const auto onTicked = [&](int leap, int jan1Weekday) {
            EntrySet entries;
            for (unsigned rest = ticked.mask(); rest != 0; rest &= rest - 1) {
                // In a year that begins on weekday j, weekday w falls on the days that fall on
                // weekday w - j in a year that begins on a Sunday.
                const int w = std::countr_zero(rest) - jan1Weekday;
                entries |= holidays.onWeekday[std::size_t(leap)][std::size_t(w < 0 ? w + 7 : w)];
            }
            return entries;
        };

        const int firstYear = yearOf(start);
        const int lastYear = yearOf(end);

        // Room for every entry in every year and the 8 bytes listEntries may write beyond; cut
        // to the hits at the end.
        Listing::begin(result.holidays, list, std::size_t(lastYear - firstYear + 1));
        std::vector<std::uint8_t>& listed = Listing::entries(result.holidays);
        listed.resize(std::size_t(lastYear - firstYear + 1) * std::size_t(holidays.size) + 8);
        std::uint8_t* const begin = listed.data();
        std::uint8_t* out = begin;
        // Whole years of the same kind list the same entries: where the first such year's list
        // begins in the output (or -1) and how long it is, by leap and weekday of 1 January.
        std::array<std::array<std::ptrdiff_t, 7>, 2> listedAt;
        std::array<std::array<std::ptrdiff_t, 7>, 2> listedSize{};
        for (auto& byWeekday : listedAt)
            byWeekday.fill(-1);

        Year year = yearNumbered(firstYear);
        for (int y = firstYear; y <= lastYear; year = yearBeside(year, ++y, 1)) {
            const int leap = year.leap ? 1 : 0;
            const bool wholeYear = y != firstYear && y != lastYear;
            std::ptrdiff_t& at = listedAt[std::size_t(leap)][std::size_t(year.weekday)];
            if (wholeYear && at >= 0) {
                const std::ptrdiff_t size =
                    listedSize[std::size_t(leap)][std::size_t(year.weekday)];
                std::memcpy(out, begin + at, std::size_t(size));
                out += size;
            } else {
                EntrySet entries = onTicked(leap, year.weekday);
                if (!wholeYear) {
                    // The entries from start to end are one run, found by their places.
                    const int* places = holidays.place.data();
                    const int* const placesEnd = places + holidays.size;
                    const int first = int(
                        std::lower_bound(places, placesEnd, leapPlace(start - year.first, leap)) -
                        places);
                    const int last =
                        int(std::upper_bound(places, placesEnd, leapPlace(end - year.first, leap)) -
                            places) -
                        1;
                    entries = entries & EntrySet::range(first, last);
                }
                std::uint8_t* const yearBegin = out;
                out = listEntries(holidays.size, entries, out);
                if (wholeYear) {
                    at = yearBegin - begin;
                    listedSize[std::size_t(leap)][std::size_t(year.weekday)] = out - yearBegin;
                }
            }
            Listing::endYear(result.holidays, year.first, year.leap, std::size_t(out - begin));
        }
        listed.resize(std::size_t(out - begin));
    }
    if (!dated.empty()) {
        // The holidays on exact dates in the period on ticked weekdays, but for the days the
        // annual list holds, already met.
        const AnnualDays& annualDays = counted.annualDays();
        const auto byDay = [](const Holiday& holiday, DayNumber day) { return holiday.day < day; };
        const auto first = std::lower_bound(dated.begin(), dated.end(), start, byDay);
        const auto last = std::lower_bound(first, dated.end(), end + 1, byDay);
        std::vector<HolidayMet>& met = Listing::dated(result.holidays);
        met.reserve(std::size_t(last - first));
        int number = yearOf(start);
        Year year = yearNumbered(number);
        for (auto it = first; it != last; ++it) {
            const DayNumber day = it->day;
            if (!ticked.tickedDay(day))
                continue;
            while (day > year.last)
                year = yearNumbered(++number);
            if (!annualDays.holds(day, year))
                met.push_back({day, &*it, true});
        }
    }
    const std::size_t hits = result.holidays.size();
    result.counters.holidayHits = static_cast<std::int32_t>(hits);
    result.dayTotal = static_cast<std::int32_t>(counted.countedOf(tickedDays, std::int64_t(hits)));
    return result;
}

} // namespace periodix
