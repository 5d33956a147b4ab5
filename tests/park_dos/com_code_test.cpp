// PARK.COM as the processor sees it: the flat image disassembled as 16-bit code from
// offset 0x100 to the end of its code (the texts follow it).
#include "../support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <regex>
#include <vector>

namespace {

using test_temp::read_file;

struct Instruction {
    unsigned address;
    std::string mnemonic, operands;
};

// A pipe that cannot be opened gives an empty string and the exit status is not looked at, so a
// failing tool shows up only as an empty listing, which the fixture's check catches.
std::string run(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "";
    std::string out;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
}

// The size of the code from the link map: the .text line "VMA LMA Size Align .text".
unsigned code_size() {
    const std::string map = read_file(PARK_MAP);
    std::smatch m;
    // The size is hexadecimal while the alignment after it is decimal. Both addresses must be 100,
    // the offset at which DOS loads a COM image. Without a match the size is 0, which makes each
    // test of the fixture fail in its setup.
    if (!std::regex_search(map, m, std::regex(R"(\n\s*100\s+100\s+([0-9a-f]+)\s+\d+ \.text\n)")))
        return 0;
    return static_cast<unsigned>(std::stoul(m[1], nullptr, 16));
}

std::vector<Instruction> disassemble(unsigned size) {
    const std::string elf = (test_temp::fresh_dir("disassembly") / "park.elf").string();
    // A COM file has no headers, so it is wrapped in an ELF object that gives the disassembler a
    // section to read.
    run(std::string(OBJCOPY) + " -I binary -O elf32-i386 " PARK_COM " " + elf);
    // The image is the section .data of the wrapper; --stop-address counts from the start of the
    // file, the addresses shown from 0x100.
    char stop[32];
    std::snprintf(stop, sizeof stop, "0x%x", size);
    const std::string listing =
        run(std::string(OBJDUMP) +
            " -D -j .data --no-show-raw-insn --print-imm-hex --adjust-vma=0x100" +
            " --triple=i386-unknown-none-code16 --stop-address=" + stop + " " + elf);
    std::vector<Instruction> code;
    // Captures address, mnemonic and operands. Headings and symbol lines do not have a hexadecimal
    // number followed directly by a colon, so they are skipped.
    const std::regex line(R"(^\s*([0-9a-f]+):\s+(\S+)\s*(.*)$)");
    std::istringstream in(listing);
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        if (std::regex_match(l, m, line))
            code.push_back({static_cast<unsigned>(std::stoul(m[1], nullptr, 16)), m[2], m[3]});
    }
    return code;
}

class ParkCom : public testing::Test {
  protected:
    // The disassembly is done once for the suite and then only read by the tests.
    static void SetUpTestSuite() {
        size = code_size();
        if (size) code = disassemble(size);
    }
    // A fatal failure here keeps the test body from running, so no loop passes merely because the
    // listing is empty.
    void SetUp() override {
        ASSERT_GT(size, 0u) << "no .text in " PARK_MAP;
        ASSERT_FALSE(code.empty());
    }
    static inline unsigned size = 0;
    static inline std::vector<Instruction> code;
};

TEST_F(ParkCom, IsAFewKilobytesAndFitsItsSegment) {
    const auto bytes = std::filesystem::file_size(PARK_COM);
    std::printf("PARK.COM: %zu bytes, %u of them code\n", static_cast<size_t>(bytes), size);
    EXPECT_LE(bytes, 8192u);
    EXPECT_LT(size, bytes);
}

TEST_F(ParkCom, IssuesTheVideoDiskAndDosInterrupts) {
    std::map<std::string, int> ints;
    for (const Instruction& i : code)
        if (i.mnemonic == "int") ++ints[i.operands];
    // Operands are in AT&T syntax, and the hexadecimal immediates requested from the disassembler
    // make these keys match. A key that is absent reads as 0 and fails the check.
    EXPECT_GE(ints["$0x10"], 1) << "BIOS video";
    EXPECT_GE(ints["$0x13"], 1) << "BIOS fixed disk";
    EXPECT_GE(ints["$0x21"], 1) << "DOS";
}

TEST_F(ParkCom, CallsAndJumpsStayInsideTheImage) {
    // Holds the address of each decoded instruction. A target in the middle of an instruction or
    // in the texts is not among them, and both sides already count from 0x100.
    std::map<unsigned, bool> starts;
    for (const Instruction& i : code) starts[i.address] = true;
    const std::regex direct(R"(^0x([0-9a-f]+)\b.*)");
    int calls = 0;
    for (const Instruction& i : code) {
        const bool call = i.mnemonic.rfind("call", 0) == 0 || i.mnemonic.rfind("lcall", 0) == 0;
        // The letter j covers jmp and the conditional jumps, including jcxz; the loop prefix also
        // takes in loope and loopne.
        const bool jump = i.mnemonic[0] == 'j' || i.mnemonic.rfind("ljmp", 0) == 0 ||
                          i.mnemonic.rfind("loop", 0) == 0;
        if (!call && !jump) continue;
        calls += call;
        std::smatch m;
        // Indirect transfers start with an asterisk and far ones with a dollar sign, so neither
        // matches and both fail here.
        ASSERT_TRUE(std::regex_match(i.operands, m, direct))
            << std::hex << i.address << ": " << i.mnemonic << " " << i.operands
            << " is not a near transfer to a fixed address";
        const unsigned target = static_cast<unsigned>(std::stoul(m[1], nullptr, 16));
        EXPECT_TRUE(starts.count(target))
            << std::hex << i.address << ": " << i.mnemonic << " to " << target
            << " lands outside the code or inside an instruction";
    }
    // Guards against a listing in which no call was recognised and the loop checked nothing.
    EXPECT_GT(calls, 0);
}

TEST_F(ParkCom, EndsTheParkingPathWithCliAndAHaltThatStays) {
    std::vector<size_t> cli, hlt;
    for (size_t n = 0; n < code.size(); ++n) {
        if (code[n].mnemonic == "cli") cli.push_back(n);
        if (code[n].mnemonic == "hlt") hlt.push_back(n);
    }
    // Exactly one of each is required, so the first entries below are certain to be the pair that
    // ends the parking path.
    ASSERT_EQ(cli.size(), 1u);
    ASSERT_EQ(hlt.size(), 1u);
    ASSERT_EQ(hlt[0], cli[0] + 1) << "cli is followed at once by hlt";
    ASSERT_LT(hlt[0] + 1, code.size());
    // With maskable interrupts off, a non-maskable one can still wake the processor, which then
    // continues after hlt; this instruction has to send it back.
    const Instruction& after = code[hlt[0] + 1];
    char back[16];
    std::snprintf(back, sizeof back, "0x%x", code[hlt[0]].address);
    EXPECT_EQ(after.mnemonic, "jmp") << "a non-maskable interrupt must not resume the program";
    // Only the start is compared because the disassembler may append a symbol reference after the
    // address.
    EXPECT_EQ(after.operands.substr(0, std::string(back).size()), back);
}

} // namespace
