// Windows stop requests: a console control handler (it runs on a thread of
// its own) notes the request and ends the job object that holds every
// stoppable child and whatever they started. The job also ends them when
// this process ends in any other way (its handle closes with the process).
#include "platform/stop_request.h"

#include <windows.h>

#include <atomic>

#include "platform/stoppable_children.h"

namespace platform {

namespace {

std::atomic<int> requested{static_cast<int>(StopRequest::kNone)};

HANDLE TheJob() {
  static HANDLE job = [] {
    HANDLE made = ::CreateJobObjectA(nullptr, nullptr);
    if (made != nullptr) {
      JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
      limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
      ::SetInformationJobObject(made, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    }
    return made;
  }();
  return job;
}

BOOL WINAPI OnControl(DWORD event) {
  const int request = static_cast<int>(event == CTRL_C_EVENT ? StopRequest::kInterrupt
                                                             : StopRequest::kTerminate);
  int none = static_cast<int>(StopRequest::kNone);
  requested.compare_exchange_strong(none, request);
  StopStoppableChildren();
  return TRUE;
}

}  // namespace

void CatchStopRequests() {
  TheJob();
  ::SetConsoleCtrlHandler(OnControl, TRUE);
}

StopRequest StopRequested() { return static_cast<StopRequest>(requested.load()); }

void AddStoppableChild(void* process_handle) {
  HANDLE process = static_cast<HANDLE>(process_handle);
  HANDLE job = TheJob();
  // A child the job cannot take (an old system's nested jobs) runs unstopped.
  if (job != nullptr) ::AssignProcessToJobObject(job, process);
  if (StopRequested() != StopRequest::kNone) ::TerminateProcess(process, 1);
}

void StopStoppableChildren() {
  HANDLE job = TheJob();
  if (job != nullptr) ::TerminateJobObject(job, 1);
}

}  // namespace platform
