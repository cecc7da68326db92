// zelto::Controller and the handles it makes: a connection that names axes,
// masks and tasks by type, over zelto::capi. Header-only; part of <zelto.hpp>.
#ifndef ZELTO_CONTROLLER_HPP
#define ZELTO_CONTROLLER_HPP

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "zelto/callbacks.hpp"
#include "zelto/capi.hpp"
#include "zelto/error.hpp"
#include "zelto/machine.hpp"
#include "zelto/types.hpp"

namespace zelto {

// An axis, by the controller's name ("X") or by index (zelto::AxisIndex{0}).
// A name given as a C string is looked at where it is (literals live on); one
// given as a std::string is kept, so an Axis may outlive what it was made from
// only in that case. Either way the name is looked up when a call uses it.
class Axis {
 public:
  Axis(const char* name) noexcept : view_(name) {}
  Axis(std::string name) : owned_(std::move(name)), view_(owned_) {}
  Axis(AxisIndex index) noexcept : index_(index.value), byIndex_(true) {}
  Axis(const Axis& other) { *this = other; }
  Axis(Axis&& other) noexcept { *this = std::move(other); }
  Axis& operator=(const Axis& other) {
    if (this != &other) {
      owned_ = other.owned_;
      assignFrom(other, other.owns());
    }
    return *this;
  }
  Axis& operator=(Axis&& other) noexcept {
    if (this != &other) {
      const bool owns = other.owns();
      owned_ = std::move(other.owned_);
      assignFrom(other, owns);
    }
    return *this;
  }
  ~Axis() = default;
  bool byIndex() const noexcept { return byIndex_; }
  std::string_view name() const noexcept { return view_; }
  uint32_t index() const noexcept { return index_; }

 private:
  bool owns() const noexcept { return !owned_.empty() && view_.data() == owned_.data(); }
  void assignFrom(const Axis& other, bool owns) noexcept {
    view_ = owns ? std::string_view(owned_) : other.view_;
    index_ = other.index_;
    byIndex_ = other.byIndex_;
  }
  std::string owned_;
  std::string_view view_;
  uint32_t index_ = 0;
  bool byIndex_ = false;
};

// A set of axes ({"X", "Y"}), which becomes the mask of the C calls.
class Axes {
 public:
  Axes(std::initializer_list<Axis> axes) : axes_(axes) {}
  Axes(std::vector<Axis> axes) : axes_(std::move(axes)) {}
  Axes(Axis axis) : axes_{std::move(axis)} {}
  Axes(const char* name) : axes_{Axis(name)} {}
  const std::vector<Axis>& list() const noexcept { return axes_; }

 private:
  std::vector<Axis> axes_;
};

class Controller;

namespace detail {

// A handle the controller made and releases when it ends, unless its owner
// released it first: each is released exactly once.
struct Owned {
  void* handle = nullptr;
  int32_t (*release)(void*) = nullptr;
  bool released = false;
  void free() noexcept {
    if (!released) {
      released = true;
      release(handle);
    }
  }
};

// What a connection and the handles made on it share.
struct Connection {
  ZeltoHandle handle = nullptr;
  // The controller's axis names as last read from it: a snapshot no call
  // changes, read without a lock, and replaced (under namesMutex) when a call
  // names an axis it lacks and the controller's names have changed. A
  // replaced snapshot is kept until the connection ends, as a reader may
  // still hold it; one is added per change of the controller's names only.
  std::atomic<const std::vector<std::string>*> names{nullptr};
  std::mutex namesMutex;
  std::vector<std::unique_ptr<const std::vector<std::string>>> namesKept;  // guarded by namesMutex
  std::mutex mutex;                                                        // guards owned
  std::vector<std::shared_ptr<Owned>> owned;
  std::unique_ptr<CallbackService> callbacks;
  std::vector<MessageService*> services;  // guarded by mutex

