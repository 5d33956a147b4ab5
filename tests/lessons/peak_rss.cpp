// takorin-peak-rss COMMAND...: runs COMMAND, then says on standard error the largest
// resident size it reached ("peak KiB: N") and exits with its status. A program of its own, started
// afresh, so that the size measured is the command's alone and not that of a test process it was
// forked from.
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const pid_t child = fork();
    if (child < 0) return 2;
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return 2;
    rusage use{};
    if (getrusage(RUSAGE_CHILDREN, &use) != 0) return 2;
    std::fprintf(stderr, "peak KiB: %ld\n", use.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}
