// The landing-zone cylinder as the seek carries it in CH and CL.
#include "park/park.h"
#include "platform/pcbios/at_sim.h"

#include <gtest/gtest.h>

namespace {

struct CylinderCase {
    uint16_t landing;
    uint8_t ch, cl;
    uint16_t cylinder; // what the BIOS seeks to
};

void PrintTo(const CylinderCase& c, std::ostream* os) {
    *os << "landing zone " << c.landing;
}

class ParkCylinder : public testing::TestWithParam<CylinderCase> {};

TEST_P(ParkCylinder, SplitsIntoChAndCl) {
    const CylinderCase& c = GetParam();
    atsim::power_on(1, {c.landing});
    // The state is one global shared by all cases, so it is cleared before each run to keep an
    // earlier case from leaking into this one.
    park = ParkState{};
    ASSERT_TRUE(atsim::run(park_main).halted);
    ASSERT_EQ(atsim::machine.seeks.size(), 1u);
    const atsim::Seek& s = atsim::machine.seeks[0];
    EXPECT_EQ(s.drive, 0x80);
    EXPECT_EQ(s.ch, c.ch);
    EXPECT_EQ(s.cl, c.cl) << "bits 8-9 in bits 6-7, sector 1";
    EXPECT_EQ(s.dh, 0) << "head 0";
    EXPECT_EQ(s.cylinder, c.cylinder);
}

// 615 is 0x267: the low byte 0x67 goes to CH, and the top bits 2 become 0x80 in CL, plus sector 1,
// giving 0x81. Only ten bits fit, so 1024 wraps to cylinder 0 and 0xFFFF comes out as 1023.
INSTANTIATE_TEST_SUITE_P(
    Landing, ParkCylinder,
    testing::Values(CylinderCase{0, 0x00, 0x01, 0}, CylinderCase{255, 0xFF, 0x01, 255},
                    CylinderCase{256, 0x00, 0x41, 256}, CylinderCase{615, 0x67, 0x81, 615},
                    CylinderCase{1023, 0xFF, 0xC1, 1023}, CylinderCase{1024, 0x00, 0x01, 0},
                    CylinderCase{0xFFFF, 0xFF, 0xC1, 1023}),
    [](const testing::TestParamInfo<CylinderCase>& p) {
        return "cylinder_" + std::to_string(p.param.landing);
    });

} // namespace
