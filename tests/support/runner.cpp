/*
 * Stages a folder with the data files, writes a key script there, runs the simulator on both
 * through the shell and reads screenshots back as colour numbers.
 */
#include "support/runner.h"

#include "platform/sim/png.h"
#include "support/temp_dir.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace runner {

std::filesystem::path staged_dir(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path dir = test_temp::fresh_dir("run-" + name);
    for (const auto& entry : fs::directory_iterator(TAKORIN_DATA))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), dir / entry.path().filename());
    return dir;
}

Result shell(const std::string& command) {
    Result r;
    std::FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int status = pclose(p);
    // Exit code 3 gives 3; a shell killed by a signal gives -1, as a failed popen does.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

Result sim(const std::filesystem::path& dir, const std::string& script, const std::string& args) {
    const std::filesystem::path keys = dir / "keys.txt";
    // The temporary stream closes at the semicolon, so the script is written out before the
    // simulator starts.
    std::ofstream(keys) << script;
    return shell(std::string(TAKORIN_SIM) + " --dir '" + dir.string() + "' --keys '" +
                 keys.string() + "' " + args);
}

// An unreadable file or a picture of another size gives an empty vector, so check for that before
// indexing.
std::vector<unsigned char> screenshot(const std::filesystem::path& png) {
    sim::Screen screen;
    int w = 0, h = 0;
    // 480 rows, or 640 with the keyboard strip below the screen.
    if (!sim::read_png(png.string(), screen, w, h) || w != 640 || (h != 480 && h != 640)) return {};
    return screen;
}

} // namespace runner
