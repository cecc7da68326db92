// I/O and brake: the exact lines of every export.
#include "tests/support/command_cases.hpp"

namespace ztest {
namespace {

// Checks the lines sent for the brake and for analog and digital inputs and outputs, one table row
// per test. The brake mask picks axes by bit: 0x5 has bits 0 and 2 set and names X and Z, each
// followed by a blank, with one more blank before the state. The row with all 32 bits set first
// raises the simulator's axis count to 32, so that each name can be resolved. Outputs are
// assignments to the indexed variable, while inputs assign that variable to $return.
const SentCase kIoLines[] = {
    {"BrakeNamesEveryAxisThenOneMoreBlank",
     [](ZeltoHandle h) { return ZeltoIOBrake(h, kTask, 0x5, 1); }, "BRAKE X Z  1"},
    {"BrakeAllThirtyTwoAxes", [](ZeltoHandle h) { return ZeltoIOBrake(h, kTask, 0xFFFFFFFFu, 0); },
     "BRAKE X Y Z U A B C D AX8 AX9 AX10 AX11 AX12 AX13 AX14 AX15 AX16 AX17 AX18 AX19 AX20 AX21 "
     "AX22 AX23 AX24 AX25 AX26 AX27 AX28 AX29 AX30 AX31  0",
     Sent::kCommand, [](ZeltoHandle) { QelSimSetAxisCount(32); }},
    {"AnalogOutput", [](ZeltoHandle h) { return ZeltoIOAnalogOutput(h, kTask, 0, kX, 2.5); },
     "$AO[0].X = 2.5"},
    {"AnalogOutputLargeValue",
     [](ZeltoHandle h) { return ZeltoIOAnalogOutput(h, kTask, 1, kY, 1e25); },
     "$AO[1].Y = (1*(10**(+25)))"},
    {"DigitalOutput", [](ZeltoHandle h) { return ZeltoIODigitalOutput(h, kTask, 2, kY, -255); },
     "$WO[2].Y = -255"},
    {"DigitalOutputBit", [](ZeltoHandle h) { return ZeltoIODigitalOutputBit(h, kTask, 3, kZ, 1); },
     "$DO[3].Z = 1"},
    {"AnalogInput",
     [](ZeltoHandle h) {
       // Only the sent line matters in this table; the local just gives the read a place to store
       // its result.
       double value = 0;
       return ZeltoIOAnalogInput(h, kTask, 4, kX, &value);
     },
     "$return = $AI[4].X", Sent::kRead},
    {"DigitalInput",
     [](ZeltoHandle h) {
       int32_t value = 0;
       return ZeltoIODigitalInput(h, kTask, 1, kX, &value);
     },
     "$return = $WI[1].X", Sent::kRead},
    {"DigitalInputBit",
     [](ZeltoHandle h) {
       int32_t value = 0;
       return ZeltoIODigitalInputBit(h, kTask, 7, kZ, &value);
     },
     "$return = $DI[7].Z", Sent::kRead},
};
INSTANTIATE_TEST_SUITE_P(Io, SendsText, ::testing::ValuesIn(kIoLines), CaseName);

const FailCase kIoFailures[] = {
    {"BrakeWithoutAxes", [](ZeltoHandle h) { return ZeltoIOBrake(h, kTask, 0, 1); },
     kInvalidArgument},
    {"OutputOfAnAxisTheControllerLacks",
     [](ZeltoHandle h) { return ZeltoIODigitalOutputBit(h, kTask, 0, kMissingAxis, 1); }, kBadAxis},
    // The index is written with its sign; this controller refuses negative ones.
    {"NegativeIndexReachesTheController",
     [](ZeltoHandle h) {
       // The call passes its own checks, so this row also names the line that must have been sent
       // before the controller's error came back.
       int32_t value = 0;
       return ZeltoIODigitalInput(h, kTask, -1, kX, &value);
     },
     ZELTO_ERROR(InvalidArgument, NoLocation), "$return = $WI[-1].X"},
    {"WriteTheControllerRejects",
     [](ZeltoHandle h) { return ZeltoIOAnalogOutput(h, kTask, 0, kX, 1.0); },
     ZELTO_ERROR(EthernetCommunicationLost, EnetReceiveError2), "$AO[0].X = 1",
     [](ZeltoHandle) {
       // Runs ahead of the call and arms the rejection; the call must then report the same error
       // code and location unchanged.
       RejectNextCommand(ZELTO_ERROR(EthernetCommunicationLost, EnetReceiveError2));
     }},
};
INSTANTIATE_TEST_SUITE_P(Io, Fails, ::testing::ValuesIn(kIoFailures), FailName);

}  // namespace
}  // namespace ztest
