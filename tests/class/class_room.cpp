// class-room DB: a teacher and a class made straight in a fresh database, for the window
// test of takorin --class; prints the class's join code.
#include "class_fixture.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: class-room DB\n", stderr);
        return 2;
    }
    std::puts(
        class_test::make_teacher_and_class(argv[1], "kru", "a good password", "ป.2/1").c_str());
    return 0;
}
