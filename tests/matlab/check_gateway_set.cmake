# Checks a built gateway set: its module files are exactly the gateways the set
# must hold (plus the companions the build adds beside them), each has its help
# file beside it, and each exports mexFunction and nothing else.
#   cmake -DFOLDER=<bin folder> -DSUFFIX=<.mex, .mexa64, ...> -DBITS=<64 or 32>
#         -DTOOL=<nm or objdump> -DCOMPANIONS=<names, comma-separated>
#         -P check_gateway_set.cmake
# Membership by set, written out here rather than taken from the build: the
# gateways of both sets, and those of one set only.
set(both
  # Connection, commands and motion
  ZeltoConnect_internal
  ZeltoIsInitialized_internal
  ZeltoInformationGetLibraryVersion_internal
  ZeltoCommandExecute_internal
  ZeltoMotionWaitForMotionDone_internal
  ZeltoMotionMoveAbs_internal
  ZeltoMotionLinearVelocity_internal
  ZeltoMotionRapid_internal
  ZeltoMotionCCWAxisCenter_internal
  ZeltoMotionAdvancedSlice_internal
  # Process and I/O commands
  ZeltoAdvancedAnalogTrack_internal
  ZeltoAdvancedAnalogTrackLimit_internal
  ZeltoCammingLoadCamTable_internal
  ZeltoCammingLoadCamVariablesUnits_internal
  ZeltoIOAnalogInput_internal
  ZeltoIOAnalogOutput_internal
  ZeltoModbusRegisterDoubleRead_internal
  ZeltoModbusRegisterFloatWriteDrive_internal
  ZeltoPSOWindowRangeArray_internal
  ZeltoTuningLoopTrans_internal
  ZeltoTuningMSet_internal
  ZeltoTuningOscillate_internal
  ZeltoTuningSetGainAdvanced_internal
  # Programs and build results
  ZeltoProgramGetTaskState_internal
  ZeltoProgramGetTaskStateString_internal
  ZeltoProgramGetAddedPrograms_internal
  ZeltoGetLastBuildResults_internal
  # Variables
  ZeltoVariableGetGlobalDouble_internal
  ZeltoVariableGetGlobalDoubles_internal
  ZeltoVariableGetGlobalString_internal
  ZeltoVariableGetTaskDoubles_internal
  ZeltoVariableGetValueByName_internal
  ZeltoVariableGetValueStringByName_internal
  ZeltoVariableSetGlobalDoubles_internal
  ZeltoVariableSetTaskDoubles_internal
  ZeltoVariableSetValueByName_internal
  ZeltoVariableSetValueStringByName_internal
  # Parameters and parameter files
  ZeltoParameterGetValueString_internal
  ZeltoParameterFileOpen_internal
  ZeltoParameterFileGetDefaults_internal
  ZeltoParameterFileGetAxisMask_internal
  ZeltoParameterFileGetData_internal
  ZeltoParameterFileGetValueString_internal
  ZeltoParameterFileSetValueString_internal
  # Status items
  ZeltoStatusGetItem_internal
  ZeltoStatusGetItems_internal
  # Data collection
  ZeltoDataCollectionConfigCreate_internal
  ZeltoDataCollectionConfigAddSignal_internal
  ZeltoDataCollectionConfigGetSignalCount_internal
  ZeltoDataCollectionConfigSetPeriod_internal
  ZeltoDataCollectionConfigSetSampleTrigger_internal
  ZeltoDataCollectionDataRetrieve_internal
  ZeltoDataCollectionGetStatus_internal
  # Callbacks
  ZeltoCallbackWait_internal
  ZeltoCallbackArgsGetCount_internal
  ZeltoCallbackArgsGetType_internal
  ZeltoCallbackArgsGetString_internal
  ZeltoCallbackArgsMakeString_internal
  ZeltoCallbackReturnVoid_internal
  ZeltoCallbackReturnDouble_internal
  ZeltoCallbackReturnString_internal)
set(only64
  ZeltoMotionCCWAxisRadius_internal
  ZeltoAdvancedAnalogControlOn_internal
  ZeltoIODigitalInputBit_internal
  ZeltoModbusRegisterDoubleWriteDrive_internal
  ZeltoPSOArray_internal
  ZeltoPSOPulseDelayOnly_internal
  ZeltoTuningSetGain_internal)
