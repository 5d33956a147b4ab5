// takorin-drill-words THAI ENGLISH OUT: the drill's table of everyday words, from the two
// word lists, written to OUT (a build step: `cmake --build BUILD --target drill_words`).
#include "tools/lesson/drill_word_table.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: takorin-drill-words THAI-WORDS ENGLISH-WORDS OUT.cpp\n";
        return 2;
    }
    std::string text[2];
    for (int i = 0; i < 2; ++i) {
        std::ifstream in(argv[i + 1], std::ios::binary);
        if (!in) {
            std::cerr << "takorin-drill-words: cannot read " << argv[i + 1] << "\n";
            return 1;
        }
        text[i].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out << drill_word_table_source(text[0], text[1]);
    out.close();
    if (!out) {
        std::cerr << "takorin-drill-words: cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