  std::shared_ptr<Owned> adopt(void* h, int32_t (*release)(void*)) {
    auto entry = std::make_shared<Owned>();
    entry->handle = h;
    entry->release = release;
    std::lock_guard<std::mutex> lock(mutex);
    owned.erase(std::remove_if(owned.begin(), owned.end(),
                               [](const std::shared_ptr<Owned>& o) { return o->released; }),
                owned.end());
    owned.push_back(entry);
    return entry;
  }
  void releaseAll() noexcept {
    std::lock_guard<std::mutex> lock(mutex);
    for (auto& entry : owned) entry->free();
    owned.clear();
  }
};

[[noreturn]] inline void refuse(const char* what, const std::string& why) {
  raise(ZELTO_ERROR(InvalidLibraryArgument, InvalidLibArgument), what, why);
}

}  // namespace detail

// A move-only owner of one of the library's handles, released when it ends
// (or when the controller that made it ends, whichever comes first).
template <class H>
class OwnedHandle {
 public:
  OwnedHandle() = default;
  OwnedHandle(OwnedHandle&&) noexcept = default;
  OwnedHandle& operator=(OwnedHandle&& other) noexcept {
    if (this != &other) {
      reset();
      owned_ = std::move(other.owned_);
    }
    return *this;
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  ~OwnedHandle() { reset(); }
  // The handle for the C calls; null once released.
  H handle() const noexcept {
    return owned_ && !owned_->released ? static_cast<H>(owned_->handle) : nullptr;
  }
  explicit operator bool() const noexcept { return handle() != nullptr; }
  void reset() noexcept {
    if (owned_) owned_->free();
    owned_.reset();
  }

 protected:
  explicit OwnedHandle(std::shared_ptr<detail::Owned> owned) : owned_(std::move(owned)) {}
  H live(const char* what) const {
    H h = handle();
    if (h == nullptr) detail::refuse(what, "the handle was released");
    return h;
  }

 private:
  std::shared_ptr<detail::Owned> owned_;
};

// An open parameter file (the controller's defaults, one from disk, or the
// live parameters copied from the controller).
class ParameterFile : public OwnedHandle<ParameterFileHandle> {
 public:
  ParameterFile() = default;
  double value(int32_t identifier, uint32_t index = 0) const {
    return capi::ZeltoParameterFileGetValue(live("ParameterFile::value"), identifier, index);
  }
  void setValue(int32_t identifier, uint32_t index, double value) {
    capi::ZeltoParameterFileSetValue(live("ParameterFile::setValue"), identifier, index, value);
  }
  AxisMask axisMask() const {
    return capi::ZeltoParameterFileGetAxisMask(live("ParameterFile::axisMask"));
  }
  void save(const std::string& fileName) {
    capi::ZeltoParameterFileSave(live("ParameterFile::save"), fileName);
  }

 private:
  friend class Controller;
  explicit ParameterFile(std::shared_ptr<detail::Owned> owned) : OwnedHandle(std::move(owned)) {}
};

// The open machine configuration.
class MachineConfiguration : public OwnedHandle<MachineConfigurationHandle> {
 public:
  MachineConfiguration() = default;
  std::string parameterFile() const {
    return capi::ZeltoConfigurationParameterFileGet(live("MachineConfiguration::parameterFile"));
  }
  void setParameterFile(const std::string& fileName) {
    capi::ZeltoConfigurationParameterFileSet(live("MachineConfiguration::setParameterFile"),
                                             fileName);
  }
  void save() { capi::ZeltoConfigurationSave(live("MachineConfiguration::save")); }

 private:
  friend class Controller;
  explicit MachineConfiguration(std::shared_ptr<detail::Owned> owned)
      : OwnedHandle(std::move(owned)) {}
};

// One signal of a data collection: a status item of an axis, of a task or of
// the controller, with the further number the item may use.
struct Signal {
  Signal(StatusItem signalItem, Axis signalAxis, uint32_t signalArgument = 0)
      : item(signalItem), axis(std::move(signalAxis)), argument(signalArgument) {}
  Signal(StatusItem signalItem, Task signalTask, uint32_t signalArgument = 0)
      : item(signalItem), task(signalTask), argument(signalArgument) {}
  explicit Signal(StatusItem signalItem, uint32_t signalArgument = 0)
      : item(signalItem), argument(signalArgument) {}
  StatusItem item;
  std::optional<Axis> axis;
  std::optional<Task> task;
  uint32_t argument = 0;
};

// Collected samples: signals by samples, contiguous, each signal a row.
class Samples {
 public:
  Samples() = default;
  Samples(uint32_t signals, uint32_t samples)
      : signals_(signals), samples_(samples), data_(static_cast<std::size_t>(signals) * samples) {}
  uint32_t signalCount() const noexcept { return signals_; }
  uint32_t sampleCount() const noexcept { return samples_; }
  span<const double> row(uint32_t signal) const {
    if (signal >= signals_) detail::refuse("Samples::row", "no such signal");
    return span<const double>(data_.data() + static_cast<std::size_t>(signal) * samples_, samples_);
  }
  double at(uint32_t signal, uint32_t sample) const {
    if (sample >= samples_) detail::refuse("Samples::at", "no such sample");
    return row(signal)[sample];
  }
  span<const double> data() const noexcept { return span<const double>(data_); }
  span<double> data() noexcept { return span<double>(data_); }

