/*
 * Turns a practice into one tab-separated line of text and reads such lines back. For writing,
 * format_record builds the fields in order and closes the line with a CRC-32 of what precedes it.
 * For reading, split_records gathers bytes into a line held in the splitter, and at each newline
 * end_line has parse_record check it and hands a good record to on_record. Bytes left after the
 * last newline stay in the splitter until split_end counts them. Times are kept as seconds of the
 * local clock beside their offset from UTC, so calendar days come from the day functions at the
 * end.
 */
#include "takorin/record/record_line.h"

#include <cstdio>
#include <cstring>

namespace takorin {

// The leading "format" and its tab are what end_line knows the header by; without them the header
// would count as an unreadable line.
const char record_header[] = "format\tstart\tend\tlesson\tlayout\tminutes set\tseconds\t"
                             "right\twrong\tnet speed\tkeys (code:right:wrong)\tcrc32\n";

namespace {

// Indexed by the value of RecordLayout and matched letter for letter by parse_record, so a changed
// name or order makes existing lines unreadable or gives them another layout.
const char* const layout_names[] = {"Kedmanee", "Pattachote", "English"};

// Days since 1970-01-01 to the civil date and back (the proleptic Gregorian calendar).
void civil_from_days(int64_t z, int& y, int& m, int& d) {
    // Counts from 0000-03-01 instead: with the year starting in March, the leap day comes last and
    // shifts no other month. Day 0 becomes 719468, which is era 4, year 369 of it, day 306 of that
    // year, and so 1970-01-01.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. On the era's last day, 146096, this gives
    // (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would spill into year 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months from March on repeat in runs of five with 153 days (31, 30, 31, 30, 31), so this
    // gives 0 for March up to 11 for February.
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

int64_t days_from_civil(int64_t y, int m, int d) {
    // January and February belong to the year that began the March before, as in civil_from_days.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Rounds down where C++ division rounds toward zero: -1 second is day -1, not day 0, which leaves
// format_time a second of the day from 0 to 86399.
int64_t floor_div(int64_t a, int64_t b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

// "2026-12-25T09:30:00+07:00"; a time of unknown offset without it, "2026-12-25T09:30:00".
size_t format_time(char* out, size_t room, int64_t local, int16_t offset) {
    int y, m, d;
    const int64_t day = floor_div(local, 86400);
    const int64_t second = local - day * 86400;
    civil_from_days(day, y, m, d);
    int n = std::snprintf(out, room, "%04d-%02d-%02dT%02d:%02d:%02d", y, m, d,
                          static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60),
                          static_cast<int>(second % 60));
    if (n > 0 && offset != offset_unknown) {
        // The sign is written apart, so hours and minutes are split from the magnitude: -330
        // becomes "-05:30".
        const int off = offset < 0 ? -offset : offset;
        n += std::snprintf(out + n, room - static_cast<size_t>(n), "%c%02d:%02d",
                           offset < 0 ? '-' : '+', off / 60, off % 60);
    }
    return n > 0 ? static_cast<size_t>(n) : 0;
}

// A cursor over one field of a line: fields end at a tab or the line's end.
struct Fields {
    const char* at;
    const char* end;
    bool ok = true;

    // The next field; false (and the cursor spoiled) when there is none.
    bool next(const char*& from, const char*& to) {
        // A cursor standing at the end still yields one field, an empty one; only past the end is
        // there none.
        if (!ok || at > end) return ok = false;
        from = at;
        while (at < end && *at != '\t') ++at;
        to = at;
        ++at; // past the tab (or past the end, so that a further field fails)
        return true;
    }
};

// Takes exactly count digits and moves p past them. After a failure p may stand in the middle of
// the number, so callers must give up then.
bool digits(const char*& p, const char* end, int count, int& value) {
    value = 0;
    for (int i = 0; i < count; ++i, ++p) {
        if (p >= end || *p < '0' || *p > '9') return false;
        value = value * 10 + (*p - '0');
    }
    return true;
}

bool literal(const char*& p, const char* end, char c) {
    if (p >= end || *p != c) return false;
    ++p;
    return true;
}

int days_in_month(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

bool parse_time(const char* p, const char* end, int64_t& local, int16_t& offset) {
    int y, mo, d, h, mi, s, oh, om;
    if (!digits(p, end, 4, y) || !literal(p, end, '-') || !digits(p, end, 2, mo) ||
        !literal(p, end, '-') || !digits(p, end, 2, d) || !literal(p, end, 'T') ||
        !digits(p, end, 2, h) || !literal(p, end, ':') || !digits(p, end, 2, mi) ||
        !literal(p, end, ':') || !digits(p, end, 2, s))
        return false;
    // Without an offset (a clock that knows no zone, as DOS's) the time is local time.
    const bool zoned = p < end;
    oh = om = 0;
    bool west = false;
    if (zoned) {
        if (*p != '+' && *p != '-') return false;
        west = *p++ == '-';
        if (!digits(p, end, 2, oh) || !literal(p, end, ':') || !digits(p, end, 2, om) || p != end)
            return false;
    }
    // The month is checked before days_in_month, which uses it as an index. Second 60, a leap
    // second, is let through and counts as the first second of the next minute.
    if (mo < 1 || mo > 12 || d < 1 || d > days_in_month(y, mo) || h > 23 || mi > 59 || s > 60 ||
        oh > 23 || om > 59)
        return false;
    // The offset is stored, not subtracted: "1970-01-01T07:00:00+07:00" gives local 25200 and
    // offset 420.
    local = days_from_civil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
    offset = zoned ? static_cast<int16_t>((west ? -1 : 1) * (oh * 60 + om)) : offset_unknown;
    return true;
}

// A whole decimal field into [low, high].
bool parse_number(const char* p, const char* end, int64_t low, int64_t high, int64_t& value) {
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    // An empty field or a lone minus fails, and twelve digits at most keep value far from
    // overflowing.
    if (p == end || end - p > 12) return false;
    value = 0;
    for (; p < end; ++p) {
        if (*p < '0' || *p > '9') return false;
        value = value * 10 + (*p - '0');
    }
    if (negative) value = -value;
    return value >= low && value <= high;
}

// The limits must fit T, since the value is narrowed after the check; out is left alone on
// failure.
template <typename T>
bool parse_into(const char* from, const char* to, int64_t low, int64_t high, T& out) {
    int64_t v;
    if (!parse_number(from, to, low, high, v)) return false;
    out = static_cast<T>(v);
    return true;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "a1:12:1 a7:3:0": code in two lower-case hex digits, right and wrong counts.
bool parse_keys(const char* p, const char* end, PracticeRecord& record) {
    while (p < end) {
        // The shortest key is six characters, as "a1:0:0". An empty field never gets here and
        // passes as no keys.
        if (end - p < 6) return false;
        const int hi = hex_digit(p[0]), lo = hex_digit(p[1]);
        if (hi < 0 || lo < 0 || p[2] != ':') return false;
        const int code = hi * 16 + lo;
        p += 3;
        // If the key lacks its second colon, this finds one in a later key; the text before it
        // then holds a space, which parse_into refuses.
        const char* colon = static_cast<const char*>(std::memchr(p, ':', end - p));
        if (!colon) return false;
        const char* stop = colon + 1;
        while (stop < end && *stop != ' ') ++stop;
        if (!parse_into(p, colon, 0, 65535, record.key_right[code]) ||
            !parse_into(colon + 1, stop, 0, 65535, record.key_wrong[code]))
            return false;
        p = stop;
        if (p < end && ++p == end) return false; // a space, and another key after it
    }
    return true;
}

// "0a1b2c3d": the check of a line of version 2.
bool parse_crc(const char* p, const char* end, uint32_t& crc) {
    if (end - p != 8) return false;
    crc = 0;
    for (; p < end; ++p) {
        const int digit = hex_digit(*p);
        if (digit < 0) return false;
        crc = crc << 4 | static_cast<uint32_t>(digit);
    }
    return true;
}

// What no practice can have: no key at all, a count beyond the limits, or a net speed
// outside what its keys give, (right - wrong) / (minutes + 1) with minutes >= 0.
bool possible(const PracticeRecord& r) {
    return r.right + r.wrong > 0 && r.speed <= r.right && r.speed >= -r.wrong;
}

} // namespace

uint32_t record_crc32(const char* bytes, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= static_cast<uint8_t>(bytes[i]);
        // The subtraction gives a mask of all ones when the low bit is set and zero otherwise, so
        // the polynomial is applied only for a set bit.
        for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

const char* layout_name(RecordLayout layout) {
    return layout_names[static_cast<int>(layout)];
}

// Needs record_line_room bytes in out. The length returned includes the newline but not the
// closing zero.
size_t format_record(const PracticeRecord& r, char* out) {
    size_t n = static_cast<size_t>(std::snprintf(out, record_line_room, "%d\t", record_version));
    n += format_time(out + n, record_line_room - n, r.start, r.start_offset);
    out[n++] = '\t';
    n += format_time(out + n, record_line_room - n, r.end, r.end_offset);
    char lesson[sizeof r.lesson];
    std::memcpy(lesson, r.lesson, sizeof lesson);
    lesson[sizeof lesson - 1] = 0;
    // A tab or line break in the name would shift the fields or split the line when it is read
    // back.
    for (char& c : lesson)
        if (c == '\t' || c == '\n' || c == '\r') c = '_';
    n += static_cast<size_t>(std::snprintf(
        out + n, record_line_room - n, "\t%s\t%s\t%ld\t%ld\t%ld\t%ld\t%ld\t", lesson,
        layout_name(r.layout), static_cast<long>(r.minutes_set), static_cast<long>(r.seconds),
        static_cast<long>(r.right), static_cast<long>(r.wrong), static_cast<long>(r.speed)));
    bool first = true;
    for (int code = 0; code < 256; ++code) {
        if (r.key_right[code] == 0 && r.key_wrong[code] == 0) continue;
        n += static_cast<size_t>(std::snprintf(out + n, record_line_room - n, "%s%02x:%u:%u",
                                               first ? "" : " ", code, r.key_right[code],
                                               r.key_wrong[code]));
        first = false;
    }
    // Taken before the check's own tab is written, over the same bytes parse_record measures up to
    // check_tab.
    const uint32_t crc = record_crc32(out, n);
    n += static_cast<size_t>(
        std::snprintf(out + n, record_line_room - n, "\t%08lx", static_cast<unsigned long>(crc)));
    out[n++] = '\n';
    out[n] = 0;
    return n;
}

// Clears r first and fills it field by field, so after false it may hold part of a line and must
// not be used.
bool parse_record(const char* line, size_t length, PracticeRecord& r) {
    if (length > 0 && line[length - 1] == '\r') --length; // a file that went through Windows
    r = PracticeRecord{};
    Fields f{line, line + length};
    const char *a, *b;
    int version = 0;
    if (!f.next(a, b) || !parse_into(a, b, 1, record_version, version)) return false;
    if (!f.next(a, b) || !parse_time(a, b, r.start, r.start_offset)) return false;
    if (!f.next(a, b) || !parse_time(a, b, r.end, r.end_offset)) return false;
    // A name shorter than the array keeps a zero from the clearing above as its end.
    if (!f.next(a, b) || b == a || static_cast<size_t>(b - a) >= sizeof r.lesson) return false;
    for (const char* c = a; c < b; ++c)
        if (static_cast<unsigned char>(*c) < 0x20 || *c == 0x7F) return false; // no name
    std::memcpy(r.lesson, a, static_cast<size_t>(b - a));
    if (!f.next(a, b)) return false;
    bool known = false;
    for (int i = 0; i < 3; ++i)
        if (static_cast<size_t>(b - a) == std::strlen(layout_names[i]) &&
            std::memcmp(a, layout_names[i], static_cast<size_t>(b - a)) == 0) {
            r.layout = static_cast<RecordLayout>(i);
            known = true;
        }
    if (!known) return false;
    const int64_t keys = record_max_keys;
    if (!f.next(a, b) || !parse_into(a, b, 0, record_max_minutes_set, r.minutes_set)) return false;
    if (!f.next(a, b) || !parse_into(a, b, 0, record_max_seconds, r.seconds)) return false;
    if (!f.next(a, b) || !parse_into(a, b, 0, keys, r.right)) return false;
    if (!f.next(a, b) || !parse_into(a, b, 0, keys, r.wrong)) return false;
    if (!f.next(a, b) || !parse_into(a, b, -keys, keys, r.speed)) return false;
    if (!f.next(a, b) || !parse_keys(a, b, r)) return false;
    if (version >= 2) {
        // The check covers every byte before its own tab: a line cut anywhere fails it.
        const char* check_tab = f.at - 1;
        uint32_t crc = 0;
        if (!f.next(a, b) || !parse_crc(a, b, crc) ||
            crc != record_crc32(line, static_cast<size_t>(check_tab - line)))
            return false;
    }
    // The cursor passes the end only when the last field ran up to it; a trailing tab leaves it at
    // the end, and the line is refused.
    return f.at > f.end && possible(r); // nothing after the last field
}

namespace {

// The line in the splitter is done: a record, the header, an empty line or one unreadable.
void end_line(RecordSplitter& s) {
    const bool header = s.length >= 7 && std::memcmp(s.line, "format\t", 7) == 0;
    const bool empty = s.length == 0 || (s.length == 1 && s.line[0] == '\r');
    // An overlong line is not parsed, because its kept beginning could pass for a whole record
    // where the version has no check.
    if (!s.overlong && parse_record(s.line, s.length, s.scratch)) {
        if (s.on_record) s.on_record(s.scratch, s.context);
    } else if ((!empty || s.overlong) && !header) {
        ++s.unreadable;
    }
    s.length = 0;
    s.overlong = false;
}

} // namespace

// The line so far lives in s, so a record may be cut anywhere between two calls. Once the buffer
// is full, further bytes are dropped until the newline.
void split_records(RecordSplitter& s, const char* bytes, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        const char c = bytes[i];
        if (c == '\n') {
            end_line(s);
        } else if (s.length < sizeof s.line) {
            s.line[s.length++] = c;
        } else {
            s.overlong = true;
        }
    }
}

// To be called after the last bytes: a rest without its newline is counted as unreadable, not
// parsed.
void split_end(RecordSplitter& s) {
    if (s.length > 0 || s.overlong) ++s.unreadable;
    s.length = 0;
    s.overlong = false;
}

int64_t local_day(int64_t local_seconds) {
    return floor_div(local_seconds, 86400);
}

void civil_date(int64_t day, int& year, int& month, int& day_of_month) {
    civil_from_days(day, year, month, day_of_month);
}

// Moves the time from its own offset to the reader's before taking the day: 23:30 at offset 0 is
// 06:30 of the next day for a reader at 420. Without a known offset the written day stands.
int64_t reader_day(int64_t local_seconds, int16_t offset, int reader_offset) {
    if (offset == offset_unknown) return local_day(local_seconds);
    return local_day(local_seconds + (int64_t{reader_offset} - offset) * 60);
}

} // namespace takorin
