// The process units of the simulated controller's axes, a part the controller
// owns: the position-synchronised output (PSO) of each axis, the axis's array
// memory and the data acquisition that fills it, and the analog outputs that
// track an axis. It reads the motion, never changes it, and is brought to the
// controller's time with everything else (pso_units.cpp, axis_arrays.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "QelPlatform.h"
#include "QelSimMachine.h"
#include "simulator/language/expression.hpp"
#include "simulator/language/keywords.hpp"
#include "simulator/system/axes.hpp"
#include "simulator/system/command_outcome.hpp"
#include "simulator/system/motion.hpp"
#include "simulator/system/sample_collection.hpp"
#include "simulator/system/variable_memory.hpp"

namespace qelsim {

inline constexpr uint32_t kPsoRecords = QEL_SIM_PSO_RECORDS;
inline constexpr uint32_t kArrayElements = QEL_SIM_ARRAY_ELEMENTS;
inline constexpr uint32_t kPsoInputs = 3;
inline constexpr uint32_t kPsoWindows = 2;
inline constexpr uint32_t kAnalogTracks = 4;  // $AO[0] to $AO[3] of each axis can track

// The items of this part (simulator/README.md lists them).
enum ProcessItem : uint16_t {
  kPsoPulseCountItem = QelSimItem_PsoPulseCount,
  kPsoPulseTimeItem = QelSimItem_PsoPulseTime,
  kPsoPulsePositionItem = QelSimItem_PsoPulsePosition,
  kPsoOutputItem = QelSimItem_PsoOutput,
  kDataAcqCountItem = QelSimItem_DataAcqCount,
};

// Pulses on a grid: pulse k (0 to count - 1) of a piece of travel.
struct PulseGrid {
  double count = 0.0;
  // The time and the tracked inputs' positions of pulse k.
  virtual void Place(double k, double& t, std::array<double, kPsoInputs>& at) const = 0;
  // PSO window w's counter at pulse k.
  virtual double Counter(uint32_t w, double k) const = 0;
  // Appends the grid indexes (not whole) at which window w's counter is at
  // value, and where it turns.
  virtual void Reaches(uint32_t w, double value, std::vector<double>& indexes) const = 0;

 protected:
  ~PulseGrid() = default;
};

// A grid on which each window counter runs straight: a + b k.
struct LinearGrid : PulseGrid {
  std::array<double, kPsoWindows> a{}, b{};
  double Counter(uint32_t w, double k) const override { return a[w] + b[w] * k; }
  void Reaches(uint32_t w, double value, std::vector<double>& indexes) const override {
    if (b[w] != 0.0) indexes.push_back((value - a[w]) / b[w]);
  }

 protected:
  ~LinearGrid() = default;
};

// A chord of the inputs' travel from time from to until: inputs and window
// counters run straight along it.
struct Chord final : LinearGrid {
  const std::array<double, kPsoInputs>& start;
  const std::array<double, kPsoInputs>& end;
  uint32_t inputs;
  double from, until, length;
  double first = 0.0, d = 0.0;
  Chord(const std::array<double, kPsoInputs>& a, const std::array<double, kPsoInputs>& b,
        uint32_t count, double t0, double t1, double chordLength)
      : start(a), end(b), inputs(count), from(t0), until(t1), length(chordLength) {}
  // The inputs and the time a distance along the chord.
  void At(double distance, double& t, std::array<double, kPsoInputs>& at) const {
    const double f = length > 0.0 ? distance / length : 0.0;
    for (uint32_t i = 0; i < inputs; ++i) at[i] = start[i] + f * (end[i] - start[i]);
    t = from + f * (until - from);
  }
  void Place(double k, double& t, std::array<double, kPsoInputs>& at) const override {
    At(first + k * d, t, at);
  }
};

class ProcessUnits {
 public:
  // host: status items and time; motion: where the axes are (read only);
  // axes: their names; evaluator: the numbers of a line; variables: what the
  // array reads and writes copy to and from.
  ProcessUnits(SampledController& host, const Motion& motion, const Axes& axes,
               const Evaluator& evaluator, VariableMemory& variables);