 private:
  uint32_t signals_ = 0;
  uint32_t samples_ = 0;
  std::vector<double> data_;
};

// The time-out of every wait: a whole number of milliseconds, not negative,
// or none (std::nullopt) for no limit. A wait that runs out throws
// ProgramTimeout: WaitMoveTimeout for motion, WaitDoneTimeout for a program,
// WaitTimeout for the rest.
using Timeout = std::optional<std::chrono::milliseconds>;

namespace detail {

// Refuses a negative time-out, naming the parameter and the call.
inline void checkTimeout(const char* what, const Timeout& timeout) {
  if (timeout && timeout->count() < 0) {
    refuse(what, "timeout is " + std::to_string(timeout->count()) +
                     " ms; a time-out is a whole number of ms from 0, or none for no limit");
  }
}

// Refuses a number that is not finite, naming the parameter, before anything is sent.
inline double finite(const char* what, const char* parameter, double value) {
  if (!std::isfinite(value)) {
    refuse(what, std::string(parameter) + " is " + std::to_string(value) + ", not a finite number");
  }
  return value;
}

// The longest slice of a wait that the C call gets at once, in ms.
inline constexpr int64_t kWaitSliceMs = 1000;

}  // namespace detail

// A data collection configured on a connection: start, status, stop and the
// samples taken, into the caller's buffer or a Samples.
class DataCollection : public OwnedHandle<DataCollectionConfig> {
 public:
  DataCollection() = default;
  uint32_t signalCount() const noexcept { return signals_; }
  uint32_t sampleCount() const noexcept { return samples_; }
  void start() { capi::ZeltoDataCollectionStart(connection(), live("DataCollection::start")); }
  void stop() { capi::ZeltoDataCollectionStop(connection()); }
  DataCollectionStatus status() const { return capi::ZeltoDataCollectionGetStatus(connection()); }
  // Waits until every sample is taken; false when the time-out (none: no
  // limit) passed first.
  bool wait(Timeout timeout = std::nullopt) const {
    detail::checkTimeout("DataCollection::wait", timeout);
    const auto start = std::chrono::steady_clock::now();
    uint32_t collected = UINT32_MAX;
    for (;;) {
      const DataCollectionStatus now = status();
      if (now.StatusFlags & DataCollectionFlags_Done) return true;
      if (timeout && std::chrono::steady_clock::now() - start >= *timeout) return false;
      if (now.SamplePointsCollected == collected) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      collected = now.SamplePointsCollected;
    }
  }
  // The first samples of every signal into buffer (signal by signal, samples
  // values each), checked against what was configured before the call.
  void retrieve(span<double> buffer, uint32_t samples) const {
    if (samples > samples_) {
      detail::refuse("DataCollection::retrieve", std::to_string(samples) + " samples asked for, " +
                                                     std::to_string(samples_) + " configured");
    }
    if (buffer.size() < static_cast<std::size_t>(signals_) * samples) {
      detail::refuse("DataCollection::retrieve", "the buffer holds fewer than signals * samples");
    }
    live("DataCollection::retrieve");
    if (samples == 0) return;
    detail::check(ZeltoDataCollectionDataRetrieve(connection(), signals_, samples, buffer.data()));
  }
  // The samples collected so far (all configured when the collection is done).
  Samples retrieve() const {
    const uint32_t samples = std::min(status().SamplePointsCollected, samples_);
    Samples result(signals_, samples);
    retrieve(result.data(), samples);
    return result;
  }

 private:
  friend class Controller;
  DataCollection(std::shared_ptr<detail::Connection> c, std::shared_ptr<detail::Owned> owned,
                 uint32_t signals, uint32_t samples)
      : OwnedHandle(std::move(owned)),
        connection_(std::move(c)),
        signals_(signals),
        samples_(samples) {}
  ZeltoHandle connection() const {
    if (!connection_ || connection_->handle == nullptr) {
      detail::refuse("DataCollection", "the controller is closed");
    }
    return connection_->handle;
  }
  std::shared_ptr<detail::Connection> connection_;
  uint32_t signals_ = 0;
  uint32_t samples_ = 0;
};

// A connection to the controller: disconnects when it ends, releasing every
// handle it made first. Move-only.
class Controller {
 public:
  // Connects. Axes are named as the controller's compiler names them: the
  // names are read from the controller now, and again whenever a call names
  // an axis they lack (an axis renamed since is found by its new name).
  static Controller connect() {
    ZeltoHandle handle = capi::ZeltoConnect();
    Controller c;
    c.connection_ = std::make_shared<detail::Connection>();
    c.connection_->handle = handle;
    // From here the new controller disconnects if the set-up fails.
    c.rereadNames();
    return c;
  }

