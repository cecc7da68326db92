/* The numbers the simulated controller understands: its status items, its
 * parameters and the fixed facts of its machine. A host program that runs
 * against the simulated controller may include this header to name them;
 * simulator/README.md describes each in full. The simulated controller itself
 * is built from these values. */
#ifndef QEL_SIM_MACHINE_H
#define QEL_SIM_MACHINE_H

/* ---- Simulated controller: status items -------------------------------- */
/* The numbers a host program reads the simulated controller's state by. */

/* The item of ZeltoStatusGetItem, ZeltoStatusGetItems and the data collection
 * signals and sample trigger. The index names the axis for an axis item and
 * the task for a task item; the argument selects nothing, except that
 * QelSimItem_DataCollectionClock adds it to the clock and the PSO pulse items
 * name the pulse with it. */
enum QelSimStatusItem {
  /* Axis: commanded position, units. */
  QelSimItem_PositionCommand = 1,
  /* Axis: position feedback, units (follows the command exactly, unless the
   * axis's servo model is on: then the encoder's reading of the loop). */
  QelSimItem_PositionFeedback = 2,
  /* Axis: the axis status word, AxisStatus_* bits of ZeltoC.h. */
  QelSimItem_AxisStatus = 3,
  /* Axis: the drive status word, DriveStatus_* bits of ZeltoC.h. */
  QelSimItem_DriveStatus = 4,
  /* Axis: commanded velocity, units/s. */
  QelSimItem_VelocityCommand = 5,
  /* Axis: velocity feedback, units/s. */
  QelSimItem_VelocityFeedback = 6,
  /* Axis: commanded acceleration, units/s^2. */
  QelSimItem_AccelerationCommand = 7,
  /* Axis: the axis fault word, AxisFault_* bits of ZeltoC.h; FAULTACK clears it. */
  QelSimItem_AxisFault = 8,
  /* Axis: the external position SETEXTPOS set, units. */
  QelSimItem_ExternalPosition = 9,
  /* Axis: following error, the position command less the position feedback,
   * units (0 without the servo model). */
  QelSimItem_FollowingError = 20,
  /* Axis: what the axis's command follows: 0 its own moves, 1 a gear's
   * master, 2 a cam table, 3 OSCILLATE. */
  QelSimItem_Following = 21,
  /* Task: the error code the task holds (0 for none). */
  QelSimItem_TaskErrorCode = 79,
  /* Task: the task status word, TaskStatus0_* bits of ZeltoC.h. */
  QelSimItem_TaskStatus0 = 108,
  /* Task: the task's state, a TaskState value of ZeltoC.h. */
  QelSimItem_TaskState = 110,
  /* Task: the file line the task's program runs next (0 when there is none). */
  QelSimItem_TaskProgramLine = 111,
  /* Task: the error location the task holds. */
  QelSimItem_TaskErrorLocation = 152,
  /* Task: the warning code USERTASKWARNING set (0 for none). */
  QelSimItem_TaskWarningCode = 153,
  /* Task: the warning location USERTASKWARNING set. */
  QelSimItem_TaskWarningLocation = 154,
  /* Axis: pulses the axis's PSO unit has fired since its last PSOCONTROL RESET. */
  QelSimItem_PsoPulseCount = 200,
  /* Axis: controller time (ms) of the crossing that fired PSO pulse number
   * argument (from 0); the latest QEL_SIM_PSO_RECORDS pulses are kept. */
  QelSimItem_PsoPulseTime = 201,
  /* Axis: position (units) of a tracked input at a PSO pulse: the argument's
   * bits 0-23 are the pulse number, bits 24 and up the input (0 to 2). */
  QelSimItem_PsoPulsePosition = 202,
  /* Axis: the PSO output, 1 on and 0 off, as the output mode makes it. */
  QelSimItem_PsoOutput = 203,
  /* Axis: elements the axis's data acquisition has stored since its ARRAY line. */
  QelSimItem_DataAcqCount = 204,
  /* Data collection only: the controller's clock at the sample, ms, plus the argument. */
  QelSimItem_DataCollectionClock = 440,
  /* The highest item number data collection accepts. */
  QelSimItem_LastDataItem = 448
};

/* ---- Simulated controller: parameters ----------------------------------- */
/* The settings the simulated controller keeps: each is named by a type, an
 * index (the axis, the task or 0) and a number. */

/* The type of a parameter, which says what its index names. */
enum QelSimParameterType {
  /* Per axis: the index is the axis, 0 to 31. */
  QelSimParameterType_Axis = 0,
  /* Per task: the index is the task, 0 to 7. */
  QelSimParameterType_Task = 1,
  /* The controller's own: the index is 0. */
  QelSimParameterType_Controller = 2
};