  void Reset();
  // Brings the units from their time to controller time to (ms): the pulses
  // of every armed unit on the way, and the elements acquisition stores.
  void AdvanceLocked(double to);
  // A command line of this part's families at controller time now.
  CommandOutcome Execute(uint32_t task, CommandId id, std::string_view rest, double now);
  // One of the items above for an axis at time t (not after the units'
  // time); false for another item, or with an error raised for a pulse that
  // is not kept.
  bool StatusItem(uint32_t axis, uint16_t item, uint32_t argument, double t, double& value) const;
  // Whether an analog output tracks its axis, and what it reads at time t.
  bool Tracked(const Cell& cell, double t, double& value) const;

 private:
  // The words of a line after its keyword, blanks and commas apart.
  struct Words {
    const std::vector<std::string_view>& list;
    size_t at = 0;
    bool Done() const { return at >= list.size(); }
    std::string_view Next() { return Done() ? std::string_view{} : list[at++]; }
    bool Take(std::string_view word);
  };

 public:
  // The state of a unit, which pso_units.cpp's grids read as well.
  struct PulseRecord {
    double time = 0.0;                          // controller time of the crossing, ms
    std::array<double, kPsoInputs> position{};  // each tracked input there, units
  };
  enum class PsoMode : uint8_t { kOff, kArmed, kOn, kContinuous };
  enum class PsoOutputKind : uint8_t { kPulse, kToggle, kWindow };
  enum class PsoDistance : uint8_t { kNone, kFixed, kArray };
  struct PsoWindow {
    bool on = false, invert = false, fromArray = false;
    uint32_t input = 0;  // the axis whose position the window counts
    double zero = 0.0;   // the position at which its counter reads 0
    double low = 0.0, high = 0.0;
    uint32_t first = 0, count = 0;  // ranges from array memory: pairs low, high
  };
  struct PsoUnit {
    PsoMode mode = PsoMode::kOff;
    PsoOutputKind output = PsoOutputKind::kPulse;
    uint32_t inputs = 1;                            // tracked inputs in use
    std::array<uint32_t, kPsoInputs> input{};       // their axes
    std::array<double, kPsoInputs> scale{1, 1, 1};  // each input's weight in the distance
    PsoDistance distance = PsoDistance::kNone;
    double fixed = 0.0;
    uint32_t arrayFirst = 0, arrayCount = 0, arrayNext = 0;
    double remaining = 0.0;                 // tracked distance to the next pulse, units
    std::array<double, kPsoInputs> last{};  // the inputs' positions at the last look (chords)
    double period = 10.0, onTime = 5.0, cycles = 1.0, delay = 0.0;  // PSOPULSE, us
    double continuousFrom = 0.0;  // FIRE CONTINUOUS: when the train started, ms
    std::array<PsoWindow, kPsoWindows> windows{};
    uint64_t pulses = 0;  // pulses since the last RESET; the latest kPsoRecords are kept
    std::array<PulseRecord, kPsoRecords> records{};
  };

 private:
  // Which tracked input's crossings give the pulses exactly, and by what
  // factor its travel is the tracked distance; exact false where the inputs
  // do not move along one straight line (then 1 ms chords are summed).
  struct Driver {
    bool moving = false, exact = true;
    uint32_t input = 0;
    double factor = 1.0;
    // Two inputs of equal weight on the plane of one arc: the tracked
    // distance is the path's own, times the weight.
    const Move* arc = nullptr;
  };
  struct Acquisition {
    bool on = false;
    uint32_t trigger = 0;  // 0 each servo tick, 1 each PSO pulse of the axis
    uint16_t item = QelSimItem_PositionFeedback;
    uint32_t first = 0, count = 0, stored = 0;
  };
  struct AnalogTrack {
    uint16_t item = 0;  // 0: the output does not track
    double scale = 1.0, offset = 0.0, low = -10.0, high = 10.0;
  };