  Controller(Controller&& other) noexcept = default;
  Controller& operator=(Controller&& other) noexcept {
    if (this != &other) {
      close();
      connection_ = std::move(other.connection_);
    }
    return *this;
  }
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;
  ~Controller() { close(); }

  // Releases the handles made on this connection and disconnects; closing a
  // closed controller does nothing.
  void close() noexcept {
    if (!connection_) return;
    {
      // The services' threads wait on the connection: they end first.
      std::lock_guard<std::mutex> lock(connection_->mutex);
      for (MessageService* service : connection_->services) service->stop();
    }
    connection_->callbacks.reset();  // stops its thread
    connection_->releaseAll();
    if (connection_->handle != nullptr) {
      ZeltoDisconnect(connection_->handle);
      connection_->handle = nullptr;
    }
    connection_.reset();
  }
  bool closed() const noexcept { return !connection_; }
  // The connection handle, for zelto::capi and the C calls.
  ZeltoHandle handle() const {
    if (!connection_) closedController();
    return connection_->handle;
  }
  // The number of axes the controller has, and their names in index order.
  uint32_t axisCount() const { return capi::ZeltoInformationGetAxisCount(handle()); }
  std::vector<std::string> axisNames() const {
    std::vector<std::string> names;
    const uint32_t count = axisCount();
    for (uint32_t i = 0; i < count; ++i) {
      names.push_back(capi::ZeltoInformationGetAxisName(handle(), i));
    }
    return names;
  }

  // ---- Axes and masks ---------------------------------------------------

  AxisIndex index(const Axis& axis) const {
    handle();
    const std::vector<std::string>* names = connection_->names.load(std::memory_order_acquire);
    std::optional<uint32_t> at = find(*names, axis);
    if (!at) {
      names = &rereadNames();
      at = find(*names, axis);
    }
    if (!at) noSuchAxis(axis, names->size());
    return AxisIndex{*at};
  }
  AxisMask mask(const Axes& axes) const {
    AxisMask mask = 0;
    for (const Axis& axis : axes.list()) {
      const AxisMask bit = AxisMask{1} << index(axis).value;
      if (mask & bit) detail::refuse("axes", "an axis is named twice");
      mask |= bit;
    }
    if (mask == 0) detail::refuse("axes", "no axis");
    return mask;
  }

  // ---- Motion -------------------------------------------------------------

