// Pieces of text one after another in caller-given storage: the drill's lines, words and
// groups, with no allocation of their own.
#pragma once
#include <cstdint>

namespace takorin {

struct TextList {
    uint8_t* bytes = nullptr;
    int room = 0;         // bytes
    int* start = nullptr; // where each piece begins; room for most + 1 entries
    int most = 0;         // pieces
    int count = 0;
    bool full = false; // a piece did not fit: the list is short of it
};

void text_list_init(TextList& list, uint8_t* bytes, int room, int* start, int most);
void text_list_clear(TextList& list);
bool text_list_add(TextList& list, const uint8_t* text, int length);
const uint8_t* text_list_at(const TextList& list, int i);
int text_list_length(const TextList& list, int i);
bool text_list_has(const TextList& list, const uint8_t* text, int length);

} // namespace takorin