  // pso_units.cpp
  CommandOutcome PsoControl(uint32_t axis, Words& words, double now);
  CommandOutcome PsoDistanceLine(uint32_t task, uint32_t axis, Words& words, double now);
  CommandOutcome PsoOutput(uint32_t axis, Words& words);
  CommandOutcome PsoPulse(uint32_t task, uint32_t axis, Words& words);
  CommandOutcome PsoTrack(uint32_t task, uint32_t axis, Words& words, double now);
  CommandOutcome PsoWindowLine(uint32_t task, uint32_t axis, Words& words, double now);
  void Restart(PsoUnit& unit, double now);
  double NextDistance(PsoUnit& unit);
  void TrackLocked(uint32_t axis, PsoUnit& unit, double from, double to);
  Driver DriverAt(const PsoUnit& unit, double t) const;
  const Move* ArcOfBoth(const PsoUnit& unit, double t) const;
  void TrackExactly(uint32_t axis, PsoUnit& unit, const Driver& driver, double from, double to);
  bool TrackAlongArc(uint32_t axis, PsoUnit& unit, const Driver& driver, double from, double to);
  void TrackOneByOne(uint32_t axis, PsoUnit& unit, const Driver& driver, double from, double to);
  bool TrackInBulk(uint32_t axis, PsoUnit& unit, const Driver& driver, double from, double to);
  void FireAtEnd(uint32_t axis, PsoUnit& unit, double to);
  // Records a pulse the windows let through.
  void Record(uint32_t axis, PsoUnit& unit, double t, const std::array<double, kPsoInputs>& at);
  // Whether a window lets a pulse through with its counter at that value.
  bool WindowLets(const PsoWindow& window, double counter) const;
  // Records the pulses of a grid the windows let through (see pso_units.cpp).
  void FireGrid(uint32_t axis, PsoUnit& unit, const PulseGrid& grid);
  double Stores(uint32_t axis) const;
  double GridPassing(const PsoUnit& unit, const PulseGrid& grid);
  bool GridPasses(const PsoUnit& unit, const PulseGrid& grid, double k) const;
  void PlaceGrid(uint32_t axis, PsoUnit& unit, const PulseGrid& grid, double passing, double first,
                 double last);
  bool ChordGrid(const PsoUnit& unit, Chord& chord) const;
  void ChordOneByOne(uint32_t axis, PsoUnit& unit, const Chord& chord);
  void TrackByChords(uint32_t axis, PsoUnit& unit, double from, double to);
  void Fire(uint32_t axis, PsoUnit& unit, double t, const std::array<double, kPsoInputs>& at);
  bool InsideWindows(const PsoUnit& unit, double t) const;
  bool Output(const PsoUnit& unit, double t) const;
  uint64_t PulsesBy(const PsoUnit& unit, double t) const;
  bool PulseItem(const PsoUnit& unit, uint16_t item, uint32_t argument, double& value) const;

  // axis_arrays.cpp
  CommandOutcome DataAcq(uint32_t task, uint32_t axis, Words& words, double now);
  CommandOutcome ArrayLine(uint32_t task, uint32_t axis, Words& words);
  CommandOutcome Analog(uint32_t task, Words& words);
  void Store(uint32_t axis, double t);
  void AcquireTicksLocked(double from, double to);

  // Reads a number argument; false (with error set) when it is none.
  bool Number(uint32_t task, std::string_view word, double& value, QelErrorValue& error) const;
  bool Integer(uint32_t task, std::string_view word, int64_t& value, QelErrorValue& error) const;
  bool AxisIndex(std::string_view word, uint32_t& axis, QelErrorValue& error) const;

  SampledController& host_;
  const Motion& motion_;
  const Axes& axes_;
  const Evaluator& evaluator_;
  VariableMemory& variables_;
  double time_ = 0.0;  // controller time the units have been brought to
  std::array<PsoUnit, kMotionAxes> pso_{};
  std::array<Acquisition, kMotionAxes> acquisitions_{};
  std::array<std::array<AnalogTrack, kAnalogTracks>, kMotionAxes> tracks_{};
  std::vector<double> arrays_;  // kArrayElements per axis, taken once
  std::vector<std::string_view> words_;
  mutable std::vector<double> times_;  // crossing times, kept for their memory
  std::vector<double> bounds_;         // grid indexes of window bounds, likewise
  std::vector<double> turns_;          // where a driving input turns, likewise
  std::vector<double> reach_;          // where a window counter meets a bound, likewise
};

}  // namespace qelsim