  void enable(const Axes& axes, Task task = kDefaultTask) {
    capi::ZeltoMotionEnable(handle(), task.value, mask(axes));
  }
  void disable(const Axes& axes, Task task = kDefaultTask) {
    capi::ZeltoMotionDisable(handle(), task.value, mask(axes));
  }
  // Homes the axes; returns once they are homed, or throws the error that ended the home short.
  void home(const Axes& axes, Task task = kDefaultTask) {
    capi::ZeltoMotionHome(handle(), task.value, mask(axes));
  }
  void moveAbs(const Axis& axis, double position, double speed, Task task = kDefaultTask) {
    const uint32_t at = index(axis).value;
    capi::ZeltoMotionMoveAbs(connection_->handle, task.value, at,
                             detail::finite("moveAbs", "position", position),
                             detail::finite("moveAbs", "speed", speed));
  }
  void moveInc(const Axis& axis, double distance, double speed, Task task = kDefaultTask) {
    const uint32_t at = index(axis).value;
    capi::ZeltoMotionMoveInc(connection_->handle, task.value, at,
                             detail::finite("moveInc", "distance", distance),
                             detail::finite("moveInc", "speed", speed));
  }
  void freeRun(const Axis& axis, double speed, Task task = kDefaultTask) {
    capi::ZeltoMotionFreeRun(handle(), task.value, index(axis).value,
                             detail::finite("freeRun", "speed", speed));
  }
  void freeRunStop(const Axis& axis, Task task = kDefaultTask) {
    capi::ZeltoMotionFreeRunStop(handle(), task.value, index(axis).value);
  }
  // A straight line of the axes to positions, one per axis in the order named.
  void linear(const Axes& axes, span<const double> positions, Task task = kDefaultTask) {
    for (double position : positions) detail::finite("linear", "positions", position);
    capi::ZeltoMotionLinear(handle(), task.value, mask(axes), inMaskOrder(axes, positions));
  }
  void linear(const Axes& axes, std::initializer_list<double> positions, Task task = kDefaultTask) {
    linear(axes, span<const double>(positions.begin(), positions.size()), task);
  }
  // Arcs of two axes to (end1, end2): by radius, or by the centre's offsets.
  void cwRadius(const Axis& axis1, double end1, const Axis& axis2, double end2, double radius,
                double feedRate, Task task = kDefaultTask) {
    detail::finite("cwRadius", "end1", end1);
    detail::finite("cwRadius", "end2", end2);
    detail::finite("cwRadius", "radius", radius);
    detail::finite("cwRadius", "feedRate", feedRate);
    capi::ZeltoMotionCWAxisRadius(handle(), task.value, index(axis1).value, end1,
                                  index(axis2).value, end2, radius, feedRate);
  }
  void ccwRadius(const Axis& axis1, double end1, const Axis& axis2, double end2, double radius,
                 double feedRate, Task task = kDefaultTask) {
    detail::finite("ccwRadius", "end1", end1);
    detail::finite("ccwRadius", "end2", end2);
    detail::finite("ccwRadius", "radius", radius);
    detail::finite("ccwRadius", "feedRate", feedRate);
    capi::ZeltoMotionCCWAxisRadius(handle(), task.value, index(axis1).value, end1,
                                   index(axis2).value, end2, radius, feedRate);
  }
  void cwCenter(const Axis& axis1, double end1, const Axis& axis2, double end2, double centerI,
                double centerJ, double feedRate, Task task = kDefaultTask) {
    detail::finite("cwCenter", "end1", end1);
    detail::finite("cwCenter", "end2", end2);
    detail::finite("cwCenter", "centerI", centerI);
    detail::finite("cwCenter", "centerJ", centerJ);
    detail::finite("cwCenter", "feedRate", feedRate);
    capi::ZeltoMotionCWAxisCenter(handle(), task.value, index(axis1).value, end1,
                                  index(axis2).value, end2, centerI, centerJ, feedRate);
  }
  void ccwCenter(const Axis& axis1, double end1, const Axis& axis2, double end2, double centerI,
                 double centerJ, double feedRate, Task task = kDefaultTask) {
    detail::finite("ccwCenter", "end1", end1);
    detail::finite("ccwCenter", "end2", end2);
    detail::finite("ccwCenter", "centerI", centerI);
    detail::finite("ccwCenter", "centerJ", centerJ);
    detail::finite("ccwCenter", "feedRate", feedRate);
    capi::ZeltoMotionCCWAxisCenter(handle(), task.value, index(axis1).value, end1,
                                   index(axis2).value, end2, centerI, centerJ, feedRate);
  }
  void abort(const Axes& axes) { capi::ZeltoMotionAbort(handle(), mask(axes)); }
  // Waits until the axes are in position (or their move is done), without
  // limit unless timeout gives one; a wait that runs out throws
  // ZELTO_ERROR(ProgramTimeout, WaitMoveTimeout).
  void waitForMotionDone(const Axes& axes, Timeout timeout = std::nullopt,
                         WaitOption option = WaitOption_InPosition) {
    detail::checkTimeout("waitForMotionDone", timeout);
    const AxisMask axesMask = mask(axes);
    int64_t left = timeout ? timeout->count() : detail::kWaitSliceMs;
    for (;;) {
      const int64_t slice = std::min(left, detail::kWaitSliceMs);
      const std::optional<int32_t> timedOut = capi::ZeltoMotionWaitForMotionDone(
          handle(), axesMask, option, static_cast<uint32_t>(slice));
      if (timedOut.value_or(0) == 0) return;
      if (timeout) left -= slice;
      if (left <= 0) {
        detail::raise(
            ZELTO_ERROR(ProgramTimeout, WaitMoveTimeout), "waitForMotionDone",
            "the axes' motion was not done within " + std::to_string(timeout->count()) + " ms");
      }
    }
  }

  // ---- Status, commands and variables ------------------------------------