set(only32
  ZeltoMotionCWAxisRadius_internal
  ZeltoMotionSafeZoneSet_internal
  ZeltoIODigitalInput_internal
  ZeltoDataAcquisitionArrayReadFast_internal
  ZeltoModbusRegisterDoubleWrite_internal
  ZeltoPSOPulseCyclesAndDelay_internal
  ZeltoPSOPulseCyclesOnly_internal)
list(LENGTH both count_both)
list(LENGTH only64 count_64)
list(LENGTH only32 count_32)
if(NOT count_both EQUAL 61 OR NOT count_64 EQUAL 7 OR NOT count_32 EQUAL 7)
  message(FATAL_ERROR "the membership lists hold ${count_both} + ${count_64} + ${count_32} names, "
                      "not 61 + 7 + 7 (68 a set, 75 in all)")
endif()

set(expected ${both} ${only${BITS}})
string(REPLACE "," ";" companions "${COMPANIONS}")
list(APPEND expected ${companions})
list(SORT expected)

# Every Zelto module of the folder: test modules of other names live there too.
file(GLOB modules "${FOLDER}/Zelto*${SUFFIX}")
set(found "")
foreach(module ${modules})
  get_filename_component(name ${module} NAME)
  string(REGEX REPLACE "\\${SUFFIX}$" "" name "${name}")
  list(APPEND found ${name})
endforeach()
list(SORT found)

set(problems "")
set(extra ${found})
if(expected)
  list(REMOVE_ITEM extra ${expected})
endif()
set(missing ${expected})
if(found)
  list(REMOVE_ITEM missing ${found})
endif()
if(extra)
  string(APPEND problems "modules that do not belong to the ${BITS}-bit set: ${extra}\n")
endif()
if(missing)
  string(APPEND problems "modules of the ${BITS}-bit set missing: ${missing}\n")
endif()

# Help files.
foreach(name ${found})
  if(NOT EXISTS "${FOLDER}/${name}.m")
    string(APPEND problems "${name}: no help file ${name}.m beside it\n")
  endif()
endforeach()

# Exports, read with one run of the tool over every module.
if(modules)
  if(TOOL MATCHES "objdump")
    execute_process(COMMAND ${TOOL} -p ${modules} OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
    set(header "^(.+):[ \t]+file format")
    set(pattern "^\t\\[ *[0-9]+\\] ([^ ]+)$")
  else()
    execute_process(COMMAND ${TOOL} -D --defined-only ${modules}
                    OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
    set(header "^(.+):$")
    set(pattern "^[0-9a-fA-F]* *[A-Za-z] ([^ ]+)$")
  endif()
  if(failed)
    message(FATAL_ERROR "${TOOL} failed on the modules of ${FOLDER}")
  endif()
  string(REPLACE ";" "," listing "${listing}")
  string(REGEX MATCHALL "[^\n]+" lines "${listing}")
  set(current "")
  set(in_exports FALSE)
  list(LENGTH found module_count)
  if(module_count EQUAL 1 AND NOT TOOL MATCHES "objdump")
    # nm names the file only when it is given several.
    set(current ${found})
    set(in_exports TRUE)
  endif()
  foreach(line ${lines})
    if(line MATCHES "${header}")
      get_filename_component(current "${CMAKE_MATCH_1}" NAME)
      string(REGEX REPLACE "\\${SUFFIX}$" "" current "${current}")
      set(exports_${current} "")
      # objdump lists a DLL's exports after a heading; nm lists nothing else.
      if(NOT TOOL MATCHES "objdump")
        set(in_exports TRUE)
      else()
        set(in_exports FALSE)
      endif()
    elseif(line MATCHES "\\[Ordinal/Name Pointer\\] Table")
      set(in_exports TRUE)
    elseif(in_exports AND current AND line MATCHES "${pattern}")
      list(APPEND exports_${current} ${CMAKE_MATCH_1})
    endif()
  endforeach()
  foreach(name ${found})
    if(NOT "${exports_${name}}" STREQUAL "mexFunction")
      string(APPEND problems "${name} exports \"${exports_${name}}\", not mexFunction alone\n")
    endif()
  endforeach()
endif()

if(problems)
  message(FATAL_ERROR "${problems}")
endif()
list(LENGTH found count)
list(LENGTH companions count_companions)
message(STATUS "${count} modules: the ${BITS}-bit set and ${count_companions} companions, each "
               "with its help file, each exporting mexFunction alone")
