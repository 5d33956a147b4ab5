/*
 * Keeps the pieces end to end in one byte array, with start holding one entry more than there are
 * pieces, so that a length is the difference of two neighbours. text_list_init must come before
 * the other calls.
 */
#include "takorin/drill/text_list.h"

#include <cstring>

namespace takorin {

void text_list_init(TextList& list, uint8_t* bytes, int room, int* start, int most) {
    list.bytes = bytes;
    list.room = room;
    list.start = start;
    list.most = most;
    text_list_clear(list);
}

void text_list_clear(TextList& list) {
    list.count = 0;
    list.full = false;
    if (list.start) list.start[0] = 0;
}

bool text_list_add(TextList& list, const uint8_t* text, int length) {
    const int used = list.start[list.count];
    // A refused piece changes nothing but full, and a shorter one may still be taken later.
    if (list.count >= list.most || used + length > list.room) {
        list.full = true;
        return false;
    }
    std::memcpy(list.bytes + used, text, static_cast<size_t>(length));
    // After "ab" and "c" start holds 0, 2, 3.
    list.start[++list.count] = used + length;
    return true;
}

const uint8_t* text_list_at(const TextList& list, int i) {
    return list.bytes + list.start[i];
}

int text_list_length(const TextList& list, int i) {
    return list.start[i + 1] - list.start[i];
}

bool text_list_has(const TextList& list, const uint8_t* text, int length) {
    for (int i = 0; i < list.count; ++i)
        if (text_list_length(list, i) == length &&
            std::memcmp(text_list_at(list, i), text, static_cast<size_t>(length)) == 0)
            return true;
    return false;
}

} // namespace takorin