  double position(const Axis& axis) const { return status(StatusItem::PositionFeedback, axis); }
  double status(StatusItem item, const Axis& axis, uint32_t argument = 0) const {
    return capi::ZeltoStatusGetItem(handle(), static_cast<uint16_t>(index(axis).value),
                                    static_cast<uint32_t>(item), argument);
  }
  double status(StatusItem item, Task task, uint32_t argument = 0) const {
    return capi::ZeltoStatusGetItem(handle(), static_cast<uint16_t>(task.value),
                                    static_cast<uint32_t>(item), argument);
  }
  // Runs a command line on the task; a "$return = <expression>" line gives its value.
  std::optional<double> execute(const std::string& line, Task task = kDefaultTask) {
    const std::size_t start = line.find_first_not_of(" \t");
    const bool returns = start != std::string::npos && line.compare(start, 7, "$return") == 0;
    return capi::ZeltoCommandExecute(handle(), task.value, line, returns);
  }
  double global(uint32_t index) const {
    checkGlobals(index, 1);
    return capi::ZeltoVariableGetGlobalDouble(handle(), index);
  }
  void setGlobal(uint32_t index, double value) {
    checkGlobals(index, 1);
    capi::ZeltoVariableSetGlobalDouble(handle(), index, value);
  }
  // count globals from first on, checked against the controller's number of
  // globals before any memory is taken for them.
  std::vector<double> globals(uint32_t first, uint32_t count) const {
    checkGlobals(first, count);
    return capi::ZeltoVariableGetGlobalDoubles(handle(), first, count);
  }
  void setGlobals(uint32_t first, span<const double> values) {
    checkGlobals(first, values.size());
    capi::ZeltoVariableSetGlobalDoubles(handle(), first, values,
                                        static_cast<uint32_t>(values.size()));
  }
  // A variable by name; an error names the variable before the controller's text.
  double variable(const std::string& name, Task task = kDefaultTask) const {
    try {
      return capi::ZeltoVariableGetValueByName(handle(), task.value, name);
    } catch (const Error& error) {
      aboutVariable(name, error);
    }
  }
  void setVariable(const std::string& name, double value, Task task = kDefaultTask) {
    try {
      capi::ZeltoVariableSetValueByName(handle(), task.value, name, value);
    } catch (const Error& error) {
      aboutVariable(name, error);
    }
  }

  // ---- Parameters ----------------------------------------------------------

  double parameter(AxisParameter number, const Axis& axis) const {
    return capi::ZeltoParameterGetValue(handle(), identifier(ParameterType::Axis, number),
                                        index(axis).value);
  }
  double parameter(TaskParameter number, Task task) const {
    return capi::ZeltoParameterGetValue(handle(), identifier(ParameterType::Task, number),
                                        task.value);
  }
  double parameter(ControllerParameter number) const {
    return capi::ZeltoParameterGetValue(handle(), identifier(ParameterType::Controller, number), 0);
  }
  void setParameter(AxisParameter number, const Axis& axis, double value) {
    capi::ZeltoParameterSetValue(handle(), identifier(ParameterType::Axis, number),
                                 index(axis).value, value);
  }
  void setParameter(TaskParameter number, Task task, double value) {
    capi::ZeltoParameterSetValue(handle(), identifier(ParameterType::Task, number), task.value,
                                 value);
  }
  void setParameter(ControllerParameter number, double value) {
    capi::ZeltoParameterSetValue(handle(), identifier(ParameterType::Controller, number), 0, value);
  }
  // The live parameters copied into a parameter file of the controller's own.
  ParameterFile parameterFile() {
    ParameterFile file(adopt(capi::ZeltoParameterFileGetDefaults()));
    capi::ZeltoParameterRetrieveFromController(handle(), file.handle());
    return file;
  }
  ParameterFile openParameterFile(const std::string& fileName) {
    return ParameterFile(adopt(capi::ZeltoParameterFileOpen(fileName)));
  }
  MachineConfiguration machineConfiguration() {
    handle();
    MachineConfigurationHandle h = capi::ZeltoConfigurationOpen();
    return MachineConfiguration(connection_->adopt(h, [](void* p) {
      return ZeltoConfigurationClose(static_cast<MachineConfigurationHandle>(p));
    }));
  }

  // ---- Programs ------------------------------------------------------------