/* The numbers of the axis parameters (QelSimParameterType_Axis). */
enum QelSimAxisParameter {
  /* Encoder counts per unit (default 1000): the servo model's feedback is a
   * whole number of counts; without the model it is not used. */
  QelSimAxisParameter_CountsPerUnit = 0,
  /* Axis speed, units/s (default 10; kept, not used: every move names its speed). */
  QelSimAxisParameter_DefaultSpeed = 1,
  /* Text: the name of the axis's unit (default "mm"). */
  QelSimAxisParameter_UnitsName = 2,
  /* 1 reverses the axis's direction of motion (default 0; kept, not used by the motion). */
  QelSimAxisParameter_ReverseMotionDirection = 3,
  /* 1 turns on the axis's servo model (simulator/README.md, Servo): a
   * position loop and a plant behind the command (default 0: the feedback
   * follows the command exactly). */
  QelSimAxisParameter_ServoModel = 16,
  /* The plant's mass, force per unit/s^2 (default 1). */
  QelSimAxisParameter_ServoMass = 17,
  /* Viscous friction, force per unit/s (default 0). */
  QelSimAxisParameter_ViscousFriction = 18,
  /* Coulomb friction, force (default 0): against the motion, and holding the
   * plant at rest while the loop's force is no larger. */
  QelSimAxisParameter_CoulombFriction = 19,
  /* In-position window, units (default 0.01): Move Done and In Position once
   * the command rests and the following error is within it. */
  QelSimAxisParameter_InPositionWindow = 20,
  /* Following error that faults the axis (Position Error Fault), units
   * (default 10; 0: no limit). */
  QelSimAxisParameter_FollowingErrorLimit = 21
};

/* The numbers of the task parameters (QelSimParameterType_Task). */
enum QelSimTaskParameter {
  /* Feed rate of a coordinated move when no F was ever given on the task, units/s (default 10). */
  QelSimTaskParameter_DefaultCoordinatedSpeed = 0,
  /* Coordinated ramp rate, units/s^2 (default 1000; kept: RAMP RATE sets the one in use). */
  QelSimTaskParameter_DefaultCoordinatedRampRate = 1,
  /* Text: the task's name (default "Task"). */
  QelSimTaskParameter_TaskName = 2,
  /* Program lines the task runs at most in one servo tick (1 ms of controller
   * time), from 1 on (default QEL_SIM_LINES_PER_TICK): a program that never
   * waits still takes time. */
  QelSimTaskParameter_LinesPerTick = 3
};

/* The numbers of the controller parameters (QelSimParameterType_Controller). */
enum QelSimControllerParameter {
  /* Samples a new data collection configuration starts with (default 1000). */
  QelSimControllerParameter_DataCollectionPoints = 0,
  /* Signals one data collection configuration holds at most (default 16). */
  QelSimControllerParameter_DataCollectionItems = 1,
  /* Text: the controller's name (default "Controller"). */
  QelSimControllerParameter_ControllerName = 2,
  /* Number of global number variables (default 256). */
  QelSimControllerParameter_GlobalDoubles = 3
};

/* ---- Simulated controller: the machine ---------------------------------- */
/* The fixed facts of the simulated controller: its tasks, axes, limits and home. */

/* Tasks the controller has (0 to 7); the host library's ZELTO_TASK_COUNT, checked
 * against it when the simulated controller is built. */
#define QEL_SIM_TASK_COUNT 8
/* Program lines a task runs at most in one servo tick (1 ms of controller
 * time), unless its LinesPerTick parameter says otherwise. */
#define QEL_SIM_LINES_PER_TICK 100
/* Axes the controller has at start (QelSimSetAxisCount allows up to 32). */
#define QEL_SIM_DEFAULT_AXIS_COUNT 16
/* Software limits of every axis, units: a target beyond +- this is refused. */
#define QEL_SIM_SOFTWARE_LIMIT 1000.0
/* End-of-travel switches of every axis, units (+- this). */
#define QEL_SIM_END_OF_TRAVEL 1010.0
/* Where HOME takes an axis, units. */
#define QEL_SIM_HOME_POSITION 0.0
/* The speed of HOME and HOMEASYNC, units/s. */
#define QEL_SIM_HOME_SPEED 10.0
/* Elements of each axis's array memory (DATAACQ, ARRAY, PSODISTANCE ARRAY). */
#define QEL_SIM_ARRAY_ELEMENTS 8192
/* PSO pulses whose time and position each axis keeps (the latest ones). */
#define QEL_SIM_PSO_RECORDS 1024
/* The period of the servo model's loop, ms (4 kHz). */
#define QEL_SIM_SERVO_PERIOD_MS 0.25

#endif /* QEL_SIM_MACHINE_H */
