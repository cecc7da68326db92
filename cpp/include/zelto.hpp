// The C++ interface of the Zelto host library, header-only over the C
// interface (ZeltoC.h), so that no C++ type crosses the library's boundary:
//   zelto::capi        every export of ZeltoC.h and ErrorTags.h, generated
//   zelto::Error       the library's errors as exceptions, zelto::lastError()
//   zelto::Controller  a connection with typed axes, masks and tasks
//   zelto::MessageService, Controller::onCallback  callbacks answered on a thread
// C++17 or later; link the CMake target Zelto::Cpp.
#ifndef ZELTO_HPP
#define ZELTO_HPP

#include "zelto/callbacks.hpp"
#include "zelto/capi.hpp"
#include "zelto/controller.hpp"
#include "zelto/error.hpp"
#include "zelto/machine.hpp"
#include "zelto/types.hpp"

#endif  // ZELTO_HPP