  void run(const std::string& path, Task task = kDefaultTask) {
    capi::ZeltoProgramRun(handle(), task.value, path);
  }
  void stop(Task task = kDefaultTask) { capi::ZeltoProgramStop(handle(), task.value); }
  TaskState state(Task task = kDefaultTask) const {
    return capi::ZeltoProgramGetTaskState(handle(), task.value);
  }
  // The error the task holds, or none.
  std::optional<Error> taskError(Task task = kDefaultTask) const {
    const auto code = static_cast<uint32_t>(status(StatusItem::TaskErrorCode, task));
    if (code == 0) return std::nullopt;
    const auto location = static_cast<uint32_t>(status(StatusItem::TaskErrorLocation, task));
    return Error((static_cast<ErrorValue>(location) << 32) | code,
                 capi::ZeltoGetTaskErrorString(handle(), task.value));
  }
  // Waits while the task's program runs (or is feedheld), without limit
  // unless timeout gives one, and returns the state it reached; a program that
  // stops with an error throws that error, and one still running after the
  // time-out throws ZELTO_ERROR(ProgramTimeout, WaitDoneTimeout).
  TaskState waitProgram(Timeout timeout = std::nullopt, Task task = kDefaultTask) {
    detail::checkTimeout("waitProgram", timeout);
    const auto start = std::chrono::steady_clock::now();
    const uint32_t count = axisCount();
    const AxisMask everything = count >= 32 ? ~AxisMask{0} : (AxisMask{1} << count) - 1;
    for (;;) {
      const TaskState now = state(task);
      if (now == TaskState_Error) {
        std::optional<Error> error = taskError(task);
        if (error) throw *error;
        return now;
      }
      if (now != TaskState_ProgramRunning && now != TaskState_ProgramFeedheld) return now;
      if (timeout && std::chrono::steady_clock::now() - start >= *timeout) {
        detail::raise(ZELTO_ERROR(ProgramTimeout, WaitDoneTimeout), "waitProgram",
                      "the program on task " + std::to_string(task.value) + " ran past " +
                          std::to_string(timeout->count()) + " ms");
      }
      // Lets the program's motion run on, in slices.
      const std::optional<int32_t> timedOut =
          capi::ZeltoMotionWaitForMotionDone(handle(), everything, WaitOption_MoveDone, 20);
      if (timedOut.value_or(0) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  TaskState waitProgram(Task task) { return waitProgram(std::nullopt, task); }

  // ---- Callbacks -----------------------------------------------------------

  // Answers callback number raised by the task's program with handler, on the
  // connection's callback thread (started with the first handler). Not beside a
  // MessageService on the same connection: each callback goes to whichever wait
  // comes first.
  void onCallback(uint32_t number, CallbackHandler handler, Task task = kDefaultTask) {
    handle();
    if (!connection_->callbacks) {
      connection_->callbacks = std::make_unique<CallbackService>(connection_->handle);
    }
    connection_->callbacks->add(task.value, number, std::move(handler));
  }
  uint64_t callbacksAnswered() const {
    handle();
    return connection_->callbacks ? connection_->callbacks->answered() : 0;
  }

  // ---- Data collection -----------------------------------------------------

  // A collection of signals every period (ms), samples samples; the signals
  // are checked against the controller's capacity before anything is made.
  DataCollection dataCollection(const std::vector<Signal>& signals, double period,
                                uint32_t samples) {
    if (signals.empty()) detail::refuse("dataCollection", "no signal");
    if (samples == 0) detail::refuse("dataCollection", "no sample");
    const double items = parameter(ControllerParameter::DataCollectionItems);
    if (static_cast<double>(signals.size()) > items) {
      detail::refuse("dataCollection", std::to_string(signals.size()) +
                                           " signals, the controller collects at most " +
                                           std::to_string(static_cast<uint64_t>(items)));
    }
    DataCollection collection(connection_, adopt(capi::ZeltoDataCollectionConfigCreate(handle())),
                              static_cast<uint32_t>(signals.size()), samples);
    DataCollectionConfig config = collection.handle();
    capi::ZeltoDataCollectionConfigSetSamples(config, samples);
    capi::ZeltoDataCollectionConfigSetPeriod(config, period);
    for (const Signal& signal : signals) {
      uint32_t at = 0;
      if (signal.axis) at = index(*signal.axis).value;
      if (signal.task) at = signal.task->value;
      capi::ZeltoDataCollectionConfigAddSignal(config, static_cast<uint32_t>(signal.item),
                                               static_cast<uint16_t>(at), signal.argument);
    }
    return collection;
  }
  // Collects and returns the samples; throws ZELTO_ERROR(ProgramTimeout,
  // WaitTimeout) when they are not all taken within the time-out (none: no limit).
  Samples collect(const std::vector<Signal>& signals, double period, uint32_t samples,
                  Timeout timeout = std::nullopt) {
    detail::checkTimeout("collect", timeout);
    DataCollection collection = dataCollection(signals, period, samples);
    collection.start();
    if (!collection.wait(timeout)) {
      collection.stop();
      detail::raise(
          ZELTO_ERROR(ProgramTimeout, WaitTimeout), "collect",
          "the samples were not taken within " + std::to_string(timeout->count()) + " ms");
    }
    return collection.retrieve();
  }

 private:
  Controller() = default;

  // The refusals, out of the way of the calls that succeed.
  [[noreturn]] static void closedController() {
    detail::refuse("Controller", "the controller is closed");
  }
  // The axis in names: its index, or none.
  static std::optional<uint32_t> find(const std::vector<std::string>& names, const Axis& axis) {
    if (axis.byIndex()) {
      if (axis.index() < names.size()) return axis.index();
      return std::nullopt;
    }
    const std::string_view name = axis.name();
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (sameName(names[i], name)) return static_cast<uint32_t>(i);
    }
    return std::nullopt;
  }
  // Axis names are a few characters: compared in place, without a call of memcmp.
  static bool sameName(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
      if (a[k] != b[k]) return false;
    }
    return true;
  }
  // Reads the controller's names again; a new snapshot only when they changed.
  const std::vector<std::string>& rereadNames() const {
    std::vector<std::string> now = axisNames();
    std::lock_guard<std::mutex> lock(connection_->namesMutex);
    const std::vector<std::string>* current = connection_->names.load(std::memory_order_acquire);
    if (current != nullptr && *current == now) return *current;
    connection_->namesKept.push_back(
        std::make_unique<const std::vector<std::string>>(std::move(now)));
    const std::vector<std::string>* fresh = connection_->namesKept.back().get();
    connection_->names.store(fresh, std::memory_order_release);
    return *fresh;
  }
  [[noreturn]] static void aboutVariable(const std::string& name, const Error& error) {
    detail::raise(error.value(), ("variable " + name).c_str(), error.what());
  }
  [[noreturn]] static void noSuchAxis(const Axis& axis, std::size_t count) {
    if (axis.byIndex()) {
      detail::refuse("axis", "no axis " + std::to_string(axis.index()) + " (the controller has " +
                                 std::to_string(count) + ")");
    }
    detail::refuse("axis", "no axis named \"" + std::string(axis.name()) + "\"");
  }

  std::shared_ptr<detail::Owned> adopt(ParameterFileHandle h) {
    handle();
    return connection_->adopt(
        h, [](void* p) { return ZeltoParameterFileClose(static_cast<ParameterFileHandle>(p)); });
  }
  std::shared_ptr<detail::Owned> adopt(DataCollectionConfig h) {
    handle();
    return connection_->adopt(h, [](void* p) {
      return ZeltoDataCollectionConfigFree(static_cast<DataCollectionConfig>(p));
    });
  }
  template <class Number>
  static int32_t identifier(ParameterType type, Number number) {
    return ZELTO_PARAMETER_IDENTIFIER(static_cast<uint32_t>(type), static_cast<uint32_t>(number));
  }
  void checkGlobals(uint32_t first, std::size_t count) const {
    const double globals = parameter(ControllerParameter::GlobalDoubles);
    if (static_cast<double>(first) + static_cast<double>(count) > globals) {
      detail::refuse("globals", "globals " + std::to_string(first) + " to " +
                                    std::to_string(first + count) +
                                    " asked for, the controller has " +
                                    std::to_string(static_cast<uint64_t>(globals)));
    }
  }
  // The positions of the axes, given in the order they were named, in the
  // order of their bits, which the mask's calls read.
  std::vector<double> inMaskOrder(const Axes& axes, span<const double> positions) const {
    if (positions.size() != axes.list().size()) {
      detail::refuse("linear", "one position per axis is needed");
    }
    std::vector<std::pair<uint32_t, double>> pairs;
    for (std::size_t i = 0; i < positions.size(); ++i) {
      pairs.emplace_back(index(axes.list()[i]).value, positions[i]);
    }
    std::sort(pairs.begin(), pairs.end());
    std::vector<double> ordered;
    for (const auto& pair : pairs) ordered.push_back(pair.second);
    return ordered;
  }

  friend class MessageService;
  std::shared_ptr<detail::Connection> connection_;
};

inline MessageService::MessageService(const Controller& controller, Task task)
    : MessageService(controller.handle(), task.value) {
  std::shared_ptr<detail::Connection> connection = controller.connection_;
  {
    std::lock_guard<std::mutex> lock(connection->mutex);
    connection->services.push_back(this);
  }
  std::weak_ptr<detail::Connection> weak = connection;
  detach_ = [weak, this]() {
    if (std::shared_ptr<detail::Connection> c = weak.lock()) {
      std::lock_guard<std::mutex> lock(c->mutex);
      c->services.erase(std::remove(c->services.begin(), c->services.end(), this),
                        c->services.end());
    }
  };
}

// Connects to the controller: zelto::Controller c = zelto::connect();
inline Controller connect() { return Controller::connect(); }

}  // namespace zelto

#endif  // ZELTO_CONTROLLER_HPP
